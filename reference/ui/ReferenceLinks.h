#pragma once

#include "reference/ReferenceWorks.h"

#include <QString>

class QWidget;

namespace verdalis::catalogue {
class Connection;
class Query;
} // namespace verdalis::catalogue

namespace verdalis::reference {
class AbbreviationIndex;
}

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class MainWindowDoor;
class TReferenceWindow;
class TPustakaSingkatan1;

// What a reference window reaches outside itself, given to it when it is made: the session (the pass count,
// the abbreviation list and its connection), the main window's door and the abbreviation window. Each may be
// null for a window used on its own: no abbreviations, pass count 0, look-ups elsewhere do nothing.
struct ReferenceLinks
{
    session::Session *session = nullptr;
    MainWindowDoor *door = nullptr;
    TPustakaSingkatan1 *abbreviationWindow = nullptr;

    int passCount() const;
    catalogue::Query *abbreviationList() const;
    catalogue::Connection *abbreviationConnection() const;
};

namespace referenceLinks {

// The terms of an open abbreviation list, prepared for marking. The index is rebuilt only when the list's
// terms change, so every display step after the first costs one read of the terms.
const reference::AbbreviationIndex &abbreviationIndexOf(catalogue::Query *list);

// Selected text of a rich-text view, made fit for a one-line search box: paragraph and line separators
// become blanks.
QString searchTextOfSelection(const QString &selectedText);

// Puts the text into a reference window's search box, runs its search as a click on "Cari" does, and shows
// it unless it is `caller` itself or the search failed (its message is shown instead of an empty window).
void searchIn(TReferenceWindow *window, const QString &text, QWidget *caller);

} // namespace referenceLinks

} // namespace verdalis::ui
