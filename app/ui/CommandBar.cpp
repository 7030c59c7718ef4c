#include "app/ui/CommandBar.h"

#include "base/Theme.h"
#include "widgets/StandardIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace verdalis::ui {

CommandBar::CommandBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pTop"));
    setFixedHeight(47);
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    QPalette sky = ToolBar1->palette();
    sky.setColor(QPalette::Window, theme::SkyBlue);
    ToolBar1->setPalette(sky);
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 3, 0, 3);
    bar->setSpacing(0);

    const QString buttonStyle =
        QStringLiteral(
            "QPushButton { font: bold 11px Tahoma; border: 1px solid transparent; border-radius: 3px; padding: 2px 6px;"
            " background: transparent; text-align: left; }"
            "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white,"
            " stop:1 %1); border-color: %2; }"
            "QPushButton:pressed { background: %1; }")
            .arg(theme::css(theme::PageBlue), theme::css(theme::DeepBlue));
    const auto makeButton = [&](const QString &name, const QString &caption, const QString &hint, int width,
                                QStyle::StandardPixmap icon, bool spacer) {
        auto *b = new QPushButton(caption, ToolBar1);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFixedSize(width, 32);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(buttonStyle);
        b->setFlat(true);
        if (spacer) {
            b->setEnabled(false);
        } else {
            b->setIcon(standardIcon(this, icon));
            b->setIconSize(QSize(24, 24));
        }
        bar->addWidget(b);
        return b;
    };
    JvNavPanelButton3 =
        makeButton(QStringLiteral("JvNavPanelButton3"), QString(), QString(), 11, QStyle::SP_CustomBase, true);
    JvNavPanelButton2 = makeButton(QStringLiteral("JvNavPanelButton2"), QStringLiteral("Keluar"),
                                   QStringLiteral("Keluar dari Program"), 90, QStyle::SP_DialogCloseButton, false);
    JvNavPanelButton1 =
        makeButton(QStringLiteral("JvNavPanelButton1"), QString(), QString(), 6, QStyle::SP_CustomBase, true);
    bFind =
        makeButton(QStringLiteral("bFind"), QStringLiteral("Pencarian"),
                   QStringLiteral("Pencarian Data berdasarkan Kata"), 118, QStyle::SP_FileDialogContentsView, false);
    bRefresh = makeButton(QStringLiteral("bRefresh"), QStringLiteral("Refresh All"),
                          QStringLiteral("Refresh Data Peraturan"), 141, QStyle::SP_BrowserReload, false);
    bPustaka = makeButton(QStringLiteral("bPustaka"), QStringLiteral("Pustaka"), QStringLiteral("Pustaka"), 110,
                          QStyle::SP_DirOpenIcon, false);
    bOlahData = makeButton(QStringLiteral("bOlahData"), QStringLiteral("Olah Data"),
                           QStringLiteral("Olah Data Peraturan"), 120, QStyle::SP_FileDialogDetailedView, false);
    JvNavPanelButton5 =
        makeButton(QStringLiteral("JvNavPanelButton5"), QString(), QString(), 6, QStyle::SP_CustomBase, true);
    JvNavPanelButton4 = makeButton(QStringLiteral("JvNavPanelButton4"), QStringLiteral("Pengaturan"),
                                   QStringLiteral("Pengaturan Program"), 130, QStyle::SP_ComputerIcon, false);
    bBantuan = makeButton(QStringLiteral("bBantuan"), QStringLiteral("Bantuan"), QStringLiteral("Bantuan"), 115,
                          QStyle::SP_DialogHelpButton, false);
    ToolBar1->setFixedHeight(38);
    ToolBar1->adjustSize();
    ToolBar1->setFixedWidth(ToolBar1->sizeHint().width());
    // The bar stays whole: the window cannot be made narrower than every button together.
    setMinimumWidth(ToolBar1->width());
}

void CommandBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centre();
}

void CommandBar::centre()
{
    ToolBar1->move((width() - ToolBar1->width()) / 2, (height() - ToolBar1->height()) / 2);
}

int CommandBar::leftOf(const QWidget *button) const
{
    return (width() - ToolBar1->width()) / 2 + button->x();
}

} // namespace verdalis::ui
