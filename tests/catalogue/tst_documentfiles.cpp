#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis::catalogue;
using verdalis::Failure;
using verdalis::testing::writeFile;

namespace {

// A small regulation as rich text, the form every full document has once unscrambled.
const QString kRichText = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                                         "{\\colortbl;\\red0\\green0\\blue0;}\r\n"
                                         "\\pard\\qc\\b PERATURAN MENTERI KEHUTANAN\\b0\\par\r\n"
                                         "\\pard\\qj (1) Setiap kawasan {\\i hutan lindung} dijaga.\\par\r\n"
                                         "}");

} // namespace

class TestDocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_full = m_tmp->filePath(QStringLiteral("File/Full/"));
        m_temp = m_tmp->filePath(QStringLiteral("File/Temp/"));
    }

    void namesAndPaths()
    {
        QCOMPARE(verdalis::base::documentFileName(QStringLiteral("123")), QStringLiteral("123.mil"));
        QCOMPARE(verdalis::base::documentFileName(QStringLiteral("0123")), QStringLiteral("0123.mil"));
        QCOMPARE(verdalis::base::documentPath(QStringLiteral("/opt/v/File/Full/"), QStringLiteral("0123")),
                 QStringLiteral("/opt/v/File/Full//0123.mil"));
    }

    void picks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("1203") << "1203" << 1 << 2;
        QTest::newRow("2002: nothing after the 2 differs") << "2002" << 2 << 0;
        QTest::newRow("1213: the repeated 1 is passed over") << "1213" << 1 << 2;
        QTest::newRow("1000") << "1000" << 1 << 0;
        QTest::newRow("31") << "31" << 3 << 1;
        QTest::newRow("4400: all non-zero digits equal") << "4400" << 4 << 0;
        QTest::newRow("0123: leading zero passed over") << "0123" << 1 << 2;
        QTest::newRow("only zeros") << "000" << 0 << 0;
        QTest::newRow("empty number") << "" << 0 << 0;
    }

    void picks()
    {
        QFETCH(QString, number);
        QFETCH(int, first);
        QFETCH(int, second);
        const DigitPicks picks = pickDigits(number);
        QCOMPARE(picks.first, first);
        QCOMPARE(picks.second, second);
        QCOMPARE(firstCharacterFor(number), QChar(scrambling::FirstMapping[first]));
        QCOMPARE(secondCharacterFor(number), QChar(scrambling::SecondMapping[second]));
    }

    void marksAreSafe()
    {
        // Four different characters, none of them 7-bit and all of them in Windows-1252.
        const QString all = scrambling::FirstMark + scrambling::SecondMark;
        QCOMPARE(all.size(), 4);
        for (int i = 0; i < all.size(); ++i) {
            QVERIFY(all.at(i).unicode() > 0x7F);
            QVERIFY(verdalis::text::representableIn1252(QString(all.at(i))));
            QCOMPARE(all.count(all.at(i)), 1);
        }
        // Every first character is one of the two characters an RTF text begins with.
        for (const char16_t c : scrambling::FirstMapping) {
            QVERIFY(c == u'\\' || c == u'{');
        }
    }

    void everyMarkOccurrenceIsReplaced()
    {
        const QString m1 = scrambling::FirstMark;
        const QString m2 = scrambling::SecondMark;
        const QString number = QStringLiteral("1203"); // picks 1 and 2
        const QString c1(firstCharacterFor(number));
        const QString c2(secondCharacterFor(number));
        const QString stored = m1 + "a" + m1 + m1 + "b" + m2 + "c" + m2 + m1 + m2;
        QCOMPARE(unscrambleText(stored, number), c1 + "a" + c1 + c1 + "b" + c2 + "c" + c2 + c1 + c2);
    }

    void decryptWorksOnLines()
    {
        const QString m1 = scrambling::FirstMark;
        const QString m2 = scrambling::SecondMark;
        QStringList lines{m2 + m1 + "rtf1" + m1 + "ansi", m1 + "par " + m1 + "b tebal" + m1 + "b0", m1 + "par}"};
        DecryptDokumen(lines, QStringLiteral("31")); // picks 3 and 1
        const QString c1(scrambling::FirstMapping[3]);
        const QString c2(scrambling::SecondMapping[1]);
        QCOMPARE(lines,
                 QStringList({c2 + c1 + "rtf1" + c1 + "ansi", c1 + "par " + c1 + "b tebal" + c1 + "b0", c1 + "par}"}));
    }

    void textWithoutMarksIsUnchanged_data()
    {
        QTest::addColumn<QString>("number");
        for (const char *n : {"1203", "2002", "4400", "0", "", "abc"}) {
            QTest::newRow(n) << QString::fromLatin1(n);
        }
    }

    void textWithoutMarksIsUnchanged()
    {
        QFETCH(QString, number);
        QStringList lines = verdalis::text::splitLines(kRichText);
        const QStringList before = lines;
        DecryptDokumen(lines, number);
        QCOMPARE(lines, before);
        QCOMPARE(unscrambleText(kRichText, number), kRichText);
    }

    void scrambledFormIsNotRichText_data()
    {
        QTest::addColumn<QString>("number");
        // 1 and 11 hide "{" behind both marks; the others hide two different characters.
        for (const char *n : {"1", "11", "1203", "2002", "1213", "1000", "31", "4400", "98765", "0"}) {
            QTest::newRow(n) << QString::fromLatin1(n);
        }
    }

    void scrambledFormIsNotRichText()
    {
        QFETCH(QString, number);
        const QString stored = scrambleText(kRichText, number);
        QVERIFY(stored != kRichText);
        QVERIFY(!stored.contains(QLatin1String("{\\rtf")));
        QVERIFY(!stored.contains(firstCharacterFor(number)));
        QCOMPARE(unscrambleText(stored, number), kRichText);
        QStringList lines = verdalis::text::splitLines(stored);
        DecryptDokumen(lines, number);
        QCOMPARE(lines, verdalis::text::splitLines(kRichText));
    }

    void wrongNumberDoesNotUnscramble()
    {
        const QString stored = scrambleText(kRichText, QStringLiteral("1203"));
        QVERIFY(unscrambleText(stored, QStringLiteral("2103")) != kRichText);
    }

    void scramblingRefusesTextWithMarkCharacters()
    {
        const QString text = kRichText + QStringLiteral(u"harga \u00A4 10");
        QVERIFY_THROWS_EXCEPTION(Failure, scrambleText(text, QStringLiteral("12")));
    }

    void roundTripOnRealRtf()
    {
        VERDALIS_SKIP_WITHOUT_TESTDATA();
        QDirIterator it(verdalis::testing::testDataPath(QStringLiteral("rtf")), {QStringLiteral("*.rtf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int tried = 0;
        int refused = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = verdalis::text::decode1252(file.readAll());
            for (const QString &number : {QStringLiteral("1203"), QStringLiteral("4400"), QStringLiteral("7")}) {
                if (holdsMarkCharacters(text)) {
                    QVERIFY_THROWS_EXCEPTION(Failure, scrambleText(text, number));
                    ++refused;
                    continue;
                }
                const QString stored = scrambleText(text, number);
                QVERIFY2(unscrambleText(stored, number) == text, qPrintable(path));
                if (text.contains(QLatin1String("{\\rtf"))) {
                    QVERIFY2(!stored.contains(QLatin1String("{\\rtf")), qPrintable(path));
                }
                ++tried;
            }
        }
        QVERIFY(tried > 30);
        QVERIFY(refused < tried);
    }

    void roundTripOnOwnRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The viewer's own files, written as Word and WordPad write: long header tables, \'hh escapes, \u,
        // a table, lists, a picture in hex, a NUL after the last brace.
        const QString folder = QFINDTESTDATA("../viewer/data");
        const QStringList paths = verdalis::testing::ownRtfFixtures(folder);
        QVERIFY(paths.size() >= 3);
        for (const QString &path : std::as_const(paths)) {
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << verdalis::testing::readFileForTest(path);
        }

        // A picture stored as \bin holds raw bytes: every byte value but the marks' own, and line ends of
        // every kind (CR LF, LF, a lone CR) in the text around it.
        QByteArray binary;
        for (int byte = 0; byte < 256; ++byte) {
            if (!holdsMarkCharacters(verdalis::text::decode1252(QByteArray(1, char(byte))))) {
                binary.append(char(byte));
            }
        }
        QCOMPARE(binary.size(), 256 - 4);
        QTest::newRow("every byte but the marks in a \\bin picture")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard Peta kawasan:\\par\n"
                          "{\\pict\\pngblip\\picw16\\pich16\\bin" +
                          QByteArray::number(binary.size()) + " ") +
                   binary + QByteArray("}\r\\par Batas \\'e9 \xe9 \x80 \x81 akhir\\par\r\n}");
        QTest::newRow("text without a rich text header")
            << QByteArray("Pasal 1\r\n\\ Ayat (1) {berlaku} sejak \xe9\xe8 diundangkan.\r\n");
    }

    void roundTripOnOwnRtf()
    {
        QFETCH(QByteArray, bytes);
        const QString text = verdalis::text::decode1252(bytes);
        QVERIFY(!holdsMarkCharacters(text));
        for (const QString &number :
             {QStringLiteral("1203"), QStringLiteral("4400"), QStringLiteral("7"), QStringLiteral("11")}) {
            const QString stored = scrambleText(text, number);
            QVERIFY2(unscrambleText(stored, number) == text, qPrintable(number));
            // The stored form is a Windows-1252 file: its characters must survive being written as bytes.
            QVERIFY2(verdalis::text::decode1252(verdalis::text::encode1252(stored)) == stored, qPrintable(number));
            if (text.contains(QLatin1String("{\\rtf"))) {
                QVERIFY2(!stored.contains(QLatin1String("{\\rtf")), qPrintable(number));
            }
            QStringList lines = verdalis::text::splitLines(stored);
            DecryptDokumen(lines, number);
            QVERIFY2(lines == verdalis::text::splitLines(text), qPrintable(number));
        }
    }

    void measure()
    {
        QCOMPARE(documentMeasure({}), 0);
        QCOMPARE(documentMeasure({QString(), QString()}), 4);
        QCOMPARE(documentMeasure({QStringLiteral("abc"), QStringLiteral("de")}), 9);
    }

    void limitBoundary_data()
    {
        QTest::addColumn<qint64>("measure");
        QTest::addColumn<bool>("unscrambled");
        QTest::newRow("4,999,999 is unscrambled from the working copy") << qint64(4999999) << true;
        QTest::newRow("5,000,000 is shown as stored") << qint64(5000000) << false;
    }

    void limitBoundary()
    {
        QFETCH(qint64, measure);
        QFETCH(bool, unscrambled);
        const QString number = QStringLiteral("1203");
        // Two lines: the scrambled head and a padding line of plain letters that brings the measure up.
        const QString head = scrambleText(QStringLiteral("{\\rtf1\\ansi \\b Judul\\b0\\par"), number);
        const qint64 padding = measure - (head.size() + 2) - 3; // the padding line, its break and "}"
        QString stored = head + QStringLiteral("\r\n") + QString(padding, u'x') + QStringLiteral("}\r\n");
        QCOMPARE(documentMeasure(verdalis::text::splitLines(stored)), measure);
        QVERIFY(writeFile(verdalis::base::documentPath(m_full, number), verdalis::text::encode1252(stored)));

        const ViewingCopy copy = prepareViewingCopy(m_full, m_temp, number);
        QCOMPARE(copy.unscrambled, unscrambled);
        const QString workingCopy = verdalis::base::documentPath(m_temp, number);
        if (unscrambled) {
            QCOMPARE(copy.path, workingCopy);
            QFile file(workingCopy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("{\\rtf1\\ansi \\b Judul\\b0\\par\r\nxxx"));
            QVERIFY(bytes.endsWith("x}\r\n"));
            QCOMPARE(verdalis::text::decode1252(bytes), unscrambleText(stored, number));
        } else {
            QCOMPARE(copy.path, verdalis::base::documentPath(m_full, number));
            QVERIFY(!QFileInfo::exists(workingCopy));
        }
    }

    void workingCopyReplacesAnEarlierOne()
    {
        const QString number = QStringLiteral("0123");
        QVERIFY(writeFile(verdalis::base::documentPath(m_temp, number), "old copy"));
        QVERIFY(writeFile(verdalis::base::documentPath(m_full, number),
                          verdalis::text::encode1252(scrambleText(kRichText, number))));
        const ViewingCopy copy = prepareViewingCopy(m_full, m_temp, number);
        QVERIFY(copy.unscrambled);
        QFile file(copy.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(verdalis::text::decode1252(file.readAll()), kRichText + QStringLiteral("\r\n"));
    }

    void missingDocumentRaisesTheFileError()
    {
        try {
            prepareViewingCopy(m_full, m_temp, QStringLiteral("999"));
            QFAIL("no failure for a missing document");
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains(QStringLiteral("999.mil")));
        }
        QVERIFY(!QFileInfo::exists(verdalis::base::documentPath(m_temp, QStringLiteral("999"))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_full;
    QString m_temp;
};

QTEST_GUILESS_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
