/*
 * Reads the defined terms out of a regulation's text and finds where they are used. The outline
 * picks the lines to search, each line is tried against the patterns, and a match becomes a
 * Definition with offsets into the whole text. findTermOccurrences takes those definitions and
 * must get the same text, since it compares their offsets with its own hits. Its sorted,
 * non-overlapping result is what definitionAt needs for its binary search.
 */
#include "viewer/Definitions.h"

#include "viewer/Highlighting.h"
#include "viewer/RegulationOutline.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace verdalis::viewer {

namespace {

constexpr int kMostTermWords = 12;

// The head is matched lazily, so the line splits at the first "adalah" that fits: "1. Hutan adalah
// kesatuan ekosistem;" gives the head "Hutan" and the meaning "kesatuan ekosistem;". A comma
// before "adalah" stays out of the head.
const QRegularExpression &itemPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:[0-9]{1,3}|[a-z])[.)]\\h+(?<head>.+?),?\\h+adalah\\h+(?<meaning>.+)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// "Kementerian Lingkungan Hidup dan Kehutanan yang selanjutnya disebut Kementerian", also with "dengan" or
// "dalam Peraturan ini" between, and with commas around the short name.
const QRegularExpression &aliasPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(?<full>.+?),?\\h+yang\\h+selanjutnya(?:\\h+dalam\\h+[^,]+?)?\\h+(?:disebut|disingkat)"
                       "(?:\\h+dengan)?\\h+(?<alias>[^,]+?),?$"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Not anchored at the start of the line, so the words before "yang selanjutnya" are not captured
