/*
 * Shows an installed HTML page and one start-up option in a frameless window that stays above the
 * others. Each show requested by the program fits the window to the primary screen, loads the page
 * and ticks the box from the session. The box's state at that moment is kept in status, and
 * closing through bCloseClick compares against it to decide whether the settings need saving. A
 * hide requested by the program ends in closed().
 */
#include "info/ui/TIntro1.h"

#include "base/Theme.h"

#include "info/HelpFiles.h"
#include "session/Session.h"
#include "widgets/FocusFrame.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace verdalis::ui {

TIntro1::TIntro1(session::Session *session, MainWindowDoor *door, QWidget *parent)
    : QWidget(parent), m_session(session), m_door(door)
{
    setObjectName(QStringLiteral("TIntro1"));
    setWindowTitle(QStringLiteral("Kata Sambutan"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(931 + 4, 674 + 4);
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::DeepSurface));
    createControls();
    // Esc closes the page as "Tutup" does, saving a changed option.
    closeOnEscape(this, [this] { bCloseClick(); });
    showFocusFrames(this);
}

void TIntro1::createControls()
{
    auto *layout = new QVBoxLayout(this);
    // The two-pixel margin leaves the window's own DeepSurface background visible as a border,
    // since the window has no system frame.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    ToolBar1->setPalette(theme::onSurface(ToolBar1->palette(), theme::WindowSurface));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 3, 4, 3);
    bClose = new QPushButton(QStringLiteral("Tutup"), ToolBar1);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setCursor(Qt::PointingHandCursor);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(11);
    bold.setBold(true);
    bClose->setFont(bold);
    bClose->setMinimumWidth(75);
    cbTampilkan = new QCheckBox(QStringLiteral("Tampilkan diawal"), ToolBar1);
    cbTampilkan->setObjectName(QStringLiteral("cbTampilkan"));
    cbTampilkan->setToolTip(QStringLiteral("Tampilkan diawal"));
    cbTampilkan->setFont(bold);
    bar->addWidget(bClose);
    bar->addSpacing(12);
    bar->addWidget(cbTampilkan);
    bar->addStretch(1);
    layout->addWidget(ToolBar1);

    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setOpenLinks(true);
    WebBrowser1->setOpenExternalLinks(true);
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    layout->addWidget(WebBrowser1, 1);

    connect(bClose, &QPushButton::clicked, this, &TIntro1::bCloseClick);
}

// Only the exact text "0" turns the page off. A list too short to hold the line yields an empty
// string from value(), so a missing setting counts as "show".
bool TIntro1::shownAtStart(const QStringList &pengaturan)
{
    return pengaturan.value(session::line::WelcomeOption) != QLatin1String("0");
}

void TIntro1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Acting on them would recentre the window and overwrite a tick the user has not yet
    // saved.
    if (!event->spontaneous()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // Centred on the desktop, and never larger than it.
            const QRect desktop = screen->availableGeometry();
            // Each dimension is limited on its own: with 1280 by 650 available, the 935 by 678
            // page becomes 935 by 650.
            QRect page(QPoint(), QSize(931 + 4, 674 + 4).boundedTo(desktop.size()));
            page.moveCenter(desktop.center());
            resize(page.size());
            move(WindowPlacement::onScreen(page).topLeft());
        }
        FormShow();
    }
}

void TIntro1::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Being minimised by the window system is not a close, so listeners hear only of hides made by
    // the program.
    if (!event->spontaneous()) {
        emit closed();
    }
}

void TIntro1::FormShow()
{
    if (!m_session) {
        return;
    }
    const QString page = info::installedFilePath(m_session->AppPath, m_session->setting(session::line::WelcomePage));
    // A directory or a missing file fails this test and gets the substitute page, where the path
    // is escaped so that characters such as & or < are not read as markup.
    if (QFileInfo(page).isFile()) {
        WebBrowser1->setSource(QUrl::fromLocalFile(page));
        // Setting the source that is already current does not read the file again, so the reload
        // picks up a page changed since the last show.
        WebBrowser1->reload();
    } else {
        // The browser's own page for a target it cannot find.
        WebBrowser1->setHtml(QStringLiteral("<html><body style=\"font-family: Arial; color: #444;\">"
                                            "<h3>Halaman tidak dapat ditampilkan</h3>"
                                            "<p>Berkas <b>%1</b> tidak ditemukan.</p></body></html>")
                                 .arg(page.toHtmlEscaped()));
    }
    // The box is set before status is read from it, so that an untouched box compares equal on
    // closing.
    cbTampilkan->setChecked(m_session->welcomeAtStart());
    status = cbTampilkan->isChecked();
}

void TIntro1::bCloseClick()
{
    // With status true and the box now cleared, the session gets the new value first and the save
    // follows, so that the save can include it. Without a session or a door nothing is saved, yet
    // the window still closes.
    if (m_session && m_door && cbTampilkan->isChecked() != status) {
        m_session->setWelcomeAtStart(cbTampilkan->isChecked());
        m_door->SimpanPengaturan(this); // the confirmation opens over this page, which is kept above the others
    }
    close();
}

} // namespace verdalis::ui
