/*
 * Computes page counts, the window of page buttons, the slice of hits a page covers and the
 * elapsed-time text, each from its arguments alone.
 */
#include "search/Paging.h"

#include <algorithm>

namespace verdalis::search {

int totalPages(int hits, int perPage)
{
    if (perPage <= 0 || hits <= 0) {
        return 0;
    }
    return hits / perPage + (hits % perPage > 0 ? 1 : 0);
}

PageButtons pageButtons(int startPage, int activePage, int totalPage)
{
    PageButtons result;
    // With the window at page 1, 20 pages leave this false and 21 make it true.
    result.nextEnabled = totalPage >= startPage + kPageButtons;
    for (int left = 0; left < kPageButtons; ++left) {
        PageButton &button = result.buttons[static_cast<size_t>(left)];
        button.page = startPage + left;
        button.visible = totalPage != 0 && button.page <= totalPage;
        button.marked = button.page == activePage;
    }
    result.previousEnabled = activePage > kPageButtons && startPage > kPageButtons;
    return result;
}

PositionRange positionsOfPage(int page, int perPage, int totalHits)
{
    PositionRange range;
    range.first = std::max(0, (page - 1) * perPage);
    // A page past the end gives an empty range, and the raised upper bound keeps clamp's limits in
    // order: page 4 at 20 a page with 45 hits gives [60, 60).
    range.end = std::clamp(range.first + perPage, range.first, std::max(range.first, totalHits));
    return range;
}

QString elapsedText(qint64 elapsedMs)
{
    const qint64 seconds = (elapsedMs / 1000) % 60;
    const qint64 millis = elapsedMs % 1000;
    return QStringLiteral("%1,%2").arg(seconds, 2, 10, QLatin1Char('0')).arg(millis, 3, 10, QLatin1Char('0'));
}

} // namespace verdalis::search
