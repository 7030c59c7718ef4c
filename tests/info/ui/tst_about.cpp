// The about window on the real main window: its pages, and the counts the statistics job writes into it.
#include "app/ui/TMain1.h"
#include "base/Failure.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "info/StatisticsJob.h"
#include "info/ui/TAbout1.h"
#include "info/ui/TBantuan1.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "widgets/Dialogs.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TAbout1;
using verdalis::ui::TMain1;
namespace session = verdalis::session;

namespace {

// Opens the about window from the real main window and checks what the background count writes
// into its labels and grid. init() fills an installation with known records and reference entries
// through addEntries, openAbout() clicks through the help window, and waitForCounts() lets a
// running job end. Results arrive only through the event loop, so the tests check starting values
// before letting it run and poll for the final ones. The last tests show or close the window while
// its job is still going.
bool addEntries(const QString &database, int count)
{
    try {
        verdalis::catalogue::Connection connection;
        connection.setConnectionString(verdalis::catalogue::connectionStringFor(database));
        for (int i = 0; i < count; ++i) {
            verdalis::catalogue::insertEntry(connection, QStringLiteral("kata%1").arg(i), QStringLiteral("penjelasan"));
        }
        return true;
    } catch (const verdalis::Failure &failure) {
        qWarning("%s", qPrintable(failure.message()));
        return false;
    }
}

// Turns each row into one text, cells joined by a bar, so that a whole grid compares as a list. A
// cell without an item gives an empty text, which keeps the number of bars constant.
QStringList gridRows(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

// The configuration folder is the first member, so it is in place before any window exists and is
// destroyed after them.
class TestAbout : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init();
    void cleanup();
    void pagesAndStartingValues();
    void countsEveryTypeAndReferenceWork();
    void missingReferenceDatabaseStopsThereWithOneMessage();
    void showingAgainWhileCountingStartsNoSecondRun();
    void closingWhileCountingLetsTheJobFinish();

private:
    TAbout1 *openAbout();
    void waitForCounts(TAbout1 *about);

    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

void TestAbout::init()
{
    Dialogs::setScripted(true);
    Dialogs::clearShown();
    m_install = std::make_unique<Installation>();
    QVERIFY(m_install->isValid());
    Installation &i = *m_install;
    // Raised before each use, so the ten records are numbered 1001 to 1010 without a repeat.
    int number = 1000;
    for (int k = 0; k < 3; ++k) {
        i.addRecord(++number, "Undang-Undang", QStringLiteral("UU %1").arg(k), "1999-09-30", "Kehutanan");
    }
    for (int k = 0; k < 5; ++k) {
        i.addRecord(++number, "Peraturan Pemerintah", QStringLiteral("PP %1").arg(k), "2001-01-01", "Hutan");
    }
    i.addRecord(++number, "Keputusan \"Khusus\" Menteri", "SK 1", "2002-02-02", "Khusus");
    i.addRecord(++number, "", "Tanpa Jenis", "2003-03-03", "Tanpa jenis");
    // The pairs follow the window's order km1 to pt3. All six counts differ, so a number written
    // into the wrong label is noticed.
    const QList<QPair<int, int>> entries{{session::line::KamusRimbawan, 7},   {session::line::KamusPemerintahan, 4},
                                         {session::line::KamusKonservasi, 2}, {session::line::AlamatInstansi, 5},
                                         {session::line::Tupoksi, 3},         {session::line::AlamatPejabat, 6}};
    // Entries are added to databases the installation already provides; the expected counts hold
    // only because these start empty.
    for (const auto &[line, count] : entries) {
        QVERIFY(addEntries(i.referenceDatabase(line), count));
    }
}

void TestAbout::cleanup()
{
    // The main window goes first, and the about window with it as its child, before the
    // installation's files are removed.
    m_main.reset();
    m_install.reset();
}

// Creates the main window on the first call only and clears the messages from its start, so that
// later checks see just those of the about window. The way there leads through the help window and
// its fourth button. The last TAbout1 child is returned, or null when there is none.
TAbout1 *TestAbout::openAbout()
{
    if (!m_main) {
        m_main = std::make_unique<TMain1>(m_install->folder());
        m_main->show();
        Dialogs::clearShown();
    }
    QTest::mouseClick(commandBarOf(*m_main)->bBantuan, Qt::LeftButton);
    QTest::mouseClick(m_main->windows().Bantuan1->bBantuan4, Qt::LeftButton);
    const QList<TAbout1 *> abouts = m_main->findChildren<TAbout1 *>();
    return abouts.isEmpty() ? nullptr : abouts.last();
}

void TestAbout::waitForCounts(TAbout1 *about)
{
    QSignalSpy finished(about->JvThread1, &verdalis::info::StatisticsJob::finished);
    // A run that has already ended emits no further finished, and waiting for it would time out. A
    // failed check here leaves only this helper, so callers still compare the values themselves.
    if (about->JvThread1->isRunning()) {
        QVERIFY(finished.wait());
    }
}

void TestAbout::pagesAndStartingValues()
{
    TAbout1 *about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Tentang Verdalis Ver. 2.01"));
    QCOMPARE(about->size(), QSize(501, 378));
    QCOMPARE(about->PageControl1->count(), 3);
    QCOMPARE(about->PageControl1->tabText(0), QStringLiteral("Team Pengembang"));
    QCOMPARE(about->PageControl1->tabText(1), QStringLiteral("Data Peraturan"));
    QCOMPARE(about->PageControl1->tabText(2), QStringLiteral("Pustaka"));
    QCOMPARE(about->PageControl1->currentIndex(), 0);
    // Nothing counted reaches the window before the user-interface thread handles its events.
    for (QLabel *number : {about->lb0, about->km1, about->km2, about->km3, about->pt1, about->pt2, about->pt3}) {
        QCOMPARE(number->text(), QStringLiteral("0"));
    }
    // The grid gets its rows from the job's row count, which has not been delivered yet.
    QCOMPARE(about->StringGrid1->rowCount(), 0);
    QCOMPARE(about->StringGrid1->columnWidth(0), 200);
    QCOMPARE(about->StringGrid1->columnWidth(1), 200);
    // The team page names the three roles.
    QStringList texts;
    for (const QLabel *label : about->TabSheet1->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    for (const char *role : {"Ide dan Konsep Orisinal", "Programmer", "Analis Sistem dan Data"}) {
        QVERIFY2(texts.contains(QString::fromLatin1(role)), role);
    }
    // Lets the job end before cleanup() destroys the window. The total is 3 + 5 + 1 + 1 = 10, the
    // record without a type included.
    waitForCounts(about);
    QTRY_COMPARE(about->lb0->text(), QStringLiteral("10"));
}

void TestAbout::countsEveryTypeAndReferenceWork()
{
    TAbout1 *about = openAbout();
    waitForCounts(about);
    // pt3 is counted last, so once its label shows 6 the other numbers have arrived too.
    QTRY_COMPARE(about->pt3->text(), QStringLiteral("6"));
    // The types as the main window lists them, the first one in the grid's fixed row; the record without a
    // type is counted in the total only.
    QStringList listed;
    for (int r = 0; r < searchPageOf(*m_main)->clbDokumen->count(); ++r) {
        listed.append(searchPageOf(*m_main)->clbDokumen->item(r)->text());
    }
    QCOMPARE(listed, (QStringList{"Keputusan \"Khusus\" Menteri", "Peraturan Pemerintah", "Undang-Undang"}));
    // The grid must show the types in the same order as the main window's list, which the
    // comparison above has fixed.
    QCOMPARE(gridRows(about->StringGrid1),
             (QStringList{"Keputusan \"Khusus\" Menteri|1", "Peraturan Pemerintah|5", "Undang-Undang|3"}));
    QCOMPARE(about->lb0->text(), QStringLiteral("10"));
    QStringList references;
    for (QLabel *number : {about->km1, about->km2, about->km3, about->pt1, about->pt2, about->pt3}) {
        // The object name serves as the key, so this also checks that each label is named like its
        // member.
        references.append(number->objectName() + QLatin1Char('=') + number->text());
    }
    QCOMPARE(references, (QStringList{"km1=7", "km2=4", "km3=2", "pt1=5", "pt2=3", "pt3=6"}));
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestAbout::missingReferenceDatabaseStopsThereWithOneMessage()
{
    // Removed before the window opens, because opening it starts the count. This is km3, the third
    // work counted.
    QVERIFY(QFile::remove(m_install->referenceDatabase(session::line::KamusKonservasi)));
    TAbout1 *about = openAbout();
    waitForCounts(about);
    QTRY_COMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown().text.contains(QStringLiteral("Referensi12.mdb")),
             qPrintable(Dialogs::lastShown().text));
    QStringList references;
    for (QLabel *number : {about->km1, about->km2, about->km3, about->pt1, about->pt2, about->pt3}) {
        references.append(number->objectName() + QLatin1Char('=') + number->text());
    }
    // km1 and km2 were counted before the failure and keep their numbers; the other labels still
    // show the 0 they started with. The total comes before the reference works and is complete.
    QCOMPARE(references, (QStringList{"km1=7", "km2=4", "km3=0", "pt1=0", "pt2=0", "pt3=0"}));
    QCOMPARE(about->lb0->text(), QStringLiteral("10"));
}

void TestAbout::showingAgainWhileCountingStartsNoSecondRun()
{
    TAbout1 *about = openAbout();
    QSignalSpy totals(about->JvThread1, &verdalis::info::StatisticsJob::totalCounted);
    QSignalSpy finished(about->JvThread1, &verdalis::info::StatisticsJob::finished);
    // The steps below prove something only while a run is going, so that is checked first.
    QVERIFY(about->JvThread1->isRunning());
    about->hide();
    about->show();
    // Called directly as well, so a second start is attempted even if showing the window again did
    // not bring one.
    about->FormShow();
    QVERIFY(finished.wait());
    QCOMPARE(finished.size(), 1);
    // Two totals here would mean that the catalogue was counted twice.
    QCOMPARE(totals.size(), 1);
    // Once it has ended, showing again counts again.
    about->hide();
    about->show();
    QVERIFY(finished.wait());
    QCOMPARE(totals.size(), 2);
}

void TestAbout::closingWhileCountingLetsTheJobFinish()
{
    // The window deletes itself later, so a QPointer is used to see that happen.
    QPointer<TAbout1> about = openAbout();
    QSignalSpy references(about->JvThread1, &verdalis::info::StatisticsJob::referenceCounted);
    QSignalSpy finished(about->JvThread1, &verdalis::info::StatisticsJob::finished);
    about->close();
    // Closing only hides the window at first; the object must stay, since its job is still
    // running.
    QVERIFY(!about->isVisible());
    QVERIFY(finished.wait());
    // All six works were reported, so closing did not cut the run short.
    QCOMPARE(references.size(), 6);
    // Released once its job has ended.
    QTRY_VERIFY(about.isNull());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
