#pragma once

#include "reference/ReferenceWorks.h"

#include <QList>

#include <array>

class QWidget;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class DocumentTabs;
class MainWindowDoor;
class TAlamatInstansi1;
class TAlamatPejabat1;
class TBantuan1;
class TIntro1;
class TKamusKonservasi1;
class TKamusPemerintahan1;
class TKamusRimbawan1;
class TOlahData1;
class TPengaturan1;
class TPustaka1;
class TPustakaSingkatan1;
class TReferenceWindow;
class TTambahPeraturan1;
class TTupoksi1;

// The main window's secondary windows, each created once at start-up and hidden: the drop-down panels of the
// command bar (children of the main window), and the settings dialog, the abbreviation window, the six
// reference windows, the welcome page and the window that adds regulations (windows of their own, released with
// this object).
struct SecondaryWindows
{
    SecondaryWindows() = default;
    SecondaryWindows(const SecondaryWindows &) = delete;
    SecondaryWindows &operator=(const SecondaryWindows &) = delete;
    ~SecondaryWindows();

    // Creates what has not been made yet (a start-up run again after the user mended a database path keeps
    // what the first run made) and opens the abbreviation list each time.
    void create(session::Session &session, MainWindowDoor &door, DocumentTabs *documents, QWidget *panelParent);

    // The drop-down panels "Pustaka", "Olah Data" and "Bantuan"; null before `create`.
    std::array<QWidget *, 3> dropDownPanels() const;
    // The window of a reference work; null before `create`.
    TReferenceWindow *referenceWindow(reference::Work work) const;
    // The reference windows that exist, in the order of the works.
    QList<QWidget *> referenceWindows() const;

    TBantuan1 *Bantuan1 = nullptr;
    TOlahData1 *OlahData1 = nullptr;
    TPengaturan1 *Pengaturan1 = nullptr;
    TPustaka1 *Pustaka1 = nullptr;
    TPustakaSingkatan1 *PustakaSingkatan1 = nullptr;
    TKamusRimbawan1 *KamusRimbawan1 = nullptr;
    TKamusPemerintahan1 *KamusPemerintahan1 = nullptr;
    TKamusKonservasi1 *KamusKonservasi1 = nullptr;
    TAlamatInstansi1 *AlamatInstansi1 = nullptr;
    TTupoksi1 *Tupoksi1 = nullptr;
    TAlamatPejabat1 *AlamatPejabat1 = nullptr;
    TIntro1 *Intro1 = nullptr;
    TTambahPeraturan1 *TambahPeraturan1 = nullptr;
};

} // namespace verdalis::ui