// and only the short name is known.
const QRegularExpression &sentencePattern()
{
    static const QRegularExpression re(
        QStringLiteral("\\byang\\h+selanjutnya(?:\\h+dalam\\h+[^,]+?)?\\h+(?:disebut|disingkat)(?:\\h+dengan)?\\h+"
                       "(?<alias>[^,]+?),?\\h+adalah\\h+(?<meaning>.+)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QString withoutQuotes(QString term)
{
    static const QString quotes = QStringLiteral("\"'\u201C\u201D\u2018\u2019");
    term = term.trimmed();
    while (!term.isEmpty() && quotes.contains(term.front())) {
        term.remove(0, 1);
    }
    while (!term.isEmpty() && quotes.contains(term.back())) {
        term.chop(1);
    }
    return term.trimmed();
}

// Takes off at most one ending: "dll.;" becomes "dll." and keeps its full stop.
QString withoutClosing(QString meaning)
{
    meaning = meaning.trimmed();
    for (const QString &tail : {QStringLiteral("; dan"), QStringLiteral("; atau"), QStringLiteral(", dan"),
                                QStringLiteral(";"), QStringLiteral(".")}) {
        if (meaning.endsWith(tail)) {
            meaning.chop(tail.size());
            break;
        }
    }
    return meaning.trimmed();
}

// Only the plain space separates words; runs of spaces count once, and an empty text has zero
// words.
int wordCount(const QString &text)
{
    return int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

// The position is that of the first non-blank character in the whole text, so an offset within the
// line can be added to it directly.
struct Line
{
    int position;
    QString text;
};

std::vector<Line> linesIn(const QString &text, int from, int to)
{
    std::vector<Line> lines;
    int start = from;
    for (int i = from; i <= to; ++i) {
        // The end of the range closes the last line as a break would. It is tested first because
        // `to` may equal the text size, where no character can be read. The pair "\r\n" gives an
        // extra empty line, which is dropped below.
        const bool end = i == to || text[i] == u'\n' || text[i] == u'\r' || text[i] == QChar::ParagraphSeparator ||
                         text[i] == QChar::LineSeparator;
        if (!end) {
            continue;
        }
        int first = start;
        while (first < i && text[first].isSpace()) {
            ++first;
        }
        int last = i;
        while (last > first && text[last - 1].isSpace()) {
            --last;
        }
        if (first < last) {
            lines.push_back({first, text.mid(first, last - first)});
        }
        start = i + 1;
    }
    return lines;
}

// Appends nothing when it returns false, whether the line did not match or a name was too long, so
// the caller can still try addSentence on it.
bool addItem(const Line &line, QVector<Definition> &out)
{
    const QRegularExpressionMatch m = itemPattern().match(line.text);
    if (!m.hasMatch()) {
        return false;
    }
    Definition d;
    d.position = line.position;
    d.length = int(line.text.size());
    d.definition = withoutClosing(m.captured(QStringLiteral("meaning")));
    const QString head = m.captured(QStringLiteral("head"));
    const int headStart = int(m.capturedStart(QStringLiteral("head")));
    const QRegularExpressionMatch alias = aliasPattern().match(head);
    if (alias.hasMatch()) {
        d.fullTerm = withoutQuotes(alias.captured(QStringLiteral("full")));
        d.term = withoutQuotes(alias.captured(QStringLiteral("alias")));
        // Adds three offsets: with the line at 100, "1. Kesatuan Pengelolaan Hutan yang
        // selanjutnya disingkat KPH adalah ..." has its head at 3 and the short name at 54 within
        // the head, which gives 157.
        d.termPosition = line.position + headStart + int(alias.capturedStart(QStringLiteral("alias")));
    } else {
        d.term = withoutQuotes(head);
        // Searching for the stripped term steps over an opening quote: for "1. “Hutan” adalah ..."
        // at 100 the result is 104.
        d.termPosition = line.position + headStart + int(head.indexOf(d.term));
    }
    if (d.term.isEmpty() || d.definition.isEmpty() || wordCount(d.term) > kMostTermWords ||
        wordCount(d.fullTerm) > kMostTermWords) {
        return false;
    }
    out.append(d);
    return true;
}

bool addSentence(const Line &line, QVector<Definition> &out)
{
    const QRegularExpressionMatch m = sentencePattern().match(line.text);
    if (!m.hasMatch()) {
        return false;
    }
    Definition d;
    d.position = line.position;
    d.length = int(line.text.size());
    d.term = withoutQuotes(m.captured(QStringLiteral("alias")));
    d.definition = withoutClosing(m.captured(QStringLiteral("meaning")));
    d.termPosition = line.position + int(m.capturedStart(QStringLiteral("alias")));
    if (d.term.isEmpty() || d.definition.isEmpty() || wordCount(d.term) > kMostTermWords) {
        return false;
    }
    out.append(d);
    return true;
}

bool insideElucidation(const RegulationOutline &outline, int index)
{
    // The heading itself is tested first, then its ancestors, until a parent index is negative.
    for (int i = index; i >= 0; i = outline.headings()[i].parent) {
        if (outline.headings()[i].kind == HeadingKind::Penjelasan) {
            return true;
        }
    }
    return false;
}

} // namespace

QVector<Definition> findDefinitions(const QString &plainText)
{
    QVector<Definition> definitions;
    const RegulationOutline outline = recogniseOutline(plainText);
    const QVector<OutlineHeading> &headings = outline.headings();
    for (int i = 0; i < headings.size(); ++i) {
        if (headings[i].kind == HeadingKind::Pasal && headings[i].number == QLatin1String("1") &&
            !insideElucidation(outline, i)) {
            for (const Line &line : linesIn(plainText, headings[i].position, headings[i].end)) {
                // Items go first because a numbered line with a short name can fit both patterns,
                // and only addItem records the long name too. A line gives at most one definition.
                if (!addItem(line, definitions)) {
                    addSentence(line, definitions);
                }
            }
            // The first matching article settles the result, even when it held no definition.
            return definitions;
        }
    }
    int end = int(plainText.size());
    for (const OutlineHeading &h : headings) {
        if (h.kind == HeadingKind::Penjelasan) {
            end = h.position;
            break;
        }
    }
    for (const Line &line : linesIn(plainText, 0, end)) {
        addSentence(line, definitions);
    }
    return definitions;
}

QVector<Definition> findDefinitions(const QTextDocument &document)
{
    // toPlainText puts one newline for each paragraph separator, so the offsets are also document
    // positions.
    return findDefinitions(document.toPlainText());
}

QVector<TermOccurrence> findTermOccurrences(const QString &plainText, const QVector<Definition> &definitions)
{
    struct Term
    {
        QString text;
        int definition;
        int ownPosition;
    };
    std::vector<Term> terms;
    for (int i = 0; i < definitions.size(); ++i) {
        const Definition &d = definitions[i];
        terms.push_back({d.term, i, d.termPosition});
        if (!d.fullTerm.isEmpty()) {
            const int own = int(plainText.indexOf(d.fullTerm, d.position, Qt::CaseInsensitive));
            // A long name found only beyond its own item gets -1, which equals no position, so
            // none of its uses is left out.
            terms.push_back({d.fullTerm, i, own >= d.position && own < d.position + d.length ? own : -1});
        }
    }
    // Longer names claim their characters first. The sort is stable, so of two equal terms the
    // earlier definition wins.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const Term &a, const Term &b) { return a.text.size() > b.text.size(); });

    std::vector<char> taken(size_t(plainText.size()), 0);
    QVector<TermOccurrence> found;
    for (const Term &term : terms) {
        const int length = int(term.text.size());
        // An empty text would be found at every position.
        if (length == 0) {
            continue;
        }
        for (qsizetype p = plainText.indexOf(term.text, 0, Qt::CaseInsensitive); p >= 0;
             p = plainText.indexOf(term.text, p + 1, Qt::CaseInsensitive)) {
            const int position = int(p);
            if (!standsAsWholeWord(plainText, position, length) ||
                std::any_of(taken.begin() + position, taken.begin() + position + length, [](char c) { return c; })) {
                continue;
            }
            // Marked even where the definition names its own term, so that a shorter term inside
            // it is not reported there. "Hutan lindung" at 10 takes 10 to 22, and "Hutan" at 10 is
            // then refused.
            std::fill(taken.begin() + position, taken.begin() + position + length, 1);
            if (position != term.ownPosition) {
                found.append({position, length, term.definition});
            }
        }
    }
    // The hits were gathered by term length, not by position.
    std::sort(found.begin(), found.end(),
              [](const TermOccurrence &a, const TermOccurrence &b) { return a.position < b.position; });
    return found;
}

int definitionAt(const QVector<TermOccurrence> &occurrences, int position)
{
    const auto it = std::upper_bound(occurrences.cbegin(), occurrences.cend(), position,
                                     [](int p, const TermOccurrence &o) { return p < o.position; });
    if (it == occurrences.cbegin()) {
        return -1;
    }
    // As occurrences don't overlap, only the last one starting at or before the position can cover
    // it. One at 10 with length 5 covers 10 to 14; position 15 gives -1.
    const TermOccurrence &o = *(it - 1);
    return position < o.position + o.length ? o.definition : -1;
}

} // namespace verdalis::viewer
