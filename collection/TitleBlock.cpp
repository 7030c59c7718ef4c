#include "collection/TitleBlock.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringView>

#include <optional>
#include <vector>

namespace verdalis::collection {

namespace {

// The title block stands in the first lines of the text; the date, at its end, is read from the whole text.
constexpr int kHeadLineCount = 60;
// Lines a ministry's name (or "REPUBLIK INDONESIA") may take between the type line and "NOMOR" or "TENTANG".
constexpr int kTypeLookahead = 3;
// Lines a stray page line may take between the number and "TENTANG".
constexpr int kSubjectLookahead = 2;

// A type of regulation as its heading line begins. A named type goes on with the office that issued it
// ("PERATURAN MENTERI" + "KEHUTANAN"); the others are complete. `shortName` is the catalogue's abbreviation,
// for the types that have one.
struct TypeHead
{
    const char16_t *words;
    bool named;
    const char16_t *shortName;
};

// Longer heads before the heads they begin with.
const TypeHead kTypeHeads[] = {
    {u"PERATURAN PEMERINTAH PENGGANTI UNDANG-UNDANG", false, u"Perppu"},
    {u"PERATURAN PEMERINTAH", false, u"PP"},
    {u"PERATURAN PRESIDEN", false, u"Perpres"},
    {u"KEPUTUSAN PRESIDEN", false, u"Keppres"},
    {u"INSTRUKSI PRESIDEN", false, u"Inpres"},
    {u"UNDANG-UNDANG", false, u"UU"},
    {u"PERATURAN MENTERI", true, u"Permen"},
    {u"KEPUTUSAN MENTERI", true, u"Kepmen"},
    {u"INSTRUKSI MENTERI", true, nullptr},
    {u"PERATURAN DIREKTUR JENDERAL", true, nullptr},
    {u"KEPUTUSAN DIREKTUR JENDERAL", true, nullptr},
    {u"PERATURAN KEPALA", true, nullptr},
    {u"KEPUTUSAN KEPALA", true, nullptr},
    {u"SURAT EDARAN", true, nullptr},
    {u"PERATURAN DAERAH", true, u"Perda"},
};

// Where the opening of a regulation begins, after its title block.
const char16_t *const kBodyStarts[] = {u"DENGAN RAHMAT", u"MENIMBANG",  u"MENGINGAT", u"MEMPERHATIKAN",
                                       u"MEMBACA",       u"MEMUTUSKAN", u"MENETAPKAN"};

// The office that enacts, standing on its own line below the subject: "MENTERI KEHUTANAN,".
const char16_t *const kAuthorities[] = {
    u"PRESIDEN", u"MENTERI", u"KEPALA",   u"DIREKTUR JENDERAL", u"SEKRETARIS JENDERAL",
    u"GUBERNUR", u"BUPATI",  u"WALIKOTA", u"WALI KOTA"};

const QStringList kTypeLittleWords = {QStringLiteral("dan"), QStringLiteral("di"), QStringLiteral("ke")};
const QStringList kSubjectLittleWords = {
    QStringLiteral("dan"),   QStringLiteral("di"),    QStringLiteral("ke"),     QStringLiteral("dari"),
    QStringLiteral("yang"),  QStringLiteral("atas"),  QStringLiteral("untuk"),  QStringLiteral("pada"),
    QStringLiteral("dalam"), QStringLiteral("serta"), QStringLiteral("atau"),   QStringLiteral("tentang"),
    QStringLiteral("oleh"),  QStringLiteral("bagi"),  QStringLiteral("antara"), QStringLiteral("sebagai")};

// Every line of the text, for CR LF, LF and a lone CR alike.
std::vector<QStringView> linesOf(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') {
            continue;
        }
        lines.push_back(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.mid(start));
    }
    return lines;
}

