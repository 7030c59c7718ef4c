// The search page at every width the main window allows, on a desktop screen (scale 1) and on a small laptop with
// large text (1600 x 900 pixels at a scale of 2): each control of the search bar, the filters, the result list and
// the page view stands whole inside the window (the cards are reached by scrolling their own area), none covers
// another, the search box keeps a sensible width, and the reading aids' "Alat Baca" is never cut.

#include "app/ui/TMain1.h"
#include "search/ui/ResultAids.h"
#include "search/ui/ResultListView.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using verdalis::testing::Installation;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::ResultAids;
using verdalis::ui::SearchPage;
using verdalis::ui::TMain1;
using verdalis::ui::WindowPlacement;

namespace {

QRect placeIn(const QWidget *w, const QWidget *top)
{
    return QRect(w->mapTo(top, QPoint()), w->size());
}

// Whether `w` is a control of the page itself, not one inside the cards' own scroll area.
bool outsideScrolling(const QWidget *w, const SearchPage *page)
{
    for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (qobject_cast<const QScrollArea *>(p) && p != page->PageScroll) {
            return false;
        }
    }
    return w != page->PageScroll;
}

// The controls of the page a user works with, that show now.
QList<QWidget *> shownControls(SearchPage *page)
{
    QList<QWidget *> found;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
                             (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty());
        // (The line edit's own buttons go with it.)
        const bool part = qobject_cast<QLineEdit *>(w->parentWidget()) != nullptr;
        if (control && !part && w->isVisible() && outsideScrolling(w, page)) {
            found.append(w);
        }
    }
    return found;
}

} // namespace

