// The settings dialog on the real main window: the paths it shows, the lines it writes, the file it saves.
#include "app/ui/TMain1.h"
#include "app/ui/TPengaturan1.h"
#include "base/TextFile.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
using verdalis::ui::TPengaturan1;
namespace session = verdalis::session;
namespace text = verdalis::text;

// Qt Test runs init(), one test with its data row, then cleanup(), so each case gets a fresh
// installation on disk. The main window is not made in init(): openDialog() makes it at its first
// call, which leaves a test time to rewrite the settings file before the window is built.
class TestPengaturan : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init();
    void cleanup();
    void showsTheSettingsLines();
    void savingWithoutAChangeRewritesTheSameFile();
    void kamusPemerintahanWinsLineSix();
    void changedPathChangesItsLineOnly_data();
    void changedPathChangesItsLineOnly();
    void browsePicksAFile();
    void failedWriteKeepsTheDialogOpen();
    void closeIconChangesNothing();

private:
    // Gives the visible settings dialog or nullptr. The caller does not own it, and a successful
    // save may destroy it, which is why tests that look at it afterwards hold a QPointer.
    TPengaturan1 *openDialog();
    // The two parts are joined without a separator, so folder() has to end in one.
    QString settingsPath() const { return m_install->folder() + session::settingsFileName(); }

    // Members are destroyed in reverse order, so the window declared below goes before the
    // installation whose folder it was given.
    std::unique_ptr<Installation> m_install;
    std::unique_ptr<TMain1> m_main;
};

void TestPengaturan::init()
{
    Dialogs::setScripted(true);
    Dialogs::clearShown();
    m_install = std::make_unique<Installation>();
    QVERIFY(m_install->isValid());
    m_install->addRecord(1001, "Undang-Undang", "UU 41/1999", "1999-09-30", "Kehutanan");
    m_install->addContent("1001.mil", "Undang-undang tentang kehutanan.");
    m_install->setSettingsLine(3, QStringLiteral("tak terpakai: caf\u00e9"));
    m_install->setSettingsLine(16, QStringLiteral("baris enam belas"));
}

// Runs after failed tests too, so m_main may still be null and a dialog may still be open.
void TestPengaturan::cleanup()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // Deletes only settings dialogs the main window does not list as its own. The one in
        // windows().Pengaturan1 is left to m_main.reset() below.
        if (qobject_cast<TPengaturan1 *>(w) &&
            (!m_main || w != static_cast<QWidget *>(m_main->windows().Pengaturan1))) {
            delete w;
        }
    }
    m_main.reset();
    m_install.reset();
}

