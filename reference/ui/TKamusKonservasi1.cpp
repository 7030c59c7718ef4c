#include "reference/ui/TKamusKonservasi1.h"

namespace verdalis::ui {

TKamusKonservasi1::TKamusKonservasi1(QWidget *parent)
    : TReferenceWindow(Traits{QStringLiteral("TKamusKonservasi1"), QStringLiteral("Kamus Konservasi"), referenceLinks::Dictionary::Konservasi, true, false}, parent)
{
}

} // namespace verdalis::ui
