/*
 * Holds the out-of-line definition of the view interface's virtual destructor.
 */
#include "reference/AbbreviationView.h"

namespace verdalis::reference {

AbbreviationView::~AbbreviationView() = default;

} // namespace verdalis::reference
