/*
 * Turns typed search text into a LIKE pattern and supplies the two ways of applying it. Normally
 * the pattern is bound to a SQL statement; otherwise a wider statement fetches candidates and
 * likeMatches compares them in memory. The exact-match rule is separate and works on the typed
 * text, not on the pattern. The functions keep no state.
 */
#include "reference/TermSearch.h"

#include <vector>

namespace verdalis::reference {

// Text made up only of such characters gives an empty string, since the second loop stops at
// begin.
QString trimSearchText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) {
        ++begin;
    }
    while (end > begin && text.at(end - 1).unicode() <= 32) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString lowerAsciiLetters(const QString &text)
{
    QString result = text;
    for (QChar &character : result) {
        const char16_t code = character.unicode();
        if (code >= u'A' && code <= u'Z') {
            character = QChar(static_cast<char16_t>(code + (u'a' - u'A')));
        }
    }
    return result;
}

// Trimming comes first, so outer blanks add no wildcards. A typed '%' or '_' is kept and acts as a
// wildcard; empty text stays empty, and between its two per-cent signs it finds every term that is
// not null.
QString searchPattern(const QString &typed)
{
    QString pattern = trimSearchText(typed);
    for (QChar &character : pattern) {
        if (character == QLatin1Char(' ') || character == QLatin1Char('*')) {
            character = QLatin1Char('%');
        }
    }
    return pattern;
}

QString likeParameter(const QString &pattern)
{
    QString parameter = QLatin1Char('%') + pattern + QLatin1Char('%');
    parameter.replace(QChar(u'\0'), QChar(kNoTermCharacter));
    return parameter;
}

bool likeNeedsMemoryMatch(const QString &pattern)
{
    return pattern.contains(QChar(u'\0'));
}

// The second sort key settles terms that differ only in case: "Adat" comes before "adat".
QString termSearchStatement()
{
    return QStringLiteral("select * from Isi_Kamus where Kata like ? order by Kata collate nocase, Kata");
}

QString candidatesStatement(SearchColumns columns)
{
    switch (columns) {
    case SearchColumns::Kata:
        return QStringLiteral("select * from Isi_Kamus where Kata is not null order by Kata collate nocase, Kata");
    case SearchColumns::Penjelasan:
        return QStringLiteral(
            "select * from Isi_Kamus where Penjelasan is not null order by Kata collate nocase, Kata");
    // Leaves the switch for the widest statement, which also gives the function a value after the
    // switch.
    case SearchColumns::KataOrPenjelasan:
        break;
    }
    return QStringLiteral("select * from Isi_Kamus where Kata is not null or Penjelasan is not null "
                          "order by Kata collate nocase, Kata");
}

// For "kehutanan" and "%hutan%" the first '%' is noted, the text start moves past "ke", "hutan"
// matches, and the last '%' takes up "an".
bool likeMatches(const QString &text, const QString &pattern)
{
    const QString t = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    // Greedy matching with back-tracking to the last '%': linear for the patterns a search box produces.
    qsizetype ti = 0;
    qsizetype pi = 0;
    // Position of the last '%' passed in the pattern; -1 means there is nothing to go back to.
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p.at(pi) == QLatin1Char('_') || p.at(pi) == t.at(ti))) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p.at(pi) == QLatin1Char('%')) {
            starPattern = pi++;
            starText = ti;
        } else if (starPattern >= 0) {
            // A mismatch lets the last '%' take one more character and retries the pattern just
            // after it.
            pi = starPattern + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    // Per-cent signs left over match the empty rest of the text; anything else left means no
    // match.
    while (pi < p.size() && p.at(pi) == QLatin1Char('%')) {
        ++pi;
    }
    return pi == p.size();
}

// Wildcards have no meaning here, and `kata` is not trimmed: a stored term with a leading blank
// equals no typed text.
bool isExactTerm(const QString &kata, const QString &typed)
{
    return lowerAsciiLetters(kata) == lowerAsciiLetters(trimSearchText(typed));
}

} // namespace verdalis::reference
