/*
 * Selects AlamatPejabat, the one work whose explanations need no decoding.
 */
#include "reference/ui/TAlamatPejabat1.h"

namespace verdalis::ui {

TAlamatPejabat1::TAlamatPejabat1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::AlamatPejabat, links, parent)
{}

} // namespace verdalis::ui
