// Every file the program writes, with the writer killed (SIGKILL) just before each of its file-changing system
// calls in turn, by strace's fault injection: afterwards the file is the old one or the new one, whole, never
// partial or missing, and a database passes `PRAGMA integrity_check` with no partial or doubled record.

#include "FaultSupport.h"
#include "base/AtomicFile.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "catalogue/DocumentFiles.h"
#include "search/ContentSearch.h"
#include "search/SearchRun.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "support/Installation.h"

#include <QCoreApplication>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QThread>

#include <ctime>
#include <functional>

#include <utime.h>

using namespace verdalis;

namespace {

// The system calls that change files: the writer is killed as it enters each one.
const QStringList kChangingCalls{"write",  "pwrite64", "writev",    "fsync",  "fdatasync", "ftruncate",
                                 "rename", "renameat", "renameat2", "unlink", "unlinkat"};

QStringList settingsLines(QChar letter, int length)
{
    return QStringList(session::line::Count, QString(length, letter));
}

// What a child run of this program does when started with "--save-settings PATH": the settings of PATH saved
// with every line changed.
int saveSettingsChild(const QString &path)
{
    try {
        session::SettingsFile settings = session::SettingsFile::read(path);
        settings.lines = settingsLines(QLatin1Char('b'), 3000);
        settings.write(path);
    } catch (const Failure &) {
        return 1;
    }
    return 0;
}

// What a child run does when started with "--update-catalogue FOLDER": the start-up update of the installation.
int updateCatalogueChild(const QString &folder)
{
    try {
        session::Session session(folder);
        session.open();
        session.updateCatalogue(session.filesContaining(QStringLiteral("<No_Dokumen>")));
    } catch (const Failure &) {
        return 1;
    }
    return 0;
}

// What a child run does when started with "--search CONTENT INDEXFOLDER": one search of every content file,
// which indexes the files that are new and saves the index.
int searchChild(const QString &content, const QString &indexFolder)
{
    try {
        search::ContentSearch engine(content, indexFolder);
        QStringList hits;
        engine.findFilesContaining(QDir(content).entryList(QDir::Files, QDir::Name), {}, QStringLiteral("hutan"), hits);
        return engine.lastReport().indexSaved ? 0 : 1;
    } catch (const Failure &) {
        return 1;
    }
}

// What a child run does when started with "--working-copy FULL TEMP NODATA": the working copy of an opening.
int workingCopyChild(const QString &full, const QString &temp, const QString &noData)
{
    try {
        catalogue::prepareViewingCopy(full, temp, noData);
    } catch (const Failure &) {
        return 1;
    }
    return 0;
}

// The content files that hold a text, by the block search.
QStringList blockSearchHits(const QString &content, const QString &text)
{
    QStringList hits;
    for (const QString &name : QDir(content).entryList(QDir::Files, QDir::Name)) {
        if (search::contentFileContains(content + name, text)) {
            hits.append(name);
        }
    }
    return hits;
}

// A header-tagged content file of a new regulation.
QString taggedRegulation(int number)
{
    return QStringLiteral(
               "<No_Dokumen>P.%1/Menhut-II/2005<No_Dokumen>\r\n<Tanggal>2005-02-01<Tanggal>\r\n<Tentang>Hutan "
               "%1<Tentang>\r\nisi peraturan")
        .arg(number);
}

} // namespace

#define SKIP_WITHOUT_STRACE()                                                                                          \
    do {                                                                                                               \
        if (!m_straceProblem.isEmpty()) {                                                                              \
            QSKIP(qPrintable(m_straceProblem));                                                                        \
        }                                                                                                              \
    } while (false)

