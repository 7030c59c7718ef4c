#pragma once

// The main window's controls as a window test reaches them: by their object names, with the search page, the
// command bar, the result cards and the page buttons found once for the test.

#include "app/ui/CommandBar.h"
#include "app/ui/TMain1.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/SearchPage.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QToolButton>

#include <vector>

namespace verdalis::testing {

inline ui::SearchPage *searchPageOf(const ui::TMain1 &main)
{
    return main.findChild<ui::SearchPage *>(QStringLiteral("Panel5"));
}

inline ui::CommandBar *commandBarOf(const ui::TMain1 &main)
{
    return main.findChild<ui::CommandBar *>(QStringLiteral("pTop"));
}

// The result list of the search page, "StringGrid1".
inline ui::ResultListView *resultList(const ui::TMain1 &main)
{
    return main.findChild<ui::ResultListView *>(QStringLiteral("StringGrid1"));
}

// The result cards of the page view, "PanelPage0" first.
inline std::vector<ui::ResultPanel *> resultCards(const ui::TMain1 &main)
{
    std::vector<ui::ResultPanel *> cards;
    for (int i = 0;; ++i) {
        auto *card = main.findChild<ui::ResultPanel *>(QStringLiteral("PanelPage%1").arg(i));
        if (!card) {
            return cards;
        }
        cards.push_back(card);
    }
}

// The page buttons in the order they were made: "ButtonPage0" (captioned "20" at first) to "ButtonPage19" ("1").
inline std::vector<QToolButton *> pageButtons(const ui::TMain1 &main)
{
    std::vector<QToolButton *> buttons;
    for (int j = 0; j < search::kPageButtons; ++j) {
        buttons.push_back(main.findChild<QToolButton *>(QStringLiteral("ButtonPage%1").arg(j)));
    }
    return buttons;
}

// The texts of one column of the result list, in the order shown.
inline QStringList resultColumn(const ui::ResultListView *list, int column)
{
    QStringList cells;
    for (int r = 0; r < list->rowCount(); ++r) {
        cells.append(list->textAt(r, column));
    }
    return cells;
}

// The title of a column of the result list.
inline QString resultTitle(const ui::ResultListView *list, int column)
{
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace verdalis::testing
