/*
 * Creates the secondary windows in two groups, hands them the session and the door to the main
 * window, and looks up the reference windows by their work. `create` must have completed before a
 * looked-up window is used, since the pointers are null until then.
 */
#include "app/ui/SecondaryWindows.h"

#include "app/ui/TPengaturan1.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TAlamatInstansi1.h"
#include "reference/ui/TAlamatPejabat1.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustaka1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TTupoksi1.h"
#include "session/Session.h"
#include "viewer/ui/TOlahData1.h"

namespace verdalis::ui {

// The three drop-down panels are left to their parent. The reference windows go first, as they
// were given a pointer to `PustakaSingkatan1`. Windows never created are null, which `delete`
// accepts.
SecondaryWindows::~SecondaryWindows()
{
    for (QWidget *w : referenceWindows()) {
        delete w;
    }
    delete TambahPeraturan1;
    delete PustakaSingkatan1;
    delete Intro1;
    delete Pengaturan1;
}

void SecondaryWindows::create(session::Session &session, MainWindowDoor &door, DocumentTabs *documents,
                              QWidget *panelParent)
{
    if (!Bantuan1) {
        Bantuan1 = new TBantuan1(&session, &door, panelParent);
        OlahData1 = new TOlahData1(documents, panelParent);
        Pengaturan1 = new TPengaturan1(&session, &door);
        Pustaka1 = new TPustaka1(&door, panelParent);
        TambahPeraturan1 = new TTambahPeraturan1(session, &door);
    }

    // Stands between the two groups: if it leaves by an exception, the first group is kept and the
    // next call tries the list again before making the rest.
    session.openAbbreviationList();
    if (PustakaSingkatan1) {
        return;
    }
    // Made before the others because their links carry it; its own link to an abbreviation window
    // is null.
    PustakaSingkatan1 = new TPustakaSingkatan1(ReferenceLinks{&session, &door, nullptr});

    const ReferenceLinks links{&session, &door, PustakaSingkatan1};
    KamusRimbawan1 = new TKamusRimbawan1(links);
    KamusPemerintahan1 = new TKamusPemerintahan1(links);
    KamusKonservasi1 = new TKamusKonservasi1(links);
    AlamatInstansi1 = new TAlamatInstansi1(links);
    Tupoksi1 = new TTupoksi1(links);
    AlamatPejabat1 = new TAlamatPejabat1(links);
    // Runs after all six windows exist, since the looked-up pointer is used without a null test.
    for (const reference::ReferenceWork &work : reference::referenceWorks()) {
        referenceWindow(work.work)->setConnectionString(session.connectionStringOf(work.settingsLine));
    }

    Intro1 = new TIntro1(&session, &door);
}

std::array<QWidget *, 3> SecondaryWindows::dropDownPanels() const
{
    return {Pustaka1, OlahData1, Bantuan1};
}

// The enum value is the index, without a range check: 4 gives `AlamatPejabat1` and 5 `Tupoksi1`,
// the reverse of their order in `create`. A new work needs its entry here at the matching place.
TReferenceWindow *SecondaryWindows::referenceWindow(reference::Work work) const
{
    // In the order of `reference::Work`.
    const std::array<TReferenceWindow *, 6> windows{KamusRimbawan1,  KamusPemerintahan1, KamusKonservasi1,
                                                    AlamatInstansi1, AlamatPejabat1,     Tupoksi1};
    return windows[static_cast<size_t>(work)];
}

QList<QWidget *> SecondaryWindows::referenceWindows() const
{
    QList<QWidget *> windows;
    for (const reference::ReferenceWork &work : reference::referenceWorks()) {
        if (QWidget *w = referenceWindow(work.work)) {
            windows.append(w);
        }
    }
    return windows;
}

} // namespace verdalis::ui
