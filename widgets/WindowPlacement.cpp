/*
 * Restores, cascades and records the position of managed windows, and fits the application's
 * windows to the available screen area. A WindowPlacement filters its window's events: a show runs
 * place, later moves and resizes run keep, and a hide writes the settings out. Separately,
 * keepAllWindowsOnScreen installs a filter on the application that calls fitOnScreen at each
 * showing. Qt runs application filters before a widget's own, so a managed window is fitted first
 * and placed after. Both paths choose a screen with screenFor and limit the rectangle with
 * onScreen.
 */
#include "widgets/WindowPlacement.h"

#include "widgets/UserSettings.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace verdalis::ui {

namespace {

const char *const kManaged = "verdalisPlacement";
const char *const kFitted = "verdalisFitted"; // shown once: the frame is known from then on

// An object name of "search" and a `what` of "pos" give "windows/search/pos". Two windows with the
// same object name share one entry, and forgetAll relies on the "windows" prefix.
QString keyOf(const QWidget *window, const char *what)
{
    return QStringLiteral("windows/%1/%2").arg(window->objectName(), QLatin1String(what));
}

QScreen *screenFor(const QRect &rect)
{
    QScreen *best = nullptr;
    // Starting below zero lets the first screen become best even without overlap, so best is null
    // only when there are no screens. On a tie the earlier screen stays.
    qint64 bestArea = -1;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (bestArea > 0 || !best) {
        return best ? best : QGuiApplication::primaryScreen();
    }
    // On no screen: the nearest one.
    qint64 nearest = -1;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QPoint d = screen->availableGeometry().center() - rect.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (nearest < 0 || distance < nearest) {
            nearest = distance;
            best = screen;
        }
    }
    return best;
}

// Fits each window as it is shown.
class ScreenKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet ||
                                  type == Qt::Drawer)) {
                WindowPlacement::fitOnScreen(w);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void WindowPlacement::keepAllWindowsOnScreen()
{
    // A second call adds no second filter. The keeper belongs to qApp, so this pointer turns null
    // when the application is destroyed, and a new one can get its own.
    static QPointer<ScreenKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new ScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

void WindowPlacement::fitOnScreen(QWidget *window)
{
    // The frame the window manager adds, once known; the client area is what is sized.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    QMargins decoration(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    if (decoration.isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint) &&
        !window->property(kFitted).toBool()) {
        // Before its first showing the window manager's frame is not known yet: room for a title bar and a border.
        const int border =
            std::max(4, window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window));
        const int title = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                                   QFontMetrics(QApplication::font()).height() + 10);
        decoration = QMargins(border, title + border, border, border);
    }
    const QScreen *screen = screenFor(frame);
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // An area of 1920 by 1040 with margins of 4, 28, 4 and 4 (left, top, right, bottom) leaves
    // 1912 by 1008. At least 1 is kept so that the size stays positive on a very small area.
    const QSize room(std::max(1, area.width() - decoration.left() - decoration.right()),
                     std::max(1, area.height() - decoration.top() - decoration.bottom()));
    // From the next call on, zero margins are taken as real and no longer replaced by the
    // estimate.
    window->setProperty(kFitted, true);
    QLayout *layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetDefaultConstraint) {
        const QSize least = layout->totalMinimumSize();
        if (least.width() > room.width() || least.height() > room.height()) {
            // Its layout would give the window its minimum back at the next change: the layout gives way.
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
    }
    // The minimum comes down first, since resize would not go below it.
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height()) {
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    }
    if (window->width() > room.width() || window->height() > room.height()) {
        window->resize(window->size().boundedTo(room));
    }
    // Position and size here cover the whole frame, as move() also places the frame's corner.
    const QRect fitted = onScreen(QRect(frame.topLeft(), window->size().grownBy(decoration)));
    if (fitted.topLeft() != frame.topLeft()) {
        window->move(fitted.topLeft());
    }
}

