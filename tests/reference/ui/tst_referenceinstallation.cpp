/*
 * Drives the main window and its reference windows on a sample installation that the tool builds
 * once for the whole run. Tests create their own TMain1 on that folder, use its buttons and fields
 * as a user would, and compare what the windows list with what ReferenceLookup reads straight from
 * the same databases. They follow the ways between windows: launcher to dictionary, marked
 * abbreviation to the abbreviation window, selected text to another search. The test for a wrong
 * path works on a settings file of its own, leaving the shared installation unchanged.
 */
#include "support/TestSupport.h"

#include "app/ui/TMain1.h"
#include "catalogue/Database.h"
#include "info/ui/TBantuan1.h"
#include "reference/DocumentAbbreviationView.h"
#include "reference/EntryCodec.h"
#include "reference/ReferenceLookup.h"
#include "reference/ui/ExplanationView.h"
#include "reference/ui/TAlamatInstansi1.h"
#include "reference/ui/TAlamatPejabat1.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustaka1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TTupoksi1.h"
#include "session/Settings.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "widgets/Dialogs.h"
#include "widgets/ModalStacking.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using verdalis::testing::commandBarOf;
using verdalis::testing::searchPageOf;
using namespace verdalis;
using namespace verdalis::ui;

namespace {

// Every entry of a sample reference database, read with the data layer itself.
QStringList termsOf(const QString &databasePath)
{
    reference::ReferenceLookup lookup;
    lookup.setConnectionString(catalogue::connectionStringFor(databasePath));
    // Empty text matches every entry with a term, so the list comes in the same sorted order that
    // a window is expected to show.
    lookup.search(QString());
    return lookup.terms();
}

QStringList listedTerms(TReferenceWindow *window)
{
    // Reads the model behind the list widget and not the window's lookup, so a list that was not
    // refreshed is noticed. The window must have a child of this name.
    auto *list = window->findChild<QListView *>("JvDBLookupList1");
    QStringList terms;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        terms << list->model()->index(r, 0).data().toString();
    }
    return terms;
}

// The start of the first marked run in the view, or -1.
int firstMark(QTextDocument *document)
{
    // characterCount() includes the closing paragraph separator, which is no text. An empty
    // document has a count of 1 and gives -1.
    for (int p = 0; p < document->characterCount() - 1; ++p) {
        if (reference::linkRunAt(document, p).isValid()) {
            return p;
        }
    }
    return -1;
}

} // namespace

class TestReferenceInstallation : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void initTestCase();
    void init();
    void launcherOpensEveryWindowOnTheFullList();
    void exactTermIsCurrentAndMarksOpenTheAbbreviationWindow();
    void selectedTextGoesToTheRegulationSearchAndTheDictionaries();
    void tupoksiSearchesReadableTasks();
    void wrongReferencePathFailsOnlyAtTheFirstSearch();
    void windowsKeptAboveGiveWayToModalWindows();

private:
    // Takes a session::line index and returns that line of the sample's settings, here the path of
    // a database. Valid once initTestCase() has run.
    QString line(int n) const { return m_settings.at(n); }

    // Belongs to the test object, so the sample installation lasts through all tests and is
    // deleted afterwards.
    QTemporaryDir m_dir;
    QString m_folder;
    QStringList m_settings;
};

void TestReferenceInstallation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The closing slash matters: file names are appended to m_folder directly.
    m_folder = m_dir.filePath("verdalis") + "/";
    QProcess tool;
    tool.start(testing::toolPath(), {"sample", m_folder, "--regulations", "30"});
    // Building the sample takes the tool longer than a single dictionary would, hence the limit of
    // two minutes.
    QVERIFY(tool.waitForFinished(120000));
    // Shows the tool's own error text if it fails. A failed check here makes Qt Test skip the
    // tests, which could not run without the sample.
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    m_settings = session::SettingsFile::read(m_folder + session::settingsFileName()).lines;
}

