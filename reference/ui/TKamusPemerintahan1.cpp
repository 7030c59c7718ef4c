/*
 * Selects the KamusPemerintahan work, a dictionary, for the shared base window.
 */
#include "reference/ui/TKamusPemerintahan1.h"

namespace verdalis::ui {

TKamusPemerintahan1::TKamusPemerintahan1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::KamusPemerintahan, links, parent)
{}

} // namespace verdalis::ui
