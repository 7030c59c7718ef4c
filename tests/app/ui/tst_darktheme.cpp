// The windows read the same on a dark desktop as on a light one: a dark palette given to the application before
// the main window is made, and again while it is shown (the desktop switching its theme), leaves every text at a
// contrast of at least 4.5 with the background behind it, measured on the grabbed pixels.

#include "app/ui/SecondaryWindows.h"
#include "app/ui/TFormProgress1.h"
#include "app/ui/TMain1.h"
#include "app/ui/TPengaturan1.h"
#include "base/TextFile.h"
#include "base/Theme.h"
#include "catalogue/DocumentFiles.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustaka1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "support/Contrast.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/FindDialog.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/TOlahData1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"
#include "widgets/ProgramLook.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <functional>
#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::darkDesktopPalette;
using verdalis::testing::Installation;
using verdalis::testing::unreadableTexts;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;

namespace {

using Opening = std::function<QWidget *(TMain1 &)>;

} // namespace

// The rows carry their opening functions through addColumn and QFETCH, which look a column's type
// up in Qt's meta type system. The macro has to stand at global scope, outside the anonymous
// namespace that holds the alias.
Q_DECLARE_METATYPE(Opening)

class TestDarkTheme : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;
    // Declared before m_main, so that the main window, which runs on this installation's folder,
    // is also destroyed first when the members go in reverse order.
    std::unique_ptr<Installation> m_install;
    // Null until windowsReadOnADarkDesktop() makes it. The tooltip and palette tests run without a
    // main window.
    std::unique_ptr<TMain1> m_main;

