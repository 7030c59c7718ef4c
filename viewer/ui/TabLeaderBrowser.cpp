/*
 * Paints the text first and the tab leaders over it; the painter and the exposed rectangle are
 * both shifted by the scroll position, so the leaders are drawn in document coordinates.
 */
#include "viewer/ui/TabLeaderBrowser.h"

#include "viewer/DocumentPrinting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace verdalis::viewer {

TabLeaderBrowser::TabLeaderBrowser(QWidget *parent) : QTextBrowser(parent) {}

void TabLeaderBrowser::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    paintTabLeaders(&painter, *document(), QRectF(event->rect()).translated(offset));
}

} // namespace verdalis::viewer
