#pragma once

#include "reference/ui/TReferenceWindow.h"

namespace verdalis::ui {

// The reference window of the forester dictionary.
class TKamusRimbawan1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TKamusRimbawan1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);
};

} // namespace verdalis::ui
