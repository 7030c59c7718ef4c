// On a generated sample installation: the start-up update adds the regulations that await the catalogue,
// a search and the about window see them, and the real windows render the screenshots of the user guide.
// With VERDALIS_GUIDE_DIR set (to the repository's info/guide), the screenshots are also saved there.
#include "app/ui/TFormProgress1.h"
#include "app/ui/TMain1.h"
#include "app/ui/TPengaturan1.h"
#include "base/ContentFileNames.h"
#include "base/TextFile.h"
#include "catalogue/Database.h"
#include "info/StatisticsJob.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "search/Utilities.h"
#include "search/ui/ResultAids.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchHistoryBox.h"
#include "session/Settings.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "viewer/ui/ViewerEditing.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::pageButtons;
using verdalis::testing::resultList;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
namespace session = verdalis::session;
namespace catalogue = verdalis::catalogue;
namespace ui = verdalis::ui;

namespace {

// The result is empty when the variable is unset. Callers test isEmpty() to decide whether
// pictures are also written there and whether the guide's installed pictures are checked.
QString shotDirectory()
{
    return qEnvironmentVariable("VERDALIS_GUIDE_DIR");
}

// A window with a pop-up of its own (a menu, the definition's box) drawn over it where the pop-up stands.
QPixmap withPopup(QWidget *window, QWidget *popup)
{
    // grab() renders the window with its child widgets, but a menu or pop-up is a window of its
    // own and would be missing, so it is grabbed separately and painted on top.
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    // The pop-up's corner goes through screen coordinates into those of the window: with the
    // window at (100, 50) and the pop-up at (160, 200), it is drawn at (60, 150). The shot keeps
    // the window's size, so whatever hangs over the edge is cut off.
    painter.drawPixmap(window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    return shot;
}

} // namespace

// All tests share one installation, and Qt Test runs the slots in the order declared. The start-up
// test has to stay the first to construct a TMain1, because that start changes the catalogue:
// afterwards nothing is left waiting and its count would no longer grow. The two rendering tests
// then work on the completed catalogue.
class TestGuideScreens : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpAddsTheAwaitingRegulations();
    void helpFilesAreInstalled();
    void renderGuideScreenshots();
    void renderReadingAidScreenshots();

private:
    bool runTool(const QStringList &arguments);
    QSet<qint64> catalogueNumbers();
    void save(const QPixmap &pixmap, const QString &name);
    void search(TMain1 &main, const QString &text);

    QTemporaryDir m_dir;
    // Ends with a slash, so relative paths are appended to it directly.
    QString m_folder;
    QStringList m_awaiting; // tagged content files without a catalogue record before the first start
    // Names of the pictures that passed save(), counted at the end of each rendering test. It
    // outlives a single test, so the second one clears it first.
    QStringList m_saved;
    // Built by each test that needs the window, and destroyed in cleanup().
    std::unique_ptr<TMain1> m_main;
};

// Runs the tool to its end and reports success. On failure the tool's error output goes to the
// log, since the caller's QVERIFY shows no more than a false result.
bool TestGuideScreens::runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(verdalis::testing::toolPath(), arguments);
    // waitForFinished() is also false when the tool cannot be started, so this covers a missing
    // tool, a run longer than 300000 ms (five minutes) and a failure told by the exit code.
    if (!tool.waitForFinished(300000) || tool.exitCode() != 0) {
        qWarning() << tool.readAllStandardError();
        return false;
    }
    return true;
}

// Opens a connection of its own on every call, so the result is what the database holds at that
// moment and not what a window has loaded. Being a set, it counts a number once even if two
// records carry it.
QSet<qint64> TestGuideScreens::catalogueNumbers()
{
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(m_folder + "Database/Peraturan.mdb"));
    catalogue::Query query(&connection);
    query.setStatement(QStringLiteral("select No_Data from Peraturan"));
    query.open();
    QSet<qint64> numbers;
    // Records are numbered from 1, so the last one is recordCount() itself. An empty table skips
    // the loop and gives an empty set.
    for (int r = 1; r <= query.recordCount(); ++r) {
        query.moveTo(r);
        numbers.insert(query.value(QStringLiteral("No_Data")).toLongLong());
    }
    return numbers;
}