WindowPlacement::WindowPlacement(QWidget *window, Size size, DefaultPlace defaultPlace)
    : QObject(window), m_window(window), m_size(size), m_defaultPlace(std::move(defaultPlace))
{
    window->setProperty(kManaged, true);
    window->installEventFilter(this);
}

WindowPlacement *WindowPlacement::manage(QWidget *window, Size size, DefaultPlace defaultPlace)
{
    return new WindowPlacement(window, size, std::move(defaultPlace));
}

QRect WindowPlacement::onScreen(const QRect &rect)
{
    const QScreen *screen = screenFor(rect);
    if (!screen) {
        return rect;
    }
    const QRect area = screen->availableGeometry();
    QRect r = rect;
    // Shrinking first keeps each upper clamp limit from falling below the lower one, as std::clamp
    // requires. QRect::right() is left + width - 1, hence the + 1: for an area from 0 to 1919 and
    // a width of 400, the last possible left is 1520.
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

void WindowPlacement::forgetAll()
{
    userSettings::store().remove(QStringLiteral("windows"));
    userSettings::store().sync();
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Spontaneous events come from the window system, for instance when a minimised window
            // is restored, which must not place it anew.
            if (!event->spontaneous()) {
                place();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Changes are recorded only once the window is placed and visible; those delivered
            // while place() runs are its own and are skipped through m_placing.
            if (m_placed && m_window->isVisible() && !m_placing) {
                keep();
            }
            break;
        case QEvent::Hide:
            if (!event->spontaneous() && m_placed) {
                keep();
                userSettings::store().sync();
                m_placed = false;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::place()
{
    m_placing = true;
    QSettings &store = userSettings::store();
    const QVariant keptPos = store.value(keyOf(m_window, "pos"));
    const QVariant keptSize = store.value(keyOf(m_window, "size"));
    QSize size = m_window->size();
    if (m_size == Size::Kept && keptSize.canConvert<QSize>() && keptSize.toSize().isValid()) {
        size = keptSize.toSize().expandedTo(m_window->minimumSize()).boundedTo(m_window->maximumSize());
    }
    QPoint pos;
    if (keptPos.isValid() && keptPos.canConvert<QPoint>()) {
        pos = keptPos.toPoint();
    } else {
        pos = m_defaultPlace ? m_defaultPlace() : m_window->pos();
        // Cascaded past the secondary windows that stand there already.
        const QWidgetList windows = QApplication::topLevelWidgets();
        // A spot counts as taken when another visible managed window is less than 12 pixels away,
        // horizontal and vertical distance added. With one at (100, 100), a start of (105, 103) is
        // 8 away and moves on to (129, 127). The limit of 50 steps bounds the loop.
        for (int step = 0; step < 50; ++step) {
            const bool taken = std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget *w) {
                return w != m_window && w->isVisible() && w->property(kManaged).toBool() &&
                       (w->pos() - pos).manhattanLength() < kCascadeStep / 2;
            });
            if (!taken) {
                break;
            }
            pos += QPoint(kCascadeStep, kCascadeStep);
            const QRect fitted = onScreen(QRect(pos, size));
            if (fitted.topLeft() != pos) {
                break; // at the screen's edge: no further
            }
        }
    }
    const QRect fitted = onScreen(QRect(pos, size));
    if (m_size == Size::Kept && fitted.size() != m_window->size()) {
        m_window->resize(fitted.size().expandedTo(m_window->minimumSize()));
    }
    m_window->move(fitted.topLeft());
    m_placing = false;
    m_placed = true;
}

void WindowPlacement::keep()
{
    // Nameless windows would all share one key, so nothing is kept for them.
    if (m_window->objectName().isEmpty()) {
        return;
    }
    QSettings &store = userSettings::store();
    store.setValue(keyOf(m_window, "pos"), m_window->pos());
    if (m_size == Size::Kept) {
        store.setValue(keyOf(m_window, "size"), m_window->size());
    }
}

} // namespace verdalis::ui
