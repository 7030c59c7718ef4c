/*
 * Checks the codec that packs text into a 64-character alphabet, six bits to a character and
 * without padding. One pass is tested against stored values made independently, so that encoder
 * and decoder cannot agree on a shared mistake. Repeated passes and round trips then build on it.
 * Decoding ends at the first character outside the alphabet, and the bytes are read as UTF-8 or,
 * where they are not valid UTF-8, as Windows-1252.
 */
#include "reference/EntryCodec.h"

#include <QSet>
#include <QTest>

using namespace verdalis::reference;

class TestEntryCodec : public QObject
{
    Q_OBJECT

private slots:
    void alphabetHasSixtyFourDistinctCharacters();
    void decodeOnce_data();
    void decodeOnce();
    void decodeText_data();
    void decodeText();
    void roundTrip_data();
    void roundTrip();
    void encodedValueUsesOnlyTheAlphabet();
};

void TestEntryCodec::alphabetHasSixtyFourDistinctCharacters()
{
    const QString alphabet = QString::fromLatin1(kEntryAlphabet);
    QCOMPARE(alphabet.size(), 64);
    QSet<QChar> seen;
    for (int i = 0; i < alphabet.size(); ++i) {
        seen.insert(alphabet.at(i));
        // Also proves that there are no duplicates: a character standing at two places could not
        // give back both indexes.
        QCOMPARE(alphabetValueOf(alphabet.at(i)), i);
    }
    QCOMPARE(seen.size(), 64);
    // These must give -1, not a value; the decodeOnce() rows show a blank, a line break, padding
    // and an accented letter ending the text.
    for (const QChar excluded : {QChar(' '), QChar('\n'), QChar('\r'), QChar('='), QChar(0xE9)}) {
        QCOMPARE(alphabetValueOf(excluded), -1);
    }
}

void TestEntryCodec::decodeOnce_data()
{
    // The stored values were packed independently of the encoder under test: the bytes' standard Base64 with
    // its characters replaced, place by place, by this alphabet's.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("empty value") << ""
                                 << "";
    // One character carries six bits, too few for a byte.
    QTest::newRow("one character gives nothing") << "1"
                                                 << "";
    // Two characters carry twelve bits: eight make the byte and four are left over. Here "1"
    // stands for 16, so 010000 010000 gives 01000001, the letter A.
    QTest::newRow("two characters give one byte") << "11"
                                                  << "A";
    QTest::newRow("three characters give two bytes") << "12h"
                                                     << "Ab";
    QTest::newRow("four characters give three bytes") << "12am"
                                                      << "Abc";
    QTest::newRow("word") << "IUoxH2q"
                          << "Hutan";
    QTest::newRow("line break stays CR LF") << "I4FiHNMwR5rhsNdwRKxb7g-3nUo3n6"
                                            << "Kawasan Hutan\r\nLindung";
    QTest::newRow("UTF-8 e acute") << "6JT" << QString(QChar(0xE9));
    // A lone byte 233 is not valid UTF-8, so it is read as Windows-1252. The row above reaches the
    // same letter through two UTF-8 bytes.
    QTest::newRow("byte 233 alone is Windows-1252 e acute") << "J1" << QString(QChar(0xE9));
    QTest::newRow("byte 128 alone is the euro sign") << "Kf" << QString(QChar(0x20AC));
    QTest::newRow("UTF-8 euro sign") << "8gozEUoxH2tDhWbvjf" << QString("Perhutani ") + QChar(0x20AC);
    // The blank ends the value instead of being skipped, so the second word is lost.
    QTest::newRow("stops at a blank") << "IUoxH2q IUoxH2q"
                                      << "Hutan";
    QTest::newRow("stops at a line break") << "12am\r\n12am"
                                           << "Abc";
    QTest::newRow("stops at padding") << "11=="
                                      << "A";
    QTest::newRow("stops at a foreign character") << QString("12am") + QChar(0xE9) + "12am"
                                                  << "Abc";
    QTest::newRow("case matters: F is not f") << "FF" << QString(QChar(0x14)); // 5 and 5 -> 000101 0001..
}

void TestEntryCodec::decodeOnce()
{
    QFETCH(QString, stored);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeOnce(stored), decoded);
}

// The count is one less than the number of passes: 0 decodes once, 1 decodes twice, and a negative
// count returns the input unchanged.
void TestEntryCodec::decodeText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("passCount");
    QTest::addColumn<QString>("decoded");
    const QString twice = EncodeOnce(QStringLiteral("IUoxH2q"));
    QTest::newRow("negative count returns the input") << "IUoxH2q" << -1 << "IUoxH2q";
    QTest::newRow("very negative count returns the input") << "IUoxH2q" << -7 << "IUoxH2q";
    QTest::newRow("count 0 is one pass") << "IUoxH2q" << 0 << "Hutan";
    QTest::newRow("count 1 decodes the first pass again") << twice << 1 << "Hutan";
    QTest::newRow("count 0 on a twice-encoded value gives the once-encoded one") << twice << 0 << "IUoxH2q";
}

void TestEntryCodec::decodeText()
{
    QFETCH(QString, stored);
    QFETCH(int, passCount);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeText(stored, passCount), decoded);
}

void TestEntryCodec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("passCount");
    // Lengths of one, two and three bytes cover the possible endings of a three-byte group, giving
    // two, three and four characters.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one byte") << "a" << 0;
    QTest::newRow("two bytes") << "ab" << 0;
    QTest::newRow("three bytes") << "abc" << 0;
    QTest::newRow("Windows-1252 accents") << QString::fromUtf8("Café, naïve, Ångström, São Tomé, façade, ÿ") << 0;
    QTest::newRow("Windows-1252 specials") << QString::fromUtf8("€ „kutip“ – — ‰ Œ š ™ •") << 0;
    QTest::newRow("line breaks of every kind") << "baris 1\r\nbaris 2\nbaris 3\rbaris 4\r\n" << 0;
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("Ωμέγα 森林 🌳 ḥutan") << 0;
    QTest::newRow("control characters and tab") << QString("a\tb") + QChar(1) + QChar(0x7F) << 0;
    // A count of 2 means three passes each way.
    QTest::newRow("three passes") << QString::fromUtf8("Hutan lindung é €\r\nDAS") << 2;
}

void TestEntryCodec::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, passCount);
    QCOMPARE(DecodeText(EncodeText(text, passCount), passCount), text);
}

void TestEntryCodec::encodedValueUsesOnlyTheAlphabet()
{
    QString all;
    // Steps through codes below 0x3000, so the text mixes one-, two- and three-byte UTF-8 and
    // never meets a surrogate.
    for (int c = 1; c < 0x3000; c += 7) {
        all += QChar(c);
    }
    const QString stored = EncodeOnce(all);
    for (const QChar c : stored) {
        QVERIFY2(alphabetValueOf(c) >= 0, qPrintable(QString("character %1").arg(c.unicode())));
    }
    // This is bytes times 8 / 6 rounded up, with no padding: 1 byte gives 6 / 3 = 2 characters, 2
    // bytes 10 / 3 = 3, and 3 bytes 14 / 3 = 4.
    QCOMPARE(stored.size(), (all.toUtf8().size() * 4 + 2) / 3);
    QCOMPARE(DecodeOnce(stored), all);
}

// The codec needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestEntryCodec)
#include "tst_entrycodec.moc"
