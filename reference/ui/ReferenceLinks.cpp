/*
 * Gives reference windows their way to the session's abbreviation data and to searches in other
 * windows. The accessors fall back to 0 or null without a session, and abbreviationIndexOf accepts
 * that null list.
 */
#include "reference/ui/ReferenceLinks.h"

#include "reference/AbbreviationIndex.h"
#include "reference/AbbreviationMarking.h"
#include "reference/ui/TReferenceWindow.h"
#include "session/Session.h"

#include <QLineEdit>
#include <QPushButton>

namespace verdalis::ui {

int ReferenceLinks::passCount() const
{
    return session ? session->Kode : 0;
}

catalogue::Query *ReferenceLinks::abbreviationList() const
{
    return session ? &session->DataPustakaSingkatan1 : nullptr;
}

catalogue::Connection *ReferenceLinks::abbreviationConnection() const
{
    return session ? &session->Koneksi2 : nullptr;
}

namespace referenceLinks {

const reference::AbbreviationIndex &abbreviationIndexOf(catalogue::Query *list)
{
    static const reference::AbbreviationIndex none;
    // One cache serves all lists: a call with other terms replaces the index behind a reference
    // returned earlier. A closed or empty list leaves it alone, so reopening with the same terms
    // needs no rebuild.
    static reference::AbbreviationIndex cached;
    if (!list || !list->isOpen() || list->recordCount() == 0) {
        return none;
    }
    const QStringList terms = reference::abbreviationTermsOf(*list);
    if (terms != cached.terms()) {
        cached = reference::AbbreviationIndex(terms);
    }
    return cached;
}

QString searchTextOfSelection(const QString &selectedText)
{
    QString text = selectedText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

void searchIn(TReferenceWindow *window, const QString &text, QWidget *caller)
{
    if (!window) {
        return;
    }
    // The text must be in the box before the click, which starts the search.
    window->eCari->setText(text);
    window->bCari->click();
    // A window searching in itself is already in use, so it is not raised again.
    if (window != caller && !window->lastSearchFailed()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

} // namespace referenceLinks

} // namespace verdalis::ui
