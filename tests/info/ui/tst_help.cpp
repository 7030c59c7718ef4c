// The help panel, the welcome page and the opening of files and web addresses, on the real main window of a
// small installation.
#include "app/ui/TMain1.h"
#include "base/TextFile.h"
#include "info/HelpFiles.h"
#include "info/StatisticsJob.h"
#include "info/ui/OpenWithShell.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/ModalStacking.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
namespace ui = verdalis::ui;
namespace session = verdalis::session;

// Stands in for the desktop's opener: records what it was asked to open.
class Opener : public QObject
{
    Q_OBJECT

public:
    // In the order asked for, repeats included, so comparing the whole list also shows that
    // nothing was opened twice.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, given as a string in init(), so it has to remain a
    // slot with that name and a single QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Each test gets a fresh installation from init(), changes its files or settings where needed, and
// then calls open() to start the main window on it. Changes meant for start-up have to come before
// open().
class TestHelp : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init();
    void cleanup();

    void panelHasItsFourButtons();
    void userGuideOpensTheInstalledFile_data();
    void userGuideOpensTheInstalledFile();
    void missingUserGuideWarnsWithItsName();
    void guideTheDesktopCannotOpenWarns();
    void developerSiteOpensTheAddress();
    void anOpenerThatFailsAfterStartingWarns_data();
    void anOpenerThatFailsAfterStartingWarns();
    void welcomePageShowsThePageAndTheOption_data();
    void welcomePageShowsThePageAndTheOption();
    void closingWithoutAChangeWritesNothing();
    void changedOptionIsSaved_data();
    void changedOptionIsSaved();
    void missingWelcomePageShowsTheBrowsersOwnPage();
    void welcomePageGivesWayToAModalWindowOverIt();
    void eachAboutIsANewWindow();

private:
    TMain1 &open();
    void clickButton(QPushButton *button);

    std::unique_ptr<Installation> m_install;
    // Declared after m_install and so destroyed before it, which keeps the installation in place
    // for as long as the window exists.
    std::unique_ptr<TMain1> m_main;
    Opener m_opener;
};

// Sets up an installation with one catalogued regulation, a welcome page and a user guide, and
// sends both kinds of address to m_opener so that no real program starts.
void TestHelp::init()
{
    Dialogs::setScripted(true);
    Dialogs::clearShown();
    ui::setShellOpener({}); // the desktop services, which the handlers below stand in for
    m_opener.opened.clear();
    // Handlers are registered per scheme for the whole process: "file" serves the guide, "https"
    // the developer's site. A test may replace one, and the next init() puts it back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_opener, "open");
    m_install = std::make_unique<Installation>();
    QVERIFY(m_install->isValid());
    // The only record, which is why the about windows in the last test show a total of 1.
    m_install->addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan", "Pokok");
    m_install->addContent("1001.mil", "Undang-undang tentang kehutanan.");
    QVERIFY(verdalis::testing::writeFile(m_install->folder() + "File/Intro/index.htm",
                                         "<html><body><h1>Selamat Datang</h1><p>Kata sambutan.</p></body></html>"));
    QVERIFY(verdalis::testing::writeFile(m_install->folder() + "File/Bantuan/panduan.htm",
                                         "<html><body>Panduan</body></html>"));
}

