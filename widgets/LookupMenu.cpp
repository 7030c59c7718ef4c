#include "widgets/LookupMenu.h"

#include "reference/ReferenceWorks.h"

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

} // namespace verdalis::ui
