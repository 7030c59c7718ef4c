/*
 * Selects the KamusKonservasi work, a dictionary, for the shared base window.
 */
#include "reference/ui/TKamusKonservasi1.h"

namespace verdalis::ui {

TKamusKonservasi1::TKamusKonservasi1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::KamusKonservasi, links, parent)
{}

} // namespace verdalis::ui