// The window goes before the installation it works on. The handlers are removed as well, because
// they belong to the process and not to the test.
void TestHelp::cleanup()
{
    m_main.reset();
    m_install.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// Starts the main window on the installation as it stands now and shows it. The reference stays
// valid until cleanup().
TMain1 &TestHelp::open()
{
    m_main = std::make_unique<TMain1>(m_install->folder());
    m_main->show();
    // Drops whatever start-up may have shown, so the tests count only the dialogs caused by their
    // own clicks.
    Dialogs::clearShown();
    return *m_main;
}

// A null button ends this helper and marks the test as failed, without a crash, but the calling
// test goes on to its next line.
void TestHelp::clickButton(QPushButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestHelp::panelHasItsFourButtons()
{
    TMain1 &main = open();
    QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
    QVERIFY(main.windows().Bantuan1->isVisible());
    QStringList captions;
    QStringList hints;
    // The buttons are looked up by object name, so the names are tested along with the look.
    // Captions and hints are collected in this order and compared as whole lists.
    for (const char *name : {"bBantuan1", "bBantuan2", "bBantuan3", "bBantuan4"}) {
        auto *button = main.windows().Bantuan1->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->size(), QSize(160, 23));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        captions.append(button->text());
        hints.append(button->toolTip());
    }
    QCOMPARE(captions, (QStringList{"Petunjuk Pengguan", "Kata Sambutan", "Situs Pengembang", "Tentang Verdalis"}));
    // The third hint is the program's web address, where the other three repeat their caption.
    QCOMPARE(hints, (QStringList{"Petunjuk Pengguan", "Kata Sambutan", verdalis::info::programWebAddress(),
                                 "Tentang Verdalis"}));
    // Top to bottom, with the divider after the first.
    QVERIFY(main.windows().Bantuan1->bBantuan2->y() - main.windows().Bantuan1->bBantuan1->y() >= 23 + 4);
    QVERIFY(main.windows().Bantuan1->bBantuan3->y() > main.windows().Bantuan1->bBantuan2->y());
    QVERIFY(main.windows().Bantuan1->bBantuan4->y() > main.windows().Bantuan1->bBantuan3->y());
}

// The second row names a different file, which shows that the path comes from the settings line
// and is not fixed in the program.
void TestHelp::userGuideOpensTheInstalledFile_data()
{
    QTest::addColumn<QString>("line7");
    QTest::addColumn<QString>("expectedRelative");
    QTest::newRow("as installed") << "File/Bantuan/panduan.htm"
                                  << "File/Bantuan/panduan.htm";
    QTest::newRow("another name") << "File/Bantuan/lain.htm"
                                  << "File/Bantuan/lain.htm";
}

void TestHelp::userGuideOpensTheInstalledFile()
{
    QFETCH(QString, line7);
    QFETCH(QString, expectedRelative);
    // init() does not create this page, and a missing guide would give a warning instead of being
    // opened.
    QVERIFY(verdalis::testing::writeFile(m_install->folder() + "File/Bantuan/lain.htm", "<html/>"));
    m_install->setSettingsLine(session::line::UserGuide, line7);
    TMain1 &main = open();
    QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
    clickButton(main.windows().Bantuan1->bBantuan1);
    // The settings hold a path relative to the installation, and the opener must receive the full
    // one, exactly once.
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(m_install->folder() + expectedRelative)});
    QVERIFY(Dialogs::shown().isEmpty());
    // The panel closes itself once one of its buttons has been used.
    QVERIFY(!main.windows().Bantuan1->isVisible());
}

// The warning gives the bare file name, without the folder, and the opener is not called at all.
void TestHelp::missingUserGuideWarnsWithItsName()
{
    QVERIFY(QFile::remove(m_install->folder() + "File/Bantuan/panduan.htm"));
    TMain1 &main = open();
    QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
    clickButton(main.windows().Bantuan1->bBantuan1);
    QVERIFY(m_opener.opened.isEmpty());
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().caption, QStringLiteral("Peringatan"));
    QCOMPARE(Dialogs::lastShown().text, QStringLiteral("File panduan.htm tidak ditemukan !!"));
}

void TestHelp::guideTheDesktopCannotOpenWarns()
{
    // A handler the desktop cannot call stands for a file type with no associated program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "noSuchOpener");
    TMain1 &main = open();
    // Qt logs a warning when it cannot call the handler. The expectation must be set before the
    // click, and the test fails if that message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchOpener")));
    clickButton(main.windows().Bantuan1->bBantuan1);
    QCOMPARE(Dialogs::shown().size(), 1);
    // The text is the same as for a guide that does not exist, though here the file is in place.
    QCOMPARE(Dialogs::lastShown().text, QStringLiteral("File panduan.htm tidak ditemukan !!"));
}

// First the button with a working handler, then OpenWithShell() called directly with one that
// cannot be called, where it must return false and warn.
void TestHelp::developerSiteOpensTheAddress()
{
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan3);
    QCOMPARE(m_opener.opened, QList<QUrl>{QUrl(verdalis::info::developerSiteAddress())});
    QVERIFY(Dialogs::shown().isEmpty());

    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_opener, "noSuchOpener");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchOpener")));
    QVERIFY(!ui::OpenWithShell(verdalis::info::developerSiteAddress()));
    // The warning shows the address without its scheme: mid(6) cuts off the six characters of
    // "https:".
    QCOMPARE(Dialogs::lastShown().text,
             QStringLiteral("File %1 tidak ditemukan !!")
                 .arg(verdalis::info::developerSiteAddress().mid(QStringLiteral("https:").size())));
}

// Any exit code other than 0 should warn, hence the two different values 3 and 4. The 0 rows show
// that a successful opener stays silent.
void TestHelp::anOpenerThatFailsAfterStartingWarns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("warned");
    QTest::newRow("guide, no program for its type") << "bBantuan1"
                                                    << "/bin/sh" << 3 << true;
    QTest::newRow("guide, opened") << "bBantuan1"
                                   << "/bin/sh" << 0 << false;
    QTest::newRow("site, no browser") << "bBantuan3"
                                      << "/bin/sh" << 4 << true;
    QTest::newRow("site, opened") << "bBantuan3"
                                  << "/bin/sh" << 0 << false;
    // This program cannot be started, so its exit code of 0 plays no part and the warning has to
    // come from the failed start.
    QTest::newRow("guide, the opener is not installed") << "bBantuan1"
                                                        << "/tidak/ada/xdg-open" << 0 << true;
}

