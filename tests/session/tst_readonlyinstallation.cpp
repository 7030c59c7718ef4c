// An installation that only its owner may write (installed system-wide): a normal user still starts, opens
// documents and changes settings, keeping what that user writes in the user's own folders.
#include "base/AtomicFile.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/NormalUser.h"
#include "catalogue/DocumentFiles.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/TestSupport.h"
#include "viewer/DocumentFormat.h"
#include "viewer/DocumentPrinting.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

using namespace verdalis;
using namespace verdalis::session;

namespace {

// Every folder and file under `root` readable by all and writable by nobody but its owner (who, as root,
// writes anyway; the checks below run as a normal user).
void makeReadOnlyForOthers(const QString &root)
{
    ::chmod(QFile::encodeName(root).constData(), 0555);
    // The iterator does not return the root itself, hence the separate call above. Folders keep
    // their execute bits (0555) because without them the entries inside could not be reached;
    // files get 0444. Hidden entries are included so that none stays writable.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0555 : 0444);
    }
}

// Undoes makeReadOnlyForOthers. Removing a file needs write permission on its folder, so without
// this an owner who is not root could not delete the installation afterwards.
void makeWritableAgain(const QString &root)
{
    ::chmod(QFile::encodeName(root).constData(), 0755);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    }
}

// A folder the normal user owns, for that user's configuration and cache.
bool giveToNormalUser(const QString &folder)
{
    // Changing a folder's owner takes root. Without root the test's user has created the folder
    // and owns it already.
    if (::geteuid() != 0) {
        return true;
    }
    return ::chown(QFile::encodeName(folder).constData(), testing::kNormalUser, testing::kNormalGroup) == 0;
}

// A document with its number, date and title between tags, where the same tag both opens and ends
// a value: P.9/2004 becomes <No_Dokumen>P.9/2004<No_Dokumen>. The catalogue update picks its files
// by searching for that tag.
QByteArray taggedContent(const QString &noDokumen)
{
    return QStringLiteral("PERATURAN\r\n<No_Dokumen>%1<No_Dokumen>\r\n<Tanggal>17/03/2004<Tanggal>\r\n"
                          "<Tentang>Hutan Kota<Tentang>\r\nPasal 1\r\nHutan kota dikelola pemerintah daerah.\r\n")
        .arg(noDokumen)
        .toLatin1();
}

} // namespace