class TestKilled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (m_strace.isEmpty()) {
            m_straceProblem = "strace is not installed (scripts/setup.sh installs it): the writes cannot be killed at "
                              "each call";
            return;
        }
        const testing::ProcessRun probe = testing::runProgram(m_strace, {"-qq", "-o", "/dev/null", "true"});
        if (probe.crashed || probe.exitCode != 0) {
            m_straceProblem = "strace cannot trace here: " + probe.err;
        }
    }

    void settingsSave()
    {
        SKIP_WITHOUT_STRACE();
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        session::SettingsFile old;
        old.lines = settingsLines(QLatin1Char('a'), 20);
        old.write(path);
        const QByteArray oldBytes = testing::readFileForTest(path);
        session::SettingsFile fresh;
        fresh.lines = settingsLines(QLatin1Char('b'), 3000);
        const QByteArray newBytes = fresh.bytesReplacing(oldBytes);

        const int kills = killAtEveryCall(
            QCoreApplication::applicationFilePath(), {"--save-settings", path},
            [&] { return testing::writeFile(path, oldBytes); },
            [&](bool finished) {
                const QByteArray now = testing::readFileForTest(path);
                QVERIFY2(now == oldBytes || now == newBytes, "the settings file is neither the old nor the new one");
                if (finished) {
                    QCOMPARE(now, newBytes);
                }
            });
        QVERIFY(kills > 3);

        // The killed saves left their temporary files; once they are old the next save removes them all.
        const QStringList left = testing::folderEntries(dir.path());
        QVERIFY(left.size() > 1);
        const utimbuf longAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
        for (const QString &name : left) {
            QVERIFY(name == "pengaturan.mil" || base::isTemporaryNameOf(name, "pengaturan.mil"));
            ::utime(QFile::encodeName(dir.filePath(name)).constData(), &longAgo);
        }
        fresh.write(path);
        QCOMPARE(testing::folderEntries(dir.path()), QStringList{"pengaturan.mil"});
    }

    void toolConvert()
    {
        SKIP_WITHOUT_STRACE();
        QTemporaryDir dir;
        const QString in = dir.filePath("masuk.txt");
        const QString out = dir.filePath("keluar.rtf");
        QVERIFY(testing::writeFile(in, QByteArray("Pasal 1. Kawasan hutan lindung.\n").repeated(300)));
        const QByteArray old("{\\rtf1 ekspor lama}");
        QVERIFY(testing::writeFile(out, old));
        QCOMPARE(testing::runProgram(testing::toolPath(), {"convert", in, dir.filePath("contoh.rtf")}).exitCode, 0);
        const QByteArray converted = testing::readFileForTest(dir.filePath("contoh.rtf"));
        QVERIFY(!converted.isEmpty());

        const int kills = killAtEveryCall(
            testing::toolPath(), {"convert", in, out}, [&] { return testing::writeFile(out, old); },
            [&](bool finished) {
                const QByteArray now = testing::readFileForTest(out);
                QVERIFY2(now == old || now == converted, "the export is neither the old nor the new file");
                if (finished) {
                    QCOMPARE(now, converted);
                }
            });
        QVERIFY(kills > 2);
    }

    // The reference database is built beside the old one and renamed over it: a kill at any point leaves the
    // old database or the new one, each whole.
    void toolReference()
    {
        SKIP_WITHOUT_STRACE();
        QTemporaryDir dir;
        const QString oldSource = dir.filePath("lama.tsv");
        const QString newSource = dir.filePath("baru.tsv");
        const QString database = dir.filePath("Kamus.mdb");
        QVERIFY(testing::writeFile(oldSource, testing::referenceSource("Lama", 5)));
        QVERIFY(testing::writeFile(newSource, testing::referenceSource("Baru", 60)));
        const QStringList oldTerms = testing::referenceSourceTerms("Lama", 5);
        const QStringList newTerms = testing::referenceSourceTerms("Baru", 60);
        const QStringList sources{"baru.tsv", "lama.tsv"};
        int leftBehind = 0;

        // Each old state is built by a run of its own over what the killed run left: that run removes it.
        const int kills = killAtEveryCall(
            testing::toolPath(), {"reference", newSource, database},
            [&] {
                QFile::remove(database);
                return testing::runProgram(testing::toolPath(), {"reference", oldSource, database}).exitCode == 0 &&
                       testing::folderEntries(dir.path()) == QStringList{"Kamus.mdb"} + sources;
            },
            [&](bool finished) {
                const QStringList terms = testing::referenceTerms(database);
                QVERIFY2(terms == oldTerms || terms == newTerms, qPrintable(terms.join(", ").left(200)));
                leftBehind += int(testing::folderEntries(dir.path()).size()) - 3;
                if (finished) {
                    QCOMPARE(terms, newTerms);
                    QCOMPARE(testing::folderEntries(dir.path()), QStringList{"Kamus.mdb"} + sources);
                }
            });
        QVERIFY(kills > 5);
        QVERIFY2(leftBehind > 0, "no kill left a partial build behind: its removal was not tried");
    }

    // The start-up update killed at each write: the catalogue passes its integrity check and holds the old records
    // and some of the new ones, each once; the run that is not killed adds them all.
    void catalogueUpdate()
    {
        SKIP_WITHOUT_STRACE();
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1001, "Undang-Undang", "UU 41/1999", "1999-09-30", "Kehutanan");
        install.addContent("1001.mil", "<No_Dokumen>UU 41/1999<No_Dokumen>\r\nUndang-undang tentang kehutanan.");
        QList<qint64> all{1001};
        for (int n = 4001; n <= 4006; ++n) {
            install.addContent(QStringLiteral("%1.mil").arg(n), taggedRegulation(n));
            all.append(n);
        }
        const QString database = install.catalogueDatabase();
        const QByteArray old = testing::readFileForTest(database);
        QVERIFY(!old.isEmpty());

        const int kills = killAtEveryCall(
            QCoreApplication::applicationFilePath(), {"--update-catalogue", install.folder()},
            [&] {
                for (const char *suffix : {"-journal", "-wal", "-shm"}) {
                    QFile::remove(database + QLatin1String(suffix));
                }
                return testing::writeFile(database, old);
            },
            [&](bool finished) {
                const QList<qint64> numbers = testing::catalogueNumbers(database);
                QVERIFY2(numbers.size() == QSet<qint64>(numbers.begin(), numbers.end()).size(),
                         "a record was added twice");
                QVERIFY(numbers.contains(1001));
                for (const qint64 number : numbers) {
                    QVERIFY2(all.contains(number), qPrintable(QString::number(number)));
                }
                if (finished) {
                    QCOMPARE(numbers, all);
                }
            });
        QVERIFY(kills > 3);
    }

    // The word index saved by a search that indexed new files: after a kill the index file is the old one or the
    // new one, each loading and answering as the block search does; the temporary files of killed saves are
    // removed by the next save.
    void wordIndexSave()
    {
        SKIP_WITHOUT_STRACE();
        QTemporaryDir dir;
        const QString content = dir.filePath("Content/");
        const QString indexFolder = dir.filePath("Temp/");
        const QString index = indexFolder + "verdalis-search.idx";
        for (int n = 1001; n <= 1020; ++n) {
            QVERIFY(testing::writeFile(content + QStringLiteral("%1.mil").arg(n),
                                       QStringLiteral("Peraturan %1 tentang kawasan hutan lindung").arg(n).toLatin1()));
        }
        // Files left alone for longer than the settle time, so that every run records them alike.
        QThread::msleep(1200);
        QCOMPARE(
            testing::runProgram(QCoreApplication::applicationFilePath(), {"--search", content, indexFolder}).exitCode,
            0);
        const QByteArray old = testing::readFileForTest(index);
        for (int n = 2001; n <= 2060; ++n) {
            QVERIFY(
                testing::writeFile(content + QStringLiteral("%1.mil").arg(n),
                                   QStringLiteral("Keputusan %1 kawasan hutan produksi nomor %1").arg(n).toLatin1()));
        }
        QThread::msleep(1200);
        QVERIFY(QFile::remove(index));
        QCOMPARE(
            testing::runProgram(QCoreApplication::applicationFilePath(), {"--search", content, indexFolder}).exitCode,
            0);
        const QByteArray fresh = testing::readFileForTest(index);
        QVERIFY(!old.isEmpty() && !fresh.isEmpty() && old != fresh);
        const QStringList texts{"hutan", "PRODUKSI", "Keputusan 2047", "Peraturan 1003", "tidak ada"};
        const QString checkFolder = dir.filePath("Periksa/");
        int leftBehind = 0;

        const int kills = killAtEveryCall(
            QCoreApplication::applicationFilePath(), {"--search", content, indexFolder},
            [&] { return testing::writeFile(index, old); },
            [&](bool finished) {
                const QByteArray now = testing::readFileForTest(index);
                QVERIFY2(now == old || now == fresh, "the index is neither the old nor the new one");
                if (finished) {
                    QCOMPARE(now, fresh);
                    QCOMPARE(testing::folderEntries(indexFolder), QStringList{"verdalis-search.idx"});
                }
                leftBehind += int(testing::folderEntries(indexFolder).size()) - 1;
                // The next start, on a copy of the index: it loads it and answers exactly.
                QDir(checkFolder).removeRecursively();
                QVERIFY(testing::writeFile(checkFolder + "verdalis-search.idx", now));
                search::ContentSearch next(content, checkFolder);
                for (const QString &text : texts) {
                    QStringList hits;
                    next.findFilesContaining(QDir(content).entryList(QDir::Files, QDir::Name), {}, text, hits);
                    QCOMPARE(hits, blockSearchHits(content, text));
                    if (&text == &texts.front()) {
                        QVERIFY(next.lastReport().indexLoaded);
                    }
                }
            });
        QVERIFY(kills >= 2); // the write of the temporary file and the rename
        QVERIFY2(leftBehind > 0, "no kill left a temporary index behind: the removal was not tried");
    }

    // The working copy written when a regulation opens, replacing an earlier one.
    void workingCopy()
    {
        SKIP_WITHOUT_STRACE();
        QTemporaryDir dir;
        const QString full = dir.filePath("Full/");
        const QString temp = dir.filePath("Temp/");
        const QString noData = QStringLiteral("1203");
        QVERIFY(testing::writeFile(
            base::documentPath(full, noData),
            catalogue::scrambleText(QString("{\\rtf1 Pasal 1. Kawasan hutan.\\par}\r\n").repeated(300), noData)
                .toLatin1()));
        const QString copy = base::documentPath(temp, noData);
        const QByteArray old("{\\rtf1 salinan lama}");
        QCOMPARE(testing::runProgram(QCoreApplication::applicationFilePath(), {"--working-copy", full, temp, noData})
                     .exitCode,
                 0);
        const QByteArray fresh = testing::readFileForTest(copy);
        QVERIFY(fresh.startsWith("{\\rtf1 Pasal 1."));

        const int kills = killAtEveryCall(
            QCoreApplication::applicationFilePath(), {"--working-copy", full, temp, noData},
            [&] { return testing::writeFile(copy, old); },
            [&](bool finished) {
                const QByteArray now = testing::readFileForTest(copy);
                QVERIFY2(now == old || now == fresh, "the working copy is neither the old nor the new one");
                if (finished) {
                    QCOMPARE(now, fresh);
                }
            });
        QVERIFY(kills > 2);
    }

    // Two programs started together on one installation both run the start-up update: each new regulation is
    // catalogued once, however their transactions meet.
    void twoInstancesUpdateTogether()
    {
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1001, "Undang-Undang", "UU 41/1999", "1999-09-30", "Kehutanan");
        install.addContent("1001.mil", "<No_Dokumen>UU 41/1999<No_Dokumen>\r\nUndang-undang tentang kehutanan.");
        QList<qint64> all{1001};
        for (int n = 4001; n <= 4040; ++n) {
            install.addContent(QStringLiteral("%1.mil").arg(n), taggedRegulation(n));
            all.append(n);
        }
        const QString database = install.catalogueDatabase();
        const QByteArray old = testing::readFileForTest(database);
        for (int round = 0; round < 8; ++round) {
            QVERIFY(testing::writeFile(database, old));
            QProcess first;
            QProcess second;
            for (QProcess *process : {&first, &second}) {
                process->start(QCoreApplication::applicationFilePath(), {"--update-catalogue", install.folder()});
            }
            for (QProcess *process : {&first, &second}) {
                QVERIFY(process->waitForFinished(60000));
                QCOMPARE(process->exitStatus(), QProcess::NormalExit);
                QCOMPARE(process->exitCode(), 0);
            }
            QCOMPARE(testing::catalogueNumbers(database), all);
        }
    }

