/*
 * Builds a framed panel with a header label above an empty body layout, into which callers put
 * their own controls through body(). The constructor leaves it hidden, and on each later show
 * showEvent decides whether a button takes the focus.
 */
#include "widgets/DropDownPanel.h"

#include "base/Theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

namespace verdalis::ui {

DropDownPanel::DropDownPanel(const QString &header, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::SkySurface));
    // A styled background of its own, so the page below never shows through the panel.
    setAttribute(Qt::WA_StyledBackground, true);
    // Qt style sheets write the :: of a class name as --. Naming the class keeps the border off
    // the child widgets.
    setStyleSheet(theme::styled(QStringLiteral("verdalis--ui--DropDownPanel { background: @sky;"
                                               " border: 1px solid @deep; }")));

    auto *layout = new QVBoxLayout(this);
    // The 1 px margins keep the header from covering the border.
    layout->setContentsMargins(1, 1, 1, 6);
    layout->setSpacing(4);
    m_header = new QLabel(header, this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setStyleSheet(theme::styled(QStringLiteral("background: @deep; color: @deepText; font: bold 11px Tahoma; "
                                                         "padding: 4px;")));
    layout->addWidget(m_header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(6, 2, 6, 2);
    m_body->setSpacing(3);
    layout->addLayout(m_body);
    layout->addStretch(1);
    hide();
}

void DropDownPanel::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        // Buttons come in child order, not tab order; isVisibleTo ignores whether the panel's own
        // ancestors are shown.
        if (button->isVisibleTo(this) && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace verdalis::ui
