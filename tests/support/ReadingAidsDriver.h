#pragma once

// The main window with the viewers' reading aids, as the program starts it, and a search hit opened in it as the
// user opens one: for the window tests of the viewer.

#include "app/ui/TMain1.h"
#include "support/MainWindowDriver.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace verdalis::testing {

// The main window started on the installation in `folder`, the reading aids attached to its document tabs,
// shown at `size`; null when it did not start or show.
inline std::unique_ptr<ui::TMain1> startWithReadingAids(const QString &folder, const QSize &size)
{
    auto main = std::make_unique<ui::TMain1>(folder);
    if (!main->startedUp()) {
        return nullptr;
    }
    ui::TMain1 *window = main.get();
    const QRadioButton *frasa = searchPageOf(*window)->rbFrasa;
    ui::ReadingAidsHost::attach(window->documentTabs(), &window->session(), [frasa] { return frasa->isChecked(); });
    main->resize(size);
    main->show();
    return QTest::qWaitForWindowExposed(main.get()) ? std::move(main) : nullptr;
}

// Searches for `words` and opens the regulation `number` in a new tab made the active page; returns its viewer once
// its reading aids have read it (and, for a PDF, once its words have come); null when it did not open.
inline ui::TDisplayIsiDokumen1 *openSearchHit(ui::TMain1 &main, const QString &words, bool frasa, const QString &number)
{
    searchFor(main, words, frasa);
    if (!main.LoadDokumen(number)) {
        return nullptr;
    }
    ui::TDisplayIsiDokumen1 *viewer = main.documentTabs()->DisplayDokumen[size_t(main.TabCounter() - 1)];
    main.PageControl1->setCurrentIndex(main.TabCounter());
    if (!QTest::qWaitFor([viewer] { return ui::ReadingAids::of(viewer) != nullptr; })) {
        return nullptr;
    }
    if (ui::PdfViewing *pdf = ui::PdfViewing::of(viewer); pdf && !QTest::qWaitFor([pdf] { return pdf->hasWords(); })) {
        return nullptr;
    }
    QTest::qWait(10);
    ui::ReadingAids::of(viewer)->recomputeNow();
    return viewer;
}

} // namespace verdalis::testing
