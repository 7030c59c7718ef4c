#include "reference/ui/TPustaka1.h"

#include "app/ui/TMain1.h"
#include "reference/ui/TAlamatInstansi1.h"
#include "reference/ui/TAlamatPejabat1.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TTupoksi1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

TPustaka1::TPustaka1(QWidget *parent) : DropDownPanel(QStringLiteral("Pustaka"), parent)
{
    setObjectName(QStringLiteral("TPustaka1"));
    // Painted sky blue by the style sheet itself, so that nothing of the page below shows through.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("verdalis--ui--TPustaka1 { background: rgb(166, 202, 240); "
                                 "border: 1px solid rgb(9, 59, 144); }"));
    headerLabel()->setAlignment(Qt::AlignCenter);
    headerLabel()->setStyleSheet(QStringLiteral("background: rgb(9, 59, 144); color: white; "
                                                "font: bold 16px Arial; padding: 3px;"));
    body()->setContentsMargins(0, 2, 0, 2);
    body()->setSpacing(0);

    QStyle *s = style();
    bPustaka1 = addButton(QStringLiteral("bPustaka1"), QStringLiteral("Kamus Rimbawan"),
                          QStringLiteral("Kamus Rimbawan"), s->standardIcon(QStyle::SP_FileDialogContentsView));
    bPustaka2 = addButton(QStringLiteral("bPustaka2"), QStringLiteral("Kamus Konservasi"),
                          QStringLiteral("Kamus Konservasi"), s->standardIcon(QStyle::SP_FileDialogContentsView));
    bPustaka3 = addButton(QStringLiteral("bPustaka3"), QStringLiteral("Kamus Pemerintahan"),
                          QStringLiteral("Kamus Pemerintahan"), s->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(4);
    body()->addWidget(divider);
    bPustaka4 = addButton(QStringLiteral("bPustaka4"), QStringLiteral("Alamat Instansi Kehutanan"),
                          QStringLiteral("Alamat Instansi Kehutanan"), s->standardIcon(QStyle::SP_DirHomeIcon));
    bPustaka6 = addButton(QStringLiteral("bPustaka6"), QStringLiteral("Alamat Pejabat Struktural"),
                          QStringLiteral("Alamat Pejabat Struktural"), s->standardIcon(QStyle::SP_DirHomeIcon));
    bPustaka5 = addButton(QStringLiteral("bPustaka5"), QStringLiteral("TUPOKSI"), QStringLiteral("Tugas Pokok dan Fungsi"),
                          s->standardIcon(QStyle::SP_FileDialogDetailedView));

    connect(bPustaka1, &QToolButton::clicked, this, &TPustaka1::bPustaka1Click);
    connect(bPustaka2, &QToolButton::clicked, this, &TPustaka1::bPustaka2Click);
    connect(bPustaka3, &QToolButton::clicked, this, &TPustaka1::bPustaka3Click);
    connect(bPustaka4, &QToolButton::clicked, this, &TPustaka1::bPustaka4Click);
    connect(bPustaka5, &QToolButton::clicked, this, &TPustaka1::bPustaka5Click);
    connect(bPustaka6, &QToolButton::clicked, this, &TPustaka1::bPustaka6Click);
    setFixedWidth(195);
    adjustSize();
}

QToolButton *TPustaka1::addButton(const QString &name, const QString &caption, const QString &hint,
                                  const QIcon &icon)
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
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; color: rgb(9, 59, 144); background: transparent; }"
                                         "QToolButton:hover { background: rgb(206, 226, 250); }"
                                         "QToolButton:pressed { background: rgb(134, 176, 226); }"));
    body()->addWidget(button);
    return button;
}

void TPustaka1::openOnFullList(TReferenceWindow *window)
{
    if (!window) {
        return;
    }
    window->eCari->clear();
    window->bCari->click();
    window->show();
    window->raise();
    window->activateWindow();
}

void TPustaka1::bPustaka1Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->KamusRimbawan1 : nullptr);
}

void TPustaka1::bPustaka2Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->KamusKonservasi1 : nullptr);
}

void TPustaka1::bPustaka3Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->KamusPemerintahan1 : nullptr);
}

void TPustaka1::bPustaka4Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->AlamatInstansi1 : nullptr);
}

void TPustaka1::bPustaka5Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->Tupoksi1 : nullptr);
}

void TPustaka1::bPustaka6Click()
{
    TMain1 *main = TMain1::instance();
    openOnFullList(main ? main->AlamatPejabat1 : nullptr);
}

} // namespace verdalis::ui
