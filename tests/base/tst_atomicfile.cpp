#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/NormalUser.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

using namespace verdalis;

namespace {

// Files beyond a size cannot be written while this lives: every write past it fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void makeOld(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const utimbuf old{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    QCOMPARE(::utime(native.constData(), &old), 0);
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    // A write that fails part-way (here past a file size limit; a full disk fails the same way) leaves the old
    // file whole and no temporary file, and is reported naming the file. A small file stays in a buffer until
    // the end, which is where the failure used to be lost.
    void aFailedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small file, written at the end") << 3000;
        QTest::newRow("large file, written as it goes") << 200000;
    }

    void aFailedWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        const QByteArray old("isi lama\r\n");
        QVERIFY(testing::writeFile(path, old));
        try {
            const FileSizeLimit limit(1000);
            base::writeFileAtomically(path, QByteArray(size, 'x'));
            QFAIL("a write past the limit was reported as done");
        } catch (const Failure &failure) {
            QVERIFY2(failure.message().contains(path), qPrintable(failure.message()));
        }
        QCOMPARE(testing::readFileForTest(path), old);
        QCOMPARE(entriesOf(dir.path()), QStringList{"pengaturan.mil"});
        // Once there is room again the same write succeeds.
        base::writeFileAtomically(path, QByteArray(size, 'x'));
        QCOMPARE(testing::readFileForTest(path), QByteArray(size, 'x'));
    }

    void aFolderInTheWayIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ekspor.rtf");
        QVERIFY(QDir().mkdir(path));
        QVERIFY_THROWS_EXCEPTION(Failure, base::writeFileAtomically(path, "x"));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(entriesOf(dir.path()), QStringList{"ekspor.rtf"});
    }

    // The replaced file keeps its permissions, and a link keeps pointing at the file it names.
    void permissionsAndLinksAreKept()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("asli.mil");
        const QString link = dir.filePath("pengaturan.mil");
        QVERIFY(testing::writeFile(real, "lama"));
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(real, link));
        base::writeFileAtomically(link, "baru");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testing::readFileForTest(real), QByteArray("baru"));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QCOMPARE(entriesOf(dir.path()), (QStringList{"asli.mil", "pengaturan.mil"}));
    }

    // A folder the user may not write in: the failure is reported and the file stays. Root writes anywhere, so
    // this runs as a normal user.
    void aReadOnlyFolderIsReported()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("terkunci");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + "/pengaturan.mil";
        QVERIFY(testing::writeFile(path, "lama"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const bool reported = testing::runAsNormalUser([&] {
            try {
                base::writeFileAtomically(path, "baru");
                return false;
            } catch (const Failure &failure) {
                return failure.message().contains(path) && failure.message().contains(QStringLiteral("izin"));
            }
        });
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(reported);
        QCOMPARE(testing::readFileForTest(path), QByteArray("lama"));
        QCOMPARE(entriesOf(folder), QStringList{"pengaturan.mil"});
    }

    // A read-only file in a folder the user may write is not replaced either.
    void aReadOnlyFileIsReported()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("terbuka");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + "/ekspor.rtf";
        QVERIFY(testing::writeFile(path, "lama"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        const bool reported = testing::runAsNormalUser([&] {
            try {
                base::writeFileAtomically(path, "baru");
                return false;
            } catch (const Failure &failure) {
                return failure.message().contains(path);
            }
        });
        QVERIFY(reported);
        QCOMPARE(testing::readFileForTest(path), QByteArray("lama"));
        QCOMPARE(entriesOf(folder), QStringList{"ekspor.rtf"});
    }

    // Temporary files a killed write left behind go at the next write of the same file; nothing else does: not
    // one a running write holds, not a recent one, not a link or a folder of that name, not another file's.
    void leftoverTemporariesAreRemovedSafely()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        QVERIFY(testing::writeFile(path, "lama"));
        const QStringList stale{"pengaturan.mil.tmp-Ab12Cd", "pengaturan.mil.tmp-zzzzzz"};
        for (const QString &name : stale) {
            QVERIFY(testing::writeFile(dir.filePath(name), "sisa"));
            makeOld(dir.filePath(name));
        }
        const QString held = dir.filePath("pengaturan.mil.tmp-HELD00");
        QVERIFY(testing::writeFile(held, "ditulis"));
        makeOld(held);
        const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(heldFd >= 0);
        QCOMPARE(::flock(heldFd, LOCK_EX), 0);
        QVERIFY(testing::writeFile(dir.filePath("pengaturan.mil.tmp-recent"), "baru saja"));
        const QStringList kept{"lain.mil.tmp-Ab12Cd", "pengaturan.mil.tmp-Ab12C", "pengaturan.mil.tmp-Ab12Cd.bak",
                               "pengaturan.mil.tmp-Ab_2Cd"};
        for (const QString &name : kept) {
            QVERIFY(testing::writeFile(dir.filePath(name), "lain"));
            makeOld(dir.filePath(name));
        }
        QVERIFY(QDir().mkdir(dir.filePath("pengaturan.mil.tmp-folder")));
        QVERIFY(QFile::link(dir.filePath("lain.mil.tmp-Ab12Cd"), dir.filePath("pengaturan.mil.tmp-linkto")));

        base::writeFileAtomically(path, "baru");
        ::close(heldFd);

        QStringList expected = kept;
        expected << "pengaturan.mil"
                 << "pengaturan.mil.tmp-HELD00"
                 << "pengaturan.mil.tmp-folder"
                 << "pengaturan.mil.tmp-linkto"
                 << "pengaturan.mil.tmp-recent";
        expected.sort();
        QCOMPARE(entriesOf(dir.path()), expected);
        QCOMPARE(testing::readFileForTest(path), QByteArray("baru"));
        // Released by its writer, the held one goes the next time.
        QCOMPARE(base::removeStaleTemporaries(path), 1);
        QVERIFY(!QFile::exists(held));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
