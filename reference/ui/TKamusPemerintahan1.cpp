#include "reference/ui/TKamusPemerintahan1.h"

namespace verdalis::ui {

TKamusPemerintahan1::TKamusPemerintahan1(QWidget *parent)
    : TReferenceWindow(Traits{QStringLiteral("TKamusPemerintahan1"), QStringLiteral("Kamus Pemerintahan"), referenceLinks::Dictionary::Pemerintahan, true, false}, parent)
{
}

} // namespace verdalis::ui
