#pragma once

#include "reference/ui/TReferenceWindow.h"

namespace verdalis::ui {

// The reference window of the government dictionary, whose terms are also the abbreviation list.
class TKamusPemerintahan1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TKamusPemerintahan1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);
};

} // namespace verdalis::ui
