/*
 * Turns the first occurrences found by the index into marks and applies them through the view
 * interface, one selection at a time. The searched text must have the same positions as the view,
 * which is why line ends are shortened before the search. The overload taking a query builds a new
 * index on each call.
 */
#include "reference/AbbreviationMarking.h"

#include "catalogue/Database.h"

namespace verdalis::reference {

QString abbreviationSearchText(const QString &viewText)
{
    QString text = viewText;
    // In "AB", CR LF, "KL" the term KL starts at 4; with the pair reduced to one blank it starts
    // at 3, as in the view.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return text;
}

std::vector<AbbreviationMark> abbreviationMarks(const AbbreviationIndex &index, const QString &viewText)
{
    std::vector<AbbreviationMark> marks;
    if (index.isEmpty()) {
        return marks;
    }
    const std::vector<int> first = index.firstOccurrences(abbreviationSearchText(viewText));
    int remembered = -1;
    for (int row = 0; row < index.size(); ++row) {
        const int start = first[row];
        // Only the start of the latest mark is compared: first occurrences at 5, 9 and 5 give
        // three marks, while 5, 5 and 9 give two.
        if (start < 0 || start == remembered) {
            continue;
        }
        remembered = start;
        marks.push_back(AbbreviationMark{start, static_cast<int>(index.terms().at(row).size()), row});
    }
    return marks;
}

void MarkAbbreviations(const AbbreviationIndex &index, AbbreviationView &view)
{
    if (index.isEmpty()) {
        return;
    }
    for (const AbbreviationMark &mark : abbreviationMarks(index, view.text())) {
        view.setSelection(mark.start, mark.length);
        view.applyMark();
    }
}

QStringList abbreviationTermsOf(catalogue::Query &list)
{
    QStringList terms;
    if (!list.isOpen()) {
        return terms;
    }
    const int count = list.recordCount();
    terms.reserve(count);
    for (int n = 1; n <= count; ++n) {
        list.moveTo(n);
        terms.append(list.fieldAsText(QStringLiteral("Kata")));
    }
    return terms;
}

void MarkAbbreviations(catalogue::Query &list, AbbreviationView &view)
{
    MarkAbbreviations(AbbreviationIndex(abbreviationTermsOf(list)), view);
}

} // namespace verdalis::reference
