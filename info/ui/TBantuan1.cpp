#include "info/ui/TBantuan1.h"

#include "base/Theme.h"

#include "info/HelpFiles.h"
#include "info/ui/OpenWithShell.h"
#include "info/ui/TAbout1.h"
#include "session/Session.h"
#include "widgets/FocusFrame.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/StandardIcons.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace verdalis::ui {

TBantuan1::TBantuan1(session::Session *session, MainWindowDoor *door, QWidget *parent)
    : DropDownPanel(QStringLiteral("Bantuan"), parent), m_session(session), m_door(door)
{
    setObjectName(QStringLiteral("TBantuan1"));
    headerLabel()->setAlignment(Qt::AlignCenter);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPixelSize(16);
    headerFont.setBold(true);
    headerLabel()->setFont(headerFont);
    headerLabel()->setStyleSheet(theme::styled(QStringLiteral("background: @deep; color: @deepText; padding: 2px;")));
    body()->setContentsMargins(0, 2, 0, 0);
    body()->setSpacing(0);

    bBantuan1 = addButton(QStringLiteral("bBantuan1"), QStringLiteral("Petunjuk Pengguan"),
                          QStringLiteral("Petunjuk Pengguan"), QStyle::SP_FileDialogContentsView);
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(4);
    body()->addWidget(divider);
    bBantuan2 = addButton(QStringLiteral("bBantuan2"), QStringLiteral("Kata Sambutan"), QStringLiteral("Kata Sambutan"),
                          QStyle::SP_FileDialogInfoView);
    bBantuan3 = addButton(QStringLiteral("bBantuan3"), QStringLiteral("Situs Pengembang"), info::programWebAddress(),
                          QStyle::SP_DriveNetIcon);
    bBantuan4 = addButton(QStringLiteral("bBantuan4"), QStringLiteral("Tentang Verdalis"),
                          QStringLiteral("Tentang Verdalis"), QStyle::SP_MessageBoxInformation);

    connect(bBantuan1, &QPushButton::clicked, this, &TBantuan1::bBantuan1Click);
    connect(bBantuan2, &QPushButton::clicked, this, &TBantuan1::bBantuan2Click);
    connect(bBantuan3, &QPushButton::clicked, this, &TBantuan1::bBantuan3Click);
    connect(bBantuan4, &QPushButton::clicked, this, &TBantuan1::bBantuan4Click);

    setFixedSize(162, sizeHint().height());
    showFocusFrames(this);
}

QPushButton *TBantuan1::addButton(const QString &name, const QString &caption, const QString &hint, int icon)
{
    auto *button = new QPushButton(standardIcon(this, static_cast<QStyle::StandardPixmap>(icon)), caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(160, 23);
    button->setFlat(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(true);
    button->setFont(font);
    button->setStyleSheet(theme::styled(
        QStringLiteral("QPushButton { text-align: left; padding-left: 6px; border: none; color: @skyText; }"
                       "QPushButton:hover { background: rgb(200, 222, 248); }"
                       "QPushButton:pressed { background: @page; }")));
    body()->addWidget(button);
    return button;
}

void TBantuan1::bBantuan1Click()
{
    if (!m_session || !m_door) {
        return;
    }
    m_door->HideMenu();
    OpenWithShell(info::installedFilePath(m_session->AppPath, m_session->setting(session::line::UserGuide)),
                  m_door->mainWindow());
}

void TBantuan1::bBantuan2Click()
{
    if (!m_door) {
        return;
    }
    m_door->HideMenu();
    m_door->showWelcomePage();
}

void TBantuan1::bBantuan3Click()
{
    if (m_door) {
        m_door->HideMenu();
    }
    OpenWithShell(info::developerSiteAddress(), m_door ? m_door->mainWindow() : nullptr);
}

void TBantuan1::bBantuan4Click()
{
    if (m_door) {
        m_door->HideMenu();
    }
    // A child window of the main window, so it goes with it; it releases itself once closed and counted.
    auto *about = new TAbout1(m_session, m_door ? m_door->mainWindow() : nullptr);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

} // namespace verdalis::ui
