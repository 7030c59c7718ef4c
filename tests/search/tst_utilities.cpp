/*
 * Pins down the helpers the search is built on: cutting fields at a delimiter, splitting a phrase
 * into words, finding a text in bytes or in a file, and listing a folder. GetField and ListFiles
 * write into a variable of the caller, so their tests fill it beforehand to see what is left
 * untouched. FindTextInFile and FindTextInBytes run on the same rows and must agree on the
 * position. Each test and data row gets an empty folder from init(), which has to run before
 * m_dir() is used.
 */
#include "base/Failure.h"
#include "search/Utilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis::search;
using verdalis::testing::writeFile;

class TestUtilities : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    void getField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // The value the output holds before the call; finding it afterwards shows that GetField
        // wrote nothing.
        const QString keep = QStringLiteral("<old>");
        // n is one more than the field's place, so 2 asks for the first field. A field counts only
        // if a delimiter ends it, which is why "mil" is not found with 3 in the next row.
        QTest::newRow("number of a content file") << "123.mil"
                                                  << "." << 2 << "123";
        QTest::newRow("no field after the last dot") << "123.mil"
                                                     << "." << 3 << keep;
        QTest::newRow("no delimiter at all") << "123"
                                             << "." << 2 << keep;
        QTest::newRow("first phrase word") << "hutan lindung "
                                           << " " << 2 << "hutan";
        QTest::newRow("second phrase word") << "hutan lindung "
                                            << " " << 3 << "lindung";
        QTest::newRow("past the last word") << "hutan lindung "
                                            << " " << 4 << keep;
        QTest::newRow("panel hint number") << "Lihat Dokumen > 123>"
                                           << ">" << 3 << " 123";
        // An empty field is a real result and overwrites the old value, unlike a field that does
        // not exist.
        QTest::newRow("empty field between two dots") << "a..b"
                                                      << "." << 3 << "";
        QTest::newRow("empty first field") << ".x"
                                           << "." << 2 << "";
        QTest::newRow("n = 1 gives nothing") << "a.b."
                                             << "." << 1 << keep;
        QTest::newRow("n = 0 gives nothing") << "a.b."
                                             << "." << 0 << keep;
        QTest::newRow("negative n gives nothing") << "a.b."
                                                  << "." << -3 << keep;
    }

    void getField()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QString output = QStringLiteral("<old>");
        GetField(text, delimiter.at(0), n, output);
        QCOMPARE(output, expected);
    }

    void countFields()
    {
        // The count is the number of delimiters plus one: an empty text has one field, and the
        // trailing blank in the next line makes three out of two words.
        QCOMPARE(CountFields(QString(), u' '), 1);
        QCOMPARE(CountFields(QStringLiteral("hutan lindung "), u' '), 3);
        QCOMPARE(CountFields(QStringLiteral("a.b.c"), u'.'), 3);
    }

    void phraseWordsFollowTheFieldRule()
    {
        QCOMPARE(phraseWords(QStringLiteral("hutan lindung")), (QStringList{"hutan", "lindung"}));
        // The blank at the end yields an empty last word, and leading or double blanks yield empty
        // words as well, so code using the list has to expect them.
        QCOMPARE(phraseWords(QStringLiteral("hutan ")), (QStringList{"hutan", ""}));
        QCOMPARE(phraseWords(QStringLiteral(" a  b")), (QStringList{"", "a", "", "b"}));
    }

    void findText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("expected");
        QTest::newRow("at the very start") << QByteArray("hutan lindung") << "hutan" << false << 0;
        QTest::newRow("inside a longer word") << QByteArray("Kehutanan") << "hutan" << false << 2;
        QTest::newRow("case ignored, file upper") << QByteArray("xx HUTAN") << "Hutan" << false << 3;
        QTest::newRow("case ignored, file lower") << QByteArray("xx hutan") << "Hutan" << false << 3;
        // The first two words take six bytes each with their blank, so the exact match starts at
        // 12.
        QTest::newRow("case sensitive, exact only") << QByteArray("HUTAN hutan Hutan") << "Hutan" << true << 12;
        QTest::newRow("case sensitive, no exact match") << QByteArray("HUTAN hutan") << "Hutan" << true << -1;
        // The length is given because a plain literal would end at the zero byte.
        QTest::newRow("zero byte interrupts a match") << QByteArray("hu\0tan", 6) << "hutan" << false << -1;
        QTest::newRow("found after a zero byte") << QByteArray("ab\0hutan", 8) << "hutan" << false << 3;
        // \xC9 is É in Windows-1252. Folding only ASCII letters would miss it; the match starts at
        // 8, after "KAWASAN " with its blank.
        QTest::newRow("accented letter folded as Windows does")
            << QByteArray("KAWASAN \xC9LITE") << QString::fromUtf8("élite") << false << 8;
        QTest::newRow("empty file") << QByteArray() << "hutan" << false << -1;
        QTest::newRow("earliest occurrence") << QByteArray("a hutan b hutan") << "hutan" << false << 2;
    }

    void findText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, pattern);
        QFETCH(bool, caseSensitive);
        QFETCH(int, expected);
        const QString path = m_dir().filePath(QStringLiteral("1.mil"));
        QVERIFY(writeFile(path, content));
        QCOMPARE(FindTextInFile(path, pattern, caseSensitive), expected);
        QCOMPARE(FindTextInBytes(content, pattern, caseSensitive), expected);
    }

    void findTextAcrossTheBlockEdge()
    {
        // The pattern starts two bytes before the end of the first 32,768-byte block.
        QByteArray content(32766, 'x');
        content += "hutan lindung";
        content += QByteArray(40000, 'y');
        const QString path = m_dir().filePath(QStringLiteral("2.mil"));
        QVERIFY(writeFile(path, content));
        // "hu" ends the first block and "tan" opens the second, so a search that treated each
        // block alone would miss it.
        QCOMPARE(FindTextInFile(path, QStringLiteral("HUTAN"), false), 32766);
        // Further on, in the third block.
        content += "rimba";
        QVERIFY(writeFile(path, content));
        // The text before "rimba" is 32,766 + 13 + 40,000 = 72,779 bytes long, past the start of
        // the third block at 65,536. The position must count from the start of the file, not of
        // the block.
        QCOMPARE(FindTextInFile(path, QStringLiteral("rimba"), false), static_cast<int>(content.size()) - 5);
    }

    void findTextWithAPatternLongerThanABlock()
    {
        // The pattern's 40,001 bytes do not fit in one block. The only b in the content is at
        // 50,000, so the match can start only at 50,000 - 40,000 = 10,000, after many near
        // matches.
        QByteArray pattern(40000, 'a');
        pattern += 'b';
        QByteArray content(50000, 'a');
        content += 'b';
        const QString path = m_dir().filePath(QStringLiteral("3.mil"));
        QVERIFY(writeFile(path, content));
        QCOMPARE(FindTextInFile(path, QString::fromLatin1(pattern), false), 10000);
    }

    void findTextEmptyPatternTouchesNoFile()
    {
        // A missing file throws a Failure when it is opened, so getting -1 shows that the empty
        // pattern is answered first. An empty path is answered the same way.
        QCOMPARE(FindTextInFile(QStringLiteral("/no/such/file"), QString(), false), -1);
        QCOMPARE(FindTextInFile(QString(), QStringLiteral("hutan"), false), -1);
    }

    void findTextMissingFileIsAFailure()
    {
        QVERIFY_THROWS_EXCEPTION(verdalis::Failure,
                                 FindTextInFile(m_dir().filePath(QStringLiteral("missing.mil")), "hutan", false));
        // A folder exists but cannot be searched as a file, and that counts as a Failure too, not
        // as "not found".
        QVERIFY_THROWS_EXCEPTION(verdalis::Failure, FindTextInFile(m_dir().path(), "hutan", false));
    }

    void listFilesGivesFilesOnly()
    {
        QVERIFY(writeFile(m_dir().filePath("10.mil"), "a"));
        QVERIFY(writeFile(m_dir().filePath("2.mil"), "a"));
        QVERIFY(writeFile(m_dir().filePath(".hidden"), "a"));
        QVERIFY(writeFile(m_dir().filePath("noext"), "a"));
        // Neither this file nor its folder may appear in the list: only files directly in the
        // folder count.
        QVERIFY(writeFile(m_dir().filePath("sub/5.mil"), "a"));
        // A read-only file has to be listed like the others.
        QFile::setPermissions(m_dir().filePath("2.mil"), QFileDevice::ReadOwner);
        QStringList list{QStringLiteral("kept")};
        ListFiles(m_dir().path() + QStringLiteral("/"), list);
        // The entry already in the list stays in front and the names are appended. 2.mil comes
        // before 10.mil because the numbers are compared by value; ordering by characters would
        // swap them.
        QCOMPARE(list, (QStringList{"kept", ".hidden", "2.mil", "10.mil", "noext"}));
    }

    void listFilesOnAMissingFolderAddsNothing()
    {
        QStringList list{QStringLiteral("kept")};
        // A missing folder is no error here, unlike a missing file in FindTextInFile.
        ListFiles(m_dir().filePath(QStringLiteral("none/")), list);
        QCOMPARE(list, QStringList{QStringLiteral("kept")});
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Valid only once init() has filled m_tmp. The next init() destroys the folder, so the
    // reference must not be kept from one test to another.
    QTemporaryDir &m_dir() { return *m_tmp; }
};

QTEST_GUILESS_MAIN(TestUtilities)
#include "tst_utilities.moc"
