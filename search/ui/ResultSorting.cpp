/*
 * Computes a sorted order of row indices for one column without moving the cells themselves.
 * `sortedRowOrder` first turns each cell into a key that suits the column's kind, once per cell,
 * and then sorts the indices by comparing keys. Text keys are runs of digits and non-digits,
 * compared pair by pair until one differs.
 */
#include "search/ui/ResultSorting.h"

#include <algorithm>
#include <numeric>

namespace verdalis::ui {

namespace {

// "17/03/2004 08:30:00" -> "20040317 08:30:00": text that sorts as the date does.
QString dateKey(const QString &cell)
{
    const QString day = cell.left(10);
    // The size is tested first because the two slashes are read by position. A cell of another
    // form is compared as it stands, and a day without a time sorts before the same day with one.
    if (day.size() == 10 && day[2] == u'/' && day[5] == u'/') {
        return day.mid(6, 4) + day.mid(3, 2) + day.left(2) + cell.mid(10);
    }
    return cell;
}

// A text cut into runs of digits and runs of other characters, case folded: "Nomor 41 Tahun 1999" ->
// "nomor ", 41, " tahun ", 1999. Runs compare in turn, digits by value.
struct NaturalKey
{
    QStringList runs;
};

NaturalKey naturalKeyOf(const QString &text)
{
    NaturalKey key;
    const QString folded = text.toCaseFolded();
    int start = 0;
    // `i` runs up to the size itself so that the last run is closed too; an empty text gives no
    // runs and sorts first.
    for (int i = 1; i <= folded.size(); ++i) {
        if (i == folded.size() || folded[i].isDigit() != folded[i - 1].isDigit()) {
            key.runs.append(folded.mid(start, i - start));
            start = i;
        }
    }
    return key;
}

int compareRuns(const QString &a, const QString &b)
{
    const bool digits = !a.isEmpty() && !b.isEmpty() && a[0].isDigit() && b[0].isDigit();
    if (!digits) {
        return a.localeAwareCompare(b);
    }
    // Digits by value: without leading zeros the longer run is the larger number.
    qsizetype za = 0;
    qsizetype zb = 0;
    // The last digit is kept even when it is zero, so "000" becomes "0". "007" against "12"
    // compares lengths 1 and 2, so 7 is smaller; nothing is converted to an integer, so long
    // numbers can't overflow.
    while (za + 1 < a.size() && a[za] == u'0') {
        ++za;
    }
    while (zb + 1 < b.size() && b[zb] == u'0') {
        ++zb;
    }
    const qsizetype la = a.size() - za;
    const qsizetype lb = b.size() - zb;
    if (la != lb) {
        return la < lb ? -1 : 1;
    }
    return QStringView(a).mid(za).compare(QStringView(b).mid(zb));
}

bool naturalLess(const NaturalKey &a, const NaturalKey &b)
{
    const qsizetype n = std::min(a.runs.size(), b.runs.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = compareRuns(a.runs[i], b.runs[i]);
        if (c != 0) {
            return c < 0;
        }
    }
    // When all shared runs are equal, the text with fewer runs comes first: "Nomor 5" before
    // "Nomor 5 Tahun 1999".
    return a.runs.size() < b.runs.size();
}

} // namespace

QVector<int> sortedRowOrder(const QVector<QString> &cells, SortKind kind, bool descending)
{
    QVector<int> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sortBy = [&](auto less) {
        if (descending) {
            // Swapping the arguments instead of reversing the result keeps equal cells in their
            // order: 5, 7, 5 descending gives rows 1, 0, 2, where a reversal would give 1, 2, 0.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
        } else {
            std::stable_sort(order.begin(), order.end(), less);
        }
    };
    switch (kind) {
    case SortKind::Number: {
        QVector<qint64> numbers(cells.size());
        for (int i = 0; i < cells.size(); ++i) {
            bool ok = false;
            const qint64 n = cells[i].trimmed().toLongLong(&ok);
            // Cells "3", "" and "0" become 3, -1 and 0, which gives the rows 1, 2, 0; descending,
            // the empty cell goes last.
            numbers[i] = ok ? n : -1;
        }
        sortBy([&](int a, int b) { return numbers[a] < numbers[b]; });
        break;
    }
    case SortKind::Date: {
        QVector<QString> keys(cells.size());
        for (int i = 0; i < cells.size(); ++i) {
            keys[i] = dateKey(cells[i]);
        }
        sortBy([&](int a, int b) { return keys[a] < keys[b]; });
        break;
    }
    case SortKind::Text: {
        QVector<NaturalKey> keys;
        keys.reserve(cells.size());
        for (const QString &cell : cells) {
            keys.append(naturalKeyOf(cell));
        }
        sortBy([&](int a, int b) { return naturalLess(keys[a], keys[b]); });
        break;
    }
    }
    return order;
}

} // namespace verdalis::ui