// Generates the installation once for all tests and notes which regulations are still waiting. If
// a check fails here, Qt Test runs none of the test functions.
void TestGuideScreens::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.path() + QStringLiteral("/verdalis/");
    QVERIFY(runTool({QStringLiteral("sample"), m_folder, QStringLiteral("--regulations"), QStringLiteral("30")}));
    // The reference works are part of the installation; the about window and the look-ups need them.
    const QStringList lines = verdalis::text::readLines(m_folder + session::settingsFileName());
    // These settings lines are used as paths just as they stand, unlike those of the guide and the
    // welcome page, which are joined to m_folder. value() gives an empty string for a line the
    // file lacks, so a short settings file fails the check instead of reading past the list.
    for (int line : {session::line::KamusRimbawan, session::line::KamusPemerintahan, session::line::KamusKonservasi,
                     session::line::AlamatInstansi, session::line::Tupoksi, session::line::AlamatPejabat}) {
        QVERIFY2(QFileInfo::exists(lines.value(line)), qPrintable(lines.value(line)));
    }
    // Has to be read before any TMain1 exists, because its start-up adds the very records looked
    // for here.
    const QSet<qint64> numbers = catalogueNumbers();
    QStringList content;
    verdalis::search::ListFiles(m_folder + QStringLiteral("File/Content/"), content);
    for (const QString &name : content) {
        const bool tagged = verdalis::search::FindTextInFile(m_folder + QStringLiteral("File/Content/") + name,
                                                             QStringLiteral("<No_Dokumen>"), false) >= 0;
        // Two conditions make a file a waiting one: it contains the tag, and the number taken from
        // its name has no record. Untagged files are left out, so the start-up test does not
        // expect records for them.
        if (tagged && !numbers.contains(verdalis::base::catalogueNumberOf(name).toLongLong())) {
            m_awaiting.append(name);
        }
    }
    // With an empty list the start-up test would compare the count with itself and skip its loop,
    // passing without having tested anything.
    QVERIFY2(!m_awaiting.isEmpty(), "the sample installation has no regulations awaiting the catalogue");
}

// The scripted mode and the list of shown dialogs are static and outlive a test, so both are set
// anew before each one. A dialog left from an earlier test would spoil the counts.
void TestGuideScreens::init()
{
    Dialogs::setScripted(true);
    Dialogs::clearShown();
}

// Qt Test calls this even after a failed check has left the test early, so no main window is
// carried over into the next test.
void TestGuideScreens::cleanup()
{
    m_main.reset();
}

void TestGuideScreens::search(TMain1 &main, const QString &text)
{
    // Chosen anew each time because the page keeps its last mode; the reading-aid test searches
    // with rbFrasa before it calls this.
    searchPageOf(main)->rbKata->setChecked(true);
    // keyClicks() adds to what the box holds, so without this a second search would look for both
    // texts joined together.
    searchPageOf(main)->eCari->clear();
    QTest::keyClicks(searchPageOf(main)->eCari, text);
    QTest::keyClick(searchPageOf(main)->eCari, Qt::Key_Return);
}

