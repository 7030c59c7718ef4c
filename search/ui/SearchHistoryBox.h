#pragma once

#include "search/SearchRun.h"
#include "session/SearchHistory.h"
#include "session/Session.h"

#include <QObject>
#include <QPointer>

class QAction;
class QCompleter;
class QMenu;
class QStringListModel;

namespace verdalis::ui {

class SearchPage;

// The last searches on the search box `eCari`: completion while typing, and a drop-down (the clock at the
// box's end, or Alt+Down) that runs a past search again with its mode and filters. Every search run the page
// announces is kept once it has ended, most recent first, in the user's history file.
class SearchHistoryBox : public QObject
{
    Q_OBJECT

public:
    SearchHistoryBox(SearchPage *page, const QString &historyFile, QObject *parent);

    // Off: no completion, no drop-down, and no search is kept.
    void setOn(bool on);
    bool isOn() const { return m_on; }

    const session::SearchHistory &history() const { return m_history; }
    QMenu *historyMenu() const { return m_menu; }
    QAction *historyAction() const { return m_action; }
    QCompleter *completer() const { return m_completer; }

    void showHistoryMenu();
    // Empties the history after the user agreed.
    void clearHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchStarted(const session::SearchSettings &settings);
    void searchFinished();
    void restore(const session::SearchHistoryEntry &entry);
    void saveHistory();
    void updateCompletion();

    QPointer<SearchPage> m_page;
    session::SearchHistory m_history;
    bool m_on = true;
    QMenu *m_menu = nullptr;
    QAction *m_action = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completionModel = nullptr;
    // The search that runs, as it was started.
    session::SearchHistoryEntry m_running;
};

} // namespace verdalis::ui
