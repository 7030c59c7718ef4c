#pragma once

#include "reference/ReferenceWorks.h"

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace verdalis::ui {

class MainWindowDoor;

// Where the look-ups of a window's menu go and what they send; only the selection is the window's own for every
// window, the rest is there for the windows that differ.
struct LookupSource
{
    // The window whose menu it is: the main window does not show it again for a look-up it sent.
    QWidget *window = nullptr;
    // The main window, which runs the regulation search and shows the dictionaries; null: the look-ups do nothing
    // (but one in the window's own dictionary).
    MainWindowDoor *door = nullptr;
    // The text sent: the window's selection, made fit for a search box; read once for each look-up.
    std::function<QString()> selectedText;
    // Run after the text is read, before it is sent (a modal window closes, so that the window the look-up shows
    // can be used).
    std::function<void()> beforeSending = {};
    // The dictionary the window is itself: a look-up in it runs in the window through `searchHere`, with or
    // without a main window.
    std::optional<reference::Work> ownDictionary = {};
    std::function<void(const QString &text)> searchHere = {};
};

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

    // Makes the four look-up items send the selection as `source` says, for as long as its window lives; the
    // clipboard items are each window's to connect.
    void connectLookUps(LookupSource source);
    // What the look-up items do, for the window's handlers of the same names: the selection into the main
    // window's search box and its search run ("Cari Data Peraturan"), or looked up in a dictionary.
    void searchSelectionInRegulations() const;
    void lookUpSelectionIn(reference::Work dictionary) const;

private:
    QString textToSend() const;

    LookupSource m_source;
};

} // namespace verdalis::ui
