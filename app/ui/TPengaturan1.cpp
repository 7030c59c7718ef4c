/*
 * Builds the settings dialog and carries file paths between its edit boxes and the session's
 * numbered settings lines. The constructor creates the controls once; showing the dialog refills
 * the boxes from the session, so text typed but not saved is gone at the next show. Saving copies
 * each box back to its line first and then has the main window door write the file. Loading and
 * saving both walk boxesInOrder, so the pairing of boxes and lines is kept in one place.
 */
#include "app/ui/TPengaturan1.h"

#include "base/Theme.h"
#include "reference/ReferenceWorks.h"

#include "session/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/FocusFrame.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace verdalis::ui {

TPengaturan1::TPengaturan1(session::Session *session, MainWindowDoor *door, QWidget *parent)
    : QDialog(parent), m_session(session), m_door(door)
{
    setObjectName(QStringLiteral("TPengaturan1"));
    setWindowTitle(QStringLiteral("Pengaturan"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(353, 323);
    setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));
    createControls();
    // Centred over the main window until the user moves it; then where it was last.
    WindowPlacement::manage(this, WindowPlacement::Size::Fixed, [this] {
        // The centre of rect() is the offset from the dialog's top-left corner to its middle,
        // (176, 161) for 353 by 323, so a main window centred on (960, 540) gives the position
        // (784, 379). Without a visible main window the dialog stays where it is.
        QWidget *main = m_door ? m_door->mainWindow() : nullptr;
        return main && main->isVisible() ? main->geometry().center() - rect().center() : pos();
    });
    showFocusFrames(this);
}

void TPengaturan1::createControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl1->setGeometry(6, 6, 341, 287);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *main = new QVBoxLayout(TabSheet1);
    main->setContentsMargins(12, 10, 12, 10);
    main->setSpacing(2);
    fePeraturan = addFileNameBox(TabSheet1, main, QStringLiteral("Peraturan"), QStringLiteral("fePeraturan"));
    fePustakaSingkatan =
        addFileNameBox(TabSheet1, main, QStringLiteral("Pustaka Singkatan"), QStringLiteral("fePustakaSingkatan"));
    main->addStretch(1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *reference = new QVBoxLayout(TabSheet2);
    reference->setContentsMargins(12, 6, 12, 6);
    reference->setSpacing(1);
    // The launcher's order decides how the boxes are stacked; boxOfWork puts each one into its own
    // member, so a change of order cannot swap the members.
    for (const reference::Work work : reference::launcherOrder()) {
        const reference::ReferenceWork &entry = reference::referenceWork(work);
        // "TKamusRimbawan1" -> "feKamusRimbawan"
        const QString name = QStringLiteral("fe") + entry.windowName.mid(1).chopped(1);
        this->*boxOfWork(work) = addFileNameBox(TabSheet2, reference, entry.fullName, name);
    }
    reference->addStretch(1);

    PageControl1->addTab(TabSheet1, QStringLiteral("Basis Data Utama"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Basis Data Pustaka"));
    PageControl1->setCurrentIndex(0);

    bCari = new QPushButton(QStringLiteral("Simpan"), this);
    bCari->setObjectName(QStringLiteral("bCari"));
    bCari->setFont(theme::font(QStringLiteral("Tahoma"), 11, true));
    bCari->setCursor(Qt::PointingHandCursor);
    // Repeats the fixed size of the dialog: x is 274 and y is 296, which leaves 6 pixels on the
    // right, 4 below, and 3 between the button and the tabs ending at 293.
    bCari->setGeometry(353 - 6 - 73, 323 - 4 - 23, 73, 23);
    bCari->setDefault(true);
    connect(bCari, &QPushButton::clicked, this, &TPengaturan1::bCariClick);
}

QLineEdit *TPengaturan1::addFileNameBox(QWidget *page, QVBoxLayout *layout, const QString &label, const QString &name)
{
    auto *caption = new QLabel(label, page);
    caption->setFont(theme::font(QStringLiteral("Arial"), 13));
    auto *box = new QLineEdit(page);
    box->setObjectName(name);
    box->setFont(theme::font(QStringLiteral("Arial"), 13));
    box->setFixedSize(313, 24);
    caption->setBuddy(box);
    QAction *browseAction = box->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    // browseActionOf finds the action by this name.
    browseAction->setObjectName(QStringLiteral("browse"));
    browseAction->setToolTip(QStringLiteral("Pilih berkas basis data"));
    connect(browseAction, &QAction::triggered, this, [this, box] { browse(box); });
    layout->addWidget(caption);
    layout->addWidget(box);
    layout->addSpacing(3);
    return box;
}

QAction *TPengaturan1::browseActionOf(QLineEdit *box)
{
    return box ? box->findChild<QAction *>(QStringLiteral("browse")) : nullptr;
}

void TPengaturan1::browse(QLineEdit *box)
{
    const QString current = box->text();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = Dialogs::openFileName(this, QStringLiteral("Pilih berkas basis data"), folder,
                                                 QStringLiteral("All files (*.mdb)"));
    // An empty result is a cancelled choice and keeps the old path; a chosen file changes only the
    // box until bCariClick.
    if (!chosen.isEmpty()) {
        box->setText(QFileInfo(chosen).absoluteFilePath());
    }
}

// Gives a pointer to member, so createControls can assign through it and boxesInOrder can read
// through it. The enum value is the index, so a new work needs its entry at the matching position.
QLineEdit *TPengaturan1::*TPengaturan1::boxOfWork(reference::Work work)
{
    // In the order of `reference::Work`.
    static constexpr QLineEdit *TPengaturan1::*boxes[] = {
        &TPengaturan1::feKamusRimbawan,  &TPengaturan1::feKamusPemerintahan, &TPengaturan1::feKamusKonservasi,
        &TPengaturan1::feAlamatInstansi, &TPengaturan1::feAlamatPejabat,     &TPengaturan1::feTupoksi};
    return boxes[static_cast<size_t>(work)];
}

QList<QPair<QLineEdit *, int>> TPengaturan1::boxesInOrder() const
{
    namespace line = session::line;
    // "Pustaka Singkatan" and "Kamus Pemerintahan" share line 6; the latter, written later, is kept.
    QList<QPair<QLineEdit *, int>> boxes{{fePeraturan, line::Peraturan}, {fePustakaSingkatan, line::KamusPemerintahan}};
    // Order matters when two entries name the same line: both boxes load the same text, and on
    // saving the last in the list wins.
    for (const reference::ReferenceWork &work : reference::referenceWorks()) {
        boxes.append({this->*boxOfWork(work.work), work.settingsLine});
    }
    return boxes;
}

void TPengaturan1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored;
    // refilling then would wipe unsaved edits.
    if (event->spontaneous()) {
        return;
    }
    FormShow();
}

void TPengaturan1::FormShow()
{
    if (!m_session) {
        return;
    }
    for (const auto &[box, line] : boxesInOrder()) {
        box->setText(m_session->setting(line));
    }
}

void TPengaturan1::bCariClick()
{
    if (!m_session || !m_door) {
        return;
    }
    // The session must hold the new texts before SimpanPengaturan is called, which is handed the
    // dialog but no settings.
    for (const auto &[box, line] : boxesInOrder()) {
        m_session->setSetting(line, box->text());
    }
    // A settings file that could not be written has been reported; the dialog stays open to try again.
    if (m_door->SimpanPengaturan(this)) {
        m_saved = true;
        close();
    }
}

} // namespace verdalis::ui
