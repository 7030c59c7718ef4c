#pragma once

#include "session/SearchHistory.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QCompleter;
class QMenu;
class QStringListModel;

namespace verdalis::ui {

class SearchPage;

// The last searches on the search box `eCari`: completion while typing, and a drop-down (the clock at the
// box's end, or Alt+Down) that runs a past search again with its mode and filters. Every search that "Cari"
// runs is kept, most recent first, in the user's history file.
class SearchHistoryBox : public QObject
{
    Q_OBJECT

public:
    // `operationRunning` tells whether a search or an opening runs (a press of "Cari" then runs nothing).
    SearchHistoryBox(SearchPage *page, std::function<bool()> operationRunning, const QString &historyFile,
                     QObject *parent);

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
    void searchPressed();
    void searchClicked();
    void restore(const session::SearchHistoryEntry &entry);
    void saveHistory();
    void updateCompletion();

    QPointer<SearchPage> m_page;
    std::function<bool()> m_operationRunning;
    session::SearchHistory m_history;
    bool m_on = true;
    QMenu *m_menu = nullptr;
    QAction *m_action = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completionModel = nullptr;
    // The search as it stood when "Cari" was pressed.
    session::SearchHistoryEntry m_pressed;
    bool m_pressedWhileBusy = false;
};

} // namespace verdalis::ui
