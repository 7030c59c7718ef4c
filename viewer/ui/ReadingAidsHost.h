#pragma once

#include "viewer/Citations.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTabWidget;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class DocumentTabs;
class ReadingAids;
class TDisplayIsiDokumen1;

// Gives every viewer of the document tabs its reading aids, as it is made, and what they share: the catalogue
// the citations are matched against (read once, at the first need, with a query of its own so that the
// search's record set is left alone) and the opening of a cited regulation in a new tab, which then comes to
// the front.
class ReadingAidsHost : public QObject
{
    Q_OBJECT

public:
    // Once per document tabs: a second call gives the host already there. `frasa` tells the search mode that
    // the viewers' search words were highlighted in; `settingsFile` empty: the user's own switches.
    static ReadingAidsHost *attach(DocumentTabs *tabs, QTabWidget *pages, session::Session *session,
                                   std::function<bool()> frasa, const QString &settingsFile = QString());
    static ReadingAidsHost *of(DocumentTabs *tabs);

    // Gives the viewers that have none their aids.
    void attachNewViewers();
    ReadingAids *attachTo(TDisplayIsiDokumen1 *viewer);
    // Opens the regulation in a new tab and brings it to the front; false when no tab was added.
    bool openRegulation(qint64 noData);
    // The matcher of the whole catalogue, null when it cannot be read.
    const viewer::CitationMatcher *matcher();
    // The catalogue number of the regulation a viewer shows, found by its tab's caption; 0 when unknown.
    qint64 numberOf(TDisplayIsiDokumen1 *viewer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReadingAidsHost(DocumentTabs *tabs, QTabWidget *pages, session::Session *session, std::function<bool()> frasa,
                    const QString &settingsFile);
    void scheduleAttach();

    QPointer<DocumentTabs> m_tabs;
    QPointer<QTabWidget> m_pages;
    session::Session *m_session;
    std::function<bool()> m_frasa;
    QString m_settingsFile;
    std::optional<viewer::CitationMatcher> m_matcher;
    // "Undang-Undang Nomor 41 Tahun 1999" (a tab's caption: type and number) -> catalogue number, 0 when the
    // caption names more than one record.
    QHash<QString, qint64> m_numberOfCaption;
    bool m_matcherTried = false;
    bool m_attachScheduled = false;
};

} // namespace verdalis::ui
