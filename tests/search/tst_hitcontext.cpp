// The context of the hits in a content file, found by the matching rules of the search itself.

#include "base/TextFile.h"
#include "search/HitContext.h"
#include "search/SearchRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::search;

namespace {

// The context with every span in brackets: "… kawasan [hutan lindung] di …".
QString marked(const HitContext &context)
{
    QString out;
    // End of the last span copied. The loop needs the spans in rising order and apart from each
    // other: text before a span is taken from here up to its start, so an overlap would make that
    // length negative and garble the result.
    int at = 0;
    for (const HitSpan &span : context.spans) {
        out += context.text.mid(at, span.start - at) + QLatin1Char('[') + context.text.mid(span.start, span.length) +
               QLatin1Char(']');
        at = span.start + span.length;
    }
    // Without spans this returns the whole text unbracketed, so an empty context gives an empty
    // string, as the "not found" row expects.
    return out + context.text.mid(at);
}

QByteArray utf8WithMark(const QString &text)
{
    return text::encodeText(text, text::Encoding::Utf8);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestHitContext : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function and each data row. Replacing the pointer deletes the
        // previous directory, so a 1.mil written for one row cannot be seen by the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void contextAndCount_data()
    {
        // Names and types here must match the QFETCH lines of contextAndCount(), which look the
        // columns up at run time.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("count");

        // Five words are kept on each side: "satu dua" falls away in front, "belas tiga belas"
        // behind.
        QTest::newRow("a few words either side, ellipsis where text is left out")
            << QByteArray(
                   "satu dua tiga empat lima enam tujuh hutan lindung delapan sembilan sepuluh sebelas dua belas "
                   "tiga belas")
            << "hutan lindung" << false
            << QStringLiteral("\u2026 tiga empat lima enam tujuh [hutan lindung] delapan sembilan sepuluh sebelas dua "
                              "\u2026")
            << 1;
        QTest::newRow("at the start and the end of the file: no ellipsis")
            << QByteArray("Hutan adalah hamparan") << "hamparan" << false << QStringLiteral("Hutan adalah [hamparan]")
            << 1;
        QTest::newRow("case ignored, line ends and tabs become one blank")
            << QByteArray("Pasal 1\r\n\r\nHUTAN\tlindung") << "hutan" << false
            << QStringLiteral("Pasal 1 [HUTAN] lindung") << 1;
        QTest::newRow("no word boundaries: an occurrence inside a word counts")
            << QByteArray("kehutanan dan hutan") << "hutan" << false << QStringLiteral("ke[hutan]an dan [hutan]") << 2;
        // Matches start at 0 and 2, since the search goes on after the end of a match; counting
        // overlaps would give 4. The two spans touch and come out as one bracket.
        QTest::newRow("occurrences of one pattern never overlap")
            << QByteArray("aaaaa") << "aa" << false << QStringLiteral("[aaaa]a") << 2;
        QTest::newRow("Windows-1252 upper case: é and É are one letter")
            << QByteArray("pondok wisata, caf\xE9 dan CAF\xC9") << QStringLiteral("Café") << false
            << QStringLiteral("pondok wisata, [café] dan [CAFÉ]") << 2;
        // The literal is split after \xDF because the "e" that follows would otherwise be read as
        // another hex digit of the escape.
        QTest::newRow("Windows-1252 upper case: ß has no capital, so SS is no match")
            << QByteArray("Stra\xDF"
                          "e und STRASSE")
            << QStringLiteral("straße") << false << QStringLiteral("[Straße] und STRASSE") << 1;
        QTest::newRow("Windows-1252 upper case: ÿ and Ÿ")
            << QByteArray("\xFF und \x9F") << QStringLiteral("ÿ") << false << QStringLiteral("[ÿ] und [Ÿ]") << 2;
        // The length 12 is given explicitly, as a QByteArray built from a plain C string would
        // stop at the zero byte. In the shown text the zero becomes a blank.
        QTest::newRow("a zero byte ends a run: nothing across it")
            << QByteArray("hut\0an hutan", 12) << "hutan" << false << QStringLiteral("hut an [hutan]") << 1;
        QTest::newRow("UTF-8 with a byte-order mark: searched by its text")
            << utf8WithMark(QStringLiteral("Program “Kebun Bibit Rakyat” café")) << QStringLiteral("“kebun") << false
            << QStringLiteral("Program [“Kebun] Bibit Rakyat” café") << 1;
        // The emoji takes two UTF-16 units in a QString but counts as one hit, and its span has to
        // cover both units or the bracket would split the character.
        QTest::newRow("UTF-8: a character beyond Windows-1252 is '?' to the search, shown as it stands")
            << utf8WithMark(QStringLiteral("sungai Ā dan 😀 hulu?")) << QStringLiteral("?") << false
            << QStringLiteral("sungai [Ā] dan [😀] hulu[?]") << 3;
        QTest::newRow("UTF-16 little-endian with its mark")
            << text::encodeText(QStringLiteral("hutan desa"), text::Encoding::Utf16LE) << "DESA" << false
            << QStringLiteral("hutan [desa]") << 1;
        QTest::newRow("header tags are not shown; the values between them are")
            << QByteArray("<No_Dokumen>Nomor 5 Tahun 2021<No_Dokumen>\r\n<Tentang>Hutan Kota<Tentang>\r\n\r\nhutan")
            << "hutan" << false << QStringLiteral("Nomor 5 Tahun 2021 [Hutan] Kota [hutan]") << 2;
        QTest::newRow("a hit inside a tag is no hit, in any letter case, marked files too")
            << utf8WithMark(QStringLiteral("<tentang>Hutan Češka<TENTANG> tentang")) << "tentang" << false
            << QStringLiteral("Hutan Češka [tentang]") << 1;
        // Three patterns are counted: the phrase once, "hutan" twice and "lindung" twice, which
        // makes 5. The first three hits on "hutan lindung" share one bracket.
        QTest::newRow("phrase mode: the phrase and each word count on their own, spans merged")
            << QByteArray("hutan lindung dan hutan produksi serta kawasan lindung") << "hutan lindung" << true
            << QStringLiteral("[hutan lindung] dan [hutan] produksi serta kawasan [lindung]") << 5;
        // The phrase itself has no hit here, so the count is 2 while contextAndCount() expects
        // contentFileContains() to say no.
        QTest::newRow("phrase mode: a file with the words only")
            << QByteArray("lindung ... hutan") << "hutan lindung" << true << QStringLiteral("[lindung] ... [hutan]")
            << 2;
        // The first "lindung" is followed by a full stop, so only the second matches, and the
        // blank stands inside the bracket.
        QTest::newRow("word mode: the trailing blank is part of the text")
            << QByteArray("lindung. lindung dan") << "lindung " << false << QStringLiteral("lindung. [lindung ]dan")
            << 1;
        // Twelve letters lie between two hits. Five are kept after one and five before the next,
        // so "f g" gives way to the ellipsis; the last ellipsis stands for everything after the
        // third stretch.
        QTest::newRow("only the first three hits get a stretch; the count has them all")
            << QByteArray("hutan a b c d e f g h i j k l hutan a b c d e f g h i j k l hutan a b c d e f g h i j k l "
                          "hutan a b c d e f g h i j k l hutan")
            << "hutan" << false
            << QStringLiteral("[hutan] a b c d e \u2026 h i j k l [hutan] a b c d e \u2026 h i j k l [hutan] a b c d e "
                              "\u2026")
            << 5;
        QTest::newRow("not found") << QByteArray("kawasan konservasi") << "hutan" << false << QString() << 0;
    }

    void contextAndCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, searchText);
        QFETCH(bool, frasa);
        QFETCH(QString, context);
        QFETCH(int, count);
        // The options stay at their defaults, so the rows with an ellipsis also pin those
        // defaults: five words either side and three stretches.
        const HitContext result = hitContextOfBytes(bytes, searchPatterns(searchText, frasa));
        QCOMPARE(marked(result), context);
        QCOMPARE(result.hitCount, count);
        QVERIFY(result.failure.isEmpty());

