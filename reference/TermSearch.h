#pragma once

#include <QString>
#include <QVariantList>

namespace verdalis::reference {

// The columns a term search compares with its pattern.
enum class SearchColumns { Kata, Penjelasan, KataOrPenjelasan };

// The search box's text without the leading and trailing blanks and control characters (codes up to 32).
QString trimSearchText(const QString &text);

// Upper case A to Z become lower case; every other character stays as it is.
QString lowerAsciiLetters(const QString &text);

// The LIKE pattern of a typed search text, without the enclosing per-cent signs: trimmed, and every blank and
// every asterisk a per-cent sign, so "hutan lindung" is "hutan%lindung" and "hut*ung" is "hut%ung".
QString searchPattern(const QString &typed);

// A character no term holds: U+FFFF is no character at all.
inline constexpr char16_t kNoTermCharacter = 0xFFFF;

// The value bound to the statement's parameter: the pattern between two per-cent signs. SQLite's LIKE reads its
// pattern only up to a NUL, so "ab<NUL>cd" would find every term holding "ab": a NUL becomes kNoTermCharacter
// and the pattern finds nothing rather than too much.
QString likeParameter(const QString &pattern);
// Whether a pattern holds a NUL, which only a comparison in memory (likeMatches) matches as it stands.
bool likeNeedsMemoryMatch(const QString &pattern);

// The term search on `Kata`: every entry whose term contains the one bound parameter (a LIKE pattern, case
// ignored), in term order. The pattern is always a bound value, never part of the statement.
QString termSearchStatement();
// Every entry whose compared column is not null, in term order: the rows that an in-memory comparison of
// decoded explanations starts from.
QString candidatesStatement(SearchColumns columns);

// Whether `text` matches a LIKE pattern: '%' any run of characters, '_' any one character, letters compared
// without regard to case.
bool likeMatches(const QString &text, const QString &pattern);

// The exact-match rule: the term equals the typed text trimmed, both with A to Z lowered.
bool isExactTerm(const QString &kata, const QString &typed);

} // namespace verdalis::reference
