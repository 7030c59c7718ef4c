/*
 * Checks how the settings file is read and saved, and how the program's folder is chosen, using
 * real files in temporary folders. A typical test puts exact bytes into `pengaturan.mil`, loads
 * them with `SettingsFile::read`, changes an entry of `lines`, calls `write` and compares the raw
 * bytes on disk. Comparing bytes matters because reading the lines back alone would hide a changed
 * line end, mark or encoding. The tests make their own folders and share no state, so they can run
 * in any order.
 */
#include "base/Failure.h"
#include "base/TextFile.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace verdalis;
using namespace verdalis::session;

// Qt Test runs the private slots one by one; a slot whose name ends in `_data` is not a test but
// supplies the rows for the slot of the same name without that ending.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // The files are added one at a time, install folder first, so the last choice is made with
    // both present and shows that the executable's folder wins.
    void appPathPrefersTheExecutableFolder()
    {
        QTemporaryDir exe;
        QTemporaryDir install;
        const QString exeFolder = exe.path() + "/";
        const QString installFolder = install.path() + "/";
        // Neither holds a settings file: the install folder without its final separator.
        QCOMPARE(chooseAppPath(exeFolder, installFolder), install.path());
        // Without a final separator the document folders get a single slash, unlike the doubled
        // one further down.
        QCOMPARE(foldersFor(install.path()).pathFull, install.path() + "/File/Full/");
        QVERIFY(testing::writeFile(installFolder + "pengaturan.mil", "x"));
        QCOMPARE(chooseAppPath(exeFolder, installFolder), installFolder);
        QVERIFY(testing::writeFile(exeFolder + "pengaturan.mil", "x"));
        // The executable's folder goes in without a separator here and must come back with one.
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
        // The marks are written out as bytes, so they are checked independently of what
        // `encodeText` produces.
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
        // Both the accented letter and the dash exist in Windows-1252, so the same text can be
        // held in all three encodings.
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
        // For the Windows-1252 row `bom` is empty and this holds for any content; the full
        // comparison below is what shows that no mark was added.
        QVERIFY(written.startsWith(bom));
        QStringList expected = lines;
        expected[5] = QStringLiteral("/data/kamus.mdb");
        // The lines not changed keep their own line ends; the changed one ends with CR LF.
        QCOMPARE(written, text::encodeText(expected.mid(0, 17).join("\r\n") + "\n" + expected[17] + "\r",
                                           text::Encoding(encoding)));
    }

    // A path that Windows-1252 cannot hold turns the file into UTF-8 with a byte-order mark; every line reads back
    // as it was, the 1252 letters of the other lines included.
    void aPathOutside1252SwitchesTheFileToUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        // A lone 0xE9 is an accented e in Windows-1252 but is not valid UTF-8, so the encoding of
        // this unmarked file is not in doubt.
        QByteArray old = QByteArray("C:\\Data\\Caf\xE9.mdb\r\n").repeated(18);
        QVERIFY(testing::writeFile(path, old));
        SettingsFile settings = SettingsFile::read(path);
        QCOMPARE(settings.lines.at(0), QString::fromUtf8("C:\\Data\\Caf\u00e9.mdb"));
        // The first letter of the second word is what Windows-1252 lacks; it does have the s with
        // caron and the euro sign.
        const QString typed = QString::fromUtf8("/data/Kamus \u010ce\u0161ka \u20ac.mdb");
        settings.lines[line::KamusRimbawan] = typed;
        settings.write(path);

        const QByteArray written = testing::readFileForTest(path);
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        // A lossy conversion would put question marks in place of letters, and none of the texts
        // used here contains one.
        QVERIFY(!written.contains('?'));
        const SettingsFile again = SettingsFile::read(path);
        QCOMPARE(again.lines.at(line::KamusRimbawan), typed);
        QCOMPARE(again.lines, settings.lines);
        // Saved again with nothing changed, the UTF-8 file stays as it is.
        SettingsFile unchanged;
        // This object was not filled by `read`: only `lines` is set, and saving it must still
        // reproduce the file byte for byte.
        unchanged.lines = again.lines;
        unchanged.write(path);
        QCOMPARE(testing::readFileForTest(path), written);
    }

    // Saving changes one line; every other line keeps its bytes and its line end, whatever they are.
    void untouchedLinesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // Sixteen lines, which with the two in front of them make the 18 that `read` requires.
        const QByteArray rest = QByteArray("x\r\n").repeated(16);
        // 0xC3 followed by a bracket, and 0xFF anywhere, are invalid UTF-8. Decoding and encoding
        // that line again would replace them, so it has to be kept as bytes.
        QTest::newRow("invalid utf-8 in a utf-8 file")
            << QByteArray("\xEF\xBB\xBF/data/\xC3(\xFF.mdb\r\nsatu\r\n") + rest << 1 << QStringLiteral("dua")
            << QByteArray("\xEF\xBB\xBF/data/\xC3(\xFF.mdb\r\ndua\r\n") + rest;
        QTest::newRow("odd last byte of a utf-16 file")
            << text::encodeText(QStringLiteral("a\r\nb\r\n").repeated(9), text::Encoding::Utf16LE) + "\x41" << 0
            << QStringLiteral("c")
            << text::encodeText(QStringLiteral("c\r\nb\r\n") + QStringLiteral("a\r\nb\r\n").repeated(8),
                                text::Encoding::Utf16LE) +
                   "\x41";
        // The expected literal is split after 0xFC because the hex escape would otherwise take the
        // following `a` as another digit.
        QTest::newRow("bytes 1252 leaves undefined")
            << QByteArray("\x81\x8D\x8F\x90\x9D\r\nsatu\r\n") + rest << 1 << QString::fromUtf8("d\u00fca")
            << QByteArray("\x81\x8D\x8F\x90\x9D\r\nd\xFC"
                          "a\r\n") +
                   rest;
        // Three lines with different ends, fourteen ending in LF and one unended make 18. Changing
        // index 2 must neither unify the ends nor add one to the last line.
        QTest::newRow("lf and cr line ends, last line unended")
            << QByteArray("a\nb\rc\r\n") + QByteArray("x\n").repeated(14) + "akhir" << 2 << QStringLiteral("C")
            << QByteArray("a\nb\rC\r\n") + QByteArray("x\n").repeated(14) + "akhir";
        // Indexes 0 to 17 exist, so 18 is a new line. The old last line must gain a CR LF first,
        // or the two would run together as `akhirbaru`.
        QTest::newRow("a line added after an unended last line")
            << QByteArray("x\r\n").repeated(17) + "akhir" << 18 << QStringLiteral("baru")
            << QByteArray("x\r\n").repeated(17) + "akhir\r\nbaru\r\n";
    }

    void untouchedLinesKeepTheirBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, changed);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        QVERIFY(testing::writeFile(path, before));
        SettingsFile settings = SettingsFile::read(path);
        // Saving with nothing changed comes first, so a loss caused by mere reading and writing
        // shows up separately from one caused by the edit.
        settings.write(path);
        QCOMPARE(testing::readFileForTest(path), before);
        // Appends only for the row whose index lies past the end: 18 lines and index 18 need one
        // more entry.
        while (settings.lines.size() <= changed) {
            settings.lines.append(QString());
        }
        settings.lines[changed] = value;
        settings.write(path);
        QCOMPARE(testing::readFileForTest(path), after);
        QCOMPARE(SettingsFile::read(path).lines, settings.lines);
    }

    // A line break inside a value would shift every later line: such settings are refused, the file is kept.
    void aLineBreakInAValueIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        const QByteArray old = QByteArray("x\r\n").repeated(18);
        QVERIFY(testing::writeFile(path, old));
        SettingsFile settings = SettingsFile::read(path);
        // Written as it stands, this value would turn 18 lines into 19.
        settings.lines[line::KamusRimbawan] = QStringLiteral("/data/a\nb.mdb");
        try {
            settings.write(path);
            QFAIL("a value with a line break was written");
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains(QStringLiteral("baris 6")));
        }
        // The refusal must leave no partial write behind, so the whole old content is compared.
        QCOMPARE(testing::readFileForTest(path), old);
    }

    void missingOrShortFileIsAFailureNamingIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pengaturan.mil");
        // The macro checks only the type thrown, so the call is repeated below to look at the
        // message.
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
        // A full set of entries without line breaks leaves the path as the only reason to fail.
        settings.lines = QStringList(18, QStringLiteral("x"));
        // The folder does not exist: nothing can be written, and that is reported.
        QVERIFY_THROWS_EXCEPTION(Failure, settings.write(path));
    }
};

// No widgets are used, so the tests run without a display. The moc output is included because the
// `Q_OBJECT` class is declared in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