TPengaturan1 *TestPengaturan::openDialog()
{
    // Later calls in the same test reuse the window, so a second showing reflects the session's
    // list in memory as the first save left it.
    if (!m_main) {
        m_main = std::make_unique<TMain1>(m_install->folder());
        m_main->show();
        // Drops whatever was recorded while the window started. Tests that expect exactly one
        // message, or none, depend on this.
        Dialogs::clearShown();
    }
    // The dialog is reached through the real button. The click returns while the dialog is still
    // open, otherwise the search below could not find it visible.
    QTest::mouseClick(commandBarOf(*m_main)->JvNavPanelButton4, Qt::LeftButton);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The visibility check passes over a dialog that was closed but not yet deleted.
        if (auto *dialog = qobject_cast<TPengaturan1 *>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

void TestPengaturan::showsTheSettingsLines()
{
    TPengaturan1 *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Pengaturan"));
    QCOMPARE(dialog->size(), QSize(353, 323));
    QCOMPARE(dialog->PageControl1->count(), 2);
    QCOMPARE(dialog->PageControl1->tabText(0), QStringLiteral("Basis Data Utama"));
    QCOMPARE(dialog->PageControl1->tabText(1), QStringLiteral("Basis Data Pustaka"));
    QCOMPARE(dialog->PageControl1->currentIndex(), 0);
    QCOMPARE(dialog->bCari->text(), QStringLiteral("Simpan"));
    const QStringList lines = m_install->settingsLines();
    QCOMPARE(dialog->fePeraturan->text(), lines[0]);
    QCOMPARE(dialog->fePustakaSingkatan->text(), lines[6]);
    QCOMPARE(dialog->feKamusRimbawan->text(), lines[5]);
    QCOMPARE(dialog->feKamusPemerintahan->text(), lines[6]);
    QCOMPARE(dialog->feKamusKonservasi->text(), lines[12]);
    QCOMPARE(dialog->feAlamatInstansi->text(), lines[13]);
    QCOMPARE(dialog->feAlamatPejabat->text(), lines[17]);
    QCOMPARE(dialog->feTupoksi->text(), lines[14]);
    // The boxes of the second page, top to bottom.
    QList<QLineEdit *> boxes = dialog->TabSheet2->findChildren<QLineEdit *>();
    std::sort(boxes.begin(), boxes.end(), [](QLineEdit *a, QLineEdit *b) { return a->y() < b->y(); });
    QStringList names;
    for (QLineEdit *box : boxes) {
        names.append(box->objectName());
        QCOMPARE(box->size(), QSize(313, 24));
    }
    QCOMPARE(names, (QStringList{"feKamusRimbawan", "feKamusKonservasi", "feKamusPemerintahan", "feAlamatInstansi",
                                 "feAlamatPejabat", "feTupoksi"}));
    dialog->PageControl1->setCurrentIndex(1);
}

void TestPengaturan::savingWithoutAChangeRewritesTheSameFile()
{
    const QByteArray before = text::readFileBytes(settingsPath());
    QPointer<TPengaturan1> dialog = openDialog();
    // With the file gone, equal bytes afterwards can only come from a full write by the save, not
    // from a save that noticed no change and did nothing.
    QVERIFY(QFile::remove(settingsPath()));
    QTest::mouseClick(dialog->bCari, Qt::LeftButton);
    QCOMPARE(text::readFileBytes(settingsPath()), before);
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Pengaturan telah diubah !!"));
    // Closing may hide the dialog or delete it. The QPointer turns null in the second case, so
    // both pass.
    QVERIFY(!dialog || !dialog->isVisible());
}

void TestPengaturan::kamusPemerintahanWinsLineSix()
{
    TPengaturan1 *dialog = openDialog();
    dialog->fePustakaSingkatan->setText(QStringLiteral("/data/singkatan.mdb"));
    dialog->PageControl1->setCurrentIndex(1);
    dialog->feKamusPemerintahan->clear();
    QTest::keyClicks(dialog->feKamusPemerintahan, QStringLiteral("/data/pemerintahan.mdb"));
    QTest::mouseClick(dialog->bCari, Qt::LeftButton);
    QCOMPARE(m_install->settingsLines().at(6), QStringLiteral("/data/pemerintahan.mdb"));
    // The save has to update the session's list as well as the file, since the running program
    // works on that list.
    QCOMPARE(m_main->session().Pengaturan.at(6), QStringLiteral("/data/pemerintahan.mdb"));
    // Both boxes show it at the next showing.
    TPengaturan1 *again = openDialog();
    QVERIFY(again);
    QCOMPARE(again->fePustakaSingkatan->text(), QStringLiteral("/data/pemerintahan.mdb"));
    QCOMPARE(again->feKamusPemerintahan->text(), QStringLiteral("/data/pemerintahan.mdb"));
}

void TestPengaturan::changedPathChangesItsLineOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("path");
    // Whether the settings file starts with a UTF-8 byte order mark before the save. The first two
    // rows use the same accented path with both kinds of file.
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Kamus Rimbawan, Windows-1252 file")
        << "feKamusRimbawan" << 5 << "/data/rimbawan \u00e9.mdb" << false;
    QTest::newRow("Kamus Rimbawan, UTF-8 file") << "feKamusRimbawan" << 5 << "/data/rimbawan \u00e9.mdb" << true;
    QTest::newRow("Peraturan") << "fePeraturan" << 0 << "/data/katalog.mdb" << false;
    QTest::newRow("Kamus Konservasi") << "feKamusKonservasi" << 12 << "/data/konservasi.mdb" << false;
    QTest::newRow("Alamat Instansi") << "feAlamatInstansi" << 13 << "/data/instansi.mdb" << false;
    QTest::newRow("TUPOKSI") << "feTupoksi" << 14 << "/data/tupoksi.mdb" << false;
    QTest::newRow("Alamat Pejabat") << "feAlamatPejabat" << 17 << "/data/pejabat.mdb" << true;
    QTest::newRow("empty path is written as it stands") << "feTupoksi" << 14 << "" << false;
}

void TestPengaturan::changedPathChangesItsLineOnly()
{
    QFETCH(QString, box);
    QFETCH(int, line);
    QFETCH(QString, path);
    QFETCH(bool, utf8);
    // Must happen before openDialog(), which builds the window that takes up the settings. join()
    // puts line ends only between lines, so the last one is added by hand.
    if (utf8) {
        const QStringList lines = m_install->settingsLines();
        QVERIFY(verdalis::testing::writeFile(settingsPath(),
                                             QByteArray("\xEF\xBB\xBF") + (lines.join("\r\n") + "\r\n").toUtf8()));
    }
    const QStringList before = m_install->settingsLines();
    TPengaturan1 *dialog = openDialog();
    auto *edit = dialog->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setText(path);
    QTest::mouseClick(dialog->bCari, Qt::LeftButton);

    // Comparing the whole list, not just the edited line, proves that the other lines survive.
    QStringList expected = before;
    expected[line] = path;
    const QByteArray bytes = text::readFileBytes(settingsPath());
    // The save keeps the encoding it found: a mark is there afterwards exactly when there was one
    // before.
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
    QCOMPARE(text::splitLines(text::decodeText(bytes).text), expected);
    QVERIFY(bytes.endsWith("\r\n"));
    // As many CR LF pairs as lines means that the last line is ended too and no blank line is
    // added.
    QCOMPARE(bytes.count("\r\n"), expected.size());
    QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Pengaturan telah diubah !!"));
}

void TestPengaturan::browsePicksAFile()
{
    TPengaturan1 *dialog = openDialog();
    QAction *browse = TPengaturan1::browseActionOf(dialog->fePeraturan);
    QVERIFY(browse);
    // The detour through ".." checks that the box receives the cleaned path, Database/Baru.mdb.
    Dialogs::setNextFileName(m_install->folder() + QStringLiteral("Database/../Database/Baru.mdb"));
    browse->trigger();
    QCOMPARE(dialog->fePeraturan->text(), m_install->folder() + QStringLiteral("Database/Baru.mdb"));
    QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::OpenFile);
    // Cancelling keeps the text.
    Dialogs::setNextFileName(QString());
    browse->trigger();
    QCOMPARE(dialog->fePeraturan->text(), m_install->folder() + QStringLiteral("Database/Baru.mdb"));
    for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
        QVERIFY2(TPengaturan1::browseActionOf(box), qPrintable(box->objectName()));
    }
}