void TestReferenceInstallation::init()
{
    Dialogs::setScripted(true);
    // Empties the record before each test, because some tests count the dialogs shown or expect
    // none.
    Dialogs::clearShown();
}

void TestReferenceInstallation::launcherOpensEveryWindowOnTheFullList()
{
    TMain1 main(m_folder);
    QVERIFY(main.startedUp());
    main.show();
    QTest::mouseClick(commandBarOf(main)->bPustaka, Qt::LeftButton);
    QVERIFY(main.windows().Pustaka1->isVisible());

    // Ties a launcher button to the window it opens and to the settings line with that window's
    // database. The button numbers do not follow the settings names: bPustaka6 opens the
    // officials' addresses and bPustaka5 the Tupoksi window.
    struct Case
    {
        QToolButton *button;
        TReferenceWindow *window;
        int line;
    };
    TPustaka1 *launcher = main.windows().Pustaka1;
    const QList<Case> cases{{launcher->bPustaka1, main.windows().KamusRimbawan1, session::line::KamusRimbawan},
                            {launcher->bPustaka2, main.windows().KamusKonservasi1, session::line::KamusKonservasi},
                            {launcher->bPustaka3, main.windows().KamusPemerintahan1, session::line::KamusPemerintahan},
                            {launcher->bPustaka4, main.windows().AlamatInstansi1, session::line::AlamatInstansi},
                            {launcher->bPustaka6, main.windows().AlamatPejabat1, session::line::AlamatPejabat},
                            {launcher->bPustaka5, main.windows().Tupoksi1, session::line::Tupoksi}};
    for (const Case &c : cases) {
        // Leaves a typed word and a narrowed list in the still hidden window. Opening it from the
        // launcher has to clear both, which a fresh window could not show.
        c.window->eCari->setText("hutan");
        c.window->bCari->click();
        QVERIFY(!c.window->isVisible());
        QTest::mouseClick(c.button, Qt::LeftButton);
        QVERIFY2(c.window->isVisible(), qPrintable(c.window->objectName()));
        QCOMPARE(c.window->eCari->text(), QString());
        const QStringList all = termsOf(line(c.line));
        // Guards the comparison below: two lists that were both empty would also be equal.
        QVERIFY(all.size() >= 100);
        QCOMPARE(listedTerms(c.window), all);
        QCOMPARE(c.window->findChild<QLineEdit *>("DBEdit1")->text(), all.first());
        // The label reads current entry, colon, number of entries, such as "1:120" for a list of
        // 120.
        QCOMPARE(c.window->findChild<QLabel *>("DBRecordNo")->text(), QStringLiteral("1:%1").arg(all.size()));
        QVERIFY(!c.window->Memo1->toPlainText().isEmpty());
        QVERIFY(main.windows().Pustaka1->isVisible()); // the launcher stays
    }
    QVERIFY(Dialogs::shown().isEmpty());
    QCOMPARE(launcher->bPustaka5->text(), QStringLiteral("TUPOKSI"));
    QCOMPARE(launcher->bPustaka5->toolTip(), QStringLiteral("Tugas Pokok dan Fungsi"));

    // Pictures are saved only when this variable names a folder; an ordinary run skips them.
    const QString folder = qEnvironmentVariable("VERDALIS_SCREENSHOTS");
    if (!folder.isEmpty()) {
        main.grab().save(folder + "/main-pustaka.png");
        main.windows().KamusKonservasi1->grab().save(folder + "/kamus-konservasi.png");
        main.windows().AlamatPejabat1->grab().save(folder + "/alamat-pejabat.png");
    }
}