private slots:
    // Qt Test calls this before each data row as well as before each test function. A row
    // therefore starts with a new installation and with the dark palette put back, whatever look
    // the main window of the row before left on the application. If a check fails in here, the
    // test function is not run for that row.
    void init()
    {
        Dialogs::setScripted(true);
        // The desktop's dark palette: the main window puts the program's look on before it makes its first control.
        QApplication::setPalette(darkDesktopPalette());
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
        m_install->addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan", "");
        m_install->addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung",
                             "Kawasan lindung");
        // The contents belong to the records above by number: 1001.mil to record 1001, and so on.
        // The two words the rows search for, "hutan" and "lindung", occur in all three texts; keep
        // that when editing them, since the searching rows expect result controls with text in
        // them.
        m_install->addContent("1001.mil", "Undang-undang tentang kehutanan dan hutan lindung.");
        m_install->addContent("2002.mil", "Tata hutan: HUTAN produksi dan lindung.");
        m_install->addContent("4003.mil", "Kawasan hutan lindung dijaga.");
        // The regulation's full text, which the viewer shows: automatic (palette) text colour, as most have.
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                                           "\\pard\\b TENTANG KEHUTANAN\\b0\\par\r\n"
                                           "\\pard hutan lindung dan hutan produksi.\\par\r\n}");
        // The text is scrambled with the document number as key, then turned into Windows-1252
        // bytes. Key and file name both say 1001. Only this document gets a full text here, so the
        // viewer and editing rows both load 1001.
        QVERIFY(verdalis::testing::writeFile(
            m_install->folder() + QStringLiteral("File/Full/1001.mil"),
            verdalis::text::encode1252(verdalis::catalogue::scrambleText(rtf, QStringLiteral("1001")))));
    }

    void cleanup()
    {
        // The window goes before the installation, because it was started on that installation's
        // folder.
        m_main.reset();
        m_install.reset();
    }

    // Each row holds a function that brings one window or panel on screen and returns the widget
    // to be measured. It receives a main window that is already started, shown and exposed. A null
    // or hidden result fails the row in the test body.
    void windowsReadOnADarkDesktop_data()
    {
        using verdalis::testing::searchFor;
        QTest::addColumn<Opening>("open");
        // Controls whose text must be among those measured.
        QTest::addColumn<QStringList>("shown");
        // The lambda is wrapped in Opening by hand because the stream operator takes the type of
        // the value it is given, and a bare lambda's own type would not match the column.
        QTest::newRow("search page and result list") << Opening([](TMain1 &main) -> QWidget * {
            searchFor(main, QStringLiteral("hutan"));
            return &main;
        }) << QStringList{"lbTotalData", "StringGrid1", "rbKata"};
        QTest::newRow("result cards") << Opening([](TMain1 &main) -> QWidget * {
            verdalis::testing::searchPageOf(main)->JvRollOut2->click(); // to the page view
            searchFor(main, QStringLiteral("lindung"));
            return &main;
        }) << QStringList{"No_DokumenLabel0", "BottomPanelPage0"};
        // The simulated mouse click passes through the button's event handling, while the Olah
        // Data row calls click() on its button directly.
        QTest::newRow("Pustaka") << Opening([](TMain1 &main) -> QWidget * {
            QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
            return main.windows().Pustaka1;
        }) << QStringList{"bPustaka1"};
        QTest::newRow("Bantuan") << Opening([](TMain1 &main) -> QWidget * {
            QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
            return main.windows().Bantuan1;
        }) << QStringList{"bBantuan1"};
        QTest::newRow("Olah Data") << Opening([](TMain1 &main) -> QWidget * {
            commandBarOf(main)->bOlahData->click();
            return main.windows().OlahData1;
        }) << QStringList{"bOlahData3"};
        // Nothing here calls show(): the row relies on lookUp() to bring the dictionary up, and
        // the visibility check in the test body would catch it if that stopped. The abbreviations
        // row below shows its window itself before looking a word up.
        QTest::newRow("dictionary") << Opening([](TMain1 &main) -> QWidget * {
            main.lookUp(verdalis::reference::Work::KamusRimbawan, QStringLiteral("hutan"), &main);
            return main.windows().KamusRimbawan1;
        }) << QStringList{"bCari"};
        QTest::newRow("abbreviations") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().PustakaSingkatan1->show();
            main.windows().PustakaSingkatan1->lookUp(QStringLiteral("UU"));
            return main.windows().PustakaSingkatan1;
        }) << QStringList{"eCari"};
        QTest::newRow("settings") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().Pengaturan1->show();
            return main.windows().Pengaturan1;
        }) << QStringList{"fePeraturan"};
        QTest::newRow("welcome page") << Opening([](TMain1 &main) -> QWidget * {
            main.showWelcomePage();
            return main.windows().Intro1;
        }) << QStringList{"cbTampilkan"};
        QTest::newRow("adding regulations") << Opening([](TMain1 &main) -> QWidget * {
            main.windows().TambahPeraturan1->show();
            return main.windows().TambahPeraturan1;
        }) << QStringList{"lbPetunjuk", "bTutup"};
        // This window is not taken from main.windows() but made here with the main window as its
        // parent. It goes when it is closed or, at the latest, with the main window in cleanup().
        QTest::newRow("about") << Opening([](TMain1 &main) -> QWidget * {
            auto *about = new verdalis::ui::TAbout1(&main.session(), &main);
            about->setAttribute(Qt::WA_DeleteOnClose);
            about->show();
            return about;
        }) << QStringList{"lbDeskripsi1"};
        QTest::newRow("find") << Opening([](TMain1 &main) -> QWidget * {
            auto *find = new verdalis::ui::FindDialog(&main);
            find->show();
            return find;
        }) << QStringList{"cbMatchCase", "bCancel"};
        // LoadProgress() is called for its effect only; the window it puts up is fetched
        // afterwards with currentProgress().
        QTest::newRow("progress") << Opening([](TMain1 &main) -> QWidget * {
            main.LoadProgress(QStringLiteral("Mencari kata di dalam peraturan..."));
            return main.currentProgress();
        }) << QStringList{"lbStatus"};
        QTest::newRow("command bar") << Opening([](TMain1 &main) -> QWidget * { return commandBarOf(main); })
                                     << QStringList{"JvNavPanelButton2", "bFind", "bRefresh", "bPustaka", "bOlahData"};
        // Narrowing the window from 1024 to 420 pixels leaves the bar too little room for all its
        // buttons. The overflow button must then be among the measured controls, and bFind must
        // still be there.
        QTest::newRow("command bar with its overflow") << Opening([](TMain1 &main) -> QWidget * {
            main.resize(420, 740);
            return commandBarOf(main);
        }) << QStringList{"bFind", "bCommandOverflow"};
        // The document is loaded before the page is switched: index 1 has to be the current page,
        // or the editor would be hidden and its text not measured. The search beforehand is what
        // sets this row apart from the editing row, which loads the same document without one.
        QTest::newRow("viewer") << Opening([](TMain1 &main) -> QWidget * {
            searchFor(main, QStringLiteral("hutan"));
            main.LoadDokumen(QStringLiteral("1001"));
            main.PageControl1->setCurrentIndex(1);
            return &main;
        }) << QStringList{"Editor", "TextZoomLabel", "Sunting", "bAlatBaca"};
        QTest::newRow("editing mode") << Opening([](TMain1 &main) -> QWidget * {
            main.LoadDokumen(QStringLiteral("1001"));
            main.PageControl1->setCurrentIndex(1);
            verdalis::ui::TDisplayIsiDokumen1 *viewer = main.documentTabs()->activeViewer();
            // The viewer is tested for null before its editor is asked for. If there is no viewer
            // or editing mode is refused, the null result fails the row, instead of letting it
            // pass on a viewer that is merely being read.
            if (!viewer || !verdalis::ui::TViewerEditor::of(viewer)->setEditing(true)) {
                return nullptr;
            }
            return &main;
        }) << QStringList{"Editor", "Sunting"};
    }

    // Measures the opened window twice: once after a start under the dark palette, and once more
    // after that palette is set again while the window is showing. Only the first pass checks
    // which controls were measured.
    void windowsReadOnADarkDesktop()
    {
        QFETCH(Opening, open);
        m_main = std::make_unique<TMain1>(m_install->folder());
        QVERIFY(m_main->startedUp());
        m_main->resize(1024, 740);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QWidget *window = open(*m_main);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // Opening a window or resizing it leaves layout and paint events waiting. They have to run
        // before the pixels are grabbed, for example to settle the bar after it was narrowed to
        // 420 pixels.
        QCoreApplication::processEvents();
        QStringList measured;
        // The limit is written out because the list of measured names comes after it in the
        // arguments. The second pass below uses the helper's default limit and collects no names.
        QStringList unreadable = unreadableTexts(window, 4.5, &measured);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("\n"))));
        QFETCH(QStringList, shown);
        // An empty list of unreadable texts would also result from measuring nothing. Asking for
        // known control names makes a row fail when its controls were hidden or passed over.
        for (const QString &name : shown) {
            QVERIFY2(measured.contains(name), qPrintable(name + QStringLiteral(" not among ") + measured.join(' ')));
        }

        // The desktop switches to its dark scheme while the program runs.
        QApplication::setPalette(darkDesktopPalette());
        // Widgets learn of the new palette through events, and whatever they postpone in answer
        // must have run before the second grab.
        QCoreApplication::processEvents();
        unreadable = unreadableTexts(window);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("\n"))));
    }

    // Calls useProgramLook() directly and checks the tooltip colours at two moments: right after
    // the call, and after a theme change that sets the desktop's colours over them.
    void tooltipsKeepTheProgramColours()
    {
        const QColor paleYellow(255, 255, 220);
        // Qt gives the tooltips the desktop theme's colours at start.
        QToolTip::setPalette(darkDesktopPalette());
        verdalis::ui::useProgramLook();
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), paleYellow);
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipText), QColor(Qt::black));
        // The desktop switches its theme: Qt tells the windows, then gives the tooltips the theme's colours again.
        QWidget window;
        window.show();
        QEvent change(QEvent::ThemeChange);
        // sendEvent() delivers at once, so colours put back during the event itself are
        // overwritten by the next line. The test passes only if they are put back after that,
        // while processEvents() runs. The window is a plain QWidget, so the reaction cannot come
        // from its own class.
        QCoreApplication::sendEvent(&window, &change);
        QToolTip::setPalette(darkDesktopPalette());
        QCoreApplication::processEvents();
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), paleYellow);
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipText), QColor(Qt::black));
    }

    // Last: the palette stays on the application from here on.
    void theProgramPaletteLeavesNothingToTheDesktop()
    {
        verdalis::theme::useProgramPalette();
        const QPalette palette = QGuiApplication::palette();
        // isBrushSet() tells whether a brush was set explicitly; one that was not could be filled
        // in from the desktop's palette. The inner loop runs over every value below NColorRoles,
        // so a role added by a newer Qt is asked for too.
        for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                QVERIFY2(palette.isBrushSet(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
                         qPrintable(QStringLiteral("group %1 role %2").arg(group).arg(role)));
            }
        }
        QCOMPARE(palette.color(QPalette::Window), QColor(239, 239, 239));
        // Grey 190 on white has a contrast of only about 1.9 by the usual formula. Disabled text
        // is meant to look faint, and the ratio check below covers the active and inactive groups
        // only.
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(190, 190, 190));
        // Every text role reads on the background it is drawn on, in an active and in an inactive window.
        const auto opaque = [](const QColor &text, const QColor &under) {
            // Blends a partly transparent text colour with its background, since the contrast has
            // to be taken from the colour that is seen. Black at alpha 0.5 on white gives 0 * 0.5
            // + 1 * 0.5 = 0.5 in each channel, a middle grey; at alpha 1 the text colour stays as
            // it is.
            const double a = text.alphaF();
            return QColor::fromRgbF(text.redF() * a + under.redF() * (1 - a),
                                    text.greenF() * a + under.greenF() * (1 - a),
                                    text.blueF() * a + under.blueF() * (1 - a));
        };
        // The text role comes first, its background second. Text is listed twice because rows of a
        // list can alternate between Base and AlternateBase.
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},         {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},        {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::PlaceholderText, QPalette::Base},      {QPalette::Link, QPalette::Base},
            {QPalette::LinkVisited, QPalette::Base},
        };
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const auto &[text, under] : pairs) {
                const QColor background = palette.color(group, under);
                const double ratio =
                    verdalis::theme::contrast(opaque(palette.color(group, text), background), background);
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("roles %1 on %2: %3").arg(text).arg(under).arg(ratio)));
            }
        }
    }
};

// Makes one QApplication for the whole run. Its palette and the tooltip palette therefore outlast
// each test, which is why init() sets the dark palette anew.
QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
