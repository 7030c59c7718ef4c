#include "widgets/FocusFrame.h"

#include "base/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace verdalis::ui {

namespace {

constexpr int kFrameWidth = 2;

// The colour the control stands on: its own background, or, where that is see-through (a style sheet's "background:
// transparent"), that of the first widget under it with a background of its own.
QColor backgroundBehind(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QColor colour = w->palette().color(w->backgroundRole());
        if (colour.alpha() == 255) {
            return colour;
        }
    }
    return QColor(Qt::white);
}

// Lies over the whole control, lets the mouse through, and shows only while the control has focus.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *control) : QWidget(control)
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->rect());
        setVisible(control->hasFocus());
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            setVisible(control->hasFocus());
            raise();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        case QEvent::ChildAdded:
            raise();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(focusFrameColour(backgroundBehind(parentWidget())), kFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(
            QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0, -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    }
};

} // namespace

QColor focusFrameColour(const QColor &background)
{
    return theme::contrast(theme::DeepBlue, background) >= 3.0 ? theme::DeepBlue : QColor(Qt::white);
}

void showFocusFrame(QWidget *control)
{
    if (!control || control->findChild<QWidget *>(QStringLiteral("focusFrame"), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new FocusRing(control);
}

void showFocusFrames(QWidget *root)
{
    if (!root) {
        return;
    }
    QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    if (auto *self = qobject_cast<QAbstractButton *>(root)) {
        buttons.prepend(self);
    }
    for (QAbstractButton *button : buttons) {
        // Check boxes and radio buttons show focus by the style already, around their text.
        const bool pressable = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button);
        if (pressable && button->focusPolicy() != Qt::NoFocus) {
            showFocusFrame(button);
        }
    }
}

} // namespace verdalis::ui