void TestGuideScreens::startUpAddsTheAwaitingRegulations()
{
    // Taken before the window is constructed, since the constructor's start-up is what changes the
    // number.
    const int before = static_cast<int>(catalogueNumbers().size());
    m_main = std::make_unique<TMain1>(m_folder);
    TMain1 &main = *m_main;
    QVERIFY(main.startedUp());
    // Every awaiting regulation is added and no file is reported; nothing else is touched.
    QCOMPARE(Dialogs::shown().size(), 0);
    const QSet<qint64> after = catalogueNumbers();
    // With 26 numbers before and 4 files waiting, for example, 30 are expected. The set would hide
    // a number added twice, which is why the loop below also demands exactly one record for each.
    QCOMPARE(after.size(), before + m_awaiting.size());

    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(m_folder + "Database/Peraturan.mdb"));
    // The types and years are read from the filter lists as start-up left them. A list filled
    // before the update would lack a type or year that came in with a new regulation.
    QStringList listedTypes;
    for (int r = 0; r < searchPageOf(main)->clbDokumen->count(); ++r) {
        listedTypes.append(searchPageOf(main)->clbDokumen->item(r)->text());
    }
    QStringList listedYears;
    for (int r = 0; r < searchPageOf(main)->clbTahun->count(); ++r) {
        listedYears.append(searchPageOf(main)->clbTahun->item(r)->text());
    }
    for (const QString &name : m_awaiting) {
        catalogue::Query record(&connection);
        record.setStatement(QStringLiteral("select * from Peraturan where No_Data = ?"),
                            {verdalis::base::catalogueNumberOf(name).toLongLong()});
        record.open();
        QCOMPARE(record.recordCount(), 1);
        const QString type = record.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        // The date's text begins with the year, so "2004-03-17" gives "2004", the form in which
        // the years are listed.
        const QString year = record.value(QStringLiteral("Tanggal")).toString().left(4);
        QVERIFY2(listedTypes.contains(type), qPrintable(type));
        QVERIFY2(listedYears.contains(year), qPrintable(year));
        // A search for its title finds it.
        const QString tentang = record.fieldAsText(QStringLiteral("Tentang"));
        QVERIFY(tentang.size() >= 3);
        // Forty characters of the title are enough to search by. The cut can fall just after a
        // word, and trimmed() then removes the space left at the end.
        search(main, tentang.left(40).trimmed());
        QVERIFY2(main.searchState().hits.contains(name), qPrintable(name + " not found by " + tentang));
    }

    // The about window counts the new regulations with the others.
    commandBarOf(main)->bBantuan->click();
    QTest::mouseClick(main.windows().Bantuan1->bBantuan4, Qt::LeftButton);
    // The about window is created by the click as a child of the main window. value(0) gives null
    // when there is none, which the next check reports instead of crashing.
    ui::TAbout1 *about = main.findChildren<ui::TAbout1 *>().value(0);
    QVERIFY(about);
    QSignalSpy finished(about->JvThread1, &verdalis::info::StatisticsJob::finished);
    // The figures come from a job that runs beside the window. wait() keeps the event loop going
    // until its signal arrives, so the labels are compared after the job has reported and not
    // while still empty.
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(about->lb0->text(), QString::number(after.size()));
    // Row r of the grid has to hold the r-th type of the filter list, so this checks the order as
    // well as the counts. Each expected count is queried afresh from the database.
    for (int r = 0; r < listedTypes.size(); ++r) {
        catalogue::Query count(&connection);
        count.setStatement(QStringLiteral("select count(*) as n from Peraturan where Jenis_Dokumen = ?"),
                           {listedTypes[r]});
        count.open();
        QCOMPARE(about->StringGrid1->item(r, 0)->text(), listedTypes[r]);
        QCOMPARE(about->StringGrid1->item(r, 1)->text(), count.fieldAsText(QStringLiteral("n")));
    }
}

// Needs no main window: it takes the guide's path from the settings file and searches the raw
// source of the page. That is why the last topic is written with its angle brackets escaped.
void TestGuideScreens::helpFilesAreInstalled()
{
    const QStringList lines = verdalis::text::readLines(m_folder + session::settingsFileName());
    const QString guide = m_folder + lines.value(session::line::UserGuide);
    const QString html = QString::fromUtf8(verdalis::text::readFileBytes(guide));
    for (const char *topic :
         {"Kata Pencarian", "Frasa", "Pencarian Lengkap", "List Semua Hasil Pencarian", "Lihat Dokumen", "Cari Kata",
          "Cari Berikut", "Ekpor Data", "Cetak Dokumen", "Kamus Rimbawan", "Pustaka Singkatan", "Pengaturan",
          "Proses Update Database...", "17 Maret 2004", "dd/MM/yyyy", "yyyy-MM-dd", "&lt;Tanggal&gt;"}) {
        QVERIFY2(html.contains(QString::fromUtf8(topic)), topic);
    }
    // Every picture the guide shows lies beside it.
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    int images = 0;
    // The counter stands in the loop header, so it also advances when the body leaves by continue.
    // The minimum below therefore holds in a run that saves the screenshots too.
    for (auto it = image.globalMatch(html); it.hasNext(); ++images) {
        const QString name = it.next().captured(1);
        if (!shotDirectory().isEmpty()) {
            continue; // the screenshots are being made afresh in this run
        }
        QVERIFY2(QFileInfo(QFileInfo(guide).absolutePath() + QLatin1Char('/') + name).isFile(), qPrintable(name));
    }
    // Guards the loop above: if the pattern stopped matching the guide's markup, no picture would
    // be checked and the test would still pass.
    QVERIFY(images >= 10);
    QVERIFY(QFileInfo(m_folder + lines.value(session::line::WelcomePage)).isFile());
}

