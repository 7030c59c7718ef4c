/*
 * Builds a strip of fixed-width buttons and decides at each resize which of them stay in it and
 * which are reached through an overflow menu. The constructor makes the buttons through
 * `makeButton`, which records them in `m_buttons` and `m_commands`, then sums their widths into
 * `m_fullWidth`. `centre` compares that sum with the current width, hides what does not fit and
 * places the strip. The hidden flag it sets is the only record of the split: `isInStrip`,
 * `fillOverflowMenu` and `leftOf` read it back.
 */
#include "app/ui/CommandBar.h"

#include "base/Theme.h"
#include "widgets/FocusFrame.h"
#include "widgets/StandardIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace verdalis::ui {

namespace {

constexpr int kButtonHeight = 32;
constexpr int kOverflowWidth = 34;

// The captions take the text colour of the bar's sky blue; the keyboard focus shows as the program's focus frame
// (widgets/FocusFrame), as on every other button.
QString buttonStyleSheet()
{
    return QStringLiteral("QPushButton, QToolButton { font: bold 11px Tahoma; color: %3; border: 1px solid transparent;"
                          " border-radius: 3px; padding: 2px 6px; background: transparent; text-align: left; }"
                          "QPushButton:hover, QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                          " stop:0 white, stop:1 %1); border-color: %2; }"
                          "QPushButton:pressed, QToolButton:pressed { background: %1; }"
                          "QPushButton:disabled { color: rgb(90, 90, 90); }"
                          "QToolButton::menu-indicator { image: none; width: 0px; }")
        .arg(theme::css(theme::PageBlue), theme::css(theme::DeepBlue), theme::css(theme::SkySurface.text));
}

} // namespace

// `m_buttonStyle` is filled before the body runs because `makeButton` applies it to each button.
// The strip gets no position here: `resizeEvent` places it through `centre`.
CommandBar::CommandBar(QWidget *parent) : QWidget(parent), m_buttonStyle(buttonStyleSheet())
{
    setObjectName(QStringLiteral("pTop"));
    setFixedHeight(47);
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    ToolBar1->setPalette(theme::onSurface(ToolBar1->palette(), theme::SkySurface));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 3, 0, 3);
    bar->setSpacing(0);

    // The order of these calls is the order on the strip, since each one appends to the layout.
    // Spacers pass -1 as their icon, which `makeButton` does not read for them.
    JvNavPanelButton3 = makeButton(QStringLiteral("JvNavPanelButton3"), QString(), QString(), 11, -1, true);
    JvNavPanelButton2 = makeButton(QStringLiteral("JvNavPanelButton2"), QStringLiteral("Keluar"),
                                   QStringLiteral("Keluar dari Program"), 90, QStyle::SP_DialogCloseButton, false);
    JvNavPanelButton1 = makeButton(QStringLiteral("JvNavPanelButton1"), QString(), QString(), 6, -1, true);
    bFind =
        makeButton(QStringLiteral("bFind"), QStringLiteral("Pencarian"),
                   QStringLiteral("Pencarian Data berdasarkan Kata"), 118, QStyle::SP_FileDialogContentsView, false);
    bRefresh = makeButton(QStringLiteral("bRefresh"), QStringLiteral("Refresh All"),
                          QStringLiteral("Refresh Data Peraturan"), 141, QStyle::SP_BrowserReload, false);
    bPustaka = makeButton(QStringLiteral("bPustaka"), QStringLiteral("Pustaka"), QStringLiteral("Pustaka"), 110,
                          QStyle::SP_DirOpenIcon, false);
    bOlahData = makeButton(QStringLiteral("bOlahData"), QStringLiteral("Olah Data"),
                           QStringLiteral("Olah Data Peraturan"), 120, QStyle::SP_FileDialogDetailedView, false);
    JvNavPanelButton5 = makeButton(QStringLiteral("JvNavPanelButton5"), QString(), QString(), 6, -1, true);
    JvNavPanelButton4 = makeButton(QStringLiteral("JvNavPanelButton4"), QStringLiteral("Pengaturan"),
                                   QStringLiteral("Pengaturan Program"), 130, QStyle::SP_ComputerIcon, false);
    bBantuan = makeButton(QStringLiteral("bBantuan"), QStringLiteral("Bantuan"), QStringLiteral("Bantuan"), 115,
                          QStyle::SP_DialogHelpButton, false);
    // The widths above add up to 847 pixels, so a bar at least that wide needs no "»". The
    // overflow button is made later and is not part of the sum; `centre` adds its width
    // separately.
    for (const QPushButton *b : m_buttons) {
        m_fullWidth += b->width();
    }

    overflowMenu = new QMenu(this);
    overflowMenu->setObjectName(QStringLiteral("CommandBarOverflowMenu"));
    overflowButton = new QToolButton(ToolBar1);
    overflowButton->setObjectName(QStringLiteral("bCommandOverflow"));
    overflowButton->setText(QStringLiteral("\u00bb"));
    overflowButton->setToolTip(QStringLiteral("Perintah lainnya"));
    overflowButton->setAccessibleName(QStringLiteral("Perintah lainnya"));
    overflowButton->setFixedSize(kOverflowWidth, kButtonHeight);
    overflowButton->setPopupMode(QToolButton::InstantPopup);
    overflowButton->setMenu(overflowMenu);
    overflowButton->setFocusPolicy(Qt::StrongFocus);
    overflowButton->setCursor(Qt::PointingHandCursor);
    // The second rule has the same selector, so it wins over the shared style for font and padding
    // and leaves the rest as it is.
    overflowButton->setStyleSheet(m_buttonStyle +
                                  QStringLiteral("QToolButton { font: bold 16px Tahoma; padding: 0px; }"));
    overflowButton->hide();
    bar->addWidget(overflowButton);
    connect(overflowMenu, &QMenu::aboutToShow, this, &CommandBar::fillOverflowMenu);

    showFocusFrames(ToolBar1);
    // The button height of 32 plus the layout's margins of 3 above and below.
    ToolBar1->setFixedHeight(38);
    ToolBar1->setFixedWidth(m_fullWidth);
    // The window may be narrower than the strip: "»" then holds what does not fit.
    setMinimumWidth(kOverflowWidth);
}

