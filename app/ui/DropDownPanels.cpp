/*
 * Keeps pairs of panel and button, shows a panel below the command bar on `toggle`, and closes it
 * again from an application-wide event filter. The filter works only after `watchApplication`;
 * until then panels close through `toggle` or `hideAll` alone. The pairs hold guarded pointers, so
 * a panel deleted elsewhere is skipped.
 */
#include "app/ui/DropDownPanels.h"

#include "app/ui/CommandBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace verdalis::ui {

DropDownPanels::DropDownPanels(QMainWindow *window, CommandBar *bar) : QObject(window), m_window(window), m_bar(bar) {}

DropDownPanels::~DropDownPanels()
{
    if (m_watching) {
        qApp->removeEventFilter(this);
    }
}

void DropDownPanels::watchApplication()
{
    // Presses anywhere in the main window can close a panel, also those its controls use up.
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void DropDownPanels::add(QWidget *panel, QPushButton *button)
{
    m_entries.push_back({panel, button});
}

void DropDownPanels::toggle(const QPushButton *button)
{
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [button](const Entry &e) { return e.button == button; });
    if (entry == m_entries.end() || !entry->panel) {
        return;
    }
    QWidget *panel = entry->panel;
    // Tested before `hideAll`, which would otherwise hide this panel too and make a second click
    // open it again.
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    hideAll();
    // Done before the move and `show`, because `setParent` hides the widget and the position
    // counts from the new parent.
    if (panel->parentWidget() != m_window->centralWidget()) {
        panel->setParent(m_window->centralWidget());
    }
    // Overlaps the bar's lower edge by 4 pixels: with a bar height of 47 the panel starts at y =
    // 43.
    panel->move(m_bar->leftOf(entry->button), m_bar->height() - 4);
    panel->show();
    panel->raise();
}

void DropDownPanels::hideAll()
{
    for (const Entry &e : m_entries) {
        if (e.panel) {
            e.panel->hide();
        }
    }
}

bool DropDownPanels::anyShown() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry &e) { return e.panel && e.panel->isVisible(); });
}

bool DropDownPanels::eventFilter(QObject *watched, QEvent *event)
{
    return dismiss(watched, event) || QObject::eventFilter(watched, event);
}

// The widget test must come before the cast. Only Esc without modifiers is used up; a mouse press
// is passed on in every case.
bool DropDownPanels::dismiss(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::KeyPress) || !watched->isWidgetType() || !anyShown() ||
        static_cast<QWidget *>(watched)->window() != m_window) {
        return false;
    }
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        hideAll();
        return true;
    }
    // Where the press is, not which widget has it: a press the panel leaves to its parents reaches the main
    // window too.
    const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    const auto inside = [at](const QWidget *w) {
        return w && w->isVisible() && w->rect().contains(w->mapFromGlobal(at));
    };
    for (const Entry &e : m_entries) {
        // A press on a toggling button must leave the panel open here, or the click that follows
        // would find it hidden and show it again.
        if (inside(e.panel) || inside(e.button)) {
            return false; // the panel itself, or a button that toggles the panels
        }
    }
    hideAll();
    return false;
}

} // namespace verdalis::ui
