#include "app/ui/TPengaturan1.h"

#include "session/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/MainWindowDoor.h"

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

namespace {

QFont fontOf(const QString &family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TPengaturan1::TPengaturan1(session::Session *session, MainWindowDoor *door, QWidget *parent)
    : QDialog(parent), m_session(session), m_door(door)
{
    setObjectName(QStringLiteral("TPengaturan1"));
    setWindowTitle(QStringLiteral("Pengaturan"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(353, 323);
    setFont(fontOf(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(164, 192, 242));
    setPalette(pal);
    createControls();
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
    fePustakaSingkatan = addFileNameBox(TabSheet1, main, QStringLiteral("Pustaka Singkatan"),
                                        QStringLiteral("fePustakaSingkatan"));
    main->addStretch(1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *reference = new QVBoxLayout(TabSheet2);
    reference->setContentsMargins(12, 6, 12, 6);
    reference->setSpacing(1);
    feKamusRimbawan = addFileNameBox(TabSheet2, reference, QStringLiteral("Kamus Rimbawan"),
                                     QStringLiteral("feKamusRimbawan"));
    feKamusKonservasi = addFileNameBox(TabSheet2, reference, QStringLiteral("Kamus Konservasi"),
                                       QStringLiteral("feKamusKonservasi"));
    feKamusPemerintahan = addFileNameBox(TabSheet2, reference, QStringLiteral("Kamus Pemerintahan"),
                                         QStringLiteral("feKamusPemerintahan"));
    feAlamatInstansi = addFileNameBox(TabSheet2, reference, QStringLiteral("Alamat Instansi Kehutanan"),
                                      QStringLiteral("feAlamatInstansi"));
    feAlamatPejabat = addFileNameBox(TabSheet2, reference, QStringLiteral("Alamat Pejabat Struktural"),
                                     QStringLiteral("feAlamatPejabat"));
    feTupoksi = addFileNameBox(TabSheet2, reference, QStringLiteral("TUPOKSI"), QStringLiteral("feTupoksi"));
    reference->addStretch(1);

    PageControl1->addTab(TabSheet1, QStringLiteral("Basis Data Utama"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Basis Data Pustaka"));
    PageControl1->setCurrentIndex(0);

    bCari = new QPushButton(QStringLiteral("Simpan"), this);
    bCari->setObjectName(QStringLiteral("bCari"));
    bCari->setFont(fontOf(QStringLiteral("Tahoma"), 11, true));
    bCari->setCursor(Qt::PointingHandCursor);
    bCari->setGeometry(353 - 6 - 73, 323 - 4 - 23, 73, 23);
    bCari->setDefault(true);
    connect(bCari, &QPushButton::clicked, this, &TPengaturan1::bCariClick);
}

QLineEdit *TPengaturan1::addFileNameBox(QWidget *page, QVBoxLayout *layout, const QString &label,
                                        const QString &name)
{
    auto *caption = new QLabel(label, page);
    caption->setFont(fontOf(QStringLiteral("Arial"), 13));
    auto *box = new QLineEdit(page);
    box->setObjectName(name);
    box->setFont(fontOf(QStringLiteral("Arial"), 13));
    box->setFixedSize(313, 24);
    caption->setBuddy(box);
    QAction *browseAction = box->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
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
    if (!chosen.isEmpty()) {
        box->setText(QFileInfo(chosen).absoluteFilePath());
    }
}

QList<QPair<QLineEdit *, int>> TPengaturan1::boxesInOrder() const
{
    namespace line = session::line;
    // "Pustaka Singkatan" and "Kamus Pemerintahan" share line 6; the latter, written later, is kept.
    return {{fePeraturan, line::Peraturan},
            {fePustakaSingkatan, line::KamusPemerintahan},
            {feKamusRimbawan, line::KamusRimbawan},
            {feKamusPemerintahan, line::KamusPemerintahan},
            {feKamusKonservasi, line::KamusKonservasi},
            {feAlamatInstansi, line::AlamatInstansi},
            {feAlamatPejabat, line::AlamatPejabat},
            {feTupoksi, line::Tupoksi}};
}

void TPengaturan1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    if (QWidget *main = m_door ? m_door->mainWindow() : nullptr; main && main->isVisible()) {
        move(main->geometry().center() - rect().center());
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
    for (const auto &[box, line] : boxesInOrder()) {
        m_session->setSetting(line, box->text());
    }
    // A settings file that could not be written has been reported; the dialog stays open to try again.
    if (m_door->SimpanPengaturan()) {
        close();
    }
}

} // namespace verdalis::ui
