/*
 * Checks how the first occurrence of each listed term is found in a text and marked. Most cases
 * run MarkAbbreviations() on a fake view that records selections and marks, which pins the order
 * of marking and the rule for terms that start at the same place. The rest run it on a
 * QTextDocument and read back character formats and link runs. Both views share one convention:
 * text() gives line ends as CR LF, while positions count a line end as one character.
 */
#include "reference/AbbreviationMarking.h"
#include "reference/DocumentAbbreviationView.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::reference;

namespace {

// Records what marking does with the three view operations.
class FakeView : public AbbreviationView
{
public:
    // `text` is what the view gives, line ends as CR LF; inside the view a line end is one character.
    explicit FakeView(QString text) : m_text(std::move(text)), m_characters(m_text)
    {
        // From here on positions count a line end once: in "Baris satu\r\nBKSDA" the term starts
        // at 11, not 12.
        m_characters.replace("\r\n", "\n");
    }
    QString text() const override
    {
        // The counter is mutable because text() is const. Tests use it to show that the text is
        // fetched once, or not at all.
        ++textReads;
        return m_text;
    }
    void setSelection(int start, int length) override
    {
        m_start = start;
        m_length = length;
        ++selections;
    }
    // Acts on the latest selection, so setSelection() has to come first. Recording the characters
    // as well as the position exposes a wrong length.
    void applyMark() override { marked.append(m_characters.mid(m_start, m_length) + "@" + QString::number(m_start)); }

    mutable int textReads = 0;
    int selections = 0;
    QStringList marked; // "TERM@position", in the order marked

private:
    // Must stay declared before m_characters: members are initialised in declaration order, and
    // the constructor copies the second from the first.
    QString m_text;
    QString m_characters;
    int m_start = 0;
    int m_length = 0;
};

} // namespace

class TestAbbreviationMarking : public QObject
{
    Q_OBJECT

private slots:
    void marksOnFakeView_data();
    void marksOnFakeView();
    void emptyListTouchesNothing();
    void firstOccurrencesMatchPlainSearch();
    void documentViewMarksFormat();
    void documentViewLineEndsCountOne();
    void linkRunJoinsNeighbouringMarks();
    void textForViewTurnsLineEndsIntoBlocks();
};