// Builds an installation, takes away write permission, then works with it through sessions run as
// a normal user. The callbacks given to runAsNormalUser return a bool and log with qWarning,
// because QVERIFY contains a plain return and cannot stand in a function that gives a value. Files
// are compared after the callback has ended.
class TestReadOnlyInstallation : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: everything is written to the installation first, its settings are read
    // for later comparison, and only then is it made read-only.
    void init()
    {
        m_install = std::make_unique<testing::Installation>();
        QVERIFY(m_install->isValid());
        m_install->addRecord(1, QStringLiteral("Undang-Undang"), QStringLiteral("Nomor 5 Tahun 1990"),
                             QStringLiteral("1990-08-10"), QStringLiteral("Konservasi"));
        m_install->addContent(QStringLiteral("1.txt"), QStringLiteral("Konservasi sumber daya alam hayati."));
        // This one has tags but no record, so the catalogue update has something to take in; 1.txt
        // has a record and no tags.
        m_install->addContentBytes(QStringLiteral("2.txt"), taggedContent(QStringLiteral("P.9/2004")));
        QFile full(m_install->folder() + QStringLiteral("File/Full/") + base::documentFileName(QStringLiteral("1")));
        QVERIFY(full.open(QIODevice::WriteOnly));
        // Scrambled with the document's number, "1", as key, the same number the viewing copy is
        // later asked for. Plain text here would not exercise the unscrambling.
        full.write(catalogue::scrambleText(QStringLiteral("{\\rtf1 {\\b Pasal 1} Konservasi sumber daya alam.\\par}"),
                                           QStringLiteral("1"))
                       .toLatin1());
        // Closing writes out what is still buffered, before the file becomes read-only and is read
        // by others.
        full.close();
        // QTemporaryDir creates its folder for its owner alone, so the mode is widened and the
        // owner changed before the normal user works in it.
        m_user = std::make_unique<QTemporaryDir>();
        QVERIFY(m_user->isValid());
        ::chmod(QFile::encodeName(m_user->path()).constData(), 0755);
        QVERIFY(giveToNormalUser(m_user->path()));
        m_installedSettings = testing::readFileForTest(m_install->folder() + settingsFileName());
        makeReadOnlyForOthers(m_install->folder());
        // Qt takes the user's configuration and cache folders from these variables, which keeps
        // the test out of the real home folder. Neither subfolder is created here, so the session
        // has to make what it needs.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_user->path() + QStringLiteral("/config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_user->path() + QStringLiteral("/cache")));
    }

    // Permissions come back first, since the installation's files are deleted when m_install is
    // reset.
    void cleanup()
    {
        makeWritableAgain(m_install->folder());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
        m_install.reset();
        m_user.reset();
    }

    // Start-up, the search, the working-copy folder and a settings change as a user who may not write the
    // installation: nothing fails, the installation is left as it was, the user's folders hold the changes.
    void aNormalUserWorksWithoutWritingTheInstallation()
    {
        const QString folder = m_install->folder();
        const QString user = m_user->path();
        const bool worked = testing::runAsNormalUser([&] {
            Session session(folder);
            try {
                session.open();
                if (!session.folders.pathTemp.startsWith(user + QStringLiteral("/cache/verdalis/"))) {
                    qWarning() << "working copies in" << session.folders.pathTemp;
                    return false; // working copies go to the user's cache
                }
                // 2.txt alone holds the tag, so it is the file handed to the update, which must
                // not fail although the installation cannot be written.
                session.updateCatalogue(session.filesContaining(QStringLiteral("<No_Dokumen>")), {});
                // The capitals check that case is ignored: 1.txt has "Konservasi", and 2.txt lacks
                // the word.
                if (session.filesContaining(QStringLiteral("KONSERVASI")) != QStringList{QStringLiteral("1.txt")}) {
                    return false;
                }
                // The opposite of the current value is stored, so that a session which saved
                // nothing, or read the installed file again, would be noticed below.
                const bool shown = !session.welcomeAtStart();
                session.setWelcomeAtStart(shown);
                session.saveSettings();
                // A second session on the same folder has to load the value from disk, which shows
                // that it was saved and that the user's file is preferred.
                Session again(folder);
                again.open();
                return again.welcomeAtStart() == shown && again.settingsPath() == Session::ownSettingsPath(folder) &&
                       again.settingsPath().startsWith(user + QStringLiteral("/config/verdalis/"));
            } catch (const Failure &failure) {
                qWarning() << failure.message();
                return false;
            }
        });
        QVERIFY(worked);
        // Byte for byte the same as before the session, so the change went to the user's file
        // alone.
        QCOMPARE(testing::readFileForTest(folder + settingsFileName()), m_installedSettings);
        QVERIFY(QFileInfo::exists(Session::ownSettingsPath(folder)));
    }

    // Opening a regulation (its working copy), exporting it and printing it to PDF, as a normal user.
    void aNormalUserOpensExportsAndPrints()
    {
        const QString folder = m_install->folder();
        const QString user = m_user->path();
        const bool worked = testing::runAsNormalUser([&] {
            try {
                Session session(folder);
                session.open();
                // Reads the scrambled original from the installation and puts a readable copy into
                // the session's working folder, which for this user must lie in the cache.
                const catalogue::ViewingCopy copy = catalogue::prepareViewingCopy(
                    session.folders.pathFull, session.folders.pathTemp, QStringLiteral("1"));
                if (!copy.unscrambled || !copy.path.startsWith(user + QStringLiteral("/cache/verdalis/"))) {
                    return false;
                }
                // The plain text is compared, so the RTF has to be parsed: markup such as \b and
                // \par must not appear within the sentence.
                QTextDocument document;
                viewer::readDocumentFile(copy.path, &document);
                if (!document.toPlainText().contains(QStringLiteral("Konservasi sumber daya alam"))) {
                    return false;
                }
                viewer::writeDocumentFile(document, user + QStringLiteral("/ekspor.rtf"));
                // Printed to memory first and written in one step afterwards, so a failed printing
                // leaves no PDF behind.
                QBuffer pdf;
                pdf.open(QIODevice::WriteOnly);
                QPdfWriter writer(&pdf);
                if (!viewer::printDocument(document, &writer)) {
                    return false;
                }
                base::writeFileAtomically(user + QStringLiteral("/cetak.pdf"), pdf.data());
                return true;
            } catch (const Failure &failure) {
                qWarning() << failure.message();
                return false;
            }
        });
        QVERIFY(worked);
        QVERIFY(testing::readFileForTest(user + QStringLiteral("/ekspor.rtf")).contains("Konservasi"));
        QVERIFY(testing::readFileForTest(user + QStringLiteral("/cetak.pdf")).startsWith("%PDF"));
        // The working copy must not have been put into the installation's own File/Temp either.
        QVERIFY(
            !QFileInfo::exists(folder + QStringLiteral("File/Temp/") + base::documentFileName(QStringLiteral("1"))));
    }

    // The user's settings of one installation are not read for another: each keeps its own paths.
    void eachInstallationKeepsItsOwnUserSettings()
    {
        testing::Installation other;
        QVERIFY(other.isValid());
        // Read before any session opens this installation, to show at the end that its settings
        // file was left as it was.
        const QByteArray otherSettings = testing::readFileForTest(other.folder() + settingsFileName());
        makeReadOnlyForOthers(other.folder());
        const QString first = m_install->folder();
        const QString second = other.folder();
        const bool worked = testing::runAsNormalUser([&] {
            try {
                // The first installation gets a changed user guide, stored in the user's folder.
                // The second has no user file yet, so it must still read its own installed
                // settings, while a new session on the first finds the changed name.
                Session one(first);
                one.open();
                one.setSetting(line::UserGuide, QStringLiteral("Panduan Saya.htm"));
                one.saveSettings();
                Session two(second);
                two.open();
                Session oneAgain(first);
                oneAgain.open();
                return two.settingsPath() == second + settingsFileName() &&
                       two.setting(line::UserGuide) != QStringLiteral("Panduan Saya.htm") &&
                       oneAgain.setting(line::UserGuide) == QStringLiteral("Panduan Saya.htm");
            } catch (const Failure &failure) {
                qWarning() << failure.message();
                return false;
            }
        });
        // Done before the checks: a failing QVERIFY returns at once, and "other" would then be
        // destroyed while still read-only.
        makeWritableAgain(other.folder());
        QVERIFY(worked);
        QCOMPARE(testing::readFileForTest(second + settingsFileName()), otherSettings);
        QVERIFY(Session::ownSettingsPath(first) != Session::ownSettingsPath(second));
        // The installation for all users keeps the name the user guide gives.
        QCOMPARE(Session::ownSettingsPath(installFolder()),
                 m_user->path() + QStringLiteral("/config/verdalis/") + settingsFileName());
    }

    // The owner of the installation keeps reading and writing the installation's own settings file.
    void theOwnerKeepsTheInstallationsSettings()
    {
        // Takes back what init() did, and the session then runs directly in the test's own
        // process, without runAsNormalUser. With a writable installation both the working copies
        // and the settings stay inside it.
        makeWritableAgain(m_install->folder());
        Session session(m_install->folder());
        session.open();
        QCOMPARE(session.folders.pathTemp, m_install->folder() + QStringLiteral("/File/Temp/"));
        // Turned round so that saving must alter the file; the same value could leave the bytes
        // equal and the comparison below would fail.
        session.setWelcomeAtStart(!session.welcomeAtStart());
        session.saveSettings();
        QCOMPARE(session.settingsPath(), m_install->folder() + settingsFileName());
        QVERIFY(testing::readFileForTest(m_install->folder() + settingsFileName()) != m_installedSettings);
        QVERIFY(!QFileInfo::exists(Session::ownSettingsPath(m_install->folder())));
    }

private:
    std::unique_ptr<testing::Installation> m_install;
    std::unique_ptr<QTemporaryDir> m_user;
    // The settings file as installed, taken before any session has run; one test expects it
    // unchanged, the owner's test expects it changed.
    QByteArray m_installedSettings;
};

QTEST_MAIN(TestReadOnlyInstallation)
#include "tst_readonlyinstallation.moc"
