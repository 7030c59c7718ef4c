/*
 * Shows the explanation of one abbreviation in a small fixed window, driven by the text of its
 * read-only box. A caller sets that text through lookUp; the box's change signal then runs
 * eCariChange, which chooses a connection, queries it and fills the explanation. A failure is
 * remembered, so that the same text can be tried again. Look-ups sent on from the pop-up menu use
 * the text selected in the explanation.
 */
#include "reference/ui/TPustakaSingkatan1.h"

#include "base/Theme.h"
#include "reference/AbbreviationLookup.h"
#include "reference/DocumentAbbreviationView.h"
#include "reference/ui/ExplanationView.h"
#include "reference/ui/ReferenceLinks.h"
#include "reference/ui/TReferenceWindow.h"
#include "widgets/FocusFrame.h"
#include "widgets/Guarded.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace verdalis::ui {

TPustakaSingkatan1::TPustakaSingkatan1(const ReferenceLinks &links, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_links(links)
{
    setObjectName(QStringLiteral("TPustakaSingkatan1"));
    setWindowTitle(QStringLiteral("Pustaka Singkatan"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));
    // The actions may come before the controls because their handlers read Memo1 only when they
    // run, not when they are connected.
    createActions();
    createControls();
    setFixedSize(370, 228);
    // Centred on the desktop until the user moves it; then where it was last.
    WindowPlacement::manage(this, WindowPlacement::Size::Fixed, [this] {
        // The fixed size set above must already apply here. On an available area of 1920 by 1040
        // at the origin the centre is (959, 519), and taking off (185, 114) puts the corner at
        // (774, 405).
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().center() - QPoint(width() / 2, height() / 2) : pos();
    });
    closeOnEscape(this);
    showFocusFrames(this);
}

void TPustakaSingkatan1::setAbbreviationConnection(catalogue::Connection *connection)
{
    m_connection = connection;
    // Tells a connection set to null from one never set: after an explicit null, lookups find
    // nothing to query and do not fall back to the main window's connection.
    m_connectionSet = true;
}

void TPustakaSingkatan1::createActions()
{
    // Assigns just the LookupMenu part of this object. It must come first, since the connects
    // below use the actions it fills in.
    static_cast<LookupMenu &>(*this) = LookupMenu::create(this);
    connectLookUps({this, m_links.door, [this] { return selectedText(); }, [this] { closeForLookUp(); }});
    connect(CopyItm, &QAction::triggered, this, &TPustakaSingkatan1::CopyItmClick);
    connect(SelectAll1, &QAction::triggered, this, &TPustakaSingkatan1::SelectAll1Click);
}

void TPustakaSingkatan1::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setAutoFillBackground(true);
    strip->setPalette(theme::onSurface(strip->palette(), theme::SkySurface));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 4, 4, 4);
    eCari = new QLineEdit(strip);
    eCari->setObjectName(QStringLiteral("eCari"));
    // Read-only stops typing, but setText still emits textChanged, on which the lookup depends.
    eCari->setReadOnly(true);
    eCari->setFixedWidth(361);
    QFont bold = eCari->font();
    bold.setBold(true);
    eCari->setFont(bold);
    QPalette tipPalette = eCari->palette();
    tipPalette.setColor(QPalette::Base, tipPalette.color(QPalette::ToolTipBase));
    tipPalette.setColor(QPalette::Text, tipPalette.color(QPalette::ToolTipText));
    eCari->setPalette(tipPalette);
    stripLayout->addWidget(eCari);
    layout->addWidget(strip);
    Memo1 = new ExplanationView(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);

    connect(eCari, &QLineEdit::textChanged, this, &TPustakaSingkatan1::eCariChange);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { EditPopupMenu->popup(Memo1->viewport()->mapToGlobal(position)); });
}

void TPustakaSingkatan1::showModally()
{
    // Modality must be set before show, as Qt does not apply a change to a window already visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TPustakaSingkatan1::lookUp(const QString &text)
{
    // setText emits no textChanged for the text already held, so a retry has to call the handler
    // directly.
    if (text == eCari->text() && m_lastLookupFailed) {
        eCariChange();
        return;
    }
    eCari->setText(text);
}

void TPustakaSingkatan1::eCariChange()
{
    ++m_lookups;
    // The flag and the old explanation are cleared before the connection is checked, so an early
    // return leaves neither behind.
    m_lastLookupFailed = false;
    Memo1->clear();
    catalogue::Connection *connection = m_connectionSet ? m_connection : m_links.abbreviationConnection();
    if (!connection) {
        return;
    }
    const auto lookUp = [&] {
        const reference::AbbreviationLookupResult result =
            reference::lookUpAbbreviation(*connection, eCari->text(), m_links.passCount());
        // A negative value means no abbreviation matched: the explanation stays empty, and this
        // does not count as a failure.
        if (result.matched >= 0) {
            reference::setExplanationText(Memo1->document(), result.explanation);
        }
    };
    // Memo1URLClick calls lookUp before showModally, so on a first click this window is still
    // hidden and null is passed in its place.
    guarded(isVisible() ? this : nullptr, lookUp, [this] { m_lastLookupFailed = true; });
}

void TPustakaSingkatan1::closeForLookUp()
{
    if (isVisible()) {
        close();
    }
}

QString TPustakaSingkatan1::selectedText() const
{
    return referenceLinks::searchTextOfSelection(Memo1->textCursor().selectedText());
}

void TPustakaSingkatan1::CopyItmClick()
{
    Memo1->copy();
}

void TPustakaSingkatan1::SelectAll1Click()
{
    Memo1->selectAll();
}

} // namespace verdalis::ui
