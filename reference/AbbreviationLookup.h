#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::catalogue {
class Connection;
}

namespace verdalis::reference {

struct AbbreviationLookupResult
{
    QStringList terms;   // every term that contains the text, in term order
    int matched = -1;    // the first of them equal to the text (trimmed, A to Z lowered); -1 when none is
    QString explanation; // its decoded explanation; empty when none matched
};

// Looks a clicked abbreviation up in the abbreviation list's database: the text exactly as given (no trimming,
// blanks and asterisks are not wildcards) is the bound LIKE value between two per-cent signs. An empty text
// lists every term and matches none. Throws verdalis::Failure when the database cannot be opened or read.
AbbreviationLookupResult lookUpAbbreviation(catalogue::Connection &connection, const QString &text, int passCount);

} // namespace verdalis::reference