void TestPengaturan::failedWriteKeepsTheDialogOpen()
{
    QPointer<TPengaturan1> dialog = openDialog();
    // A folder where the settings file should be: it cannot be replaced.
    QVERIFY(QFile::remove(settingsPath()));
    // A folder in the file's place makes the write fail without depending on permissions.
    QVERIFY(QDir().mkdir(settingsPath()));
    dialog->feKamusRimbawan->setText(QStringLiteral("/data/baru.mdb"));
    QTest::mouseClick(dialog->bCari, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // One message, and not the success text: a failed save must not also report success.
    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(Dialogs::lastShown().text != QStringLiteral("Pengaturan telah diubah !!"));
    QVERIFY(Dialogs::lastShown().text.contains(session::settingsFileName()));
    // The list in memory holds the new path; the next try writes it.
    QCOMPARE(m_main->session().Pengaturan.at(5), QStringLiteral("/data/baru.mdb"));
    // rmdir() removes only an empty folder, so this also shows that the failed save left nothing
    // inside.
    QVERIFY(QDir().rmdir(settingsPath()));
    QTest::mouseClick(dialog->bCari, Qt::LeftButton);
    QVERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(m_install->settingsLines().at(5), QStringLiteral("/data/baru.mdb"));
}

// Edited text reaches the session's list only through the save button. Closing the window drops it
// without a question, leaving file, list and message record untouched.
void TestPengaturan::closeIconChangesNothing()
{
    const QByteArray before = text::readFileBytes(settingsPath());
    TPengaturan1 *dialog = openDialog();
    dialog->fePeraturan->setText(QStringLiteral("/data/lain.mdb"));
    dialog->close();
    QCOMPARE(text::readFileBytes(settingsPath()), before);
    QCOMPARE(m_main->session().Pengaturan.at(0), m_install->catalogueDatabase());
    QVERIFY(Dialogs::shown().isEmpty());
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPengaturan)
#include "tst_pengaturan.moc"
