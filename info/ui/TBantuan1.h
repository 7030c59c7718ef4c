#pragma once

#include "widgets/DropDownPanel.h"

class QPushButton;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class MainWindowDoor;

// The help panel under "Bantuan": the user guide, the welcome page, the developer's web site and the
// about window.
class TBantuan1 : public DropDownPanel
{
    Q_OBJECT

public:
    TBantuan1(session::Session *session, MainWindowDoor *door, QWidget *parent = nullptr);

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

    session::Session *m_session;
    MainWindowDoor *m_door;
};

} // namespace verdalis::ui
