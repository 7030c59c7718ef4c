/*
 * Turns document heights into places on a narrow strip and paints a bar at each of them. Painting,
 * clicks and tooltips all go through stripY, so the hit found under the mouse agrees with what is
 * drawn. setView and setMarks store what they are given and ask for a repaint; the places are
 * worked out anew from the scroll bar's state each time they are needed.
 */
#include "viewer/ui/HitMarks.h"

#include "base/Theme.h"
#include "viewer/HitNavigation.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextEdit>
#include <QToolTip>

namespace verdalis::ui {

HitMarks::HitMarks(QTextEdit *editor, QWidget *parent) : QWidget(parent)
{
    setView(editor, [editor] { return editor->document()->documentLayout()->documentSize().height(); });
    setObjectName(QStringLiteral("HitMarks"));
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HitMarks::setView(QAbstractScrollArea *view, std::function<qreal()> contentHeight)
{
    m_view = view;
    m_contentHeight = std::move(contentHeight);
    update();
}

void HitMarks::setMarks(QVector<qreal> tops, int current)
{
    m_tops = std::move(tops);
    m_current = current;
    update();
}

int HitMarks::stripY(qreal documentY) const
{
    if (!m_view) {
        return 0;
    }
    QScrollBar *bar = m_view->verticalScrollBar();
    // The floor of 1 keeps the division below defined for an empty document.
    const qreal documentHeight = std::max<qreal>(1, m_contentHeight ? m_contentHeight() : 1);
    if (bar->isVisible() && bar->maximum() > 0) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        // The groove comes in the bar's coordinates and is carried over to the strip's. With its
        // top at 17 and a height of 400, a hit at 500 of 2000 lands at 17 + 100 = 117.
        groove.moveTopLeft(mapFromGlobal(bar->mapToGlobal(groove.topLeft())));
        return groove.top() + int(documentY / documentHeight * groove.height());
    }
    const QWidget *viewport = m_view->viewport();
    return mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))).y() + int(documentY) - bar->value();
}

void HitMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(236, 241, 251));
    painter.setPen(QColor(214, 224, 244));
    painter.drawLine(0, 0, 0, height());
    for (int i = 0; i < m_tops.size(); ++i) {
        if (i != m_current) {
            painter.fillRect(QRect(2, stripY(m_tops[i]), kWidth - 3, 2), theme::PageBlue);
        }
    }
    // Painted last so that a neighbouring mark can't cover it; for a stripY of 50 it fills rows 49
    // to 52, an ordinary mark 50 and 51.
    if (m_current >= 0 && m_current < m_tops.size()) {
        painter.fillRect(QRect(1, stripY(m_tops[m_current]) - 1, kWidth - 1, 4), theme::DeepBlue);
    }
}

int HitMarks::nearestMark(int y) const
{
    int best = -1;
    int distance = 0;
    for (int i = 0; i < m_tops.size(); ++i) {
        const int d = std::abs(stripY(m_tops[i]) - y);
        // The strict comparison gives a tie to the earlier hit: with marks at 10 and 20, a click
        // at 15 picks the first. Without marks the result stays -1.
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

void HitMarks::mousePressEvent(QMouseEvent *event)
{
    const int index = nearestMark(event->position().toPoint().y());
    if (index >= 0) {
        emit markClicked(index);
    }
}

bool HitMarks::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = nearestMark(help->pos().y());
        if (index >= 0) {
            QToolTip::showText(help->globalPos(), viewer::hitCaption(index + 1, int(m_tops.size())), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace verdalis::ui
