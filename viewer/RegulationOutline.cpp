/*
 * Finds the headings of an Indonesian regulation in plain text and nests them. The text is cut
 * into tidied lines, each line is tried against one anchored pattern per kind of heading, and a
 * stack of open headings gives each new one its parent and each closed one its end. The result is
 * a flat list in text order, linked by parent indexes, so a lookup can search by position and then
 * climb outwards. Hit counting rests on that same lookup.
 */
#include "viewer/RegulationOutline.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace verdalis::viewer {

namespace {

// "Kesatu", "Pertama", "Kedua", ..., "Kesebelas", "Kedua Belas", "Kedua Puluh", "Kedua Puluh Satu".
const QString kOrdinal =
    QStringLiteral("(?i:Pertama|Ke(?:satu|dua|tiga|empat|lima|enam|tujuh|delapan|sembilan|sepuluh|sebelas)"
                   "(?:\\s+(?:Belas|Puluh(?:\\s+(?:Satu|Dua|Tiga|Empat|Lima|Enam|Tujuh|Delapan|Sembilan))?))?)");

// Captures the number and, if present, a title on the same line: "BAB I. KETENTUAN UMUM" gives "I"
// and "KETENTUAN UMUM". It checks only which letters the numeral uses; `recognise` tests its form
// and the title's capitals.
const QRegularExpression &babPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:BAB|Bab)\\s+([IVXLCDM]+|[0-9]{1,3})(?:\\s*[.:\\-\u2013]?\\s+(.+))?$"));
    return re;
}

// Case is ignored only inside kOrdinal, so "BAGIAN KEDUA" and "Bagian kedua" match while "bagian
// kedua" does not.
const QRegularExpression &bagianPattern()
{
    static const QRegularExpression re(QStringLiteral("^(?:Bagian|BAGIAN)\\s+(%1|[0-9]{1,3})$").arg(kOrdinal));
    return re;
}

const QRegularExpression &paragrafPattern()
{
    static const QRegularExpression re(QStringLiteral("^(?:Paragraf|PARAGRAF)\\s+([0-9]{1,3}|%1)$").arg(kOrdinal));
    return re;
}

const QRegularExpression &pasalPattern()
{
    static const QRegularExpression re(QStringLiteral("^(?:Pasal|PASAL)\\s+([0-9]{1,4}(?:\\s?[A-Z])?|[IVXLC]+)$"));
    return re;
}

// After the first word only "ATAS" and text without lower-case a-z may follow, which keeps
// ordinary sentences out.
const QRegularExpression &penjelasanPattern()
{
    static const QRegularExpression re(QStringLiteral("^PENJELASAN(?:\\s+ATAS\\s+[^a-z]*)?$"));
    return re;
}

const QRegularExpression &lampiranPattern()
{
    static const QRegularExpression re(QStringLiteral("^LAMPIRAN(?:\\s+[^a-z]*)?$"));
    return re;
}

// Every group of the pattern can be empty, so the lookahead is what refuses an empty string. "XIV"
// passes; "IIX" and "IIII" do not.
bool isRoman(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(?=[MDCLXVI])M{0,3}(?:CM|CD|D?C{0,3})(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})$"));
    return re.match(text).hasMatch();
}

bool hasLowerCase(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLower(); });
}

bool hasLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

struct Line
{
    int position; // first character that is not a blank
    QString text; // blanks tidied
};

// The loop runs one step past the last character so that a final line without a line end is still
// closed. Blank lines are dropped, including the empty one between CR and LF. Positions index the
// original text: "  Pasal  12" gives position 2 and text "Pasal 12".
std::vector<Line> linesOf(const QString &text)
{
    std::vector<Line> lines;
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i <= n; ++i) {
        if (i < n && !isLineEnd(text[i])) {
            continue;
        }
        int first = start;
        while (first < i && text[first].isSpace()) {
            ++first;
        }
        if (first < i) {
            lines.push_back({first, text.mid(first, i - first).simplified()});
        }
        start = i + 1;
    }
    return lines;
}

