#pragma once

#include "reference/AbbreviationIndex.h"
#include "reference/AbbreviationView.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::catalogue {
class Query;
}

namespace verdalis::reference {

// One mark: `start` is the view's 0-based position, `row` the term's place in the list (0-based).
struct AbbreviationMark
{
    int start = 0;
    int length = 0;
    int row = 0;

    bool operator==(const AbbreviationMark &other) const
    {
        return start == other.start && length == other.length && row == other.row;
    }
};

// The view's text with every CR LF pair turned into one blank, so that a position in it is the view's
// position (a line end is one character there). A lone CR or LF stays as it is.
QString abbreviationSearchText(const QString &viewText);

// The marks to make, in the order they are made: each term at its first occurrence only, in list order;
// a term whose first occurrence starts where the last mark made started is not marked. The remembered start
// is carried from term to term, so with KL and then KLH in the list and the first KL of the text being the
// start of the first KLH, only KL is marked there and KLH is not marked at all.
std::vector<AbbreviationMark> abbreviationMarks(const AbbreviationIndex &index, const QString &viewText);

// Marks the abbreviations of the list in the view; the view's text is never changed. An empty list or a view
// without text leaves the view untouched.
void MarkAbbreviations(const AbbreviationIndex &index, AbbreviationView &view);

// The `Kata` of every row of an open abbreviation list, by record number from 1 to its record count; the
// list is left on its last row. A closed list has no terms.
QStringList abbreviationTermsOf(catalogue::Query &list);

// Marks with the terms of an open list read afresh (the list is left on its last row).
void MarkAbbreviations(catalogue::Query &list, AbbreviationView &view);

} // namespace verdalis::reference
