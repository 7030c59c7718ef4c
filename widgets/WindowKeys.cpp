/*
 * Installs an event filter on a window that turns a plain Esc press into a call of the given
 * function or of the window's close.
 */
#include "widgets/WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace verdalis::ui {

namespace {

// Sees the key presses that the window's controls leave to their parents, up to the window itself.
class EscapeCloses : public QObject
{
public:
    EscapeCloses(QWidget *window, std::function<void()> close)
        : QObject(window), m_window(window), m_close(std::move(close))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Esc with a modifier such as Shift passes through as an ordinary key.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                if (m_close) {
                    m_close();
                } else {
                    m_window->close();
                }
                // Consuming the press keeps the window's own key handling, such as a QDialog's
                // reject on Esc, from running as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_close;
};

} // namespace

void closeOnEscape(QWidget *window, std::function<void()> close)
{
    // The window is the parent and deletes the filter, so no pointer is kept.
    new EscapeCloses(window, std::move(close));
}

} // namespace verdalis::ui