// The lines up to the 60th that is not blank, each with its runs of blanks made one blank and its ends trimmed;
// a blank line stays, empty.
QStringList headLinesOf(const std::vector<QStringView> &lines)
{
    QStringList head;
    int nonBlank = 0;
    for (QStringView line : lines) {
        if (nonBlank == kHeadLineCount) {
            break;
        }
        head.append(line.toString().simplified());
        if (!head.back().isEmpty()) {
            ++nonBlank;
        }
    }
    return head;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether `line` begins with `words`, case ignored, as whole words: "NOMOR: 41" begins with "NOMOR",
// "PERATURAN PEMERINTAHAN" does not begin with "PERATURAN PEMERINTAH".
bool beginsWith(QStringView line, QStringView words)
{
    return line.startsWith(words, Qt::CaseInsensitive) &&
           (line.size() == words.size() || !isWordCharacter(line[words.size()]));
}

// Where the whole word `word` first stands in `line`, case ignored, or -1.
qsizetype positionOfWord(QStringView line, QStringView word)
{
    for (qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        if ((at == 0 || !isWordCharacter(line[at - 1])) && beginsWith(line.mid(at), word)) {
            return at;
        }
    }
    return -1;
}

template <typename Words>
bool beginsWithAny(QStringView line, const Words &candidates)
{
    for (const char16_t *words : candidates) {
        if (beginsWith(line, QStringView(words))) {
            return true;
        }
    }
    return false;
}

// The first chapter or article, or the enactment, of a text that has no opening (a text layer keeps no blank
// line after the subject): "BAB I", "Pasal 1", "Ditetapkan di".
bool beginsBody(QStringView line)
{
    static const QRegularExpression body(QStringLiteral("^(BAB\\s+[IVXLC]+|PASAL\\s+\\d+|DITETAPKAN\\s+DI)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return body.match(line).hasMatch();
}

// The considerations, the opening formula or the enacting office: the title block is over.
bool endsBlock(QStringView line)
{
    return beginsWithAny(line, kBodyStarts) || (line.endsWith(u',') && beginsWithAny(line, kAuthorities)) ||
           beginsBody(line);
}

// The value after a label: "NOMOR : 41" -> "41".
QString valueAfterLabel(QStringView rest)
{
    qsizetype at = 0;
    while (at < rest.size() && (rest[at].isSpace() || rest[at] == u':')) {
        ++at;
    }
    return rest.mid(at).trimmed().toString();
}

// A line of the block before its subject, cut where "NOMOR" and "TENTANG" begin: a Word conversion may put the
// type, the number and the subject on one line.
struct BlockLine
{
    QString text; // before "NOMOR" and "TENTANG"
    bool hasNumber = false;
    QString number;
    bool hasSubject = false;
    QString subject;
};

BlockLine cutBlockLine(QStringView line)
{
    static const QString nomor = QStringLiteral("NOMOR");
    static const QString tentang = QStringLiteral("TENTANG");
    BlockLine cut;
    const qsizetype subjectAt = positionOfWord(line, tentang);
    const QStringView beforeSubject = subjectAt < 0 ? line : line.left(subjectAt);
    const qsizetype numberAt = positionOfWord(beforeSubject, nomor);
    cut.text = beforeSubject.left(numberAt < 0 ? beforeSubject.size() : numberAt).trimmed().toString();
    if (numberAt >= 0) {
        cut.hasNumber = true;
        cut.number = valueAfterLabel(beforeSubject.mid(numberAt + nomor.size()));
    }
    if (subjectAt >= 0) {
        cut.hasSubject = true;
        cut.subject = valueAfterLabel(line.mid(subjectAt + tentang.size()));
    }
    return cut;
}

// The title block as written: the lines of the type, the number and the subject lines.
struct Heading
{
    const TypeHead *typeHead = nullptr;
    QStringList typeLines;
    QString number;
    QString subject;
};

int nonBlankFrom(const QStringList &head, int from)
{
    while (from < head.size() && head[from].isEmpty()) {
        ++from;
    }
    return from;
}

QString canonicalShortName(const QString &written)
{
    for (const TypeHead &typeHead : kTypeHeads) {
        if (typeHead.shortName != nullptr &&
            written.compare(QStringView(typeHead.shortName), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf16(typeHead.shortName);
        }
    }
    return written;
}

const QString kAbbreviationForm =
    QStringLiteral("(UU|Perppu|PP|Perpres|Keppres|Inpres|Permen|Kepmen|Perda) ?(\\d+) ?/ ?(\\d{4})");

// A line that is nothing but an abbreviation: "PP 23/2021" or "(PP 23/2021)".
const QRegularExpression &abbreviationLine()
{
    static const QRegularExpression line(QStringLiteral("^\\(?") + kAbbreviationForm + QStringLiteral("\\)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return line;
}

// An abbreviation the text gives before the opening, on its own line or in parentheses.
QString carriedAbbreviation(const QStringList &head)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\( ?") + kAbbreviationForm + QStringLiteral(" ?\\)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : head) {
        if (endsBlock(line)) {
            break;
        }
        QRegularExpressionMatch match = abbreviationLine().match(line);
        if (!match.hasMatch()) {
            match = inParentheses.match(line);
        }
        if (match.hasMatch()) {
            return canonicalShortName(match.captured(1)) + u' ' + match.captured(2) + u'/' + match.captured(3);
        }
    }
    return {};
}

// The subject from its first part on the "TENTANG" line and the lines from `from`, up to the block's end, a line
// that is the regulation's abbreviation, or a blank line after a subject line.
QString subjectFrom(const QStringList &head, int from, const QString &first)
{
    QStringList parts;
    if (!first.isEmpty()) {
        parts.append(first);
    }
    for (int i = from; i < head.size(); ++i) {
        const QString &line = head[i];
        if (line.isEmpty() ? !parts.isEmpty() : (endsBlock(line) || abbreviationLine().match(line).hasMatch())) {
            break;
        }
        if (!line.isEmpty()) {
            parts.append(line);
        }
    }
    return parts.join(u' ');
}

// The line after a bare "NOMOR" holds the number, unless the subject or the opening comes first.
void takeNumberFromNextLine(const QStringList &head, int &next, Heading &heading, BlockLine &cut)
{
    const int at = nonBlankFrom(head, next);
    if (at == head.size() || endsBlock(head[at])) {
        return;
    }
    const BlockLine numberLine = cutBlockLine(head[at]);
    if (!numberLine.text.isEmpty()) {
        heading.number = numberLine.text;
        cut.hasSubject = numberLine.hasSubject;
        cut.subject = numberLine.subject;
        next = at + 1;
    }
}

// Whether "TENTANG" follows within a few lines; `next` is then the line after it and `cut.subject` its rest.
bool findSubjectStart(const QStringList &head, int &next, BlockLine &cut)
{
    for (int looked = 0; looked < kSubjectLookahead; ++looked) {
        const int at = nonBlankFrom(head, next);
        if (at == head.size() || endsBlock(head[at])) {
            return false;
        }
        next = at + 1;
        if (beginsWith(head[at], u"TENTANG")) {
            cut.subject = cutBlockLine(head[at]).subject;
            return true;
        }
    }
    return false;
}

// The block whose type line is head[at]; none when neither "NOMOR" nor "TENTANG" follows the type within a few
// lines, for then the line only names a type.
std::optional<Heading> headingFrom(const QStringList &head, int at, const TypeHead &typeHead)
{
    Heading heading;
    heading.typeHead = &typeHead;
    BlockLine cut = cutBlockLine(head[at]);
    heading.typeLines.append(cut.text);
    int next = at + 1;
    for (int looked = 0; !cut.hasNumber && !cut.hasSubject; ++looked) {
        const int line = nonBlankFrom(head, next);
        if (looked == kTypeLookahead || line == head.size() || endsBlock(head[line])) {
            return std::nullopt;
        }
        cut = cutBlockLine(head[line]);
        if (!cut.text.isEmpty()) {
            heading.typeLines.append(cut.text);
        }
        next = line + 1;
    }
    heading.number = cut.number;
    if (cut.hasNumber && cut.number.isEmpty() && !cut.hasSubject) {
        takeNumberFromNextLine(head, next, heading, cut);
    }
    if (cut.hasSubject || findSubjectStart(head, next, cut)) {
        heading.subject = subjectFrom(head, next, cut.subject);
    }
    return heading;
}

const TypeHead *typeHeadOf(QStringView line)
{
    for (const TypeHead &typeHead : kTypeHeads) {
        if (beginsWith(line, QStringView(typeHead.words))) {
            return &typeHead;
        }
    }
    return nullptr;
}

// The first line before the opening that begins with a type and is followed by its number or subject.
std::optional<Heading> findHeading(const QStringList &head)
{
    for (int at = 0; at < head.size() && !endsBlock(head[at]); ++at) {
        if (const TypeHead *typeHead = typeHeadOf(head[at])) {
            if (std::optional<Heading> heading = headingFrom(head, at, *typeHead)) {
                return heading;
            }
        }
    }
    return std::nullopt;
}

// "KPH", "LHK": a word without a vowel is an abbreviation.
bool hasNoVowel(QStringView word)
{
    bool hasLetter = false;
    for (QChar c : word) {
        if (QStringView(u"aeiouAEIOU").contains(c)) {
            return false;
        }
        hasLetter = hasLetter || c.isLetter();
    }
    return hasLetter;
}

// "II", "IV", "XIV": the numbering of chapters, stages and echelons.
bool isRomanNumeral(QStringView word)
{
    static const QRegularExpression roman(QStringLiteral("^(?=[IVX])X{0,3}(IX|IV|V?I{0,3})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return roman.match(word.toString()).hasMatch();
}

// `part` without the punctuation around it: "(PERSERO)," -> "PERSERO".
QStringView lettersOf(QStringView part)
{
    while (!part.isEmpty() && !isWordCharacter(part.front())) {
        part = part.mid(1);
    }
    while (!part.isEmpty() && !isWordCharacter(part.back())) {
        part.chop(1);
    }
    return part;
}

// "HUTAN" -> "Hutan", "(PERSERO)" -> "(Persero)", "KPH" and "II" stay as they are.
QString casedPart(QStringView part)
{
    if (isRomanNumeral(lettersOf(part)) || hasNoVowel(part)) {
        return part.toString().toUpper();
    }
    QString cased = part.toString().toLower();
    for (QChar &c : cased) {
        if (c.isLetter()) {
            c = c.toUpper();
            break;
        }
    }
    return cased;
}

// A word in title case, each part of "UNDANG-UNDANG" or "PPN/KEPALA" on its own; a little word is lower case
// unless it begins the text.
QString casedWord(QStringView word, const QStringList &littleWords, bool first)
{
    if (!first && littleWords.contains(lettersOf(word).toString(), Qt::CaseInsensitive)) {
        return word.toString().toLower();
    }
    QString cased;
    qsizetype partStart = 0;
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == u'-' || word[i] == u'/') {
            cased += casedPart(word.mid(partStart, i - partStart));
            if (i < word.size()) {
                cased += word[i];
            }
            partStart = i + 1;
        }
    }
    return cased;
}

QString titleCased(const QString &text, const QStringList &littleWords)
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    QStringList cased;
    for (qsizetype i = 0; i < words.size(); ++i) {
        cased.append(casedWord(words[i], littleWords, i == 0));
    }
    return cased.join(u' ');
}

// A line of a named type without the country and a closing comma: "KEHUTANAN REPUBLIK INDONESIA," -> "KEHUTANAN".
QString typeLineWithoutCountry(QString line)
{
    static const QString country = QStringLiteral("REPUBLIK INDONESIA");
    while (line.endsWith(u',') || line.endsWith(u'.')) {
        line.chop(1);
    }
    if (line.endsWith(country, Qt::CaseInsensitive) &&
        (line.size() == country.size() || line[line.size() - country.size() - 1] == u' ')) {
        line.chop(country.size());
    }
    return line.trimmed();
}

QString typeOf(const Heading &heading)
{
    if (!heading.typeHead->named) {
        return titleCased(QString::fromUtf16(heading.typeHead->words), kTypeLittleWords);
    }
    QStringList lines;
    for (const QString &line : heading.typeLines) {
        const QString kept = typeLineWithoutCountry(line);
        if (!kept.isEmpty()) {
            lines.append(kept);
        }
    }
    return titleCased(lines.join(u' '), kTypeLittleWords);
}

// The catalogue's own spelling of a type it already holds.
QString catalogueSpelling(const QString &type, const QStringList &knownTypes)
{
    const QString key = type.simplified();
    for (const QString &known : knownTypes) {
        if (known.simplified().compare(key, Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    return type;
}

// The number as the catalogue writes it; `serial` and `year` are set for a number of the form "41 TAHUN 1999".
struct Number
{
    QString text;
    QString serial;
    QString year;
};

// "41 TAHUN 1999" -> "Nomor 41 Tahun 1999"; "P. 14 / MENLHK / 2017" -> "P.14/MENLHK/2017".
Number numberOf(const QString &written)
{
    static const QRegularExpression blanksAroundMarks(QStringLiteral("\\s*([/.])\\s*"));
    static const QRegularExpression yearForm(QStringLiteral("^(\\S+) TAHUN (\\d{4})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString text = written.simplified();
    while (text.endsWith(u',') || text.endsWith(u';') || text.endsWith(u':')) {
        text.chop(1);
    }
    text.replace(blanksAroundMarks, QStringLiteral("\\1"));
    const QRegularExpressionMatch match = yearForm.match(text);
    if (!match.hasMatch()) {
        return {text, {}, {}};
    }
    return {QStringLiteral("Nomor ") + match.captured(1) + QStringLiteral(" Tahun ") + match.captured(2),
            match.captured(1), match.captured(2)};
}

QString abbreviationOf(const QStringList &head, const TypeHead &typeHead, const Number &number)
{
    const QString carried = carriedAbbreviation(head);
    if (!carried.isEmpty() || typeHead.shortName == nullptr || number.year.isEmpty()) {
        return carried;
    }
    return QString::fromUtf16(typeHead.shortName) + u' ' + number.serial + u'/' + number.year;
}

// The month of an Indonesian month name or its short form, in any case; 0 for another word.
int monthOf(const QString &name)
{
    static const QHash<QString, int> months = {
        {QStringLiteral("januari"), 1},   {QStringLiteral("jan"), 1},       {QStringLiteral("februari"), 2},
        {QStringLiteral("pebruari"), 2},  {QStringLiteral("feb"), 2},       {QStringLiteral("peb"), 2},
        {QStringLiteral("maret"), 3},     {QStringLiteral("mar"), 3},       {QStringLiteral("april"), 4},
        {QStringLiteral("apr"), 4},       {QStringLiteral("mei"), 5},       {QStringLiteral("juni"), 6},
        {QStringLiteral("jun"), 6},       {QStringLiteral("juli"), 7},      {QStringLiteral("jul"), 7},
        {QStringLiteral("agustus"), 8},   {QStringLiteral("agu"), 8},       {QStringLiteral("agt"), 8},
        {QStringLiteral("ags"), 8},       {QStringLiteral("september"), 9}, {QStringLiteral("sep"), 9},
        {QStringLiteral("sept"), 9},      {QStringLiteral("oktober"), 10},  {QStringLiteral("okt"), 10},
        {QStringLiteral("november"), 11}, {QStringLiteral("nopember"), 11}, {QStringLiteral("nov"), 11},
        {QStringLiteral("nop"), 11},      {QStringLiteral("desember"), 12}, {QStringLiteral("des"), 12}};
    return months.value(name.toLower(), 0);
}

// The date written after "pada tanggal" in `text`: "12 Juli 2018", "12 Jul. 2018", "12-07-2018" or "12/07/2018".
// None when no date stands there; a null date when the written one does not exist (31 Februari, 2 Febuari).
std::optional<QDate> dateAfterPadaTanggal(const QString &text)
{
    static const QString label = QStringLiteral("\\bpada\\s+tanggal\\s*:?\\s*");
    static const QRegularExpression named(label + QStringLiteral("(\\d{1,2})\\s+([a-z]+)\\.?\\s+(\\d{4})(?!\\d)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numeric(
        label + QStringLiteral("(\\d{1,2})\\s*[-/.]\\s*(\\d{1,2})\\s*[-/.]\\s*(\\d{4})(?!\\d)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = named.match(text);
    int month = 0;
    if (match.hasMatch()) {
        month = monthOf(match.captured(2));
    } else if ((match = numeric.match(text)).hasMatch()) {
        month = match.captured(2).toInt();
    } else {
        return std::nullopt;
    }
    const int year = match.captured(3).toInt();
    const int day = match.captured(1).toInt();
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

QString nextNonBlankLine(const std::vector<QStringView> &lines, size_t after)
{
    for (size_t i = after + 1; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty()) {
            return lines[i].toString();
        }
    }
    return {};
}

// The date after the first line beginning "Ditetapkan di <place>" with "pada tanggal <date>" on it or the next line;
// without one, when `loneDateCounts`, the first date after "pada tanggal" anywhere.
QDate enactmentDateOf(const std::vector<QStringView> &lines, bool loneDateCounts)
{
    static const QRegularExpression enacted(QStringLiteral("^\\s*ditetapkan\\s+di\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::optional<QDate> lone;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].toString();
        const QRegularExpressionMatch place = enacted.match(line);
        if (place.hasMatch()) {
            const QString closing = line.mid(place.capturedEnd()) + u' ' + nextNonBlankLine(lines, i);
            if (const std::optional<QDate> date = dateAfterPadaTanggal(closing)) {
                return *date;
            }
        }
        if (!lone) {
            lone = dateAfterPadaTanggal(line);
        }
    }
    return loneDateCounts && lone ? *lone : QDate();
}

} // namespace

TitleBlock readTitleBlock(const QString &text, const QStringList &knownTypes)
{
    const std::vector<QStringView> lines = linesOf(text);
    const QStringList head = headLinesOf(lines);
    const std::optional<Heading> heading = findHeading(head);
    TitleBlock block;
    if (heading) {
        const Number number = numberOf(heading->number);
        block.jenisDokumen = catalogueSpelling(typeOf(*heading), knownTypes);
        block.noDokumen = number.text;
        block.tentang = titleCased(heading->subject, kSubjectLittleWords);
        block.singkatan = abbreviationOf(head, *heading->typeHead, number);
    }
    // A lone "pada tanggal" is the enactment date only in a text that is a regulation; elsewhere it dates
    // anything at all.
    block.tanggal = enactmentDateOf(lines, heading.has_value());
    return block;
}

} // namespace verdalis::collection
