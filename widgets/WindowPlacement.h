#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace verdalis::ui {

// Where a secondary window opens. The first time, at its own place (`defaultPlace`), moved down and to the
// right past every other secondary window that stands there already (cascaded); after that, at the place and
// size the user last gave it, kept per user between runs under its object name (see userSettings). Always
// on a screen: a place off every screen is brought back onto the nearest one, a size larger than the screen
// is reduced to it.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    enum class Size { Kept, Fixed };

    // The window's top-left corner when nothing is kept yet; by default where the window stands when shown.
    using DefaultPlace = std::function<QPoint()>;

    // Manages `window` (a top-level window with an object name) for as long as it lives.
    static WindowPlacement *manage(QWidget *window, Size size = Size::Kept, DefaultPlace defaultPlace = {});

    // The step between cascaded windows.
    static constexpr int kCascadeStep = 24;

    // `rect` (frame position and client size) moved and, when needed, shrunk onto the screen it mostly lies on
    // (the nearest screen when it lies on none).
    static QRect onScreen(const QRect &rect);
    // Forgets every kept place (for tests).
    static void forgetAll();
    // From now on every window of the application, managed or not (the main window, dialogs, message boxes),
    // is fitted onto its screen's available area as it is shown: made smaller where it is larger, its
    // minimum size lowered where needed, and moved so that its frame is on the screen.
    static void keepAllWindowsOnScreen();
    // `window` fitted so: what `keepAllWindowsOnScreen` does at each showing.
    static void fitOnScreen(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPlacement(QWidget *window, Size size, DefaultPlace defaultPlace);
    void place();
    void keep();

    QWidget *m_window;
    Size m_size;
    DefaultPlace m_defaultPlace;
    bool m_placing = false;
    bool m_placed = false; // placed for the present showing
};

} // namespace verdalis::ui
