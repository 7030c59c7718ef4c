/*
 * Runs one query for the terms containing a text, collects them in row order and decodes the
 * explanation of the first row that equals it.
 */
#include "reference/AbbreviationLookup.h"

#include "catalogue/Database.h"
#include "reference/EntryCodec.h"
#include "reference/TermSearch.h"

namespace verdalis::reference {

AbbreviationLookupResult lookUpAbbreviation(catalogue::Connection &connection, const QString &text, int passCount)
{
    catalogue::Query query(&connection);
    query.setStatement(termSearchStatement(), QVariantList{likeParameter(text)});
    query.open();
    AbbreviationLookupResult result;
    const int count = query.recordCount();
    for (int n = 1; n <= count; ++n) {
        query.moveTo(n);
        const QString kata = query.fieldAsText(QStringLiteral("Kata"));
        result.terms.append(kata);
        if (!text.isEmpty() && result.matched < 0 && isExactTerm(kata, text)) {
            // Records count from 1 but matched is an index into terms, so a match in record 3
            // gives 2. Later equal rows are still listed, without being decoded.
            result.matched = n - 1;
            result.explanation = DecodeText(query.fieldAsText(QStringLiteral("Penjelasan")), passCount);
        }
    }
    return result;
}

} // namespace verdalis::reference
