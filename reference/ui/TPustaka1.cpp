/*
 * Builds a column of launcher buttons from the reference works table and routes each click to the
 * main window's door. The constructor goes through the launcher order, makes one button per work
 * and stores it in the member whose number ends the button's name, then connects the click
 * handlers to those members. Each handler just names its work; the shared openOnFullList asks the
 * door to look it up with an empty search text.
 */
#include "reference/ui/TPustaka1.h"

#include "base/Theme.h"

#include "reference/ReferenceWorks.h"
#include "widgets/FocusFrame.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/StandardIcons.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace verdalis::ui {

TPustaka1::TPustaka1(MainWindowDoor *door, QWidget *parent)
    : DropDownPanel(QStringLiteral("Pustaka"), parent), m_door(door)
{
    setObjectName(QStringLiteral("TPustaka1"));
    // Painted sky blue by the style sheet itself, so that nothing of the page below shows through.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::styled(QStringLiteral("verdalis--ui--TPustaka1 { background: @sky; "
                                               "border: 1px solid @deep; }")));
    headerLabel()->setAlignment(Qt::AlignCenter);
    headerLabel()->setStyleSheet(theme::styled(QStringLiteral("background: @deep; color: @deepText; "
                                                              "font: bold 16px Arial; padding: 3px;")));
    body()->setContentsMargins(0, 2, 0, 2);
    body()->setSpacing(0);

    // Slots in number order, so that index n - 1 belongs to button n. The header declares
    // bPustaka6 before bPustaka5, so declaration order is no guide here.
    const std::array<QToolButton **, 6> members{&bPustaka1, &bPustaka2, &bPustaka3, &bPustaka4, &bPustaka5, &bPustaka6};
    for (const reference::Work w : reference::launcherOrder()) {
        const reference::ReferenceWork &work = reference::referenceWork(w);
        // The divider goes into the layout just before this work's button, so it stays above that
        // button wherever the launcher order puts the work.
        if (w == reference::Work::AlamatInstansi) {
            auto *divider = new QFrame(this);
            divider->setObjectName(QStringLiteral("divider"));
            divider->setFixedHeight(4);
            body()->addWidget(divider);
        }
        // The dictionary flag is tested first, so it wins over tasksAndFunctions; a work with
        // neither gets the home icon.
        const QStyle::StandardPixmap icon = work.dictionary          ? QStyle::SP_FileDialogContentsView
                                            : work.tasksAndFunctions ? QStyle::SP_FileDialogDetailedView
                                                                     : QStyle::SP_DirHomeIcon;
        // The last character of launcherButton must be a digit from 1 to 6, since it picks the
        // slot: a name ending in 4 gives index 3, which is bPustaka4.
        QToolButton *button =
            addButton(work.launcherButton, work.fullName, work.launcherHint, standardIcon(this, icon));
        // "bPustaka1" .. "bPustaka6" are the members of the same number.
        *members[static_cast<size_t>(work.launcherButton.right(1).toInt() - 1)] = button;
    }
    // These need the loop to have filled the members; connecting a button that is still null would
    // have no effect but a warning.
    connect(bPustaka1, &QToolButton::clicked, this, &TPustaka1::bPustaka1Click);
    connect(bPustaka2, &QToolButton::clicked, this, &TPustaka1::bPustaka2Click);
    connect(bPustaka3, &QToolButton::clicked, this, &TPustaka1::bPustaka3Click);
    connect(bPustaka4, &QToolButton::clicked, this, &TPustaka1::bPustaka4Click);
    connect(bPustaka5, &QToolButton::clicked, this, &TPustaka1::bPustaka5Click);
    connect(bPustaka6, &QToolButton::clicked, this, &TPustaka1::bPustaka6Click);
    // The 193 pixels of a button plus the one-pixel border on each side make 195.
    setFixedWidth(195);
    adjustSize();
    showFocusFrames(this);
}

// Appends to the panel's body, so the order of calls is the order on screen. The panel is the
// button's parent and deletes it.
QToolButton *TPustaka1::addButton(const QString &name, const QString &caption, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(193, 23);
    button->setIconSize(QSize(16, 16));
    button->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    button->setStyleSheet(
        theme::styled(QStringLiteral("QToolButton { border: none; color: @deep; background: transparent; }"
                                     "QToolButton:hover { background: rgb(206, 226, 250); }"
                                     "QToolButton:pressed { background: rgb(134, 176, 226); }")));
    body()->addWidget(button);
    return button;
}

void TPustaka1::openOnFullList(reference::Work work)
{
    // Without a door a click does nothing.
    if (m_door) {
        m_door->lookUp(work, QString(), nullptr);
    }
}

void TPustaka1::bPustaka1Click()
{
    openOnFullList(reference::Work::KamusRimbawan);
}

void TPustaka1::bPustaka2Click()
{
    openOnFullList(reference::Work::KamusKonservasi);
}

void TPustaka1::bPustaka3Click()
{
    openOnFullList(reference::Work::KamusPemerintahan);
}

void TPustaka1::bPustaka4Click()
{
    openOnFullList(reference::Work::AlamatInstansi);
}

void TPustaka1::bPustaka5Click()
{
    openOnFullList(reference::Work::Tupoksi);
}

void TPustaka1::bPustaka6Click()
{
    openOnFullList(reference::Work::AlamatPejabat);
}

} // namespace verdalis::ui
