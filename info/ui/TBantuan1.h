#pragma once

#include "app/ui/DropDownPanel.h"

class QPushButton;

namespace verdalis::ui {

// The help panel under "Bantuan": the user guide, the welcome page, the developer's web site and the
// about window.
class TBantuan1 : public DropDownPanel
{
    Q_OBJECT

public:
    explicit TBantuan1(QWidget *parent = nullptr);

    QPushButton *bBantuan1 = nullptr; // "Petunjuk Pengguan"
    QPushButton *bBantuan2 = nullptr; // "Kata Sambutan"
    QPushButton *bBantuan3 = nullptr; // "Situs Pengembang"
    QPushButton *bBantuan4 = nullptr; // "Tentang Verdalis"

    void bBantuan1Click();
    void bBantuan2Click();
    void bBantuan3Click();
    void bBantuan4Click();

private:
    QPushButton *addButton(const QString &name, const QString &caption, const QString &hint, int icon);
};

} // namespace verdalis::ui
