/*
 * Turns one open or closed flag into a visible body, an arrow and a height that the surrounding
 * layout has to keep. A click on the header, or a left press on free space, goes through click to
 * setExpanded, which updates body, arrow and height first and only then emits its signal.
 * setOpenHeight ends in the same applyHeight, so a height given while closed is just remembered
 * until the next opening.
 */
#include "search/ui/RollOut.h"

#include "base/Theme.h"
#include "widgets/FocusFrame.h"
#include "widgets/StandardIcons.h"

#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

RollOut::RollOut(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::PaperSurface));
    setCursor(Qt::PointingHandCursor);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(0);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setText(caption);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFixedHeight(24);
    m_header->setStyleSheet(theme::styled(
        QStringLiteral("QToolButton { background: @page; color: @pageText; font: bold 13px 'MS Sans Serif';"
                       " border: none; border-bottom: 2px solid @sky; text-align: left; padding-left: 4px; }"
                       "QToolButton:hover { text-decoration: underline; }")));
    connect(m_header, &QToolButton::clicked, this, &RollOut::click);
    layout->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    layout->addWidget(m_body, 1);
    // The flag is false already, so this only hides the body and sets arrow and height; no signal
    // goes out.
    setExpanded(false);
    showFocusFrames(this);
}

void RollOut::setOpenHeight(int height)
{
    m_openHeight = height;
    applyHeight();
}

void RollOut::setExpanded(bool open)
{
    // Compared before the flag is overwritten: repeating the present state refreshes icon and
    // height but emits nothing.
    const bool changed = open != m_expanded;
    m_expanded = open;
    m_body->setVisible(open);
    m_header->setIcon(standardIcon(this, open ? QStyle::SP_ArrowDown : QStyle::SP_ArrowRight));
    applyHeight();
    if (changed) {
        if (open) {
            emit expanded();
        } else {
            emit collapsed();
        }
    }
}

void RollOut::applyHeight()
{
    if (!m_expanded) {
        setFixedHeight(kClosedHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else if (m_openHeight > 0) {
        setFixedHeight(m_openHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        // These two calls lift the minimum and maximum that an earlier setFixedHeight left behind;
        // otherwise the panel could not grow.
        setMinimumHeight(0); // what the header and the body need, at least
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
}

void RollOut::click()
{
    setExpanded(!m_expanded);
    emit clicked();
}

void RollOut::mousePressEvent(QMouseEvent *event)
{
    // Only the roll-out's own surface toggles it: a click on a label or a frame inside the body reaches here
    // too (they do not take clicks), and must leave the body, and what it holds, as it is.
    const QWidget *under = childAt(event->position().toPoint());
    // childAt gives null over the layout's two-pixel margin, which counts as the panel's own
    // surface.
    if (event->button() == Qt::LeftButton && (!under || under == m_body)) {
        click();
    }
    QWidget::mousePressEvent(event);
}

} // namespace verdalis::ui
