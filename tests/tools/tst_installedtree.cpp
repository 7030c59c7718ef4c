// The installed tree: `cmake --install` into a temporary root, then the programs run from there, on the PATH
// links, as the installation's owner and as a normal user who cannot write the installation.

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A normal user to drop to: nobody, who owns nothing of the tree.
struct NormalUser
{
    uid_t uid = 0;
    gid_t gid = 0;
    bool found = false;
};

NormalUser nobody()
{
    NormalUser user;
    if (const passwd *entry = getpwnam("nobody")) {
        user.uid = entry->pw_uid;
        user.gid = entry->pw_gid;
        user.found = true;
    }
    return user;
}

} // namespace

class TestInstalledTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/verdalis-install-XXXXXX"));
        QVERIFY(m_root->isValid());
        // Other users walk through the tree as through /usr and /opt.
        QVERIFY(::chmod(QFile::encodeName(m_root->path()).constData(), 0755) == 0);
        QProcess install;
        install.start(QStringLiteral(VERDALIS_CMAKE_COMMAND),
                      {"--install", QStringLiteral(VERDALIS_BUILD_DIR), "--prefix", m_root->path()});
        QVERIFY(install.waitForFinished(300000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

        m_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/verdalis-home-XXXXXX"));
        QVERIFY(m_home->isValid());
        m_canDropPrivileges = ::geteuid() == 0 && nobody().found;
        if (m_canDropPrivileges) {
            const NormalUser user = nobody();
            QVERIFY(::chown(QFile::encodeName(m_home->path()).constData(), user.uid, user.gid) == 0);
        }
    }

    // The layout a desktop expects, with links and a settings file that point inside the tree.
    void treeLayout_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "opt/verdalis/verdalis";
        QTest::newRow("tool") << "opt/verdalis/verdalis-tool";
        QTest::newRow("settings file") << "opt/verdalis/pengaturan.mil";
        QTest::newRow("catalogue") << "opt/verdalis/Database/Peraturan.mdb";
        QTest::newRow("desktop entry") << "usr/share/applications/id.verdalis.Verdalis.desktop";
        QTest::newRow("metainfo") << "usr/share/metainfo/id.verdalis.Verdalis.metainfo.xml";
        QTest::newRow("scalable icon") << "usr/share/icons/hicolor/scalable/apps/id.verdalis.Verdalis.svg";
        QTest::newRow("48 px icon") << "usr/share/icons/hicolor/48x48/apps/id.verdalis.Verdalis.png";
        QTest::newRow("256 px icon") << "usr/share/icons/hicolor/256x256/apps/id.verdalis.Verdalis.png";
        QTest::newRow("manual page") << "usr/share/man/man1/verdalis.1.gz";
        QTest::newRow("sample installation") << "usr/share/verdalis/sample/pengaturan.mil";
        QTest::newRow("copyright") << "usr/share/doc/verdalis/copyright";
    }

    void treeLayout()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo(m_root->filePath(path)).isFile(), qPrintable(path));
    }

    void linksAndSettingsPointInsideTheTree()
    {
        for (const QString program : {"verdalis", "verdalis-tool"}) {
            const QFileInfo link(m_root->filePath("usr/bin/" + program));
            QVERIFY(link.isSymLink());
            QCOMPARE(link.symLinkTarget(), m_root->filePath("opt/verdalis/" + program));
        }
        for (const QString folder : {"opt/verdalis", "usr/share/verdalis/sample"}) {
            const QByteArray settings =
                verdalis::testing::readFileForTest(m_root->filePath(folder + "/pengaturan.mil"));
            QVERIFY(
                settings.startsWith(QFile::encodeName(m_root->filePath("opt/verdalis/Database/Peraturan.mdb\r\n"))));
        }
    }

    // Searching reads the installation only: a normal user searches it.
    void aNormalUserSearches()
    {
        const Run run = runAsNormalUser("usr/bin/verdalis-tool", {"search", m_root->filePath("opt/verdalis"), "hutan"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("\nTotal Data : [1-9][0-9]*\n$"))),
                 qPrintable(run.out.right(200)));
        QCOMPARE(run.err, QString());
    }

    void helpAndVersionFromThePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("out");
        QTest::newRow("verdalis --version") << "verdalis"
                                            << "--version"
                                            << "Verdalis Versi 2.01\n";
        QTest::newRow("verdalis --help") << "verdalis"
                                         << "--help"
                                         << "Pemakaian: verdalis";
        QTest::newRow("verdalis-tool --version") << "verdalis-tool"
                                                 << "--version"
                                                 << "verdalis-tool 2.01\n";
    }

    void helpAndVersionFromThePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QFETCH(QString, out);
        const Run run = runAsNormalUser("usr/bin/" + program, {argument});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    }

    // A normal user cannot write the installation, but the first start-up after installing has the catalogue
    // update to do (the sample installation has tagged content files that are not yet catalogued): the update is
    // left to the owner's next start and the user's start-up goes on.
    void aNormalUserStartsTheProgramFirst()
    {
        if (!m_canDropPrivileges) {
            QSKIP("needs root to drop to the user nobody");
        }
        const Run run = runProgram("usr/bin/verdalis", {}, true);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("verdalis: program dimulai dengan baik")), qPrintable(run.err));
    }

    // The program starts from the PATH link offscreen and reads its installation beside the executable: as the
    // owner of the tree every start-up step succeeds, the catalogue update included.
    void theOwnerStartsTheProgram()
    {
        const Run run = runProgram("usr/bin/verdalis", {}, false);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("verdalis: program dimulai dengan baik")), qPrintable(run.err));
    }

    // Once the owner's start-up has brought the catalogue up to date, nothing is left to write at start-up and
    // a normal user starts the program.
    void aNormalUserStartsTheProgramAfterTheUpdate()
    {
        if (!m_canDropPrivileges) {
            QSKIP("needs root to drop to the user nobody");
        }
        const Run run = runProgram("usr/bin/verdalis", {}, true);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("verdalis: program dimulai dengan baik")), qPrintable(run.err));
    }

    // Installing again (an upgrade) keeps the installation's own settings file and catalogue.
    void aSecondInstallKeepsTheData()
    {
        const QString settings = m_root->filePath(QStringLiteral("opt/verdalis/pengaturan.mil"));
        QByteArray own = verdalis::testing::readFileForTest(settings);
        QVERIFY(!own.isEmpty());
        own.replace("File/Intro/index.htm", "File/Intro/milik-kami.htm");
        QVERIFY(verdalis::testing::writeFile(settings, own));
        const QString catalogue = m_root->filePath(QStringLiteral("opt/verdalis/Database/Peraturan.mdb"));
        QVERIFY(verdalis::testing::writeFile(catalogue, "katalog milik pengelola data"));
        QProcess install;
        install.start(QStringLiteral(VERDALIS_CMAKE_COMMAND),
                      {"--install", QStringLiteral(VERDALIS_BUILD_DIR), "--prefix", m_root->path()});
        QVERIFY(install.waitForFinished(300000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        QCOMPARE(verdalis::testing::readFileForTest(settings), own);
        QCOMPARE(verdalis::testing::readFileForTest(catalogue), QByteArray("katalog milik pengelola data"));
    }

private:
    Run runAsNormalUser(const QString &program, const QStringList &arguments)
    {
        return runProgram(program, arguments, m_canDropPrivileges);
    }

    Run runProgram(const QString &program, const QStringList &arguments, bool asNobody)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VERDALIS_START_CHECK"), QStringLiteral("1"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_home->path());
        const QString path = m_root->filePath(program);
        if (asNobody) {
            process.start(QStringLiteral("setpriv"),
                          QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", path} + arguments);
        } else {
            process.start(path, arguments);
        }
        Run run;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            run.err = QStringLiteral("the program did not finish (a message box waiting?)");
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_home;
    bool m_canDropPrivileges = false;
};

QTEST_GUILESS_MAIN(TestInstalledTree)
#include "tst_installedtree.moc"