void TestAbbreviationMarking::marksOnFakeView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("three occurrences, first marked once")
        << "DAS hulu, DAS hilir, DAS tengah" << QStringList{"DAS"} << QStringList{"DAS@0"};
    QTest::newRow("inside a longer word") << "Dalam DASAR hukum" << QStringList{"DAS"} << QStringList{"DAS@6"};
    QTest::newRow("case-sensitive: kl is not KL") << "pengelolaan kl hutan" << QStringList{"KL"} << QStringList{};
    // "Baris satu" fills 0 to 9 and the line end is 10, so BKSDA starts at 11. The second line end
    // is 20, which puts RKT at 21.
    QTest::newRow("after a line end, the line end counts one")
        << "Baris satu\r\nBKSDA dan\r\nRKT" << QStringList{"BKSDA", "RKT"} << QStringList{"BKSDA@11", "RKT@21"};
    // A blank in a term matches a CR LF. The selection still has the term's length, 15, because
    // the line end counts one.
    QTest::newRow("term across a line end is found")
        << "Dinas\r\nKehutanan" << QStringList{"Dinas Kehutanan"} << QStringList{"Dinas\nKehutanan@0"};
    QTest::newRow("lone LF is not a blank") << "Dinas\nKehutanan" << QStringList{"Dinas Kehutanan"} << QStringList{};
    QTest::newRow("list order, not text order")
        << "RKT lalu DAS lalu HHBK" << QStringList{"DAS", "HHBK", "RKT"} << QStringList{"DAS@9", "HHBK@18", "RKT@0"};
    // KL is first found inside KLH at 8. KLH then starts at 8 too, equal to the last marked start,
    // and is skipped.
    QTest::newRow("KL then KLH at the same start: only KL")
        << "Menteri KLH dan KL" << QStringList{"KL", "KLH"} << QStringList{"KL@8"};
    // ZZZ is not found and leaves the remembered start at 0, so KLH and KLHK are both skipped.
    QTest::newRow("same start remembered across unmarked rows")
        << "KLHK saja" << QStringList{"KL", "ZZZ", "KLH", "KLHK"} << QStringList{"KL@0"};
    QTest::newRow("skipped against the last mark though an earlier mark started elsewhere")
        << "KLH DAS" << QStringList{"DAS", "KL", "KLH"} << QStringList{"DAS@4", "KL@0"};
    // Only the last marked start is remembered. DAS moves it from 0 to 8, after which KLH at 0
    // counts as new.
    QTest::newRow("a different start in between lets the same start be marked again")
        << "KLH dan DAS" << QStringList{"KL", "DAS", "KLH"} << QStringList{"KL@0", "DAS@8", "KLH@0"};
    QTest::newRow("overlapping terms at different starts both marked")
        << "IUPHHK-HA" << QStringList{"HHK", "IUPHHK"} << QStringList{"HHK@3", "IUPHHK@0"};
    // A plain QString search finds an empty string at 0. Here that must not happen, or "apa" at 0
    // would be skipped as a repeated start.
    QTest::newRow("empty term never found") << "apa saja" << QStringList{"", "apa"} << QStringList{"apa@0"};
    QTest::newRow("duplicate row skipped by the remembered start")
        << "DAS" << QStringList{"DAS", "DAS"} << QStringList{"DAS@0"};
    QTest::newRow("empty view") << "" << QStringList{"DAS"} << QStringList{};
    QTest::newRow("accented terms") << QString::fromUtf8("Taman Café Perhutani")
                                    << QStringList{QString::fromUtf8("Café")}
                                    << QStringList{QString::fromUtf8("Café@6")};
}

void TestAbbreviationMarking::marksOnFakeView()
{
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    QFETCH(QStringList, marked);
    FakeView view(text);
    MarkAbbreviations(AbbreviationIndex(terms), view);
    QCOMPARE(view.marked, marked);
    // Each selection is followed by a mark; terms that are skipped or not found do not move the
    // selection.
    QCOMPARE(view.selections, marked.size());
    QCOMPARE(view.textReads, 1);
}

void TestAbbreviationMarking::emptyListTouchesNothing()
{
    FakeView view("DAS dan KL");
    MarkAbbreviations(AbbreviationIndex(), view);
    QCOMPARE(view.textReads, 0);
    QCOMPARE(view.selections, 0);
    QVERIFY(view.marked.isEmpty());
}

void TestAbbreviationMarking::firstOccurrencesMatchPlainSearch()
{
    // Many terms sharing prefixes and suffixes; the automaton must agree with a plain search for each.
    QStringList terms;
    // Pairing the ten parts gives 100 terms, and some, such as KSDA and HHBK, come again in the
    // list below. Results go by list index, so duplicates each need their own answer.
    const QStringList parts{"KS", "DA", "BK", "HH", "UP", "K", "RK", "T", "DAS", "A"};
    for (const QString &a : parts) {
        for (const QString &b : parts) {
            terms << a + b;
        }
    }
    terms << "SDA"
          << "KSDA"
          << "BKSDA"
          << "DASAR"
          << "AAA"
          << "HHBK";
    // BKSDA at 6, KSDA at 7 and SDA at 8 all end on the same letter, and AAAA holds AAA twice. A
    // term that is absent must give -1, as indexOf() does.
    const QString text = "Balai BKSDA mengelola DAS dan HHBK; IUPHHK serta RKT, KSDAE, AAAA, BBKSDAA ";
    const std::vector<int> first = AbbreviationIndex(terms).firstOccurrences(text);
    for (int i = 0; i < terms.size(); ++i) {
        QCOMPARE(first[i], static_cast<int>(text.indexOf(terms[i])));
    }
}

