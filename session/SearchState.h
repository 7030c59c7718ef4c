#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::session {

// What the main window keeps of the last search run and of the page of results it shows.
struct SearchState
{
    QStringList fileSF;   // hits of the whole text
    QStringList fileSK;   // hits of the single words of a phrase
    QStringList hits;     // the combined hits shown, "123.mil", in order; kept from the run before when none found
    int total = 0;        // how many of `hits` the last run found: 0 when it found nothing or failed
    QString searchedText; // the text the last run searched for, as typed
    // The words the viewers highlight in a document opened from the results: the whole text once it was found,
    // else the text given last to the content search (after a failure, the one it failed on).
    QString highlightWords;

    int perPage = 20;   // result cards on a page
    int totalPages = 0; // pages of `total` hits
    int startPage = 1;  // the page of the first page button shown
    int activePage = 1; // the page shown
};

} // namespace verdalis::session
