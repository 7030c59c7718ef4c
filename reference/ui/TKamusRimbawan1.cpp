/*
 * Binds the common reference window to the forester dictionary's work entry.
 */
#include "reference/ui/TKamusRimbawan1.h"

namespace verdalis::ui {

TKamusRimbawan1::TKamusRimbawan1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::KamusRimbawan, links, parent)
{}

} // namespace verdalis::ui