void TestReferenceInstallation::exactTermIsCurrentAndMarksOpenTheAbbreviationWindow()
{
    TMain1 main(m_folder);
    QVERIFY(main.startedUp());
    TKamusRimbawan1 *window = main.windows().KamusRimbawan1;
    window->show();
    // Types through key events and starts the search with Return, so the field's own handling is
    // tested and not just the button.
    QTest::keyClicks(window->eCari, "HUTAN");
    QTest::keyClick(window->eCari, Qt::Key_Return);
    const QStringList listed = listedTerms(window);
    QVERIFY(listed.indexOf("Hutan") > 0); // longer terms such as "Batas Hutan" sort before it
    QVERIFY(listed.contains("Batas Hutan"));
    QCOMPARE(window->findChild<QLineEdit *>("DBEdit1")->text(), QStringLiteral("Hutan"));
    // With no filter between them, the index in the lookup and the row in the list are the same
    // number.
    QCOMPARE(window->ActiveIndex(), int(listed.indexOf("Hutan")));
    QCOMPARE(window->findChild<QListView *>("JvDBLookupList1")->currentIndex().row(), window->ActiveIndex());

    // The explanation is decoded and its abbreviations are marked; a click opens "Pustaka Singkatan".
    QVERIFY(window->Memo1->toPlainText().startsWith("Suatu kesatuan ekosistem"));
    const int mark = firstMark(window->Memo1->document());
    QVERIFY(mark >= 0);
    const reference::LinkRun run = reference::linkRunAt(window->Memo1->document(), mark);
    // Size and exposure come before the click position is computed, since the rectangle depends on
    // how the text is wrapped at the final width.
    window->resize(900, 500);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextCursor cursor(window->Memo1->document());
    cursor.setPosition(mark);
    const QRect rect = window->Memo1->cursorRect(cursor);
    // cursorRect() is in viewport coordinates, so the click goes to the viewport. The cursor
    // stands on the left edge of the first marked character, and two pixels further right is
    // inside it.
    QTest::mouseClick(window->Memo1->viewport(), Qt::LeftButton, {}, QPoint(rect.x() + 2, rect.center().y()));

    TPustakaSingkatan1 *abbreviations = main.windows().PustakaSingkatan1;
    QVERIFY(abbreviations->isVisible());
    // The window is modal, yet the click has already returned, so the checks can go on while it is
    // open.
    QCOMPARE(abbreviations->windowModality(), Qt::ApplicationModal);
    QCOMPARE(abbreviations->eCari->text(), run.text);
    reference::ReferenceLookup government;
    // The expected text is read from the government dictionary, which shows where the abbreviation
    // window takes its explanations from.
    government.setConnectionString(catalogue::connectionStringFor(line(session::line::KamusPemerintahan)));
    government.search(run.text);
    // Without an exact term the first match would be current, and its explanation would be the
    // wrong one to compare.
    QVERIFY(government.ActiveIndex >= 0);
    QCOMPARE(abbreviations->Memo1->toPlainText(),
             reference::textForView(reference::DecodeText(government.penjelasan(), 0)));
    // Explanations in this window carry no marks, so no further abbreviation can be opened from
    // it.
    QVERIFY(firstMark(abbreviations->Memo1->document()) < 0);
    const QString folder = qEnvironmentVariable("VERDALIS_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window->grab().save(folder + "/kamus-rimbawan-sample.png");
        abbreviations->grab().save(folder + "/pustaka-singkatan-sample.png");
    }
    abbreviations->close();
}

