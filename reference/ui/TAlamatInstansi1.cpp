#include "reference/ui/TAlamatInstansi1.h"

namespace verdalis::ui {

TAlamatInstansi1::TAlamatInstansi1(QWidget *parent)
    : TReferenceWindow(Traits{QStringLiteral("TAlamatInstansi1"), QStringLiteral("Alamat Instansi"), referenceLinks::Dictionary::None, true, false}, parent)
{
}

} // namespace verdalis::ui
