/*
 * Builds a context menu and routes its look-up items to a regulation search or a dictionary.
 * create() makes the actions, then connectLookUps() stores the source and ties the items to it.
 * Each look-up first passes through textToSend(), then goes to the main window's door or, for the
 * window's own dictionary, to searchHere.
 */
#include "widgets/LookupMenu.h"

#include "reference/ReferenceWorks.h"
#include "widgets/MainWindowDoor.h"

#include <QAction>
#include <QMenu>

namespace verdalis::ui {

LookupMenu LookupMenu::create(QWidget *owner)
{
    LookupMenu m;
    m.EditPopupMenu = new QMenu(owner);
    m.EditPopupMenu->setObjectName(QStringLiteral("EditPopupMenu"));
    const auto item = [&m](const char *name, const QString &caption, QKeySequence::StandardKey key = {}) {
        QAction *action = m.EditPopupMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // The default {} equals UnknownKey, so items given no key get no shortcut.
        if (key != QKeySequence::UnknownKey) {
            action->setShortcut(key);
            action->setShortcutVisibleInContextMenu(true);
        }
        return action;
    };
    const auto separator = [&m](const char *name) {
        QAction *action = m.EditPopupMenu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m.CariDataPeraturan1 = item("CariDataPeraturan1", QStringLiteral("Cari Data Peraturan"));
    m.N1 = separator("N1");
    // "Cari " and the dictionary's caption.
    const auto lookUpIn = [](reference::Work work) {
        return QStringLiteral("Cari ") + reference::referenceWork(work).windowCaption;
    };
    m.CariKamusRimbawan1 = item("CariKamusRimbawan1", lookUpIn(reference::Work::KamusRimbawan));
    m.CariKamusKonservasi1 = item("CariKamusKonservasi1", lookUpIn(reference::Work::KamusKonservasi));
    m.CariKamusPemerintahan1 = item("CariKamusPemerintahan1", lookUpIn(reference::Work::KamusPemerintahan));
    m.N2 = separator("N2");
    m.CutItm = item("CutItm", QStringLiteral("Cu&t"), QKeySequence::Cut);
    m.CutItm->setVisible(false);
    m.CopyItm = item("CopyItm", QStringLiteral("&Copy"), QKeySequence::Copy);
    m.PasteItm = item("PasteItm", QStringLiteral("&Paste"), QKeySequence::Paste);
    m.PasteItm->setVisible(false);
    m.SelectAll1 = item("SelectAll1", QStringLiteral("Select A&ll"), QKeySequence::SelectAll);
    return m;
}

// The connections capture this, so the struct must already be at its final address: copy the
// result of create() into place before calling this. A second call would add connections, and one
// click would then look up twice.
void LookupMenu::connectLookUps(LookupSource source)
{
    m_source = std::move(source);
    QObject::connect(CariDataPeraturan1, &QAction::triggered, m_source.window,
                     [this] { searchSelectionInRegulations(); });
    const std::pair<QAction *, reference::Work> dictionaries[] = {
        {CariKamusRimbawan1, reference::Work::KamusRimbawan},
        {CariKamusKonservasi1, reference::Work::KamusKonservasi},
        {CariKamusPemerintahan1, reference::Work::KamusPemerintahan},
    };
    for (const auto &[item, work] : dictionaries) {
        // Copies work into the lambda, since the loop's binding is gone by the time the item is
        // triggered.
        QObject::connect(item, &QAction::triggered, m_source.window, [this, work = work] { lookUpSelectionIn(work); });
    }
}

// The selection is read before beforeSending runs, because that callback may close the window
// holding it. An unset selectedText gives an empty string, which is still sent.
QString LookupMenu::textToSend() const
{
    const QString text = m_source.selectedText ? m_source.selectedText() : QString();
    if (m_source.beforeSending) {
        m_source.beforeSending();
    }
    return text;
}

void LookupMenu::searchSelectionInRegulations() const
{
    const QString text = textToSend();
    if (m_source.door) {
        m_source.door->searchRegulations(text);
    }
}

void LookupMenu::lookUpSelectionIn(reference::Work dictionary) const
{
    const QString text = textToSend();
    // An empty ownDictionary equals no dictionary. With KamusRimbawan as its own, a window
    // searches itself for that one, while KamusKonservasi goes through the door, as does
    // KamusRimbawan if searchHere is unset.
    if (m_source.ownDictionary == dictionary && m_source.searchHere) {
        m_source.searchHere(text);
    } else if (m_source.door) {
        m_source.door->lookUp(dictionary, text, m_source.window);
    }
}

} // namespace verdalis::ui
