// Every file the program writes, written on a full disk (a small tmpfs): the write is reported as failed and
// the file that was there stays whole; no temporary file is left behind.

#include "FaultSupport.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "catalogue/DocumentFiles.h"
#include "session/Settings.h"
#include "viewer/DocumentFormat.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace verdalis;

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0) {
            QSKIP("a small tmpfs can only be mounted as root; base_tst_atomicfile covers failed writes with a file "
                  "size limit");
        }
        QVERIFY(m_mountPoint.isValid());
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=1m,mode=0755") != 0) {
            QSKIP(qPrintable(
                QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(strerror(errno)))));
        }
        m_mounted = true;
    }

    void cleanupTestCase()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
        }
    }

    void cleanup() { QDir(folder()).removeRecursively(); }

    void settingsSave()
    {
        const QString path = folder() + "/pengaturan.mil";
        const QByteArray old = QByteArray("/opt/verdalis/Database/Peraturan.mdb\r\n").repeated(18);
        QVERIFY(testing::writeFile(path, old));
        session::SettingsFile settings = session::SettingsFile::read(path);
        settings.lines[session::line::KamusRimbawan] = QString(3000, QLatin1Char('k'));
        fillDisk();
        QVERIFY_THROWS_EXCEPTION(Failure, settings.write(path));
        QCOMPARE(testing::readFileForTest(path), old);
        QCOMPARE(leftovers(), QStringList{"pengaturan.mil"});
    }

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
        const testing::ProcessRun run = testing::runProgram(testing::toolPath(), {"convert", in, out});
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
        QVERIFY(testing::writeFile(
            base::documentPath(full, noData),
            catalogue::scrambleText(QString("{\\rtf1 Pasal 1.\\par}\r\n").repeated(200), noData).toLatin1()));
        const QString copy = base::documentPath(temp, noData);
        QVERIFY(testing::writeFile(copy, "{\\rtf1 salinan lama}"));
        fillDisk();
        QVERIFY_THROWS_EXCEPTION(Failure, catalogue::prepareViewingCopy(full, temp, noData));
        QCOMPARE(testing::readFileForTest(copy), QByteArray("{\\rtf1 salinan lama}"));
        QCOMPARE(leftovers(), QStringList{"File"});
        QCOMPARE(testing::folderEntries(temp), QStringList{QFileInfo(copy).fileName()});
    }

    void referenceDatabase()
    {
        const QString source = folder() + "/kamus.tsv";
        const QString database = folder() + "/Kamus.mdb";
        QVERIFY(testing::writeFile(source, testing::referenceSource("Lama", 5)));
        QCOMPARE(testing::runProgram(testing::toolPath(), {"reference", source, database}).exitCode, 0);
        QVERIFY(testing::writeFile(source, testing::referenceSource("Baru", 400)));
        fillDisk();
        const testing::ProcessRun run = testing::runProgram(testing::toolPath(), {"reference", source, database});
        QVERIFY(!run.crashed);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(testing::referenceTerms(database), testing::referenceSourceTerms("Lama", 5));
        QCOMPARE(leftovers(), (QStringList{"Kamus.mdb", "kamus.tsv"}));
    }

private:
    QString folder() const { return m_mountPoint.path() + "/isi"; }

    // Takes every free block of the file system but the filler's own.
    void fillDisk()
    {
        const QByteArray filler = QFile::encodeName(m_mountPoint.path() + "/pengisi");
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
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
