#pragma once

#include "widgets/LookupMenu.h"

#include "reference/ui/ReferenceLinks.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;

namespace verdalis::catalogue {
class Connection;
}

namespace verdalis::ui {

class ExplanationView;

// "Pustaka Singkatan": the explanation of one abbreviation. A reference window puts the clicked abbreviation
// into `eCari` (read-only for the user; every change of its text runs the lookup) and shows this window
// modally. Nothing is marked in the explanation.
class TPustakaSingkatan1 : public QWidget, public LookupMenu
{
    Q_OBJECT

public:
    explicit TPustakaSingkatan1(const ReferenceLinks &links = {}, QWidget *parent = nullptr);

    // The abbreviation database's connection; by default the main window's `Koneksi2`.
    void setAbbreviationConnection(catalogue::Connection *connection);

    // Centred on the desktop, modal to the whole program; returns at once, the caller's handler ends there.
    void showModally();
    // Puts the text into `eCari`, which looks it up when it differs from the text the box holds. The same
    // text is looked up again when its last lookup failed, so a click on the abbreviation retries it.
    void lookUp(const QString &text);
    // Whether the last lookup failed (the abbreviation database could not be read); its message was shown.
    bool lastLookupFailed() const { return m_lastLookupFailed; }

    // Handlers.
    void eCariChange();
    // The look-up items' handlers, which the menu runs (LookupMenu).
    void CariDataPeraturan1Click() { searchSelectionInRegulations(); }
    void CariKamusRimbawan1Click() { lookUpSelectionIn(reference::Work::KamusRimbawan); }
    void CariKamusKonservasi1Click() { lookUpSelectionIn(reference::Work::KamusKonservasi); }
    void CariKamusPemerintahan1Click() { lookUpSelectionIn(reference::Work::KamusPemerintahan); }
    void CopyItmClick();
    void SelectAll1Click();

    QLineEdit *eCari = nullptr;
    ExplanationView *Memo1 = nullptr;
    // The pop-up menu and its items (EditPopupMenu, CariDataPeraturan1, ... SelectAll1) come from LookupMenu.

    // How many lookups ran (a text set again that the box already holds runs none).
    int lookupCount() const { return m_lookups; }

private:
    void createControls();
    void createActions();
    QString selectedText() const;

    catalogue::Connection *m_connection = nullptr;
    bool m_connectionSet = false;
    int m_lookups = 0;
    bool m_lastLookupFailed = false;
    // The look-ups sent on from here close this window first: the window they show must be usable, and this
    // modal window would block it.
    void closeForLookUp();
    ReferenceLinks m_links;
};

} // namespace verdalis::ui
