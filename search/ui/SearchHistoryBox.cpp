/*
 * Records the searches that were run and offers them again at the search box, as completions and
 * as a menu. The start signal copies the settings into one pending entry; the finish signal adds
 * that entry to the history, saves it and refreshes the completions, so a start has to precede its
 * finish. Choosing a menu line puts the entry back into the page's controls and clicks the search
 * button.
 */
#include "search/ui/SearchHistoryBox.h"

#include "base/Failure.h"
#include "search/CatalogueFilter.h"
#include "search/ui/RollOut.h"
#include "search/ui/SearchPage.h"
#include "session/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/Icons.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace verdalis::ui {

namespace {

// "Frasa, Pencarian Lengkap (Tentang)": how a past search was run, for its line in the drop-down.
QString detailOf(const session::SearchHistoryEntry &entry)
{
    // The field is named only when it differs from the one the page's combo box starts with.
    QString detail = entry.frasa ? QStringLiteral("Frasa") : QStringLiteral("Kata");
    if (entry.narrow) {
        detail += QStringLiteral(", Pencarian Lengkap");
        if (entry.field != search::fieldIsiDokumen()) {
            detail += QStringLiteral(" (%1)").arg(entry.field);
        }
    }
    return detail;
}

// Ticks the items whose text is in `texts` and unticks the others; a text without an item is
// ignored.
void checkTexts(QListWidget *list, const QStringList &texts)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const Qt::CheckState state = texts.contains(item->text()) ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state) {
            item->setCheckState(state); // the page's handlers keep the "all" box in step
        }
    }
}

} // namespace

SearchHistoryBox::SearchHistoryBox(SearchPage *page, const QString &historyFile, QObject *parent)
    : QObject(parent),
      m_page(page),
      m_history(historyFile.isEmpty() ? session::SearchHistory::defaultFilePath() : historyFile)
{
    setObjectName(QStringLiteral("SearchHistoryBox"));
    m_history.load();
    m_completionModel = new QStringListModel(this);
    m_completer = new QCompleter(m_completionModel, this);
    m_completer->setObjectName(QStringLiteral("RiwayatCompleter"));
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The typed text may stand anywhere in a past search: "pajak" also completes to "Undang-Undang
    // Pajak".
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_menu = new QMenu(page->eCari);
    m_menu->setObjectName(QStringLiteral("RiwayatPencarianMenu"));
    m_action = page->eCari->addAction(icon(QStringLiteral("search-history")), QLineEdit::TrailingPosition);
    m_action->setObjectName(QStringLiteral("RiwayatPencarian"));
    m_action->setToolTip(QStringLiteral("Riwayat pencarian (Alt+Bawah)"));
    connect(m_action, &QAction::triggered, this, &SearchHistoryBox::showHistoryMenu);
    page->eCari->installEventFilter(this); // Alt+Down opens the drop-down, as on a combo box
    connect(page, &SearchPage::searchStarted, this, &SearchHistoryBox::searchStarted);
    connect(page, &SearchPage::searchFinished, this, &SearchHistoryBox::searchFinished);
    updateCompletion();
    // The flag is true already; the call is made to attach the completer and show the action.
    setOn(true);
}

void SearchHistoryBox::setOn(bool on)
{
    m_on = on;
    if (m_page) {
        // The completer's parent is this object, so the line edit does not delete it when it is
        // taken off, and it can be attached again.
        m_page->eCari->setCompleter(on ? m_completer : nullptr);
        m_action->setVisible(on);
    }
}

bool SearchHistoryBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_page && watched == m_page->eCari && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Other modifiers held along with Alt do not matter. Returning true keeps the key from the
        // line edit.
        if (m_on && key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            showHistoryMenu();
            return true;
        }
    }
    return false;
}

void SearchHistoryBox::searchStarted(const session::SearchSettings &settings)
{
    // A blank entry first, so that types, years and field of an earlier narrowed search cannot
    // carry over.
    m_running = session::SearchHistoryEntry();
    m_running.text = settings.text;
    m_running.frasa = settings.frasa;
    m_running.narrow = settings.narrow;
    if (m_running.narrow) {
        m_running.types = settings.filter.types;
        m_running.years = settings.filter.years;
        m_running.field = settings.filter.field;
    }
}

void SearchHistoryBox::searchFinished()
{
    // The switch counts at the end of a search: one started while off is kept if the box is on by
    // then.
    if (!m_on) {
        return;
    }
    m_history.add(m_running);
    saveHistory();
    updateCompletion();
}

void SearchHistoryBox::saveHistory()
{
    try {
        m_history.save();
    } catch (const Failure &failure) {
        // The history stays in memory for this run; a search is never held up by its history.
        qWarning("%s", qPrintable(failure.message()));
    }
}

void SearchHistoryBox::updateCompletion()
{
    m_completionModel->setStringList(m_history.texts());
}

void SearchHistoryBox::showHistoryMenu()
{
    if (!m_page || !m_on) {
        return;
    }
    // The menu is rebuilt at each opening; clear also deletes the old actions it owns, and their
    // connections with them.
    m_menu->clear();
    for (const session::SearchHistoryEntry &entry : m_history.entries()) {
        QAction *item = m_menu->addAction(entry.text + QLatin1Char('\t') + detailOf(entry));
        // The entry is captured by value, because the search it starts adds to the history this
        // reference points into.
        connect(item, &QAction::triggered, this, [this, entry] {
            restore(entry);
            m_page->bCari->click();
        });
    }
    if (m_history.entries().isEmpty()) {
        m_menu->addAction(QStringLiteral("Belum ada pencarian"))->setEnabled(false);
    }
    m_menu->addSeparator();
    QAction *clear = m_menu->addAction(QStringLiteral("Hapus Riwayat Pencarian"));
    clear->setEnabled(!m_history.entries().isEmpty());
    connect(clear, &QAction::triggered, this, &SearchHistoryBox::clearHistory);
    QLineEdit *box = m_page->eCari;
    m_menu->setMinimumWidth(box->width());
    m_menu->popup(box->mapToGlobal(QPoint(0, box->height())));
}

void SearchHistoryBox::restore(const session::SearchHistoryEntry &entry)
{
    SearchPage *page = m_page;
    page->eCari->setText(entry.text);
    (entry.frasa ? page->rbFrasa : page->rbKata)->setChecked(true);
    if (page->JvRollOut1->isExpanded() != entry.narrow) {
        page->JvRollOut1->setExpanded(entry.narrow);
    }
    // An entry that was not narrowed has empty lists, and applying them would untick all types and
    // years.
    if (entry.narrow) {
        checkTexts(page->clbDokumen, entry.types);
        checkTexts(page->clbTahun, entry.years);
        const int field = page->ComboBox1->findText(entry.field);
        // findText gives -1 for a field the box does not offer; the present choice then stays.
        if (field >= 0) {
            page->ComboBox1->setCurrentIndex(field);
        }
    }
}

void SearchHistoryBox::clearHistory()
{
    if (!m_page || m_history.entries().isEmpty()) {
        return;
    }
    if (!Dialogs::question(m_page, QStringLiteral("Riwayat Pencarian"),
                           QStringLiteral("Hapus semua riwayat pencarian?"))) {
        return;
    }
    // Emptied in memory before the save, so that the empty history is what gets written.
    m_history.clear();
    guarded(m_page, [this] { m_history.save(); });
    updateCompletion();
}

} // namespace verdalis::ui
