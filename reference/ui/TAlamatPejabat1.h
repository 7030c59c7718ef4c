#pragma once

#include "reference/ui/TReferenceWindow.h"

namespace verdalis::ui {

// The reference window of the addresses of structural officials; its explanations are stored as they are shown.
class TAlamatPejabat1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TAlamatPejabat1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);
};

} // namespace verdalis::ui