// A failed check leaves this helper but not the test that called it. The name is then not added to
// m_saved, so the closing count of the calling test fails as well.
void TestGuideScreens::save(const QPixmap &pixmap, const QString &name)
{
    // A window that was not laid out can give a null or tiny pixmap, so anything not larger than
    // 100 by 50 is refused.
    QVERIFY2(!pixmap.isNull() && pixmap.width() > 100 && pixmap.height() > 50, qPrintable(name));
    const QString temporary = m_dir.path() + QStringLiteral("/shots/");
    // Created on the first call. The welcome page's picture is written to this folder without
    // going through save(), so at least one save() has to come before it.
    QDir().mkpath(temporary);
    QVERIFY(pixmap.save(temporary + name));
    if (!shotDirectory().isEmpty()) {
        QDir().mkpath(shotDirectory());
        QVERIFY(pixmap.save(shotDirectory() + QLatin1Char('/') + name));
    }
    m_saved.append(name);
}

// Walks through the windows in one session. After most shots the panel, menu or dialog is closed
// again, since it would otherwise appear in the next picture of the main window.
void TestGuideScreens::renderGuideScreenshots()
{
    m_main = std::make_unique<TMain1>(m_folder);
    TMain1 &main = *m_main;
    QVERIFY(main.startedUp());
    main.resize(1000, 640);
    main.show();
    // Lets the pending show, resize and layout events run, so that the picture shows the finished
    // window.
    QTest::qWait(0);

    search(main, QStringLiteral("hutan lindung"));
    QVERIFY(!main.searchState().hits.isEmpty());
    save(main.grab(), QStringLiteral("utama.png"));

    searchPageOf(main)->JvRollOut1->click();
    QVERIFY(searchPageOf(main)->JvRollOut1->isExpanded());
    QTest::qWait(0);
    save(main.grab(), QStringLiteral("filter.png"));
    // The same button folds the filter away again, so the following shots have the normal layout.
    searchPageOf(main)->JvRollOut1->click();

    searchPageOf(main)->JvRollOut2->click();
    QVERIFY(searchPageOf(main)->Panel2->isVisible());
    for (QToolButton *button : pageButtons(main)) {
        // Entries of the list can be null and buttons can be hidden, so both are ruled out before
        // the caption is compared.
        if (button && button->isVisible() && button->text() == QLatin1String("1")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QTest::qWait(0);
    save(main.grab(), QStringLiteral("halaman.png"));
    searchPageOf(main)->JvRollOut2->click();

    main.LoadDokumen(verdalis::base::catalogueNumberOf(main.searchState().hits.first()));
    // The document just loaded is taken from the last tab, at index count() - 1.
    main.PageControl1->setCurrentIndex(main.PageControl1->count() - 1);
    QTest::qWait(0);
    // Show the beginning of the lines rather than the caret's place.
    for (QScrollBar *bar : main.PageControl1->currentWidget()->findChildren<QScrollBar *>()) {
        if (bar->orientation() == Qt::Horizontal) {
            bar->setValue(bar->minimum());
        }
    }
    save(main.grab(), QStringLiteral("dokumen.png"));

    commandBarOf(main)->bOlahData->click();
    save(main.grab(), QStringLiteral("olahdata.png"));
    main.HideMenu();

    commandBarOf(main)->bFind->click();
    commandBarOf(main)->bPustaka->click();
    save(main.grab(), QStringLiteral("pustaka.png"));
    main.HideMenu();

    ui::TKamusRimbawan1 *kamus = main.windows().KamusRimbawan1;
    kamus->show();
    kamus->eCari->setText(QStringLiteral("hutan"));
    QTest::mouseClick(kamus->bCari, Qt::LeftButton);
    QTest::qWait(0);
    save(kamus->grab(), QStringLiteral("kamus.png"));
    // Calls the link's handler directly instead of finding the link in the text. It brings up the
    // abbreviations window, which is the one grabbed next.
    kamus->Memo1URLClick(QStringLiteral("KPH"));
    QTest::qWait(0);
    save(main.windows().PustakaSingkatan1->grab(), QStringLiteral("singkatan.png"));
    main.windows().PustakaSingkatan1->hide();
    kamus->hide();

    QTest::mouseClick(commandBarOf(main)->JvNavPanelButton4, Qt::LeftButton);
    ui::TPengaturan1 *settings = nullptr;
    // The settings dialog is looked up among the application's top-level windows by its type. It
    // must also be visible, so that a hidden one is not taken by mistake.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ui::TPengaturan1 *>(w); dialog && dialog->isVisible()) {
            settings = dialog;
        }
    }
    QVERIFY(settings);
    save(settings->grab(), QStringLiteral("pengaturan.png"));
    settings->close();

    commandBarOf(main)->bBantuan->click();
    save(main.grab(), QStringLiteral("bantuan.png"));
    QTest::mouseClick(main.windows().Bantuan1->bBantuan4, Qt::LeftButton);
    ui::TAbout1 *about = main.findChildren<ui::TAbout1 *>().value(0);
    QVERIFY(about);
    QSignalSpy finished(about->JvThread1, &verdalis::info::StatisticsJob::finished);
    // The window is grabbed only after its job has reported, so that the picture does not show
    // unfinished figures.
    QVERIFY(finished.wait());
    about->PageControl1->setCurrentIndex(1);
    save(about->grab(), QStringLiteral("tentang.png"));
    about->close();

    // The indicator of the start-up update, over the main window, as it shows each added regulation.
    main.LoadProgress(QStringLiteral("Proses Update Database..."));
    main.StatusProgress(QStringLiteral("Tambah Data (0-3) : P.7/2004"));
    QPixmap update = main.grab();
    {
        QPainter painter(&update);
        ui::TFormProgress1 *progress = main.currentProgress();
        // The indicator is a window of its own and missing from the grab, so it is drawn in the
        // middle by hand: with a main window 1000 wide and an indicator 400 wide, its left edge
        // falls at 300.
        const QPoint at((update.width() - progress->width()) / 2, (update.height() - progress->height()) / 2);
        painter.drawPixmap(at, progress->grab());
    }
    // Comes after the drawing, which still uses the indicator returned by currentProgress().
    main.UnLoadProgress();
    save(update, QStringLiteral("pembaruan.png"));

    // The welcome page, for a look at how the installed page renders.
    QTest::mouseClick(main.windows().Bantuan1->bBantuan2, Qt::LeftButton);
    QVERIFY(main.windows().Intro1->WebBrowser1->toPlainText().contains(QStringLiteral("Selamat Datang")));
    const QPixmap intro = main.windows().Intro1->grab();
    // Written past save(), so this picture stays in the temporary folder and is not among the
    // twelve counted below.
    QVERIFY(intro.save(m_dir.path() + QStringLiteral("/shots/intro.png")));
    main.windows().Intro1->bCloseClick();

    QCOMPARE(m_saved.size(), 12);
}

