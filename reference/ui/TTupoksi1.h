#pragma once

#include "reference/ui/TReferenceWindow.h"

class QCheckBox;

namespace verdalis::ui {

// The reference window of the tasks and functions of forestry agencies: `Kata` is the agency, the explanation
// its tasks and functions. Two check boxes choose what the search compares; the explanation cannot be copied
// from its menu or copy button.
class TTupoksi1 : public TReferenceWindow
{
    Q_OBJECT

public:
    explicit TTupoksi1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr; // "Instansi"
    QCheckBox *CheckBox2 = nullptr; // "Tugas dan Fungsi"

protected:
    // Neither box checked: "Instansi" is checked again. "Tugas dan Fungsi" compares the readable (decoded)
    // tasks and functions, so the plain words a user reads are found.
    reference::SearchColumns searchColumns() override;
};

} // namespace verdalis::ui