private:
    // Runs the program under strace once for each file-changing call it makes, killed as it enters that call,
    // after `prepare` restored the old state; `check(false)` judges the state after each kill, `check(true)` after
    // the run that was not killed. Returns the number of kills.
    int killAtEveryCall(const QString &program, const QStringList &arguments, const std::function<bool()> &prepare,
                        const std::function<void(bool)> &check)
    {
        int kills = 0;
        for (const QString &call : kChangingCalls) {
            for (int n = 1; n < 2000; ++n) {
                if (!prepare()) {
                    QTest::qFail("the old state could not be prepared", __FILE__, __LINE__);
                    return kills;
                }
                const QString inject = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(n);
                const testing::ProcessRun run =
                    testing::runProgram(m_strace, QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call,
                                                              "-e", inject, program} +
                                                      arguments);
                const bool killed = run.crashed || run.exitCode == 128 + 9;
                check(!killed);
                if (QTest::currentTestFailed()) {
                    qWarning("killed as it entered call %d of %s", n, qPrintable(call));
                    return kills;
                }
                if (!killed) {
                    if (run.exitCode != 0) {
                        QTest::qFail(qPrintable("the run that was not killed failed: " + run.err), __FILE__, __LINE__);
                    }
                    break;
                }
                ++kills;
            }
        }
        qInfo("killed at %d points", kills);
        return kills;
    }

    QString m_strace;
    QString m_straceProblem;
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--save-settings") == 0) {
        QCoreApplication app(argc, argv);
        return saveSettingsChild(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--search") == 0) {
        QCoreApplication app(argc, argv);
        return searchChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--working-copy") == 0) {
        QCoreApplication app(argc, argv);
        return workingCopyChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--update-catalogue") == 0) {
        QCoreApplication app(argc, argv);
        return updateCatalogueChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestKilled test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killed.moc"
