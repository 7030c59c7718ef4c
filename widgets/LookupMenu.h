#pragma once

class QAction;
class QMenu;
class QWidget;

namespace verdalis::ui {

// The context menu of every window that shows text: send the selection to the regulation search or to a
// dictionary, and the clipboard items. Cut and Paste are there but hidden, as the text is read-only.
struct LookupMenu
{
    QMenu *EditPopupMenu = nullptr;
    QAction *CariDataPeraturan1 = nullptr;
    QAction *N1 = nullptr; // separator
    QAction *CariKamusRimbawan1 = nullptr;
    QAction *CariKamusKonservasi1 = nullptr;
    QAction *CariKamusPemerintahan1 = nullptr;
    QAction *N2 = nullptr; // separator
    QAction *CutItm = nullptr;
    QAction *CopyItm = nullptr;
    QAction *PasteItm = nullptr;
    QAction *SelectAll1 = nullptr;

    // Builds the menu, owned by `owner`, each item named as its member.
    static LookupMenu create(QWidget *owner);
};

} // namespace verdalis::ui