struct Recognised
{
    HeadingKind kind;
    QString number;
    QString title; // a title on the heading line itself
};

// Expects a line tidied by `linesOf` and writes `out` only when it returns true. A line that
// matches the Pasal or Bab pattern but fails the further checks is refused at once, since no later
// pattern begins with those words.
bool recognise(const QString &line, Recognised &out)
{
    if (line.size() > 200) {
        return false;
    }
    QRegularExpressionMatch m = pasalPattern().match(line);
    if (m.hasMatch()) {
        // "12 A" and "12A" become the same number.
        const QString number = m.captured(1).remove(QLatin1Char(' '));
        if (number.front().isDigit() || isRoman(number)) {
            out = {HeadingKind::Pasal, number, QString()};
            return true;
        }
        return false;
    }
    m = babPattern().match(line);
    if (m.hasMatch()) {
        const QString number = m.captured(1);
        const QString title = m.captured(2);
        // The capitals tell a title from running text: "BAB I KETENTUAN UMUM" is a heading, "BAB
        // II dan BAB III" is not.
        if ((number.front().isDigit() || isRoman(number)) &&
            (title.isEmpty() || (!hasLowerCase(title) && hasLetter(title)))) {
            out = {HeadingKind::Bab, number, title};
            return true;
        }
        return false;
    }
    m = bagianPattern().match(line);
    if (m.hasMatch()) {
        out = {HeadingKind::Bagian, m.captured(1), QString()};
        return true;
    }
    m = paragrafPattern().match(line);
    if (m.hasMatch()) {
        out = {HeadingKind::Paragraf, m.captured(1), QString()};
        return true;
    }
    if (penjelasanPattern().match(line).hasMatch()) {
        out = {HeadingKind::Penjelasan, QString(), QString()};
        return true;
    }
    if (lampiranPattern().match(line).hasMatch()) {
        out = {HeadingKind::Lampiran, QString(), QString()};
        return true;
    }
    return false;
}

// The line after a chapter, part or paragraph heading names it, when it reads as a name: short, not a numbered
// paragraph or a sentence, and for a chapter or an appendix in capitals.
bool readsAsTitle(HeadingKind kind, const QString &line)
{
    if (line.size() > 150 || !hasLetter(line)) {
        return false;
    }
    // Chapters and appendices are decided by capitals alone; the tests for numbering and closing
    // punctuation below apply to the other kinds.
    if (kind == HeadingKind::Bab || kind == HeadingKind::Lampiran) {
        return !hasLowerCase(line);
    }
    // Refuses the start of a numbered paragraph or list item, such as "(1) Setiap", "2. Orang" or
    // "a. bahwa".
    static const QRegularExpression numbered(QStringLiteral("^(?:\\(|[0-9]+[.)]|[a-z][.)])"));
    if (numbered.match(line).hasMatch()) {
        return false;
    }
    const QChar last = line.back();
    return last != u'.' && last != u';' && last != u':' && last != u',';
}

} // namespace

// A smaller number is further out. `recogniseOutline` nests purely by comparing these values, so a
// new kind must be given its place here.
int levelOf(HeadingKind kind)
{
    switch (kind) {
    case HeadingKind::Bagian:
        return 1;
    case HeadingKind::Paragraf:
        return 2;
    case HeadingKind::Pasal:
        return 3;
    case HeadingKind::Bab:
    case HeadingKind::Penjelasan:
    case HeadingKind::Lampiran:
        break;
    }
    return 0;
}

QString headingKindName(HeadingKind kind)
{
    switch (kind) {
    case HeadingKind::Bab:
        return QStringLiteral("BAB");
    case HeadingKind::Bagian:
        return QStringLiteral("Bagian");
    case HeadingKind::Paragraf:
        return QStringLiteral("Paragraf");
    case HeadingKind::Pasal:
        return QStringLiteral("Pasal");
    case HeadingKind::Penjelasan:
        return QStringLiteral("PENJELASAN");
    case HeadingKind::Lampiran:
        return QStringLiteral("LAMPIRAN");
    }
    return QString();
}

