/*
 * Filters the show and hide events of the whole application and changes the stay-on-top flag of
 * native windows to match. eventFilter keeps the modal windows in the order of their showing and
 * calls restack, which asks frontModal for the newest visible one and then sets or clears the flag
 * on each window whose widget asks for it. The widget's own flags are left alone, so they stay the
 * record of what to restore.
 */
#include "widgets/ModalStacking.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace verdalis::ui {

namespace {

bool isOrdinaryWindow(const QWidget *w)
{
    if (!w || !w->isWindow()) {
        return false;
    }
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

bool wantsToStayOnTop(const QWidget *w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Changes the stacking of a shown window without making it anew: the widget keeps its own flags, so it
// gets its manner back when it is shown the next time.
void keepAbove(QWidget *w, bool above)
{
    // Without a native window there is no stacking to change yet. The flag goes to the QWindow
    // because setting window flags on a shown QWidget would hide it.
    QWindow *handle = w->windowHandle();
    if (!handle) {
        return;
    }
    const Qt::WindowFlags flags = handle->flags();
    const Qt::WindowFlags wanted = above ? (flags | Qt::WindowStaysOnTopHint) : (flags & ~Qt::WindowStaysOnTopHint);
    if (wanted != flags) {
        handle->setFlags(wanted);
    }
}

} // namespace

ModalStacking::ModalStacking(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ModalStacking::~ModalStacking()
{
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

bool ModalStacking::isKeptAbove(const QWidget *window)
{
    if (!window) {
        return false;
    }
    const QWindow *handle = window->windowHandle();
    return handle ? handle->flags().testFlag(Qt::WindowStaysOnTopHint) : wantsToStayOnTop(window);
}

QWidget *ModalStacking::frontModal() const
{
    for (auto it = m_modals.crbegin(); it != m_modals.crend(); ++it) {
        if (*it && (*it)->isVisible()) {
            return *it;
        }
    }
    return nullptr;
}

bool ModalStacking::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (isOrdinaryWindow(w)) {
            if (w->isModal()) {
                // Removing first moves a modal window shown again to the end and drops a hidden
                // one. With A and then B shown, the list is A, B and B is in front; when B hides,
                // A is in front again.
                m_modals.removeAll(w);
                if (type == QEvent::Show) {
                    m_modals.append(w);
                }
                restack();
            } else if (type == QEvent::Show && wantsToStayOnTop(w)) {
                restack(); // a window kept above, shown while a modal window is open
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalStacking::restack()
{
    // Windows destroyed since the last call have left null pointers here.
    m_modals.removeAll(nullptr);
    const QWidget *front = frontModal();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (isOrdinaryWindow(w) && wantsToStayOnTop(w)) {
            keepAbove(w, !front || w == front);
        }
    }
}

} // namespace verdalis::ui
