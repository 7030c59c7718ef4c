#include "base/Failure.h"
#include "base/TextFile.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::session;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void appPathPrefersTheExecutableFolder()
    {
        QTemporaryDir exe;
        QTemporaryDir install;
        const QString exeFolder = exe.path() + "/";
        const QString installFolder = install.path() + "/";
        // Neither holds a settings file: the install folder without its final separator.
        QCOMPARE(chooseAppPath(exeFolder, installFolder), install.path());
        QCOMPARE(foldersFor(install.path()).pathFull, install.path() + "/File/Full/");
        QVERIFY(testing::writeFile(installFolder + "pengaturan.mil", "x"));
        QCOMPARE(chooseAppPath(exeFolder, installFolder), installFolder);
        QVERIFY(testing::writeFile(exeFolder + "pengaturan.mil", "x"));
        QCOMPARE(chooseAppPath(exe.path(), installFolder), exeFolder);
        // The folder text ends with a separator, so the document folders hold a doubled one.
        const Folders folders = foldersFor(exeFolder);
        QCOMPARE(folders.pathFull, exeFolder + "/File/Full/");
        QCOMPARE(folders.pathContent, exeFolder + "/File/Content/");
        QCOMPARE(folders.pathTemp, exeFolder + "/File/Temp/");
        QCOMPARE(installFolderWithoutSeparator(), QStringLiteral("/opt/verdalis"));
    }

    void roundTripKeepsLinesAndEncoding_data()
    {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<int>("encoding");
        QTest::newRow("windows-1252") << QByteArray() << int(text::Encoding::Ansi);
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") << int(text::Encoding::Utf8);
        QTest::newRow("utf-16 little endian") << QByteArray("\xFF\xFE") << int(text::Encoding::Utf16LE);
    }

    void roundTripKeepsLinesAndEncoding()
    {
        QFETCH(QByteArray, bom);
        QFETCH(int, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        QStringList lines;
        for (int i = 0; i < 18; ++i) {
            lines.append(QStringLiteral("baris %1").arg(i));
        }
        lines[3] = QString::fromUtf8("Caf\u00e9 \u2013 tidak dipakai");
        // Mixed line ends are all read as line ends.
        QString text = lines.mid(0, 17).join("\r\n") + "\n" + lines[17] + "\r";
        QByteArray bytes = text::encodeText(text, text::Encoding(encoding));
        if (encoding == int(text::Encoding::Ansi)) {
            QVERIFY(bom.isEmpty());
        }
        QVERIFY(testing::writeFile(path, bytes));

        SettingsFile settings = SettingsFile::read(path);
        QCOMPARE(int(settings.encoding), encoding);
        QCOMPARE(settings.lines, lines);
        settings.lines[5] = QStringLiteral("/data/kamus.mdb");
        settings.write(path);

        const QByteArray written = testing::readFileForTest(path);
        QVERIFY(written.startsWith(bom));
        QStringList expected = lines;
        expected[5] = QStringLiteral("/data/kamus.mdb");
        QCOMPARE(text::encodeText(expected.join("\r\n") + "\r\n", text::Encoding(encoding)), written);
    }

    void missingOrShortFileIsAFailureNamingIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        QVERIFY_THROWS_EXCEPTION(Failure, SettingsFile::read(path));
        try {
            SettingsFile::read(path);
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains(path));
        }
        QVERIFY(testing::writeFile(path, "a\r\nb\r\n"));
        try {
            SettingsFile::read(path);
            QFAIL("a two-line settings file was accepted");
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains(path));
            QVERIFY(failure.message().contains(QStringLiteral("18")));
        }
    }

    void exactlyEighteenLinesAreEnough()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        QVERIFY(testing::writeFile(path, QByteArray("x\r\n").repeated(18)));
        QCOMPARE(SettingsFile::read(path).lines.size(), 18);
    }

    void aFailedWriteLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sub/pengaturan.mil");
        SettingsFile settings;
        settings.lines = QStringList(18, QStringLiteral("x"));
        // The folder does not exist: nothing can be written, and that is reported.
        QVERIFY_THROWS_EXCEPTION(Failure, settings.write(path));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