// Counts actual ancestors, unlike `levelOf`: a Pasal directly under a Bab has depth 1, though its
// level is 3. An index out of range gives 0, because `value` then returns a default heading whose
// parent is -1.
int RegulationOutline::depthOf(int index) const
{
    int depth = 0;
    for (int p = m_headings.value(index).parent; p >= 0; p = m_headings[p].parent) {
        ++depth;
    }
    return depth;
}

int RegulationOutline::pasalAt(int position) const
{
    for (int i = headingAt(position); i >= 0; i = m_headings[i].parent) {
        if (m_headings[i].kind == HeadingKind::Pasal) {
            return i;
        }
    }
    return -1;
}

// The binary search needs the headings sorted by position, as `recogniseOutline` delivers them.
int RegulationOutline::headingAt(int position) const
{
    // The last heading that starts at or before the position; its section or an enclosing one holds it.
    const auto it = std::upper_bound(m_headings.cbegin(), m_headings.cend(), position,
                                     [](int p, const OutlineHeading &h) { return p < h.position; });
    // `end` is exclusive, so a position equal to it lies outside the section. At the text's end no
    // section holds the position and the climb finishes with -1.
    for (int i = int(it - m_headings.cbegin()) - 1; i >= 0; i = m_headings[i].parent) {
        if (position < m_headings[i].end) {
            return i;
        }
    }
    return -1;
}

void RegulationOutline::countHits(const QVector<HitRange> &hits)
{
    // Clearing first keeps repeated calls from adding up.
    for (OutlineHeading &heading : m_headings) {
        heading.hits = 0;
    }
    for (const HitRange &hit : hits) {
        // A hit in a Pasal also counts for the Bagian and Bab around it; one before the first
        // heading counts nowhere.
        for (int i = headingAt(hit.position); i >= 0; i = m_headings[i].parent) {
            ++m_headings[i].hits;
        }
    }
}

RegulationOutline recogniseOutline(const QString &plainText)
{
    const std::vector<Line> lines = linesOf(plainText);
    QVector<OutlineHeading> headings;
    std::vector<int> open; // the headings whose sections are still running, outermost first
    for (size_t i = 0; i < lines.size(); ++i) {
        Recognised r;
        if (!recognise(lines[i].text, r)) {
            continue;
        }
        OutlineHeading heading;
        heading.kind = r.kind;
        heading.number = r.number;
        heading.position = lines[i].position;
        // A title on the heading line is kept out of the label: "BAB I KETENTUAN UMUM" gets the
        // label "BAB I" and that title separately.
        heading.label = r.title.isEmpty() ? lines[i].text : headingKindName(r.kind) + QLatin1Char(' ') + r.number;
        heading.title = r.title;
        // Otherwise the next non-blank line may supply the title, unless it is a heading itself.
        // It is not skipped: the loop visits it next and passes over it as no heading.
        if (heading.title.isEmpty() && r.kind != HeadingKind::Pasal && r.kind != HeadingKind::Penjelasan &&
            i + 1 < lines.size()) {
            Recognised next;
            if (!recognise(lines[i + 1].text, next) && readsAsTitle(r.kind, lines[i + 1].text)) {
                heading.title = lines[i + 1].text;
            }
        }
        const int level = levelOf(r.kind);
        while (!open.empty() && levelOf(headings[open.back()].kind) >= level) {
            headings[open.back()].end = heading.position;
            open.pop_back();
        }
        heading.parent = open.empty() ? -1 : open.back();
        // The size before the append is the index the new heading will have.
        open.push_back(int(headings.size()));
        headings.append(heading);
    }
    // Whatever is still open runs to the end of the text.
    for (const int i : open) {
        headings[i].end = int(plainText.size());
    }
    return RegulationOutline(std::move(headings));
}

RegulationOutline recogniseOutline(const QTextDocument &document)
{
    return recogniseOutline(document.toPlainText());
}

} // namespace verdalis::viewer
