#pragma once

#include "reference/ReferenceWorks.h"
#include "widgets/DropDownPanel.h"

class QIcon;
class QToolButton;

namespace verdalis::ui {

class MainWindowDoor;

// "Pustaka", the drop-down launcher of the six reference windows. Each button opens its window on the full
// list of its work, with the first entry current; the launcher itself stays shown.
class TPustaka1 : public DropDownPanel
{
    Q_OBJECT

public:
    explicit TPustaka1(MainWindowDoor *door, QWidget *parent = nullptr);

    void bPustaka1Click();
    void bPustaka2Click();
    void bPustaka3Click();
    void bPustaka4Click();
    void bPustaka5Click();
    void bPustaka6Click();

    QToolButton *bPustaka1 = nullptr; // "Kamus Rimbawan"
    QToolButton *bPustaka2 = nullptr; // "Kamus Konservasi"
    QToolButton *bPustaka3 = nullptr; // "Kamus Pemerintahan"
    QToolButton *bPustaka4 = nullptr; // "Alamat Instansi Kehutanan"
    QToolButton *bPustaka6 = nullptr; // "Alamat Pejabat Struktural"
    QToolButton *bPustaka5 = nullptr; // "TUPOKSI"

private:
    QToolButton *addButton(const QString &name, const QString &caption, const QString &hint, const QIcon &icon);
    // Empties the work's window's search box, runs its search as a click on "Cari" does, and shows it.
    void openOnFullList(reference::Work work);

    MainWindowDoor *m_door;
};

} // namespace verdalis::ui