void TestReferenceInstallation::selectedTextGoesToTheRegulationSearchAndTheDictionaries()
{
    TMain1 main(m_folder);
    QVERIFY(main.startedUp());
    TAlamatInstansi1 *window = main.windows().AlamatInstansi1;
    window->eCari->setText("BKSDA");
    window->bCari->click();
    QVERIFY(window->lookup().recordCount() > 0);
    window->Memo1->selectAll();
    QTextCursor cursor(window->Memo1->document());
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor); // "Jl."
    // The cursor is a copy; moving it selects nothing in the view until it is set back.
    window->Memo1->setTextCursor(cursor);

    // Chosen first so that the switch to rbKata by the menu entry can be seen.
    searchPageOf(main)->rbFrasa->setChecked(true);
    window->CariDataPeraturan1->trigger();
    QVERIFY(searchPageOf(main)->rbKata->isChecked());
    QCOMPARE(searchPageOf(main)->eCari->text(), QStringLiteral("Jl."));

    // "Cari Kamus Konservasi" searches the conservation dictionary and shows it.
    cursor.setPosition(0);
    // Anchor and position are both 0, so nothing is selected. The dictionary is then searched for
    // empty text and lists everything.
    cursor.setPosition(0, QTextCursor::KeepAnchor);
    window->Memo1->setTextCursor(cursor);
    QVERIFY(!main.windows().KamusKonservasi1->isVisible());
    window->CariKamusKonservasi1->trigger();
    QVERIFY(main.windows().KamusKonservasi1->isVisible());
    QCOMPARE(main.windows().KamusKonservasi1->eCari->text(), QString());
    QCOMPARE(listedTerms(main.windows().KamusKonservasi1), termsOf(line(session::line::KamusKonservasi)));

    // In the conservation dictionary itself, the same entry searches there and shows nothing else.
    main.windows().KamusKonservasi1->eCari->setText("taman nasional");
    main.windows().KamusKonservasi1->bCari->click();
    QTextCursor own(main.windows().KamusKonservasi1->Memo1->document());
    own.setPosition(0);
    // From position 0 this selects the first word of the explanation.
    own.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    main.windows().KamusKonservasi1->Memo1->setTextCursor(own);
    const QString word = own.selectedText();
    main.windows().KamusKonservasi1->CariKamusKonservasi1->trigger();
    QCOMPARE(main.windows().KamusKonservasi1->eCari->text(), word);
    QVERIFY(!main.windows().KamusRimbawan1->isVisible());
    QVERIFY(!main.windows().KamusPemerintahan1->isVisible());
}

void TestReferenceInstallation::tupoksiSearchesReadableTasks()
{
    TMain1 main(m_folder);
    QVERIFY(main.startedUp());
    TTupoksi1 *window = main.windows().Tupoksi1;
    // Limits the search to the explanation column. No search runs between the two changes, so
    // their order does not matter.
    window->CheckBox1->setChecked(false);
    window->CheckBox2->setChecked(true);
    window->eCari->setText("pemantauan evaluasi");
    window->bCari->click();
    const QStringList listed = listedTerms(window);
    QVERIFY(!listed.isEmpty());
    // Together with the check above this proves that the words narrowed the list without emptying
    // it.
    QVERIFY(listed.size() < termsOf(line(session::line::Tupoksi)).size());
    for (int n = 1; n <= window->lookup().recordCount(); ++n) {
        const QString text = reference::DecodeText(window->lookup().entries()[n - 1].penjelasan, 0).toLower();
        // The second word is looked for from the place of the first, since the blank between typed
        // words means "followed later by". Both words somewhere in the text would not be enough.
        QVERIFY(text.indexOf("pemantauan") >= 0 && text.indexOf("evaluasi", text.indexOf("pemantauan")) >= 0);
    }
    // From the launcher the boxes stay as they are: every entry with tasks and functions.
    main.windows().Pustaka1->bPustaka5->click();
    QVERIFY(!window->CheckBox1->isChecked());
    // The window lists entries with an explanation, termsOf() those with a term. The two agree
    // because the sample's entries have both.
    QCOMPARE(listedTerms(window), termsOf(line(session::line::Tupoksi)));
}