void TestHelp::anOpenerThatFailsAfterStartingWarns()
{
    QFETCH(QString, button);
    QFETCH(QString, program);
    QFETCH(int, exitCode);
    QFETCH(bool, warned);
    // The opener writes down what it was given, then ends as the desktop's opener does.
    const QString marker = m_install->folder() + "dibuka.txt";
    // After "-c" and the script, the shell takes "sh" as $0, so the address that is added behind
    // these arguments becomes $1. With exit code 3 the script writes $1 to the marker file and
    // ends with "exit 3".
    ui::setShellOpener(
        {program, {"-c", QStringLiteral("echo \"$1\" > '%1'; exit %2").arg(marker).arg(exitCode), "sh"}});
    TMain1 &main = open();
    QTest::mouseClick(commandBarOf(main)->bBantuan, Qt::LeftButton);
    clickButton(main.windows().Bantuan1->findChild<QPushButton *>(button));
    QVERIFY(!main.windows().Bantuan1->isVisible());
    const bool isGuide = button == QLatin1String("bBantuan1");
    // The opener that does not exist cannot write the marker, so waiting for it would run into the
    // timeout.
    if (program == QLatin1String("/bin/sh")) {
        QTRY_VERIFY(QFile::exists(marker));
        // The shell creates the marker before echo writes to it, so the file can exist while still
        // empty. The content is therefore awaited separately, and trimmed() removes the line end
        // that echo adds.
        QTRY_COMPARE(
            verdalis::text::readFileBytes(marker).trimmed(),
            (isGuide ? m_install->folder() + "File/Bantuan/panduan.htm" : verdalis::info::developerSiteAddress())
                .toUtf8());
    }
    // Waits until the opener's process object is gone. Dialogs counted earlier could show none in
    // the rows where a warning is still to come.
    QTRY_VERIFY(qApp->findChildren<QProcess *>().isEmpty());
    // With an opener of its own set, the program must not turn to the desktop services as well.
    QVERIFY(m_opener.opened.isEmpty());
    QCOMPARE(Dialogs::shown().size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::lastShown().text,
                 isGuide ? QStringLiteral("File panduan.htm tidak ditemukan !!")
                         : QStringLiteral("File %1 tidak ditemukan !!")
                               .arg(verdalis::info::developerSiteAddress().mid(QStringLiteral("https:").size())));
        // The warning belongs to the main window, since the help panel has already closed by then.
        QCOMPARE(Dialogs::lastShown().window.data(), static_cast<QWidget *>(&main));
    }
    // The opener is a process-wide setting. When a check above fails and this is not reached, the
    // next init() resets it.
    ui::setShellOpener({});
}

// Only "0" turns the option off; an empty line or any other text counts as on.
void TestHelp::welcomePageShowsThePageAndTheOption_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<bool>("checked");
    QTest::newRow("0 is off") << "0" << false;
    QTest::newRow("1 is on") << "1" << true;
    QTest::newRow("empty is on") << "" << true;
    QTest::newRow("other text is on") << "ya" << true;
}

void TestHelp::welcomePageShowsThePageAndTheOption()
{
    QFETCH(QString, line2);
    QFETCH(bool, checked);
    // Written before open(), so that the program reads this value when it starts.
    m_install->setSettingsLine(session::line::WelcomeOption, line2);
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan2);
    ui::TIntro1 *intro = main.windows().Intro1;
    QVERIFY(intro->isVisible());
    QCOMPARE(intro->windowModality(), Qt::ApplicationModal);
    QCOMPARE(intro->windowTitle(), QStringLiteral("Kata Sambutan"));
    QVERIFY(intro->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(intro->WebBrowser1->source(), QUrl::fromLocalFile(m_install->folder() + "File/Intro/index.htm"));
    QVERIFY(intro->WebBrowser1->toPlainText().contains(QStringLiteral("Selamat Datang")));
    QCOMPARE(intro->cbTampilkan->isChecked(), checked);
    // On opening, status holds the same value as the box.
    QCOMPARE(intro->status, checked);
    QVERIFY(intro->cbTampilkan->isVisible());
}

