#pragma once

#include <QString>

class QWidget;

namespace verdalis::catalogue {
class Connection;
class Query;
} // namespace verdalis::catalogue

namespace verdalis::reference {
class AbbreviationIndex;
}

namespace verdalis::ui {

class TReferenceWindow;
class TPustakaSingkatan1;

// How the reference windows reach the main window and one another. Every function copes with a missing main
// window (a window used on its own): no abbreviations, pass count 0, no other windows.
namespace referenceLinks {

enum class Dictionary { None, Rimbawan, Konservasi, Pemerintahan };

// The main window's `Kode`; 0 without a main window.
int passCount();
// The main window's abbreviation list `DataPustakaSingkatan1` and connection `Koneksi2`; null without one.
catalogue::Query *abbreviationList();
catalogue::Connection *abbreviationConnection();
TPustakaSingkatan1 *abbreviationWindow();
// The dictionary window of the main window; null without one.
TReferenceWindow *dictionaryWindow(Dictionary dictionary);

// The terms of an open abbreviation list, prepared for marking. The index is rebuilt only when the list's
// terms change, so every display step after the first costs one read of the terms.
const reference::AbbreviationIndex &abbreviationIndexOf(catalogue::Query *list);

// Selected text of a rich-text view, made fit for a one-line search box: paragraph and line separators
// become blanks.
QString searchTextOfSelection(const QString &selectedText);

// On the main window: word mode, the text into its search box, its search run as a click does. The main
// window is not brought forward.
void searchRegulations(const QString &text);

// Puts the text into a reference window's search box, runs its search as a click on "Cari" does, and shows
// it unless it is `caller` itself.
void searchIn(TReferenceWindow *window, const QString &text, QWidget *caller);

} // namespace referenceLinks

} // namespace verdalis::ui
