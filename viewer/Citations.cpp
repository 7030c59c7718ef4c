/*
 * Finds citations of Indonesian regulations in running text and matches them with catalogue
 * records. Both sides are reduced to a CitationKey, with classify() reading the kind and issuer
 * and readNumber() the number and year, so different spellings of one regulation can meet.
 * findCitations() merges the hits of three patterns and settles overlaps, and keyOfRecord() does
 * the same reduction for a record. CitationMatcher indexes the record keys once, when constructed,
 * and answers lookups from that index. The readers fetch captures by group name, so a group
 * renamed in a pattern must be renamed there too.
 */
#include "viewer/Citations.h"

#include <QRegularExpression>
#include <QSet>

namespace verdalis::viewer {

namespace {

// A number with its year: compound ("P.14/Menhut-II/2006", "456/Kpts-II/1999", "KEP-56/BAPEDAL/03/1994"), then
// "41 Tahun 1999", then the short "6/2007".
const QString kNumber = QStringLiteral(
    "(?:(?<code>[A-Za-z]{1,6}[.\\-]?\\h?[0-9]+[A-Za-z0-9.\\-]*(?:/[A-Za-z0-9.\\-]+)*/(?:19|20)[0-9]{2})(?![0-9])"
    "|(?<code2>[0-9]+[A-Za-z]?(?:/[A-Za-z0-9.\\-]+)+/(?:19|20)[0-9]{2})(?![0-9])"
    "|(?<n>[0-9]+[A-Z]?)\\h+(?i:tahun|thn\\.?|th\\.?)\\h*(?<y>(?:19|20)[0-9]{2})(?![0-9])"
    "|(?<n2>[0-9]+[A-Z]?)\\h*/\\h*(?<y2>(?:19|20)[0-9]{2})(?![0-9]))");

// The word boundary after a bare "no" keeps it from matching the beginning of a longer word.
const QString kNomor = QStringLiteral("(?i:nomor|nomer|no\\.|no\\b)\\h*:?\\h*");

// The words between the type and "Nomor": who issued it ("Kehutanan", "Lingkungan Hidup dan Kehutanan",
// "Republik Indonesia"), each capitalised, at most eight.
const QString kIssuer =
    QStringLiteral("(?<issuer>(?:\\h+(?!(?i:nomor|nomer|no)\\b)(?:dan|[\\p{Lu}][\\p{L}\\-]*)){0,8}?)");

// The first alternative that fits wins, so longer names stand before their own beginnings:
// "peraturan pemerintah pengganti undang-undang" before "peraturan pemerintah", and the bare
// "peraturan" near the end.
const QString kFullType =
    QStringLiteral("(?<type>(?i:peraturan\\h+pemerintah\\h+pengganti\\h+undang(?:-|\\h)?undang|undang(?:-|\\h)?undang"
                   "|peraturan\\h+pemerintah|peraturan\\h+presiden|keputusan\\h+presiden|instruksi\\h+presiden"
                   "|peraturan\\h+menteri|keputusan\\h+menteri|peraturan\\h+daerah|surat\\h+edaran|keputusan|peraturan"
                   "|instruksi)(?![\\p{L}\\-]))");

// Unlike the full names, the abbreviations are matched only in the listed capitalisations, so a
// lower-case "pp" is not a citation. The closing lookahead refuses longer words: "PPN" does not
// count as "PP".
const QString kShortType =
    QStringLiteral("(?<type>UU|PERPPU|Perppu|PERPU|Perpu|PP|PERPRES|Perpres|KEPPRES|Keppres|KEPRES|Kepres|INPRES|Inpres"
                   "|PERMEN[A-Z]*|Permen[a-z]*(?:LHK)?|KEPMEN[A-Z]*|Kepmen[a-z]*|PERDA|Perda)(?![\\p{L}\\-])");

// "Nomor" is required after a full name, so "Peraturan 6/2007" is not taken as a citation. The
// expression is built once, on the first call.
const QRegularExpression &fullPattern()
{
    static const QRegularExpression re(QStringLiteral("\\b") + kFullType + kIssuer + QStringLiteral("\\h+") + kNomor +
                                           kNumber,
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Here "Nomor" is optional, since an abbreviation directly before a number is clear enough: "UU
// 41/1999" matches.
const QRegularExpression &shortPattern()
{
    static const QRegularExpression re(QStringLiteral("\\b") + kShortType + kIssuer + QStringLiteral("\\h+(?:") +
                                           kNomor + QStringLiteral(")?") + kNumber,
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// The constitution is cited by year alone, as in "UUD 1945" or "UUD NRI Tahun 1945", so it needs a
// pattern without a number.
const QRegularExpression &constitutionPattern()
{
    static const QRegularExpression re(
        QStringLiteral("\\b(?:(?i:undang(?:-|\\h)?undang\\h+dasar)(?:\\h+(?i:negara\\h+republik\\h+indonesia))?"
                       "(?:\\h+(?i:tahun))?|UUD(?:\\h+NRI)?(?:\\h+(?i:tahun))?)\\h+(?<y>(?:19|20)[0-9]{2})(?![0-9])"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Anchored at both ends, because a record's number field must be a number as a whole and not
// merely contain one.
const QRegularExpression &recordNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^(?:") + kNomor + QStringLiteral(")?") + kNumber +
                                           QStringLiteral("\\h*$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Brings spellings together for the comparisons in classify(): "Undang-Undang" becomes "undang
// undang".
QString normalisedType(const QString &type)
{
    return QString(type).toLower().replace(QLatin1Char('-'), QLatin1Char(' ')).simplified();
}

// Reduces the issuer's words to a comparable name: "Kehutanan Republik Indonesia" becomes
// "KEHUTANAN". The result is empty when the words name only the republic.
QString normalisedMinistry(const QString &words)
{
    QString m = words.toUpper().simplified();
    for (const QString &tail : {QStringLiteral(" REPUBLIK INDONESIA"), QStringLiteral(" RI")}) {
        if (m.endsWith(tail)) {
            m.chop(tail.size());
        }
    }
    // The tails above begin with a space, so a text that consists of nothing but the republic's
    // name is still whole here.
    if (m == QLatin1String("REPUBLIK INDONESIA") || m == QLatin1String("RI")) {
        return QString();
    }
    // Short names are expanded to the same full names that ministryOfShortForm() returns, so
    // "Permen LHK" and "PermenLHK" get equal keys.
    if (m == QLatin1String("LHK")) {
        return QStringLiteral("LINGKUNGAN HIDUP DAN KEHUTANAN");
    }
    if (m == QLatin1String("HUT") || m == QLatin1String("MENHUT")) {
        return QStringLiteral("KEHUTANAN");
    }
    return m;
}

// The ministry an abbreviation names by its ending: "Permenhut" -> "KEHUTANAN".
QString ministryOfShortForm(const QString &rest)
{
    static const QList<QPair<QString, QString>> endings = {
        {QStringLiteral("hut"), QStringLiteral("KEHUTANAN")},
        {QStringLiteral("lhk"), QStringLiteral("LINGKUNGAN HIDUP DAN KEHUTANAN")},
        {QStringLiteral("tan"), QStringLiteral("PERTANIAN")},
        {QStringLiteral("dagri"), QStringLiteral("DALAM NEGERI")},
        {QStringLiteral("keu"), QStringLiteral("KEUANGAN")},
        {QStringLiteral("lh"), QStringLiteral("LINGKUNGAN HIDUP")},
    };
    for (const auto &e : endings) {
        // Endings are compared whole, so "lh" cannot catch "lhk" and the order of the list does
        // not matter.
        if (rest == e.first) {
            return e.second;
        }
    }
    // An ending not in the list leaves the ministry empty, which ministriesAgree() accepts beside
    // any other.
    return QString();
}

// Sets the family, and for ministerial and regional instruments the issuer. The tests run from the
// specific to the general, because "peraturan" would also accept "peraturan menteri". A type that
// fits no test leaves the key unchanged.
void classify(const QString &type, const QString &issuer, CitationKey &key)
{
    const QString t = normalisedType(type);
    const auto is = [&](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            // Accepts the name alone or followed by a space, so "uu" does not accept "uud", while
            // "peraturan menteri" accepts "peraturan menteri kehutanan".
            if (t == QLatin1String(name) || t.startsWith(QLatin1String(name) + QLatin1Char(' '))) {
                return true;
            }
        }
        return false;
    };
    const auto rest = [&](const char *prefix) { return t.mid(qsizetype(qstrlen(prefix))).trimmed(); };
    if (is({"undang undang dasar", "uud"})) {
        key.family = QStringLiteral("UUD");
    } else if (is({"peraturan pemerintah pengganti", "perpu", "perppu"})) {
        key.family = QStringLiteral("PERPU");
    } else if (is({"undang undang", "undangundang", "uu"})) {
        key.family = QStringLiteral("UU");
    } else if (is({"peraturan pemerintah", "pp"})) {
        key.family = QStringLiteral("PP");
    } else if (is({"peraturan presiden", "perpres"})) {
        key.family = QStringLiteral("PERPRES");
    } else if (is({"keputusan presiden", "keppres", "kepres"})) {
        key.family = QStringLiteral("KEPPRES");
    } else if (is({"instruksi presiden", "inpres"})) {
        key.family = QStringLiteral("INPRES");
    } else if (is({"peraturan menteri"})) {
        key.family = QStringLiteral("PERMEN");
        // In a record the ministry is part of the type, in running text it arrives as the issuer.
        // Joining the two covers both cases, and normalisedMinistry() removes the spare space.
        key.ministry = normalisedMinistry(rest("peraturan menteri") + QLatin1Char(' ') + issuer);
    } else if (is({"keputusan menteri"})) {
        key.family = QStringLiteral("KEPMEN");
        key.ministry = normalisedMinistry(rest("keputusan menteri") + QLatin1Char(' ') + issuer);
    } else if (t.startsWith(QLatin1String("permen")) || t.startsWith(QLatin1String("kepmen"))) {
        key.family = t.startsWith(QLatin1String("permen")) ? QStringLiteral("PERMEN") : QStringLiteral("KEPMEN");
        // Both prefixes have six letters: "permenhut" leaves "hut", which gives "KEHUTANAN". When
        // nothing is left, the ministry can only come from the issuer.
        const QString ending = t.mid(6).remove(QLatin1Char(' '));
        key.ministry = ending.isEmpty() ? normalisedMinistry(issuer) : ministryOfShortForm(ending);
    } else if (is({"peraturan daerah", "perda"})) {
        key.family = QStringLiteral("PERDA");
        // For regional regulations the ministry field holds the words after the type, so
        // regulations of different regions with the same number and year stay apart.
        key.ministry = normalisedMinistry(rest(t.startsWith(QLatin1String("perda")) ? "perda" : "peraturan daerah") +
                                          QLatin1Char(' ') + issuer);
    } else if (is({"surat edaran"})) {
        key.family = QStringLiteral("SE");
    } else if (is({"keputusan"})) {
        key.family = QStringLiteral("KEP");
    } else if (is({"peraturan"})) {
        key.family = QStringLiteral("PERATURAN");
    } else if (is({"instruksi"})) {
        key.family = QStringLiteral("INSTRUKSI");
    }
}

// Which kind of instrument a family is; a compound number names its regulation within the kind.
QString kindOf(const QString &family)
{
    // A regulation cited merely as "Peraturan" and catalogued as a ministerial one falls into the
    // same kind, so its compound number can still be found.
    static const QSet<QString> regulations = {QStringLiteral("PP"), QStringLiteral("PERPRES"), QStringLiteral("PERMEN"),
                                              QStringLiteral("PERDA"), QStringLiteral("PERATURAN")};
    static const QSet<QString> decisions = {QStringLiteral("KEPPRES"), QStringLiteral("KEPMEN"), QStringLiteral("KEP")};
    if (regulations.contains(family)) {
        return QStringLiteral("PERATURAN");
    }
    if (decisions.contains(family)) {
        return QStringLiteral("KEPUTUSAN");
    }
    if (family == QLatin1String("INPRES")) {
        return QStringLiteral("INSTRUKSI");
    }
    if (family == QLatin1String("PERPU")) {
        return QStringLiteral("UU");
    }
    // Other families, "SE" for example, form a kind of their own.
    return family;
}

// Fills number, year and `compound` from a match of `kNumber`.
void readNumber(const QRegularExpressionMatch &m, CitationKey &key)
{
    // The two groups belong to alternatives of one pattern, so at most one of them holds text.
    for (const char *group : {"code", "code2"}) {
        const QString code = m.captured(QLatin1String(group));
        if (!code.isEmpty()) {
            key.compound = true;
            // Removes differences in case and spacing: "P. 14/Menhut-II/2006" becomes
            // "P.14/MENHUT-II/2006".
            key.number = code.toUpper().remove(QRegularExpression(QStringLiteral("\\s")));
            // Both compound alternatives end in a four-digit year, so the last four characters are
            // always that year.
            key.year = code.right(4).toInt();
            return;
        }
    }
    // Tells the two plain forms apart; "41 Tahun 1999" and "41/1999" both give number 41 and year
    // 1999.
    const bool longForm = m.hasCaptured(QStringLiteral("n"));
    key.number = m.captured(longForm ? QStringLiteral("n") : QStringLiteral("n2")).toUpper();
    key.year = m.captured(longForm ? QStringLiteral("y") : QStringLiteral("y2")).toInt();
}

// A missing ministry agrees with any, since citations often leave it out.
bool ministriesAgree(const QString &a, const QString &b)
{
    return a.isEmpty() || b.isEmpty() || a == b;
}

// Reads dates such as "1999-09-30" and "30/09/1999"; any other form gives 0.
int yearOfDate(const QString &tanggal)
{
    static const QRegularExpression stored(QStringLiteral("^((?:19|20)[0-9]{2})-"));
    static const QRegularExpression shown(QStringLiteral("^[0-9]{1,2}/[0-9]{1,2}/((?:19|20)[0-9]{2})"));
    QRegularExpressionMatch m = stored.match(tanggal.trimmed());
    if (!m.hasMatch()) {
        m = shown.match(tanggal.trimmed());
    }
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// distinctCitations() uses this text as the key's identity, for example "UU|41|1999" or
// "UUD|1945".
QString CitationKey::toString() const
{
    QStringList parts{family};
    if (!ministry.isEmpty()) {
        parts.append(ministry);
    }
    if (!number.isEmpty()) {
        parts.append(number);
    }
    // A compound number already ends in its year, so the year is not added again.
    if (!compound) {
        parts.append(QString::number(year));
    }
    return parts.join(QLatin1Char('|'));
}

QVector<Citation> findCitations(const QString &text)
{
    QVector<Citation> found;
    // The two patterns can read the same words: in "Keputusan PP Nomor 6 Tahun 2007" the full one
    // takes everything and the short one starts at "PP". Both hits are kept here and settled after
    // sorting.
    for (const QRegularExpression *re : {&fullPattern(), &shortPattern()}) {
        QRegularExpressionMatchIterator it = re->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            Citation c;
            c.position = int(m.capturedStart());
            c.length = int(m.capturedLength());
            c.text = m.captured();
            classify(m.captured(QStringLiteral("type")), m.captured(QStringLiteral("issuer")), c.key);
            readNumber(m, c.key);
            if (c.key.isValid()) {
                found.append(c);
            }
        }
    }
    QRegularExpressionMatchIterator it = constitutionPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        Citation c;
        c.position = int(m.capturedStart());
        c.length = int(m.capturedLength());
        c.text = m.captured();
        // There is no type, issuer or number to interpret, so the key is filled directly.
        c.key.family = QStringLiteral("UUD");
        c.key.year = m.captured(QStringLiteral("y")).toInt();
        found.append(c);
    }
    // In order; where two readings overlap the earlier, then the longer, one stands.
    std::sort(found.begin(), found.end(), [](const Citation &a, const Citation &b) {
        return a.position != b.position ? a.position < b.position : a.length > b.length;
    });
    QVector<Citation> result;
    for (const Citation &c : found) {
        // Comparing with the last kept citation is enough, as the list is sorted and the kept ones
        // do not overlap. One that begins exactly where the last ends is kept.
        if (!result.isEmpty() && c.position < result.last().position + result.last().length) {
            continue;
        }
        result.append(c);
    }
    return result;
}

// Keeps the first mention of each key in the given order, so its position and wording are those of
// that first mention.
QVector<Citation> distinctCitations(const QVector<Citation> &citations)
{
    QVector<Citation> result;
    QSet<QString> seen;
    for (const Citation &c : citations) {
        const QString key = c.key.toString();
        if (!seen.contains(key)) {
            seen.insert(key);
            result.append(c);
        }
    }
    return result;
}

CitationKey keyOfRecord(const QString &jenisDokumen, const QString &noDokumen, const QString &tanggal)
{
    CitationKey key;
    // The issuer is passed empty because a record's type carries the ministry itself, as in
    // "Peraturan Menteri Kehutanan".
    classify(jenisDokumen, QString(), key);
    const QRegularExpressionMatch m = recordNumberPattern().match(noDokumen.simplified());
    if (m.hasMatch()) {
        readNumber(m, key);
    } else {
        // A number without a year is completed from the record's date: "41" dated "1999-09-30"
        // gives number 41 and year 1999.
        static const QRegularExpression plain(QStringLiteral("^(?:(?i:nomor|no\\.?)\\h*:?\\h*)?([0-9]+[A-Z]?)$"));
        const QRegularExpressionMatch p = plain.match(noDokumen.simplified());
        if (!p.hasMatch()) {
            return CitationKey();
        }
        key.number = p.captured(1).toUpper();
        key.year = yearOfDate(tanggal);
    }
    return key.isValid() ? key : CitationKey();
}

// Compound numbers are filed by kind and plain ones by family and year, as in
// "C|PERATURAN|P.14/MENHUT-II/2006" and "N|UU|41|1999". The ministry stays out of the key, so
// matches() can compare it loosely.
QString CitationMatcher::indexKey(const CitationKey &key)
{
    return key.compound ? QStringLiteral("C|") + kindOf(key.family) + QLatin1Char('|') + key.number
                        : QStringLiteral("N|") + key.family + QLatin1Char('|') + key.number + QLatin1Char('|') +
                              QString::number(key.year);
}

CitationMatcher::CitationMatcher(const std::vector<catalogue::CatalogueEntry> &entries)
{
    for (const catalogue::CatalogueEntry &e : entries) {
        const CitationKey key = keyOfRecord(e.jenisDokumen, e.noDokumen, e.tanggal);
        if (key.isValid()) {
            // The index stores positions in `m_entries`, so the size has to be read before the
            // entry is appended.
            m_index.insert(indexKey(key), int(m_entries.size()));
            m_entries.push_back({e.noData, key});
        }
    }
}

QVector<qint64> CitationMatcher::matches(const CitationKey &key) const
{
    QVector<qint64> result;
    if (!key.isValid()) {
        return result;
    }
    QList<int> found = m_index.values(indexKey(key));
    // Sorting the positions restores the order in which the constructor received the records,
    // which decides what firstMatch() returns.
    std::sort(found.begin(), found.end());
    for (const int i : found) {
        const Entry &e = m_entries[size_t(i)];
        // Plain numbers can recur between ministries in the same year, so the ministry has to
        // agree; a compound number is matched without that check.
        if (key.compound || ministriesAgree(key.ministry, e.key.ministry)) {
            result.append(e.noData);
        }
    }
    return result;
}

// Returns 0 when no record matches.
qint64 CitationMatcher::firstMatch(const CitationKey &key) const
{
    const QVector<qint64> all = matches(key);
    return all.isEmpty() ? 0 : all.first();
}

} // namespace verdalis::viewer