        // The same file found the same way by the search: a file has a whole-text hit exactly when the search
        // finds it.
        const QString path = m_dir->filePath(QStringLiteral("1.mil"));
        QVERIFY(testing::writeFile(path, bytes));
        // Entry 0 belongs to the whole text, which searchPatterns() puts first. The total hitCount
        // would not do, because in phrase mode it also includes hits of the single words.
        QCOMPARE(result.hitsPerPattern.value(0) > 0, contentFileContains(path, searchText));
        QCOMPARE(marked(hitContextOfFile(path, searchPatterns(searchText, frasa))), context);
    }

    void longTextWithoutBlanksIsCut()
    {
        const QByteArray bytes = QByteArray(500, 'x') + "HUTAN" + QByteArray(500, 'y');
        HitContextOptions options;
        // With no blank to stop at, the limit in characters decides: 10 of the 500 letters remain
        // on each side.
        options.charactersAround = 10;
        const HitContext result = hitContextOfBytes(bytes, {QStringLiteral("hutan")}, options);
        QCOMPARE(marked(result), QStringLiteral("\u2026 xxxxxxxxxx[HUTAN]yyyyyyyyyy \u2026"));
    }

    void patternsOfTheSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("word mode: the whole text") << "hutan  lindung" << false << QStringList{"hutan  lindung"};
        // The whole text comes first with its blanks untouched; the leading and the doubled blank
        // would otherwise yield empty patterns between the words.
        QTest::newRow("phrase mode: empty pieces give no pattern")
            << " hutan  lindung" << true << QStringList{" hutan  lindung", "hutan", "lindung"};
        QTest::newRow("empty") << "" << true << QStringList();
    }

    void patternsOfTheSearch()
    {
        QFETCH(QString, text);
        QFETCH(bool, frasa);
        QFETCH(QStringList, patterns);
        QCOMPARE(searchPatterns(text, frasa), patterns);
    }

    void htmlEscapesAndBolds()
    {
        // The <b> in the input must come out escaped while the tags around the hit stay real
        // markup.
        const HitContext result = hitContextOfBytes("a <b> & hutan \"x\"", {QStringLiteral("hutan")});
        QCOMPARE(result.toHtml(), QStringLiteral("a &lt;b&gt; &amp; <b>hutan</b> &quot;x&quot;"));
    }

    void contextsOfAPageInOrderAndAMissingFileNamed()
    {
        const QString folder = m_dir->path() + QLatin1Char('/');
        QVERIFY(testing::writeFile(folder + "1.mil", "hutan satu"));
        QVERIFY(testing::writeFile(folder + "2.mil", "dua hutan"));
        QVERIFY(testing::writeFile(folder + "3.mil", "tiga hutan hutan"));
        // 9.mil is never written, and the list is deliberately not in name order at its end, so
        // sorting the results would show.
        const QStringList hits{"1.mil", "2.mil", "9.mil", "3.mil"};
        // Starting at index 1 leaves out 1.mil; the range reaches the end of the four names, so
        // three contexts come back.
        const std::vector<HitContext> page = hitContextsOf(folder, hits, 1, 4, {QStringLiteral("hutan")});
        QCOMPARE(int(page.size()), 3);
        QCOMPARE(marked(page[0]), QStringLiteral("dua [hutan]"));
        // An unreadable file keeps its place in the page with the failure text set, so page[2]
        // still belongs to 3.mil.
        QVERIFY2(page[1].failure.contains(QStringLiteral("9.mil")), qPrintable(page[1].failure));
        QCOMPARE(page[1].hitCount, 0);
        QCOMPARE(marked(page[2]), QStringLiteral("tiga [hutan] [hutan]"));
        QCOMPARE(page[2].hitCount, 2);
        // A range reaching past the list is cut to what is there, here the last name alone.
        QCOMPARE(int(hitContextsOf(folder, hits, 3, 10, {QStringLiteral("hutan")}).size()), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Starts a QCoreApplication rather than a GUI one, so the test runs without a display.
QTEST_GUILESS_MAIN(TestHitContext)
#include "tst_hitcontext.moc"
