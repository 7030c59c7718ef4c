#pragma once

#include "viewer/Citations.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class DocumentTabs;
class ReadingAids;
class TDisplayIsiDokumen1;

// Gives every viewer the document tabs open its reading aids, as the tabs announce it, and what they share: the
// catalogue the citations are matched against (read once, at the first need, by the session with a query of its own
// so that the search's record set is left alone) and the opening of a cited regulation in a new tab, which then
// comes to the front. A viewer's own regulation is the number the tabs gave it.
class ReadingAidsHost : public QObject
{
    Q_OBJECT

public:
    // Once per document tabs: a second call gives the host already there. `frasa` tells the search mode that
    // the viewers' search words were highlighted in; `settingsFile` empty: the user's own switches.
    static ReadingAidsHost *attach(DocumentTabs *tabs, session::Session *session, std::function<bool()> frasa,
                                   const QString &settingsFile = QString());
    static ReadingAidsHost *of(DocumentTabs *tabs);

    // Opens the regulation in a new tab and brings it to the front; false when no tab was added.
    bool openRegulation(qint64 noData);
    // The matcher of the whole catalogue, null when it cannot be read.
    const viewer::CitationMatcher *matcher();

private:
    ReadingAidsHost(DocumentTabs *tabs, session::Session *session, std::function<bool()> frasa,
                    const QString &settingsFile);
    ReadingAids *attachTo(TDisplayIsiDokumen1 *viewer);

    QPointer<DocumentTabs> m_tabs;
    session::Session *m_session;
    std::function<bool()> m_frasa;
    QString m_settingsFile;
    std::optional<viewer::CitationMatcher> m_matcher;
    bool m_matcherTried = false;
};

} // namespace verdalis::ui