// Needs `ToolBar1` with its layout already set, because the button is appended to it. Spacers are
// disabled, take no focus and stay out of `m_commands`, so they never appear in the overflow menu.
QPushButton *CommandBar::makeButton(const QString &name, const QString &caption, const QString &hint, int width,
                                    int icon, bool spacer)
{
    auto *b = new QPushButton(caption, ToolBar1);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setFixedSize(width, kButtonHeight);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(m_buttonStyle);
    b->setFlat(true);
    if (spacer) {
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
    } else {
        b->setIcon(standardIcon(this, static_cast<QStyle::StandardPixmap>(icon)));
        b->setIconSize(QSize(24, 24));
        m_commands.push_back(b);
    }
    ToolBar1->layout()->addWidget(b);
    m_buttons.push_back(b);
    return b;
}

QSize CommandBar::minimumSizeHint() const
{
    return QSize(kOverflowWidth, height());
}

// Reads the flag set by `setHidden`, not `isVisible`, which would be false for every button while
// the window itself is not shown.
bool CommandBar::isInStrip(const QPushButton *button) const
{
    return !button->isHidden();
}

void CommandBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centre();
}

// Once one button does not fit, `full` stays true, so a narrower button further right cannot slip
// in and change the order. At a width of 300 the first four take 11 + 90 + 6 + 118 = 225; the next
// would need 225 + 141 + 34 = 400, so it and all after it are hidden. The strip becomes 225 + 34 =
// 259 wide and starts at x = 20.
void CommandBar::centre()
{
    const bool whole = m_fullWidth <= width();
    int used = 0;
    bool full = false;
    for (QPushButton *b : m_buttons) {
        // From the left, as many as leave room for "»"; a spacer never stands last.
        full = full || (!whole && used + b->width() + kOverflowWidth > width());
        b->setHidden(full);
        if (!full) {
            used += b->width();
        }
    }
    overflowButton->setVisible(!whole);
    if (!whole) {
        used += kOverflowWidth;
    }
    ToolBar1->setFixedWidth(used);
    ToolBar1->move(std::max(0, (width() - used) / 2), (height() - ToolBar1->height()) / 2);
}

// Rebuilt at each opening, so that captions, icons and enabled states are those the buttons have
// now. Each item clicks its hidden button, which keeps one path for a command wherever it is
// shown.
void CommandBar::fillOverflowMenu()
{
    overflowMenu->clear();
    for (QPushButton *b : m_commands) {
        if (b->isHidden()) {
            QAction *item = overflowMenu->addAction(b->icon(), b->text());
            item->setObjectName(QStringLiteral("overflow_%1").arg(b->objectName()));
            item->setToolTip(b->toolTip());
            item->setEnabled(b->isEnabled());
            // Queued: the menu is closed before the command runs, a drop-down panel it opens stays open.
            connect(item, &QAction::triggered, b, &QPushButton::click, Qt::QueuedConnection);
        }
    }
}

void CommandBar::setDropDownWidth(const QWidget *button, int width)
{
    m_dropDownWidths.insert(button, width);
}

// The strip's offset is added because a button's x counts from `ToolBar1`. With a bar 800 wide, a
// button at 700 and a panel of 200, the result is 600. A panel wider than the bar starts at 0, and
// a button without a registered width counts as 0 wide, so its panel is not moved left.
int CommandBar::leftOf(const QWidget *button) const
{
    const QWidget *under = button->isHidden() ? overflowButton : button;
    const int left = ToolBar1->x() + under->x();
    const int panel = m_dropDownWidths.value(button, 0);
    return std::max(0, std::min(left, width() - panel));
}

} // namespace verdalis::ui
