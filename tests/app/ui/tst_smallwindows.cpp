// The main window on a small screen at a scale of 2 (1600 x 900 pixels, 800 x 450 at the scale): it fits the screen,
// it can be made narrow with every command of the command bar still reachable ("»" holds what does not fit), the
// viewer's "Alat Baca" is never cut, the dialogs fit the screen, and the command bar shows the keyboard focus.

#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/ReadingAidsHost.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::CommandBar;
using verdalis::ui::Dialogs;
using verdalis::ui::TDisplayIsiDokumen1;
using verdalis::ui::TMain1;
using verdalis::ui::WindowPlacement;

namespace {

// Pure ASCII, so reading it as Latin-1 in init() changes no character. It has a centred title, an
// article heading and a justified paragraph.
const QByteArray kRegulation = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                               "\\pard\\qc\\b\\fs26 PERATURAN MENTERI KEHUTANAN\\b0\\par\n"
                               "\\pard\\qc\\b Pasal 1\\b0\\par\n"
                               "\\pard\\qj Kawasan hutan lindung dijaga oleh masyarakat dan kehutanan daerah.\\par\n"
                               "}";

// Measured in scaled units, not in pixels of the screen: 1600 x 900 at a scale of 2 gives 800 x
// 450.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget lies whole inside `outer` (a widget's rectangle in the coordinates of `top`).
bool wholeIn(const QWidget *w, const QWidget *top, const QRect &outer)
{
    // mapTo() needs `top` to be an ancestor of the widget; `outer` need not be the rectangle of
    // the whole ancestor, which the tool bar test uses to allow one column more.
    return outer.contains(QRect(w->mapTo(top, QPoint()), w->size()));
}

} // namespace

