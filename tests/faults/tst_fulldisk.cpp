// Every file the program writes, written on a full disk (a small tmpfs): the write is reported as failed and
// the file that was there stays whole; no temporary file is left behind.

#include "FaultSupport.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "catalogue/DocumentFiles.h"
#include "search/ContentSearch.h"
#include "search/ResultCsv.h"
#include "search/SearchRun.h"
#include "session/SearchHistory.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "viewer/DocumentFormat.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace verdalis;

// Mounts a 1 MB tmpfs over a temporary folder once for the whole run and uses up its space on
// purpose in each test. A test first lays down its input and an older target in folder(), calls
// fillDisk(), lets the program write, and compares the old content while the disk is still full.
// Only then does it call leftovers(), which removes the filler and lists what remains. The order
// matters: whatever needs room has to come before fillDisk() or after leftovers(). Two tests run
// the command line tool as a process of its own, the others call the program's functions directly.
class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked before the mount, so that a run without root rights is skipped with a reason and
        // does not fail. The skip leaves m_mounted false.
        if (::geteuid() != 0) {
            QSKIP("a small tmpfs can only be mounted as root; base_tst_atomicfile covers failed writes with a file "
                  "size limit");
        }
        QVERIFY(m_mountPoint.isValid());
        // size=1m keeps the filling short: at most 256 blocks of 4096 bytes. The mount hides the
        // temporary folder's own file system, so only this small one runs full.
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,mode=0755") != 0) {
            QSKIP(qPrintable(
                QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(strerror(errno)))));
        }
        // Set only after the mount succeeded; cleanupTestCase() relies on it to unmount nothing
        // that was not mounted here.
        m_mounted = true;
    }

    // Unmounts before m_mountPoint is destroyed, since a folder that is still a mount point cannot
    // be removed. MNT_DETACH takes the mount out of the tree even while something still holds a
    // file on it open.
    void cleanupTestCase()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
        }
    }

    // Runs after each test and each data row, also after a failed one, so that the next starts
    // without this one's files. The filler lies beside folder(), not in it, and is removed by
    // leftovers().
    void cleanup() { QDir(folder()).removeRecursively(); }

    void settingsSave()
    {
        // The old file is 18 lines of 38 bytes, 684 bytes in all.
        const QString path = folder() + "/pengaturan.mil";
        const QByteArray old = QByteArray("/opt/verdalis/Database/Peraturan.mdb\r\n").repeated(18);
        QVERIFY(testing::writeFile(path, old));
        session::SettingsFile settings = session::SettingsFile::read(path);
        // A line of 3000 characters makes the new text much longer than the old file, so old and
        // new content cannot be confused.
        settings.lines[session::line::KamusRimbawan] = QString(3000, QLatin1Char('k'));
        fillDisk();
        QVERIFY_THROWS_EXCEPTION(Failure, settings.write(path));
        QCOMPARE(testing::readFileForTest(path), old);
        QCOMPARE(leftovers(), QStringList{"pengaturan.mil"});
    }

    // The rows differ in the extension only. writeDocumentFile() gets no format besides the path,
    // so the name is what selects the writer under test.
    void documentExport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("rich text") << "ekspor.rtf";
        QTest::newRow("plain text") << "ekspor.txt";
        QTest::newRow("html") << "ekspor.htm";
        QTest::newRow("opendocument") << "ekspor.odt";
    }

    void documentExport()
    {
        QFETCH(QString, name);
        const QString path = folder() + "/" + name;
        const QByteArray old("ekspor sebelumnya");
        QVERIFY(testing::writeFile(path, old));
        QTextDocument document;
        document.setPlainText(QString("Pasal 1. Kawasan hutan lindung.\n").repeated(100));
        fillDisk();
        // The document was built in memory before the disk was filled, so the export is the only
        // step that asks for space.
        QVERIFY_THROWS_EXCEPTION(Failure, viewer::writeDocumentFile(document, path));
        QCOMPARE(testing::readFileForTest(path), old);
        QCOMPARE(leftovers(), QStringList{name});
    }

    void toolConvert()
    {
        const QString in = folder() + "/masuk.txt";
        const QString out = folder() + "/keluar.rtf";
        QVERIFY(testing::writeFile(in, QByteArray("Pasal 1. Kawasan hutan lindung.\n").repeated(100)));
        QVERIFY(testing::writeFile(out, "{\\rtf1 lama}"));
        fillDisk();
        // The source lies on the full disk too; reading it needs no free block, so the run gets as
        // far as writing the target.
        const testing::ProcessRun run = testing::runProgram(testing::toolPath(), {"convert", in, out});
        // Asked before the exit code, which means nothing for a process ended by a signal.
        // runProgram() also reports a run that did not finish in time as crashed.
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("disk penuh")), qPrintable(run.err));
        QCOMPARE(testing::readFileForTest(out), QByteArray("{\\rtf1 lama}"));
        QCOMPARE(leftovers(), (QStringList{"keluar.rtf", "masuk.txt"}));
    }

    void workingCopy()
    {
        const QString full = folder() + "/File/Full/";
        const QString temp = folder() + "/File/Temp/";
        const QString noData = QStringLiteral("1203");
        // The stored document is scrambled with its own number, and the same number is given to
        // prepareViewingCopy() below.
        QVERIFY(testing::writeFile(
            base::documentPath(full, noData),
            catalogue::scrambleText(QString("{\\rtf1 Pasal 1.\\par}\r\n").repeated(200), noData).toLatin1()));
        const QString copy = base::documentPath(temp, noData);
        QVERIFY(testing::writeFile(copy, "{\\rtf1 salinan lama}"));
        fillDisk();
        QVERIFY_THROWS_EXCEPTION(Failure, catalogue::prepareViewingCopy(full, temp, noData));
        QCOMPARE(testing::readFileForTest(copy), QByteArray("{\\rtf1 salinan lama}"));
        QCOMPARE(leftovers(), QStringList{"File"});
        // The listing of folder() does not go into subfolders and shows just "File", so the folder
        // of the copy is listed separately. A temporary file beside the copy would show up here.
        QCOMPARE(testing::folderEntries(temp), QStringList{QFileInfo(copy).fileName()});
    }

    void referenceDatabase()
    {
        const QString source = folder() + "/kamus.tsv";
        const QString database = folder() + "/Kamus.mdb";
        QVERIFY(testing::writeFile(source, testing::referenceSource("Lama", 5)));
        // The same command succeeds while there is room, so the exit code 1 further down comes
        // from the full disk and not from the arguments.
        QCOMPARE(testing::runProgram(testing::toolPath(), {"reference", source, database}).exitCode, 0);
        // Another stem and 400 terms in place of 5: a database that was replaced, wholly or in
        // part, could not give the five "Lama" terms expected below.
        QVERIFY(testing::writeFile(source, testing::referenceSource("Baru", 400)));
        fillDisk();
        const testing::ProcessRun run = testing::runProgram(testing::toolPath(), {"reference", source, database});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(testing::referenceTerms(database), testing::referenceSourceTerms("Lama", 5));
        QCOMPARE(leftovers(), (QStringList{"Kamus.mdb", "kamus.tsv"}));
    }

    // The result list of "Ekspor Hasil" and the search history: each written over an older file.
    void listFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("result list") << "hasil.csv";
        QTest::newRow("search history") << "riwayat-pencarian.json";
    }

    void listFiles()
    {
        QFETCH(QString, name);
        const QString path = folder() + "/" + name;
        const QByteArray old("isi sebelumnya");
        QVERIFY(testing::writeFile(path, old));
        fillDisk();
        if (name.endsWith(QLatin1String(".csv"))) {
            std::vector<search::ResultRow> rows;
            for (int i = 1; i <= 200; ++i) {
                rows.push_back(search::ResultRow{i, "Undang-Undang", QStringLiteral("UU %1/1999").arg(i), "1999-09-30",
                                                 "Kehutanan dan kawasan hutan lindung"});
            }
            QVERIFY_THROWS_EXCEPTION(Failure, search::writeResultCsv(path, rows, {}));
        } else {
            session::SearchHistory history(path);
            for (int i = 0; i < session::SearchHistory::DefaultCapacity; ++i) {
                session::SearchHistoryEntry entry;
                // The number makes each text different, and the repetition makes each entry long.
                entry.text = QStringLiteral("hutan lindung %1 ").arg(i).repeated(20);
                history.add(entry);
            }
            QVERIFY_THROWS_EXCEPTION(Failure, history.save());
        }
        QCOMPARE(testing::readFileForTest(path), old);
        QCOMPARE(leftovers(), QStringList{name});
    }

    // The word index saved on a full disk: the save is reported as not done, the index file that was there stays
    // and loads at the next start, no temporary file is left, and every answer is the block search's.
    void wordIndex_data()
    {
        QTest::addColumn<bool>("oldIndex");
        QTest::newRow("over an older index") << true;
        QTest::newRow("no index yet") << false;
    }

    void wordIndex()
    {
        QFETCH(bool, oldIndex);
        const QString content = folder() + "/File/Content/";
        const QString indexFolder = folder() + "/File/Temp/";
        QStringList files;
        // Appends to files as it writes, so each later search covers the files of both calls: 10
        // after the first, 50 after the second. Numbers divisible by 3 get the extra word
        // "produksi", such as 1002 but not 1001.
        const auto add = [&](int first, int last) {
            for (int n = first; n <= last; ++n) {
                const QString name = QStringLiteral("%1.mil").arg(n);
                QVERIFY(testing::writeFile(content + name,
                                           QStringLiteral("Peraturan %1 tentang kawasan hutan%2 lindung\r\n")
                                               .arg(n)
                                               .arg(n % 3 == 0 ? QStringLiteral(" produksi") : QString())
                                               .toLatin1()));
                files.append(name);
            }
        };
        add(1001, 1010);
        QByteArray old;
        if (oldIndex) {
            // Builds and saves an index of the first 10 files while there is room. The engine ends
            // with this block, so later engines can know of that index only through its file.
            search::ContentSearch engine(content, indexFolder);
            QStringList hits;
            engine.findFilesContaining(files, {}, QStringLiteral("hutan"), hits);
            QVERIFY(engine.lastReport().indexSaved);
            old = testing::readFileForTest(engine.indexFilePath());
            QVERIFY(!old.isEmpty());
        }
        add(2001, 2040); // new files: the next search indexes them and saves the index
        fillDisk();
        // "Peraturan 2017" stands in one file, 2017.mil, which is among the new ones, and "tidak
        // ada" in none, so both a single hit and an empty answer are checked.
        const QStringList texts{"hutan", "PRODUKSI", "Peraturan 2017", "tidak ada"};
        bool loadedAtFirst = false;
        const auto checkAnswers = [&](search::ContentSearch &engine) {
            for (const QString &text : texts) {
                QStringList hits;
                engine.findFilesContaining(files, {}, text, hits);
                // Compares addresses to recognise the first search of an engine, the one that
                // shows whether an index was loaded from disk. The list is const, so front() does
                // not detach it and the addresses stay comparable.
                if (&text == &texts.front()) {
                    loadedAtFirst = engine.lastReport().indexLoaded;
                }
                QStringList expected;
                // The expected list is made by testing each file by itself, without the engine,
                // and in the order of files; the comparison therefore checks the order of the hits
                // as well.
                for (const QString &name : std::as_const(files)) {
                    if (search::contentFileContains(content + name, text)) {
                        expected.append(name);
                    }
                }
                QCOMPARE(hits, expected);
            }
        };
        {
            search::ContentSearch engine(content, indexFolder);
            checkAnswers(engine);
            QVERIFY(!engine.lastReport().indexSaved);
            QCOMPARE(testing::readFileForTest(engine.indexFilePath()), old);
            // Without an older index, old is empty, and an empty index file would compare equal to
            // it. This check tells a missing file from an empty one.
            QCOMPARE(QFile::exists(engine.indexFilePath()), oldIndex);
        }
        // Called for its side effect: it removes the filler, so the next engine runs with free
        // space. The listing is not used, because the index lies in a subfolder.
        leftovers();
        QCOMPARE(testing::folderEntries(indexFolder), oldIndex ? QStringList{"verdalis-search.idx"} : QStringList());
        search::ContentSearch next(content, indexFolder);
        checkAnswers(next);
        // An older index has to be loaded although it knows only 10 of the 50 files; the answers
        // just checked show that the other 40 are still found.
        QCOMPARE(loadedAtFirst, oldIndex);
    }

    // The start-up update with the catalogue on a full disk: the failure is reported for every candidate and the
    // catalogue passes its integrity check with its old records only; once there is room again the next start
    // adds each new regulation once.
    void catalogueUpdate()
    {
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1001, "Undang-Undang", "UU 41/1999", "1999-09-30", "Kehutanan");
        install.addContent("1001.mil", "<No_Dokumen>UU 41/1999<No_Dokumen>\r\nUndang-undang tentang kehutanan.");
        // Holds the numbers expected at the end, in ascending order as catalogueNumbers() returns
        // them. The first is already recorded, so all.size() - 1, which is 30, counts the
        // candidates.
        QList<qint64> all{1001};
        for (int n = 4001; n <= 4030; ++n) {
            // The 300 filling characters in each subject bring the 30 new records to more than
            // 9000 characters, so that adding them needs space.
            install.addContent(QStringLiteral("%1.mil").arg(n),
                               QStringLiteral("<No_Dokumen>P.%1/Menhut-II/2005<No_Dokumen>\r\n<Tanggal>2005-02-01"
                                              "<Tanggal>\r\n<Tentang>Hutan %1 %2<Tentang>\r\nisi peraturan")
                                   .arg(n)
                                   .arg(QString(300, QLatin1Char('x'))));
            all.append(n);
        }
        // The catalogue is copied to the small disk and the settings are pointed at the copy, so
        // the update works on a database that cannot grow.
        const QString database = folder() + "/Peraturan.mdb";
        QVERIFY(testing::writeFile(database, testing::readFileForTest(install.catalogueDatabase())));
        install.setSettingsLine(session::line::Peraturan, database);
        // Each call opens a session of its own and ends it on return, like a separate start of the
        // program; nothing held in memory passes from the failed update to the second one.
        const auto update = [&] {
            session::Session session(install.folder());
            session.open();
            return session.updateCatalogue(session.taggedFiles());
        };
        fillDisk();
        const catalogue::UpdateOutcome failed = update();
        QCOMPARE(failed.added, 0);
        QCOMPARE(failed.notAdded.size(), all.size() - 1);
        // The reason may be worded in Indonesian or in English, so either word for a full disk is
        // accepted.
        QVERIFY2(failed.notAdded.join(' ').contains(QStringLiteral("penuh")) ||
                     failed.notAdded.join(' ').contains(QStringLiteral("full")),
                 qPrintable(failed.notAdded.value(0)));
        QCOMPARE(testing::catalogueNumbers(database), QList<qint64>{1001});
        // Also frees the space the second update needs. A journal left beside the database would
        // appear in this list.
        QCOMPARE(leftovers(), QStringList{"Peraturan.mdb"});

        const catalogue::UpdateOutcome done = update();
        QCOMPARE(done.added, all.size() - 1);
        QCOMPARE(testing::catalogueNumbers(database), all);
    }

private:
    QString folder() const { return m_mountPoint.path() + "/isi"; }

    // Takes every free block of the file system but the filler's own.
    void fillDisk()
    {
        // Placed outside folder(), so the filler never appears in the listings the tests compare.
        const QByteArray filler = QFile::encodeName(m_mountPoint.path() + "/pengisi");
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        // Writes whole blocks until one fails; the file keeps its blocks after it is closed.
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        // A block that no longer fits whole may leave a few bytes free, so the rest is taken byte
        // by byte.
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
        m_filler = QString::fromLocal8Bit(filler);
    }

    // The entries of the folder, once the filler is gone.
    QStringList leftovers()
    {
        QFile::remove(m_filler);
        return testing::folderEntries(folder());
    }

    QTemporaryDir m_mountPoint;
    QString m_filler;
    bool m_mounted = false;
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
