#pragma once

#include "reference/ui/TReferenceWindow.h"

namespace verdalis::ui {

// The reference window of the addresses of forestry agencies.
class TAlamatInstansi1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TAlamatInstansi1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);
};

} // namespace verdalis::ui
