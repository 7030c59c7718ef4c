#include "reference/ui/TAlamatPejabat1.h"

namespace verdalis::ui {

TAlamatPejabat1::TAlamatPejabat1(QWidget *parent)
    : TReferenceWindow(Traits{QStringLiteral("TAlamatPejabat1"), QStringLiteral("Alamat Pejabat"), referenceLinks::Dictionary::None, false, false}, parent)
{
}

} // namespace verdalis::ui
