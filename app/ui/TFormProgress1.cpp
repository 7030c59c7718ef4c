#include "app/ui/TFormProgress1.h"

#include "base/Theme.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace verdalis::ui {

namespace {
const QColor kMoneyGreen(192, 220, 192);
constexpr int kBandWidth = 300;
} // namespace

WaitingBar::WaitingBar(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("JvWaitingGradient1"));
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &WaitingBar::advance);
    m_timer->start();
}

bool WaitingBar::isRunning() const
{
    return m_timer->isActive();
}

void WaitingBar::setRunning(bool running)
{
    if (running) {
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void WaitingBar::advance()
{
    m_offset = (m_offset + 6) % (width() + kBandWidth);
    update();
}

void WaitingBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::WindowColour);
    const int right = m_offset;
    QLinearGradient band(right - kBandWidth, 0, right, 0);
    band.setColorAt(0.0, theme::WindowColour);
    band.setColorAt(1.0, kMoneyGreen);
    painter.fillRect(QRect(right - kBandWidth, 0, kBandWidth, height()), band);
}

TFormProgress1::TFormProgress1(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFormProgress1"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(249, 49);
    // It only tells the user to wait: the keyboard focus stays in the window that works.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));

    JvWaitingGradient1 = new WaitingBar(this);
    JvWaitingGradient1->setGeometry(0, 0, 249, 25);

    lbStatus = new QLabel(QStringLiteral("-"), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    QFont bold = lbStatus->font();
    bold.setBold(true);
    lbStatus->setFont(bold);
    lbStatus->move(4, 30);
    lbStatus->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, &TFormProgress1::RefreshForm);
    Timer1->start();
}

void TFormProgress1::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A closed indicator is never shown again; its timers would only keep the idle program busy.
    if (!event->spontaneous()) {
        Timer1->stop();
        JvWaitingGradient1->setRunning(false);
    }
}

void TFormProgress1::SetStatus(const QString &Status)
{
    lbStatus->setText(Status);
    // As wide as its text; the window does not grow, so a long text is cut at its edge.
    lbStatus->adjustSize();
    RefreshForm();
}

void TFormProgress1::RefreshForm()
{
    QCoreApplication::processEvents();
    repaint();
}

} // namespace verdalis::ui