void TestHelp::closingWithoutAChangeWritesNothing()
{
    TMain1 &main = open();
    const QByteArray before = verdalis::text::readFileBytes(m_install->folder() + session::settingsFileName());
    // Removed after open(), so start-up still finds it. Any later write would create the file
    // again, even one with unchanged content, so its absence at the end proves that nothing was
    // written.
    QVERIFY(QFile::remove(m_install->folder() + session::settingsFileName()));
    clickButton(main.windows().Bantuan1->bBantuan2);
    QTest::mouseClick(main.windows().Intro1->bClose, Qt::LeftButton);
    QVERIFY(!main.windows().Intro1->isVisible());
    QVERIFY(Dialogs::shown().isEmpty());
    // Nothing wrote the settings file again.
    QVERIFY(!QFile::exists(m_install->folder() + session::settingsFileName()));
    Q_UNUSED(before);
}

// An empty line counts as on, so one click on the box turns it off and "0" is saved, not "1".
void TestHelp::changedOptionIsSaved_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("saved");
    QTest::newRow("off to on") << "0"
                               << "1";
    QTest::newRow("empty (on) to off") << ""
                                       << "0";
}

void TestHelp::changedOptionIsSaved()
{
    QFETCH(QString, line2);
    QFETCH(QString, saved);
    m_install->setSettingsLine(session::line::WelcomeOption, line2);
    m_install->setSettingsLine(session::line::UserGuide, QStringLiteral("File/Bantuan/panduan.htm"));
    // A line this window has no use for, with a letter outside ASCII. It has to come through the
    // rewriting of the file unchanged, in content and in encoding.
    m_install->setSettingsLine(3, QStringLiteral("baris tak terpakai \xE9"));
    const QStringList before = m_install->settingsLines();
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan2);
    QTest::mouseClick(main.windows().Intro1->cbTampilkan, Qt::LeftButton);
    // The question of saving is settled on closing, so the dialog and the file are checked after
    // this click.
    QTest::mouseClick(main.windows().Intro1->bClose, Qt::LeftButton);
    QVERIFY(!main.windows().Intro1->isVisible());
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Pengaturan telah diubah !!"));
    // Over the welcome page that asked, which is kept above the other windows, not behind it.
    QCOMPARE(Dialogs::lastShown().window.data(), static_cast<QWidget *>(main.windows().Intro1));
    // Every line but the option has to stay as it was, so the whole file is compared and not just
    // the changed line.
    QStringList expected = before;
    expected[session::line::WelcomeOption] = saved;
    QCOMPARE(m_install->settingsLines(), expected);
    // The settings held in memory must follow the file, or the running program would go on with
    // the old value.
    QCOMPARE(main.session().Pengaturan.at(session::line::WelcomeOption), saved);
}

// A missing welcome page is not treated like a missing guide: the window still opens, its text
// names the file, and no dialog appears.
void TestHelp::missingWelcomePageShowsTheBrowsersOwnPage()
{
    QVERIFY(QFile::remove(m_install->folder() + "File/Intro/index.htm"));
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan2);
    QVERIFY(main.windows().Intro1->isVisible());
    QVERIFY(main.windows().Intro1->WebBrowser1->toPlainText().contains(QStringLiteral("index.htm")));
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestHelp::welcomePageGivesWayToAModalWindowOverIt()
{
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan2);
    ui::TIntro1 *intro = main.windows().Intro1;
    QVERIFY(intro->isVisible());
    // The modal welcome page in front keeps its place above the other windows ...
    QVERIFY(ui::ModalStacking::isKeptAbove(intro));
    // ... until a modal window opens over it, and gets it back when that one closes.
    QDialog box(intro);
    box.setWindowModality(Qt::ApplicationModal);
    // show() returns at once where exec() would block, so the state can be checked while the box
    // is open.
    box.show();
    QVERIFY(!ui::ModalStacking::isKeptAbove(intro));
    box.hide();
    QVERIFY(ui::ModalStacking::isKeptAbove(intro));
    QTest::mouseClick(intro->bClose, Qt::LeftButton);
    QVERIFY(!intro->isVisible());
}

// The about windows are found as children of the main window. Two clicks must leave two of them,
// each visible and modal, so neither click reuses or replaces the other's window.
void TestHelp::eachAboutIsANewWindow()
{
    TMain1 &main = open();
    clickButton(main.windows().Bantuan1->bBantuan4);
    clickButton(main.windows().Bantuan1->bBantuan4);
    const QList<ui::TAbout1 *> abouts = main.findChildren<ui::TAbout1 *>();
    QCOMPARE(abouts.size(), 2);
    for (ui::TAbout1 *about : abouts) {
        QVERIFY(about->isVisible());
        QVERIFY(about->isWindow());
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        // Waits for the counting thread to end. Its result reaches the label through the event
        // loop, so the two comparisons below keep trying for a while instead of reading once.
        about->JvThread1->wait();
    }
    QTRY_COMPARE(abouts.first()->lb0->text(), QStringLiteral("1"));
    QTRY_COMPARE(abouts.last()->lb0->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
