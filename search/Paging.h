#pragma once

#include <QString>

#include <array>

namespace verdalis::search {

constexpr int kPageButtons = 20;

// Pages for a number of hits: 45 hits of 20 a page give 3 pages, 40 give 2, 0 give 0.
int totalPages(int hits, int perPage);

struct PageButton
{
    int page = 0;
    bool visible = false;
    bool marked = false;
};

// The twenty page buttons, left to right, for a window of pages starting at `startPage` (1, 21, 41 ...),
// and whether the arrows are enabled.
struct PageButtons
{
    std::array<PageButton, kPageButtons> buttons;
    bool nextEnabled = false;
    bool previousEnabled = false;
};

PageButtons pageButtons(int startPage, int activePage, int totalPage);

// The positions in the combined hits that a page covers: [first, end).
struct PositionRange
{
    int first = 0;
    int end = 0;
};

PositionRange positionsOfPage(int page, int perPage, int totalHits);

// The time a search took as the window shows it, "ss,zzz": the seconds within the minute and the
// milliseconds (75.5 s -> "15,500").
QString elapsedText(qint64 elapsedMs);

} // namespace verdalis::search
