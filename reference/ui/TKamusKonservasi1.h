#pragma once

#include "reference/ui/TReferenceWindow.h"

namespace verdalis::ui {

// The reference window of the conservation dictionary.
class TKamusKonservasi1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TKamusKonservasi1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);
};

} // namespace verdalis::ui