// The tests narrow the main window step by step and check that what no longer fits has gone to an
// overflow and has not been cut off. The installation holds one regulation, both as text for
// searching and as a document to open in the viewer.
class TestSmallWindows : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    // Proves that the screen description and the scale factor both took effect; without either,
    // every width below would be tried on the wrong screen.
    void initTestCase() { QCOMPARE(available().size(), QSize(800, 450)); }

    void init()
    {
        Dialogs::setScripted(true);
        WindowPlacement::forgetAll();
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        m_install->addContent("1001.mil", "hutan lindung");
        // The stored document is the RTF text passed through scrambleText() together with "1001",
        // which is the record's number and also the file's base name, and then encoded as
        // Windows-1252. A different key or file name would not match what the viewer is asked to
        // load.
        const QString stored =
            verdalis::catalogue::scrambleText(QString::fromLatin1(kRegulation), QStringLiteral("1001"));
        QVERIFY(verdalis::testing::writeFile(m_install->folder() + QStringLiteral("File/Full/1001.mil"),
                                             verdalis::text::encode1252(stored)));
    }

    void cleanup()
    {
        // The window goes here, the installation when init() or the destructor replaces it, so the
        // window does not outlive the folder it works on.
        m_main.reset();
        Dialogs::setScripted(false);
    }

    void theMainWindowFitsTheScreen()
    {
        TMain1 &main = started();
        // frameGeometry() includes the window's frame, so the title bar must fit as well as the
        // content.
        QVERIFY2(available().contains(main.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(main.width()).arg(main.height())));
        QVERIFY2(main.minimumSizeHint().width() <= 360, qPrintable(QString::number(main.minimumSizeHint().width())));
        // An explicit minimum takes precedence over the hint checked above, so either could stop
        // the window from becoming narrow. 360 is the narrowest width the next test asks for.
        QVERIFY(main.minimumWidth() <= 360);
    }

    void everyCommandStaysReachable_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("whole") << 800;
        QTest::newRow("640") << 640;
        QTest::newRow("480") << 480;
        QTest::newRow("360") << 360;
    }

    void everyCommandStaysReachable()
    {
        QFETCH(int, width);
        TMain1 &main = started();
        main.resize(width, 440);
        QCoreApplication::processEvents();
        // Qt widens a window that is asked to be smaller than its minimum, so this shows that the
        // width under test was really reached.
        QCOMPARE(main.width(), width);
        CommandBar *bar = commandBarOf(main);
        emit bar->overflowMenu->aboutToShow();
        int inStrip = 0;
        for (QPushButton *button : bar->commands()) {
            const QString item = QStringLiteral("overflow_") + button->objectName();
            // The two places exclude each other: a command in the strip must be missing from the
            // menu, or it would be offered twice.
            if (bar->isInStrip(button)) {
                ++inStrip;
                QVERIFY2(button->isVisible() && wholeIn(button, &main, main.rect()), qPrintable(button->objectName()));
                QVERIFY2(!bar->overflowMenu->findChild<QAction *>(item), qPrintable(item));
            } else {
                QVERIFY2(bar->overflowMenu->findChild<QAction *>(item), qPrintable(item));
            }
        }
        const bool whole = inStrip == int(bar->commands().size());
        QCOMPARE(bar->overflowButton->isVisible(), !whole);
        if (!whole) {
            QVERIFY(wholeIn(bar->overflowButton, &main, main.rect()));
        }
        // All rows lie below 847, so even at 800, the full width of this screen, some commands are
        // expected in the overflow and the button for it must be visible.
        QCOMPARE(whole, width >= 847);
    }

    void aCommandInTheOverflowOpensItsPanel()
    {
        TMain1 &main = started();
        main.resize(420, 440);
        QCoreApplication::processEvents();
        CommandBar *bar = commandBarOf(main);
        // The precondition of the test: at 420 this command has left the strip, so the menu is the
        // way to reach it.
        QVERIFY(!bar->isInStrip(bar->bBantuan));
        emit bar->overflowMenu->aboutToShow();
        auto *item = bar->overflowMenu->findChild<QAction *>(QStringLiteral("overflow_bBantuan"));
        QVERIFY(item);
        item->trigger();
        QWidget *panel = main.windows().dropDownPanels()[2];
        // Waits with the event loop running, since the panel need not be open at the moment
        // trigger() returns.
        QTRY_VERIFY(panel->isVisible());
        QVERIFY2(wholeIn(panel, &main, main.rect()), qPrintable(QStringLiteral("%1").arg(panel->x())));
    }

    void alatBacaIsNeverCut_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800;
        QTest::newRow("640") << 640;
        QTest::newRow("420") << 420;
    }

    void alatBacaIsNeverCut()
    {
        QFETCH(int, width);
        TMain1 &main = started();
        // Attached before the document is loaded, so that the viewer opened next receives its
        // reading aids; they are waited for below.
        verdalis::ui::ReadingAidsHost::attach(main.documentTabs(), &main.session(), [] { return false; });
        QVERIFY(main.LoadDokumen(QStringLiteral("1001")));
        main.PageControl1->setCurrentIndex(main.TabCounter());
        TDisplayIsiDokumen1 *viewer = main.documentTabs()->activeViewer();
        QVERIFY(viewer);
        QTRY_VERIFY(verdalis::ui::ReadingAids::of(viewer));
        main.resize(width, 440);
        QCoreApplication::processEvents();
        QCOMPARE(main.width(), width);
        QToolBar *bar = viewer->ToolBar2;
        QVERIFY(wholeIn(bar, &main, main.rect()));
        QToolButton *alatBaca = verdalis::ui::ReadingAids::of(viewer)->menuButton();
        // Two outcomes are allowed. Either the button is whole on the tool bar and not squeezed
        // below the width its caption needs, or the tool bar has put it away and shows its own
        // extension button.
        if (alatBaca->isVisible()) {
            QVERIFY(wholeIn(alatBaca, bar, bar->rect()));
            QVERIFY(alatBaca->width() >= alatBaca->sizeHint().width());
        } else {
            // In the tool bar's own overflow: its "»" is shown.
            auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(extension && extension->isVisible());
            // Qt puts the extension's last column on the bar's edge.
            QVERIFY(wholeIn(extension, bar, bar->rect().adjusted(0, 0, 1, 0)));
        }
    }

    void aLargeDialogFitsTheScreen_data()
    {
        QTest::addColumn<bool>("laidOut");
        QTest::newRow("its own minimum") << false;
        QTest::newRow("its layout's minimum") << true;
    }

    // A minimum of 1000 x 700 exceeds the screen of 800 x 450, and Qt does not shrink a window
    // below its minimum, so the minimum has to give way too. It is set once on the dialog itself
    // and once by way of its layout.
    void aLargeDialogFitsTheScreen()
    {
        QFETCH(bool, laidOut);
        TMain1 &main = started();
        QDialog large(&main);
        large.setObjectName(QStringLiteral("DialogBesar"));
        if (laidOut) {
            auto *layout = new QVBoxLayout(&large);
            auto *content = new QWidget(&large);
            content->setMinimumSize(1000, 700);
            layout->addWidget(content);
        } else {
            large.setMinimumSize(1000, 700);
        }
        large.resize(1100, 760);
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        QCoreApplication::processEvents();
        QVERIFY2(available().contains(large.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(large.width()).arg(large.height())));
        // Right of and below (700, 400) only 100 x 50 units of the screen are left. Hiding and
        // showing the dialog again must bring it back, so the fitting is not limited to the first
        // showing.
        large.move(700, 400);
        large.hide();
        large.show();
        QCoreApplication::processEvents();
        QVERIFY(available().contains(large.frameGeometry()));
    }

    void theSettingsDialogFitsTheScreen()
    {
        TMain1 &main = started();
        QTest::mouseClick(commandBarOf(main)->JvNavPanelButton4, Qt::LeftButton);
        QWidget *dialog = nullptr;
        // The assignment inside the condition is repeated until a modal window is there or the
        // wait times out.
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()) != nullptr);
        QVERIFY2(available().contains(dialog->frameGeometry()), qPrintable(dialog->objectName()));
        dialog->close();
    }

    void theCommandBarShowsTheFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Pencarian") << QStringLiteral("bFind");
        QTest::newRow("Pengaturan") << QStringLiteral("JvNavPanelButton4");
        QTest::newRow("overflow") << QStringLiteral("bCommandOverflow");
    }

    void theCommandBarShowsTheFocus()
    {
        QFETCH(QString, name);
        TMain1 &main = started();
        // The overflow button needs a bar that is too narrow for its commands, while the other two
        // buttons must still be in the strip at 800.
        main.resize(name == QLatin1String("bCommandOverflow") ? 500 : 800, 440);
        main.activateWindow();
        // A widget has the keyboard focus only in an active window, so hasFocus() below would fail
        // without this.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *button = commandBarOf(main)->findChild<QAbstractButton *>(name);
        QVERIFY(button && button->isVisible());
        QCoreApplication::processEvents();
        const QRect place = button->geometry();
        // Taken before the focus is given, as the picture to compare with. The focus must alter
        // the look of the button but not its place or size, or the strip would shift while
        // tabbing.
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QCOMPARE(button->geometry(), place);
        QVERIFY(plain != focused);
        const int dpr = qRound(focused.devicePixelRatio());
        // The grabbed image has two pixels for each unit, so column 1 is image column 2. height()
        // already counts image pixels and needs no factor.
        QCOMPARE(focused.pixelColor(1 * dpr, focused.height() / 2), QColor(9, 59, 144));
    }

private:
    // Leaves the window where it opens by itself, because that place is part of what the first
    // test checks.
    TMain1 &started()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        m_main->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_main.get())); }();
        return *m_main;
    }

    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

// One screen of 1600 x 900 pixels at a scale of 2, as a small laptop with large text.
int main(int argc, char *argv[])
{
    QTemporaryDir desktop;
    const QByteArray json =
        "{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": 1600, \"height\": 900, "
        "\"logicalDpi\": 96}]}";
    // Has to come before the QApplication, as does the scale factor below: both are read while the
    // application object is constructed.
    if (!verdalis::testing::useOffscreenScreens(desktop.path(), json)) {
        return 1;
    }
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSmallWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallwindows.moc"