class TestSearchPageWidths : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        WindowPlacement::forgetAll();
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        m_install->addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan", "");
        m_install->addContent("1001.mil", "hutan lindung");
        m_install->addContent("2002.mil", "hutan produksi");
    }

    void cleanup()
    {
        m_main.reset();
        Dialogs::setScripted(false);
    }

    void everyControlFitsTheWidth_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cards");
        for (const char *screen : {"desk", "laptop"}) {
            const QList<int> widths =
                QByteArray(screen) == "desk" ? QList<int>{360, 480, 640, 847, 1000} : QList<int>{360, 480, 640, 800};
            for (int width : widths) {
                for (bool cards : {false, true}) {
                    QTest::addRow("%s %d %s", screen, width, cards ? "cards" : "list")
                        << QString::fromLatin1(screen) << width << cards;
                }
            }
        }
    }

    void everyControlFitsTheWidth()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(bool, cards);
        TMain1 &main = started(screen);
        SearchPage *page = searchPageOf(main);
        main.resize(width, 440);
        QCoreApplication::processEvents();
        QCOMPARE(main.width(), width);
        page->JvRollOut1->setExpanded(true); // the filters open
        if (cards) {
            page->JvRollOut2->click(); // from the list to the cards
        }
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        QCoreApplication::processEvents();
        QCOMPARE(page->lbTotalData->text(), QStringLiteral("2"));

        const QRect window = main.rect();
        const QList<QWidget *> controls = shownControls(page);
        for (QWidget *w : controls) {
            // Scrolled to, in a window too short for the whole page.
            page->PageScroll->ensureWidgetVisible(w, 0, 0);
            QCoreApplication::processEvents();
            QVERIFY2(window.contains(placeIn(w, &main)) &&
                         placeIn(page->PageScroll->viewport(), &main).contains(placeIn(w, &main)),
                     qPrintable(QStringLiteral("%1 %6 at %2,%3 %4x%5")
                                    .arg(w->objectName())
                                    .arg(placeIn(w, &main).x())
                                    .arg(placeIn(w, &main).y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(QString::fromLatin1(w->metaObject()->className()))));
        }
        page->PageScroll->ensureWidgetVisible(page->Panel1, 0, 0);
        // The search bar's controls stand clear of one another.
        QList<QWidget *> bar;
        for (QWidget *w : controls) {
            if (page->Panel1->isAncestorOf(w) && w->parentWidget() != nullptr &&
                !qobject_cast<QAbstractButton *>(w->parentWidget())) {
                bar.append(w);
            }
        }
        for (int i = 0; i < bar.size(); ++i) {
            for (int j = i + 1; j < bar.size(); ++j) {
                QVERIFY2(!placeIn(bar[i], &main).intersects(placeIn(bar[j], &main)),
                         qPrintable(bar[i]->objectName() + QStringLiteral(" and ") + bar[j]->objectName()));
            }
        }
        QVERIFY2(page->eCari->width() >= 140, qPrintable(QString::number(page->eCari->width())));
        QVERIFY(page->bCari->width() >= page->bCari->sizeHint().width());
        for (QWidget *w : {static_cast<QWidget *>(page->JvLabel2), static_cast<QWidget *>(page->Label2),
                           static_cast<QWidget *>(page->lbTotalData), static_cast<QWidget *>(page->rbFrasa)}) {
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
        }
        // "Alat Baca" and "Ekspor Hasil" whole, at their full width, without scrolling.
        page->PageScroll->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        ResultAids *aids = ResultAids::of(page);
        QVERIFY(aids);
        for (QToolButton *button : {aids->menuButton(), aids->exportButton()}) {
            QVERIFY(button->isVisible());
            QVERIFY2(window.contains(placeIn(button, &main)), qPrintable(button->objectName()));
            QVERIFY(button->width() >= button->sizeHint().width());
        }
        // The filters' lists and the results take the room left.
        QVERIFY(page->clbDokumen->width() >= 100);
        QVERIFY(page->clbTahun->width() >= 80);
        if (!cards) {
            QVERIFY(page->StringGrid1->height() >= 40);
        }
    }

    // Where there is room the page keeps its wide arrangement: the count and the aids on the search box's line.
    void aWideWindowKeepsOneLine()
    {
        TMain1 &main = started(QStringLiteral("desk"));
        main.resize(1000, 600);
        QCoreApplication::processEvents();
        SearchPage *page = searchPageOf(main);
        const int line = page->eCari->y();
        QVERIFY(page->Label2->y() < line + page->eCari->height());
        QVERIFY(page->JvLabel2->x() < page->eCari->x());
        QVERIFY(placeIn(ResultAids::of(page)->menuButton(), page->Panel1).y() < line + page->eCari->height());
        QCOMPARE(page->Panel1->height(), 79);
    }

    // Many pages of results: their buttons wrap onto more lines of a narrow page instead of widening it.
    void thePageButtonsWrap()
    {
        for (int i = 0; i < 260; ++i) {
            m_install->addRecord(3000 + i, "Peraturan Menteri", QStringLiteral("P.%1/2010").arg(i), "2010-05-01",
                                 "Hutan", "");
            m_install->addContent(QStringLiteral("%1.mil").arg(3000 + i), QStringLiteral("hutan desa"));
        }
        TMain1 &main = started(QStringLiteral("laptop"));
        SearchPage *page = searchPageOf(main);
        main.resize(360, 440);
        page->JvRollOut2->click(); // to the cards and their page buttons
        verdalis::testing::searchFor(main, QStringLiteral("hutan"));
        QCoreApplication::processEvents();
        QList<QToolButton *> shown;
        for (QToolButton *button : page->ToolBar2->findChildren<QToolButton *>()) {
            if (button->isVisible()) {
                shown.append(button);
            }
        }
        QVERIFY2(shown.size() >= 10, qPrintable(QString::number(shown.size())));
        QCOMPARE(page->PageScroll->widget()->width(), page->PageScroll->viewport()->width());
        int lines = 0;
        int lastTop = -1;
        for (QToolButton *button : shown) {
            page->PageScroll->ensureWidgetVisible(button, 0, 0);
            QCoreApplication::processEvents();
            QVERIFY2(main.rect().contains(placeIn(button, &main)), qPrintable(button->text()));
            if (button->y() != lastTop) {
                ++lines;
                lastTop = button->y();
            }
        }
        QVERIFY(lines >= 2);
        for (QWidget *arrow : {static_cast<QWidget *>(page->bSebelum), static_cast<QWidget *>(page->bBerikut)}) {
            QVERIFY(main.rect().contains(placeIn(arrow, &main)));
        }
    }

private:
    TMain1 &started(const QString &screenName)
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == screenName) {
                m_main->setScreen(screen);
                m_main->move(screen->availableGeometry().topLeft());
            }
        }
        m_main->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_main.get())); }();
        [&] { QCOMPARE(m_main->screen()->name(), screenName); }();
        return *m_main;
    }

    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

// A desktop screen at a scale of 1 and a laptop's of 1600 x 900 pixels at a scale of 2 beside it.
int main(int argc, char *argv[])
{
    QTemporaryDir desktop;
    const QByteArray json = "{\"screens\": ["
                            "{\"name\": \"desk\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 900, "
                            "\"logicalDpi\": 96},"
                            "{\"name\": \"laptop\", \"x\": 1280, \"y\": 0, \"width\": 1600, \"height\": 900, "
                            "\"logicalDpi\": 96}]}";
    if (!verdalis::testing::useOffscreenScreens(desktop.path(), json)) {
        return 1;
    }
    qputenv("QT_SCREEN_SCALE_FACTORS", "desk=1;laptop=2");
    QApplication app(argc, argv);
    TestSearchPageWidths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchpagewidths.moc"