// The editing mode and the reading aids, on a regulation of the sample with its structure, citations and
// definitions.
void TestGuideScreens::renderReadingAidScreenshots()
{
    // Still holds the twelve names of the previous test, which would break the closing count of
    // six.
    m_saved.clear();
    m_main = std::make_unique<TMain1>(m_folder);
    TMain1 &main = *m_main;
    QVERIFY(main.startedUp());
    main.resize(1360, 680); // room for the columns of hits and context
    main.show();
    QTest::qWait(0);

    // A short history of this user's own: the searches below.
    ui::ResultAids *results = ui::ResultAids::of(searchPageOf(main));
    QVERIFY(results);
    // clearHistory() asks for confirmation, so the answer has to be in place before the call.
    // Clearing matters because the history is kept in the configuration folder that all tests here
    // share.
    Dialogs::setNextAnswer(true);
    results->clearHistory();
    searchPageOf(main)->rbFrasa->setChecked(true);
    searchPageOf(main)->eCari->setText(QStringLiteral("kawasan hutan"));
    searchPageOf(main)->bCari->click();
    search(main, QStringLiteral("pengelolaan"));
    search(main, QStringLiteral("hutan lindung"));
    QVERIFY(!main.searchState().hits.isEmpty());
    // One phrase search and two word searches, each kept as an entry of its own.
    QCOMPARE(results->history().entries().size(), 3);

    // The list sorted by date, newest first: two clicks on the header of "Tanggal".
    QHeaderView *header = resultList(main)->horizontalHeader();
    // The middle of column 3: a section starting at 300 and 120 wide gives x = 360. The position
    // is relative to the header's viewport, so the clicks go to the viewport and not to the
    // header.
    const QPoint tanggal(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, tanggal);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, tanggal);
    QCOMPARE(results->sortColumn(), 3);
    QVERIFY(results->sortDescending());
    // Brings the result aids up to date at once, so that the context column checked below is there
    // when the picture is taken.
    results->refreshNow();
    QTest::qWait(0);
    QVERIFY(resultList(main)->columnCount() > ui::ResultAids::ColumnContext);
    save(main.grab(), QStringLiteral("hasilkonteks.png"));

    results->historyBox()->showHistoryMenu();
    QMenu *history = results->historyMenu();
    QTRY_VERIFY(history->isVisible());
    save(withPopup(&main, history), QStringLiteral("riwayat.png"));
    history->close();

    // The regulation of the sample that has the most headings.
    ui::TDisplayIsiDokumen1 *viewer = nullptr;
    ui::ReadingAids *aids = nullptr;
    int page = 0;
    // Opens at most the first eight hits, each in a tab of its own, and keeps the one with the
    // most headings. The hits are known not to be empty, so aids is set when the loop ends.
    for (const QString &file : main.searchState().hits.mid(0, 8)) {
        QVERIFY(main.LoadDokumen(verdalis::base::catalogueNumberOf(file)));
        const int candidatePage = main.PageControl1->count() - 1;
        ui::TDisplayIsiDokumen1 *candidate = main.documentTabs()->viewerOfPage(candidatePage);
        QVERIFY(candidate);
        ui::ReadingAids *candidateAids = ui::ReadingAids::of(candidate);
        QVERIFY(candidateAids);
        // The outline has to be computed before its headings can be compared with those of the
        // best document so far.
        candidateAids->recomputeNow();
        // The comparison is strict, so the earlier document wins a tie: with 3, 7 and 7 headings,
        // the second is kept.
        if (!aids || candidateAids->outline().headings().size() > aids->outline().headings().size()) {
            viewer = candidate;
            aids = candidateAids;
            page = candidatePage;
        }
    }
    QVERIFY(!aids->outline().isEmpty());
    QVERIFY(!aids->definitions().isEmpty());
    main.PageControl1->setCurrentIndex(page);
    aids->nextHit();
    QTest::qWait(0);
    save(main.grab(), QStringLiteral("alatbaca.png"));

    // A defined term where it is used after the general provisions.
    const verdalis::viewer::Definition &last = aids->definitions().constLast();
    const int text = int(viewer->Editor->document()->characterCount());
    // Starts just behind the last definition, so what is found is a use of a term and not the
    // place that defines it. A definition at 1200 with length 80 starts the search at 1280.
    int term = last.position + last.length;
    while (term < text && aids->definitionIndexAt(term) < 0) {
        ++term;
    }
    // Reaching the end of the text means that no defined term is used there, and the pop-up would
    // have nothing to explain.
    QVERIFY(term < text);
    QTextCursor at(viewer->Editor->document());
    at.setPosition(term);
    viewer->Editor->setTextCursor(at);
    viewer->Editor->ensureCursorVisible();
    QTest::qWait(0);
    // Four pixels to the right of the caret, so that the point lies on the term's first letter and
    // not on the edge before it. Position term + 1 below likewise lies past the term's start.
    const QPoint point = viewer->Editor->cursorRect(at).center() + QPoint(4, 0);
    QVERIFY(aids->showDefinitionAt(term + 1, viewer->Editor->viewport()->mapToGlobal(point)));
    QTRY_VERIFY(aids->definitionPopup()->isVisible());
    save(withPopup(&main, aids->definitionPopup()), QStringLiteral("definisi.png"));
    aids->definitionPopup()->hide();

    // The editing mode, and its Format menu open.
    ui::TViewerEditor *editor = ui::TViewerEditor::of(viewer);
    QVERIFY(editor);
    QTest::mouseClick(editor->Sunting, Qt::LeftButton);
    QVERIFY(editor->isEditing());
    QTest::qWait(0);
    save(main.grab(), QStringLiteral("sunting.png"));
    QMenu *format = nullptr;
    // The menu is found by its caption, in which the ampersand marks the shortcut letter and is
    // part of the text compared.
    for (QAction *action : editor->MainMenu->actions()) {
        if (action->text() == QLatin1String("F&ormat")) {
            format = action->menu();
        }
    }
    QVERIFY(format);
    const QRect title = editor->MainMenu->actionGeometry(format->menuAction());
    // popup() returns at once, whereas exec() would hold the test until the menu closed. It opens
    // below its title, where a click would put it.
    format->popup(editor->MainMenu->mapToGlobal(title.bottomLeft()));
    QTRY_VERIFY(format->isVisible());
    save(withPopup(&main, format), QStringLiteral("menuformat.png"));
    format->close();
    // Editing is left before cleanup() destroys the window, and the result confirms that the
    // editor agreed to leave it.
    QVERIFY(editor->setEditing(false));

    QCOMPARE(m_saved.size(), 6);
}

QTEST_MAIN(TestGuideScreens)
#include "tst_guidescreens.moc"
