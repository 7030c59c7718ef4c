// Installed files named by settings lines, and the name part of a target for the "not found" warning.
#include "info/HelpFiles.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis::info;

// Checks how a file named by a settings line is found under the program folder, and how the
// readable part of a target is cut out for a message. Both tests are tables of input and expected
// result; the path test creates the file in a temporary folder only for the rows that say it
// exists.
class TestHelpFiles : public QObject
{
    Q_OBJECT

private slots:
    void installedFile_data();
    void installedFile();
    void namePart_data();
    void namePart();
    void addressesAreSet();
};

void TestHelpFiles::installedFile_data()
{
    QTest::addColumn<bool>("folderEndsWithSeparator");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("expectedRelative"); // after the temporary folder

    QTest::newRow("folder with separator, file there") << true << true << "/File/Intro/index.htm";
    QTest::newRow("folder without separator, file there: second candidate") << false << true << "/File/Intro/index.htm";
    // The first candidate joins folder and name directly, the second puts a separator between
    // them. With a missing file the second is returned unchecked, so a folder that already ends in
    // a separator gives a doubled one.
    QTest::newRow("folder with separator, file missing: second candidate") << true << false << "//File/Intro/index.htm";
    QTest::newRow("folder without separator, file missing") << false << false << "/File/Intro/index.htm";
}

void TestHelpFiles::installedFile()
{
    QFETCH(bool, folderEndsWithSeparator);
    QFETCH(bool, fileExists);
    QFETCH(QString, expectedRelative);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without this file neither candidate exists, which is how the rows for a missing file reach
    // the fallback.
    if (fileExists) {
        QVERIFY(verdalis::testing::writeFile(dir.path() + QStringLiteral("/File/Intro/index.htm"), "<html/>"));
    }
    const QString appPath = dir.path() + (folderEndsWithSeparator ? QStringLiteral("/") : QString());
    QCOMPARE(installedFilePath(appPath, QStringLiteral("File/Intro/index.htm")), dir.path() + expectedRelative);
}

void TestHelpFiles::namePart_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("web");
    QTest::newRow("file path") << "/opt/verdalis/File/Bantuan/panduan.htm"
                               << "panduan.htm" << false;
    QTest::newRow("doubled separator") << "/opt/verdalis//File/Bantuan/panduan.htm"
                                       << "panduan.htm" << false;
    // The drive letter's colon must not be taken for the end of a scheme: the name still starts
    // after the last backslash and the target is no web address.
    QTest::newRow("backslash path") << "C:\\Program Files\\Verdalis\\panduan.htm"
                                    << "panduan.htm" << false;
    QTest::newRow("bare name") << "panduan.htm"
                               << "panduan.htm" << false;
    // For an address the name part is all that follows the scheme's colon, slashes included, not
    // the piece after the last slash.
    QTest::newRow("web address") << "https://www.verdalis.id/pengembang/"
                                 << "//www.verdalis.id/pengembang/" << true;
    QTest::newRow("mail address") << "mailto:tim@verdalis.id"
                                  << "tim@verdalis.id" << true;
}

void TestHelpFiles::namePart()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    QFETCH(bool, web);
    QCOMPARE(targetNamePart(target), name);
    QCOMPARE(isWebAddress(target), web);
}

// The developer's address has to be recognised as a web address and to contain the program's own,
// so changing one of them alone can fail here.
void TestHelpFiles::addressesAreSet()
{
    QVERIFY(isWebAddress(developerSiteAddress()));
    QVERIFY(developerSiteAddress().contains(programWebAddress()));
}

QTEST_GUILESS_MAIN(TestHelpFiles)
#include "tst_helpfiles.moc"
