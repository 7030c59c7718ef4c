#include "reference/ui/TKamusRimbawan1.h"

namespace verdalis::ui {

TKamusRimbawan1::TKamusRimbawan1(QWidget *parent)
    : TReferenceWindow(Traits{QStringLiteral("TKamusRimbawan1"), QStringLiteral("Kamus Rimbawan"), referenceLinks::Dictionary::Rimbawan, true, false}, parent)
{
}

} // namespace verdalis::ui