void TestReferenceInstallation::wrongReferencePathFailsOnlyAtTheFirstSearch()
{
    // Holds nothing but a changed settings file. Its other lines still lead to the databases of
    // the shared sample.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    session::SettingsFile settings = session::SettingsFile::read(m_folder + session::settingsFileName());
    // The folder is missing as well as the file, so the database cannot be opened at this path.
    const QString missing = copy.filePath("tidak-ada/KamusKonservasi.mdb");
    settings.lines[session::line::KamusKonservasi] = missing;
    settings.write(copy.filePath(session::settingsFileName()));

    TMain1 main(copy.path() + "/");
    // Starting up must not touch the reference databases: a wrong path is reported when its window
    // is first used, not before.
    QVERIFY(main.startedUp());
    QVERIFY(Dialogs::shown().isEmpty());
    main.windows().Pustaka1->bPustaka1->click(); // the other works are fine
    QVERIFY(Dialogs::shown().isEmpty());
    main.windows().Pustaka1->bPustaka2->click();
    // Exactly one message, although opening the window involves both a search and a display.
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::lastShown().text.contains(missing));
    QVERIFY(listedTerms(main.windows().KamusKonservasi1).isEmpty());
    QCOMPARE(main.windows().KamusKonservasi1->Memo1->toPlainText(), QString());
    // The message stands for the window: no empty window is shown after it.
    QVERIFY(!main.windows().KamusKonservasi1->isVisible());
    QVERIFY(main.windows().KamusRimbawan1->isVisible());
}

void TestReferenceInstallation::windowsKeptAboveGiveWayToModalWindows()
{
    TMain1 main(m_folder);
    QVERIFY(main.startedUp());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TKamusRimbawan1 *rimbawan = main.windows().KamusRimbawan1;
    main.windows().Pustaka1->bPustaka1->click();
    QVERIFY(rimbawan->isVisible());
    // The starting state for the rest of the test: with no modal window open, a reference window
    // stays above the others.
    QVERIFY(ModalStacking::isKeptAbove(rimbawan));
    rimbawan->eCari->setText("HUTAN");
    rimbawan->bCari->click();
    rimbawan->resize(900, 500);
    QVERIFY(QTest::qWaitForWindowExposed(rimbawan));

    // A marked abbreviation opens "Pustaka Singkatan" modally; the dictionary no longer covers it.
    const int mark = firstMark(rimbawan->Memo1->document());
    QVERIFY(mark >= 0);
    QTextCursor cursor(rimbawan->Memo1->document());
    cursor.setPosition(mark);
    const QRect rect = rimbawan->Memo1->cursorRect(cursor);
    QTest::mouseClick(rimbawan->Memo1->viewport(), Qt::LeftButton, {}, QPoint(rect.x() + 2, rect.center().y()));
    TPustakaSingkatan1 *abbreviations = main.windows().PustakaSingkatan1;
    QVERIFY(abbreviations->isVisible());
    // The manner is dropped while a modal window is open, as otherwise the dictionary could lie
    // over the one window that accepts input.
    QVERIFY(!ModalStacking::isKeptAbove(rimbawan));

    // A look-up from it closes it first, so the dictionary it shows can be used; the manner comes back.
    abbreviations->Memo1->selectAll();
    // The dictionary it opens is not modal, and an open application-modal window would block all
    // input to it.
    abbreviations->CariKamusKonservasi1->trigger();
    QVERIFY(!abbreviations->isVisible());
    QVERIFY(main.windows().KamusKonservasi1->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(ModalStacking::isKeptAbove(rimbawan));
    // A window first shown by the look-up gets the same manner as the one that was open before.
    QVERIFY(ModalStacking::isKeptAbove(main.windows().KamusKonservasi1));

    // The about window is modal too: while it is open no reference window is kept above it.
    commandBarOf(main)->bBantuan->click();
    main.windows().Bantuan1->bBantuan4->click();
    // The test has no pointer to the about window, so it asks Qt for the active modal one. The
    // click has returned by now, though the window is still open.
    QWidget *about = QApplication::activeModalWidget();
    QVERIFY(about && about->isVisible());
    QVERIFY(!ModalStacking::isKeptAbove(rimbawan));
    QVERIFY(!ModalStacking::isKeptAbove(main.windows().KamusKonservasi1));
    about->close();
    // Closing the modal window is enough to bring the manner back; nothing else is called on the
    // dictionary.
    QVERIFY(ModalStacking::isKeptAbove(rimbawan));
}

// Widgets need a full QApplication, so the main function with the graphical interface is used
// here.
QTEST_MAIN(TestReferenceInstallation)
#include "tst_referenceinstallation.moc"