void TestAbbreviationMarking::documentViewMarksFormat()
{
    QTextDocument document;
    setExplanationText(&document, "Balai KSDA dan BKSDA");
    DocumentAbbreviationView view(&document);
    MarkAbbreviations(AbbreviationIndex(QStringList{"BKSDA", "KSDA"}), view);
    QCOMPARE(document.toPlainText(), QString("Balai KSDA dan BKSDA"));

    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // position asked for.
    auto formatAt = [&](int position) {
        QTextCursor cursor(&document);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    // The first and last characters of both marks: KSDA covers 6 to 9 and BKSDA 15 to 19. The
    // positions checked after these lie outside, some of them directly beside a mark, to catch a
    // selection that is one off.
    for (int p : {6, 9, 15, 19}) {
        const QTextCharFormat f = formatAt(p);
        QVERIFY2(f.isAnchor(), qPrintable(QString::number(p)));
        QVERIFY(f.fontUnderline());
        QCOMPARE(f.background().color(), QColor(166, 202, 240));
    }
    for (int p : {0, 5, 10, 14}) {
        QVERIFY2(!formatAt(p).isAnchor(), qPrintable(QString::number(p)));
        QVERIFY(!formatAt(p).fontUnderline());
    }
    QCOMPARE(formatAt(6).anchorHref(), QString("KSDA"));
    QCOMPARE(formatAt(15).anchorHref(), QString("BKSDA"));
}

void TestAbbreviationMarking::documentViewLineEndsCountOne()
{
    QTextDocument document;
    setExplanationText(&document, "Baris pertama\r\nBaris kedua memuat RKT");
    DocumentAbbreviationView view(&document);
    QCOMPARE(view.text(), QString("Baris pertama\r\nBaris kedua memuat RKT"));
    MarkAbbreviations(AbbreviationIndex(QStringList{"RKT"}), view);
    // The first line takes 0 to 12, the line end 13, and RKT is 19 characters into the second
    // line: 14 + 19 = 33. Counting CR LF as two would give 34.
    const LinkRun run = linkRunAt(&document, 33);
    QVERIFY(run.isValid());
    QCOMPARE(run.start, 33);
    QCOMPARE(run.text, QString("RKT"));
    QCOMPARE(document.findBlockByNumber(1).text(), QString("Baris kedua memuat RKT"));
}

void TestAbbreviationMarking::linkRunJoinsNeighbouringMarks()
{
    QTextDocument document;
    setExplanationText(&document, "izin IUPHHK-HA berlaku");
    DocumentAbbreviationView view(&document);
    // The marks start at 8, 5 and 11. The first two overlap and the third follows directly, so
    // linkRunAt() must report one run from 5 to 13 wherever it is asked inside it.
    MarkAbbreviations(AbbreviationIndex(QStringList{"HHK", "IUPHHK", "-HA"}), view);
    for (int p : {5, 8, 10, 11, 13}) {
        const LinkRun run = linkRunAt(&document, p);
        QVERIFY2(run.isValid(), qPrintable(QString::number(p)));
        QCOMPARE(run.text, QString("IUPHHK-HA"));
        QCOMPARE(run.start, 5);
    }
    QVERIFY(!linkRunAt(&document, 4).isValid());
    QVERIFY(!linkRunAt(&document, 14).isValid());
    // A position far past the end must give an invalid run.
    QVERIFY(!linkRunAt(&document, 400).isValid());
}

void TestAbbreviationMarking::textForViewTurnsLineEndsIntoBlocks()
{
    QTextDocument document;
    setExplanationText(&document, "a\r\nb\nc\rd");
    QCOMPARE(document.blockCount(), 4);
    // The kind of line end is not kept: CR LF, LF and CR each start a block, and the view gives
    // all of them back as CR LF.
    QCOMPARE(DocumentAbbreviationView(&document).text(), QString("a\r\nb\r\nc\r\nd"));
}

QTEST_MAIN(TestAbbreviationMarking)
#include "tst_abbreviationmarking.moc"
