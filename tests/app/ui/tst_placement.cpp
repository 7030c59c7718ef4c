// Where the secondary windows open, on a desktop of two screens: cascaded the first time, then where the user
// left them (kept per user between runs), and always on a screen.

#include "app/ui/TMain1.h"
#include "info/ui/TIntro1.h"
#include "reference/ReferenceFixture.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TReferenceWindow.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/UserSettings.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
using verdalis::ui::WindowPlacement;
namespace userSettings = verdalis::ui::userSettings;

namespace {

// The two screens of the test desktop, side by side; the small one on the right is the primary screen.
const QRect kLeftScreen(0, 0, 1280, 1024);
// QRect counts its last pixel in, so right() here is 1280 + 800 - 1 = 2079 and bottom() is 599.
// The expected rectangles below subtract the size less one from these.
const QRect kRightScreen(1280, 0, 800, 600);

// One screen alone must contain the whole rectangle, so a window lying across the border at x =
// 1280 fails although every pixel of it is on the desktop.
bool withinAScreen(const QWidget *w)
{
    const QRect r(w->pos(), w->size());
    return kLeftScreen.contains(r) || kRightScreen.contains(r);
}

} // namespace

// The user's configuration folder lives as long as the test object, while the installation and the
// main window are made anew around every test function and data row. What one test leaves in the
// settings would therefore reach the next if init() did not clear it.
class TestPlacement : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // A failure here makes Qt Test skip all other tests; with a single screen their coordinates
    // would mean nothing.
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void init()
    {
        Dialogs::setScripted(true);
        // Needed before the main window is built: a place left by an earlier test would replace
        // the cascade or the designed size that the next one expects.
        WindowPlacement::forgetAll();
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        m_install->addContent("1001.mil", "hutan lindung");
        const QString rimbawan = m_install->referenceDatabase(5);
        // The database already exists in the new installation, and the removal must succeed so
        // that the two terms written below are its whole content. The second term is long on
        // purpose, for the test of the list and its tooltips.
        QVERIFY(QFile::remove(rimbawan));
        QVERIFY(verdalis::testing::writeFixtureDatabase(
            rimbawan, {{QStringLiteral("hutan"), QStringLiteral("Kawasan berhutan.")},
                       {QStringLiteral("hutan lindung dengan fungsi pokok perlindungan sistem penyangga kehidupan"),
                        QStringLiteral("Kawasan hutan yang dilindungi.")}}));
    }

    void cleanup()
    {
        // The window was built on the installation's folder, so it goes first, while that folder
        // still exists.
        m_main.reset();
        m_install.reset();
    }

    void theFirstShowingsAreCascaded()
    {
        TMain1 &main = started();
        // A braced list evaluates its elements from left to right, so opened[k] is the window
        // shown as number k, on which the cascade below depends.
        const QList<QWidget *> opened{showFromLauncher(main, "bPustaka1"), showFromLauncher(main, "bPustaka2"),
                                      showFromLauncher(main, "bPustaka3")};
        // The first where the main window put it, at its lower right edge; each next one a step further.
        const QPoint first(main.x() + main.width() - 507 - 10, main.height() - 299);
        // With k = 0, 1 and 2 the offsets are none, one step and two steps, the same amount to the
        // right and downwards.
        for (int k = 0; k < opened.size(); ++k) {
            QVERIFY(opened[k]->isVisible());
            const int step = k * WindowPlacement::kCascadeStep;
            QCOMPARE(opened[k]->pos(), first + QPoint(step, step));
        }
        // Closed and opened again, each stands where it stood.
        opened[0]->close();
        QVERIFY(!opened[0]->isVisible());
        showFromLauncher(main, "bPustaka1");
        // Reopening must not count as a further first showing, which would have put the window a
        // fourth step along the cascade.
        QCOMPARE(opened[0]->pos(), first);
    }

    void theUsersPlaceAndSizeAreKeptBetweenRuns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("sizeKept");
        QTest::newRow("reference window") << "TKamusRimbawan1" << true;
        QTest::newRow("abbreviation window, of fixed size") << "TPustakaSingkatan1" << false;
    }

    // Plays two runs on one installation: the first moves and closes the window, the second builds
    // a new main window and must find the place in the settings. The window of fixed size goes
    // through the same steps but comes back with its designed size.
    void theUsersPlaceAndSizeAreKeptBetweenRuns()
    {
        QFETCH(QString, window);
        QFETCH(bool, sizeKept);
        QWidget *w = showWindow(started(), window);
        QVERIFY(w && w->isVisible());
        // Read before the resize, because both expected sizes are worked out from it. The new
        // place (1400, 120) is 120 pixels inside the right screen, which starts at x = 1280.
        const QSize designed = w->size();
        // The user drags it to the other screen and makes it larger.
        w->move(1400, 120);
        w->resize(designed + QSize(150, 90));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());

        // Reads the file itself and not the settings object, so the place is proved to have
        // reached the disk while the program still runs. The INI format writes the slash between
        // window and key as a backslash and a QPoint as @Point(x y).
        const QString file = QString::fromUtf8(verdalis::testing::readFileForTest(userSettings::fileName()));
        QVERIFY2(file.contains(window + QStringLiteral("\\pos=@Point(1400 120)")), qPrintable(file));
        QVERIFY(userSettings::fileName().startsWith(m_userConfig.folder())); // the user's folder, not the installation

        m_main.reset(); // the program ends; the next run
        // The window of the first run is not used any more; this one comes from a new TMain1, so
        // the settings are the way by which the place can have reached it.
        QWidget *again = showWindow(started(), window);
        QVERIFY(again && again->isVisible());
        QCOMPARE(again->pos(), QPoint(1400, 120));
        QCOMPARE(again->size(), sizeKept ? designed + QSize(150, 90) : designed);
    }

    void aKeptPlaceIsAlwaysOnAScreen_data()
    {
        QTest::addColumn<QPoint>("keptPos");
        QTest::addColumn<QSize>("keptSize");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("on the right screen, as kept")
            << QPoint(1400, 100) << QSize(600, 400) << QRect(1400, 100, 600, 400);
        // x becomes 2079 - 599 = 1480, and 1480 + 600 = 2080 is the first column past the screen,
        // so the window touches the right edge exactly. The height and y = 100 fit and stay.
        QTest::newRow("past the right edge of every screen: onto the nearest")
            << QPoint(5000, 100) << QSize(600, 400) << QRect(kRightScreen.right() - 599, 100, 600, 400);
        // The window would cover x from -300 to 299, so it is pushed right to 0; y = 50 needs no
        // change.
        QTest::newRow("half off the left edge") << QPoint(-300, 50) << QSize(600, 400) << QRect(0, 50, 600, 400);
        // y becomes 599 - 399 = 200, which puts the lower edge on the screen's last row, while x =
        // 1300 is kept. The left screen does reach down to y = 1023, but the window belongs to the
        // right one by its x.
        QTest::newRow("below the right screen (a screen that has gone)")
            << QPoint(1300, 900) << QSize(600, 400) << QRect(1300, kRightScreen.bottom() - 399, 600, 400);
        // No shift can help here, so the size gives way: 3000 x 2000 becomes 1280 x 1024 and the
        // corner moves from (100, 100) to the screen's own.
        QTest::newRow("larger than the screen: reduced to it") << QPoint(100, 100) << QSize(3000, 2000) << kLeftScreen;
    }

    void aKeptPlaceIsAlwaysOnAScreen()
    {
        QFETCH(QPoint, keptPos);
        QFETCH(QSize, keptSize);
        QFETCH(QRect, expected);
        // Both values are written before the main window is built, as if an earlier run had left
        // them. The middle part of the key is the window's name, the same one the previous test
        // finds in the file.
        userSettings::store().setValue(QStringLiteral("windows/TKamusRimbawan1/pos"), keptPos);
        userSettings::store().setValue(QStringLiteral("windows/TKamusRimbawan1/size"), keptSize);
        QWidget *w = showWindow(started(), QStringLiteral("TKamusRimbawan1"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(QRect(w->pos(), w->size()), expected);
        // Also guards the data table: an expected rectangle that was itself off the screens would
        // pass the comparison above but not this.
        QVERIFY(withinAScreen(w));
    }

    void theWelcomePageFitsASmallScreen()
    {
        TMain1 &main = started();
        main.showWelcomePage();
        QVERIFY(main.windows().Intro1->isVisible());
        // Makes sure that the page was tried on the small screen; on the left one, fitting would
        // prove little.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kRightScreen);
        // Centred on the desktop, and no larger than it.
        QCOMPARE(QRect(main.windows().Intro1->pos(), main.windows().Intro1->size()), kRightScreen);
        press(main.windows().Intro1);
        QVERIFY(!main.windows().Intro1->isVisible());
    }

    void theTermListAndTheExplanationShareTheWidth()
    {
        // The cast is not checked at run time, so the name has to be one for which showWindow()
        // hands back a TReferenceWindow.
        auto *w = static_cast<verdalis::ui::TReferenceWindow *>(showWindow(started(), "TKamusRimbawan1"));
        QVERIFY(w);
        QSplitter *splitter = w->Splitter1;
        const QList<int> before = splitter->sizes();
        QCOMPARE(before.size(), 2);
        // Handle 1 lies between the two widgets; handle 0 of a QSplitter is at the outer edge and
        // stays hidden.
        QWidget *handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(80, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(80, 0));
        const QList<int> after = splitter->sizes();
        QCOMPARE(after[0], before[0] + 80);
        // What the list gains the explanation loses: 80 pixels go from one to the other and the
        // sum stays the same.
        QCOMPARE(after[0] + after[1], before[0] + before[1]);

        // A long term cut off by the narrow list reads in full in its tooltip.
        QListView *list = w->JvDBLookupList1;
        // The two terms written by init().
        QCOMPARE(list->model()->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QCOMPARE(index.data(Qt::ToolTipRole).toString(), index.data(Qt::DisplayRole).toString());
        }
        // The picture is an aid for looking at the result by eye and has no influence on whether
        // the test passes.
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            w->grab().save(QStringLiteral("/tmp/verdalis-reference-splitter.png"));
        }
    }

    void everyCommandStaysReachableInANarrowWindow()
    {
        TMain1 &main = started();
        main.resize(300, 600);
        QCoreApplication::processEvents();
        QCOMPARE(main.width(), 300);
        verdalis::ui::CommandBar *bar = commandBarOf(main);
        QVERIFY(bar->overflowButton->isVisible());
        // Emitting the signal has the menu filled without popping it up, so that its actions can
        // be looked for below.
        emit bar->overflowMenu->aboutToShow();
        for (QPushButton *button : bar->commands()) {
            // A command has to be in one of two places: whole inside the main window, measured in
            // the window's coordinates, or in the menu as an action named "overflow_" and the
            // button's name.
            if (bar->isInStrip(button)) {
                const QRect shown = QRect(button->mapTo(&main, QPoint()), button->size());
                QVERIFY2(main.rect().contains(shown), qPrintable(button->objectName()));
            } else {
                const QString item = QStringLiteral("overflow_") + button->objectName();
                QVERIFY2(bar->overflowMenu->findChild<QAction *>(item), qPrintable(item));
            }
        }
        if (qEnvironmentVariableIsSet("VERDALIS_SCREENSHOTS")) {
            main.grab().save(QStringLiteral("/tmp/verdalis-narrow.png"));
        }
    }

private:
    static void press(QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }

    // The new window is built before the assignment destroys the old one. A test that plays a
    // second run therefore resets m_main first, so that the first run has ended before the next
    // begins.
    TMain1 &started()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        m_main->move(0, 0);
        m_main->show();
        // QVERIFY leaves its function with a plain return, which a function returning a reference
        // cannot contain. The lambda takes that return; a failure is recorded, and the window is
        // still handed back.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_main.get())); }();
        return *m_main;
    }

    QWidget *showFromLauncher(TMain1 &main, const char *button)
    {
        QWidget *launcher = main.findChild<QWidget *>(QStringLiteral("TPustaka1"));
        // The command button toggles the launcher, so a click while it is open would close it and
        // leave no button to press.
        if (!launcher->isVisible()) {
            QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
        }
        auto *b = launcher->findChild<QToolButton *>(QString::fromLatin1(button));
        QTest::mouseClick(b, Qt::LeftButton);
        const QString name = QString::fromLatin1(button);
        // Any name other than the first two yields KamusPemerintahan1, so callers must keep to the
        // three buttons.
        return name == QLatin1String("bPustaka1")   ? static_cast<QWidget *>(main.windows().KamusRimbawan1)
               : name == QLatin1String("bPustaka2") ? static_cast<QWidget *>(main.windows().KamusKonservasi1)
                                                    : static_cast<QWidget *>(main.windows().KamusPemerintahan1);
    }

    QWidget *showWindow(TMain1 &main, const QString &name)
    {
        if (name == QLatin1String("TKamusRimbawan1")) {
            return showFromLauncher(main, "bPustaka1");
        }
        main.windows().PustakaSingkatan1->lookUp(QStringLiteral("DAS"));
        // The call has to come back with the window still open, since the callers go on to move,
        // resize and close it.
        main.windows().PustakaSingkatan1->showModally();
        return main.windows().PustakaSingkatan1;
    }

    // Members are destroyed in reverse order, so the main window goes before the installation here
    // too.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

// The offscreen desktop gets two screens side by side.
int main(int argc, char *argv[])
{
    // Written out in place of QTEST_MAIN because the screens must be described before the
    // application object exists.
    QTemporaryDir desktop;
    const QString config = desktop.filePath(QStringLiteral("screens.json"));
    const QByteArray json = QStringLiteral("{\"screens\": ["
                                           "{\"name\": \"links\", \"x\": %1, \"y\": %2, \"width\": %3, \"height\": "
                                           "%4, \"logicalDpi\": 96},"
                                           "{\"name\": \"kanan\", \"x\": %5, \"y\": %6, \"width\": %7, \"height\": "
                                           "%8, \"logicalDpi\": 96}]}")
                                .arg(kLeftScreen.x())
                                .arg(kLeftScreen.y())
                                .arg(kLeftScreen.width())
                                .arg(kLeftScreen.height())
                                .arg(kRightScreen.x())
                                .arg(kRightScreen.y())
                                .arg(kRightScreen.width())
                                .arg(kRightScreen.height())
                                .toUtf8();
    QFile file(config);
    // A description that is missing or cut short ends the program with 1 before any test runs.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
        return 1;
    }
    // Closing flushes the buffer; the platform plugin reads the file by its name when the
    // application is constructed.
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
