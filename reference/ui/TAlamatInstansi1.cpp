/*
 * Selects the AlamatInstansi work; the shared base window does the rest.
 */
#include "reference/ui/TAlamatInstansi1.h"

namespace verdalis::ui {

TAlamatInstansi1::TAlamatInstansi1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::AlamatInstansi, links, parent)
{}

} // namespace verdalis::ui
