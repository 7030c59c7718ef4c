#include "info/ui/TAbout1.h"

#include "base/Theme.h"
#include "base/Version.h"

#include "info/Statistics.h"
#include "info/StatisticsJob.h"
#include "reference/ReferenceWorks.h"
#include "session/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/FocusFrame.h"
#include "widgets/WindowPlacement.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace verdalis::ui {

namespace {

const QColor kInfoTip(255, 255, 225);

QFont arial(int pixels, bool bold = false)
{
    return theme::font(QStringLiteral("Arial"), pixels, bold);
}

// White text with a black shadow on the shaded page.
QLabel *shadowedLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setColor(Qt::black);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    label->setGraphicsEffect(shadow);
    return label;
}

// The program's emblem: a forest tree on a leaf-green disc, with an open book at its foot.
QPixmap emblem()
{
    QPixmap pixmap(200, 200);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(90, 80), 120);
    disc.setColorAt(0, QColor(232, 246, 222));
    disc.setColorAt(1, QColor(120, 178, 96));
    p.setPen(QPen(QColor(24, 70, 30), 4));
    p.setBrush(disc);
    p.drawEllipse(QRectF(6, 6, 188, 188));
    // Trunk.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 72, 40));
    p.drawRect(QRectF(92, 104, 16, 46));
    // Three tiers of crown.
    const QColor greens[] = {QColor(34, 110, 52), QColor(44, 132, 60), QColor(60, 152, 70)};
    for (int tier = 0; tier < 3; ++tier) {
        const qreal top = 28 + tier * 24;
        const qreal half = 34 + tier * 12;
        QPainterPath crown;
        crown.moveTo(100, top);
        crown.lineTo(100 + half, top + 50);
        crown.lineTo(100 - half, top + 50);
        crown.closeSubpath();
        p.setBrush(greens[tier]);
        p.drawPath(crown);
    }
    // The book of regulations.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(24, 70, 30), 2));
    QPainterPath book;
    book.moveTo(100, 150);
    book.cubicTo(84, 142, 64, 142, 52, 148);
    book.lineTo(52, 172);
    book.cubicTo(64, 166, 84, 166, 100, 174);
    book.cubicTo(116, 166, 136, 166, 148, 172);
    book.lineTo(148, 148);
    book.cubicTo(136, 142, 116, 142, 100, 150);
    book.closeSubpath();
    p.drawPath(book);
    p.drawLine(QPointF(100, 150), QPointF(100, 174));
    return pixmap;
}

} // namespace

TAbout1::TAbout1(session::Session *session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TAbout1"));
    setWindowTitle(QStringLiteral("Tentang Verdalis Ver. ") + base::versionText());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(501, 378);
    // Centred on the desktop until the user moves it; then where it was last.
    WindowPlacement::manage(this, WindowPlacement::Size::Fixed, [this] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().center() - rect().center() : pos();
    });
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));

    JvThread1 = new info::StatisticsJob(this);
    JvThread1->setObjectName(QStringLiteral("JvThread1"));
    connect(JvThread1, &info::StatisticsJob::rowCountSet, this, &TAbout1::setRowCount);
    connect(JvThread1, &info::StatisticsJob::typeCounted, this, &TAbout1::writeTypeCount);
    connect(JvThread1, &info::StatisticsJob::totalCounted, this, &TAbout1::writeTotal);
    connect(JvThread1, &info::StatisticsJob::referenceCounted, this, &TAbout1::writeReferenceCount);
    connect(JvThread1, &info::StatisticsJob::failed, this, &TAbout1::showFailure);
    // Closing, by the close icon or Escape, ends the dialog; it is released once its job has ended.
    connect(this, &QDialog::finished, this, &TAbout1::releaseWhenDone);
    createControls();
    showFocusFrames(this);
}

TAbout1::~TAbout1() = default;

void TAbout1::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    TabSheet1 = createTeamPage();
    TabSheet2 = createCataloguePage();
    TabSheet3 = createReferencePage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Team Pengembang"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Data Peraturan"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Pustaka"));
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1);
}

QWidget *TAbout1::createTeamPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#TabSheet1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 rgb(18, 64, 128), stop:1 rgb(40, 120, 70)); }"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);

    Image1 = new QLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(200, 200);
    Image1->setScaledContents(true);
    Image1->setPixmap(emblem());
    grid->addWidget(Image1, 0, 0, Qt::AlignTop);

    auto *description = new QVBoxLayout;
    description->setSpacing(4);
    auto *part1 =
        shadowedLabel(QStringLiteral("Verdalis adalah sistem pengolahan data terpadu (integrated database system) yang "
                                     "bertujuan utama memudahkan pencarian kata atau kalimat dalam kumpulan peraturan "
                                     "bidang kehutanan"),
                      arial(15), page);
    part1->setObjectName(QStringLiteral("lbDeskripsi1"));
    auto *part2 = shadowedLabel(QStringLiteral("serta memperoleh definisi kata atau kalimat tersebut dari Kamus "
                                               "Rimbawan dan/atau Kamus Pemerintahan."),
                                arial(15), page);
    part2->setObjectName(QStringLiteral("lbDeskripsi2"));
    description->addWidget(part1);
    description->addWidget(part2);
    description->addStretch(1);
    grid->addLayout(description, 0, 1);

    auto *roles = new QHBoxLayout;
    roles->setSpacing(10);
    const QList<QPair<QString, QString>> team{
        {QStringLiteral("Ide dan Konsep Orisinal"), QStringLiteral("Ir. Sekar Wulandari, M.Sc.")},
        {QStringLiteral("Programmer"), QStringLiteral("Bayu Prasetyo\nRaka Adinata")},
        {QStringLiteral("Analis Sistem dan Data"), QStringLiteral("Dewi Anggraeni, S.Hut.\nHendra Saputra")}};
    for (const auto &[heading, names] : team) {
        auto *column = new QVBoxLayout;
        column->setSpacing(1);
        auto *headingLabel = shadowedLabel(heading, arial(12, true), page);
        headingLabel->setStyleSheet(QStringLiteral("color: rgb(255, 230, 140); background: transparent;"));
        column->addWidget(headingLabel);
        column->addWidget(shadowedLabel(names, arial(12), page));
        column->addStretch(1);
        roles->addLayout(column, 1);
    }
    grid->addLayout(roles, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QLabel *TAbout1::createNumberLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kInfoTip);
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setFixedSize(90, 21);
    label->setFont(arial(13, true));
    label->setContentsMargins(0, 0, 4, 0);
    return label;
}

QWidget *TAbout1::createCataloguePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 14, 20, 14);
    auto *totalRow = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Total Data Peraturan"), page);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(arial(13, true));
    totalRow->addWidget(caption);
    totalRow->addStretch(1);
    lb0 = createNumberLabel(QStringLiteral("lb0"), page);
    totalRow->addWidget(lb0);
    layout->addLayout(totalRow);

    StringGrid1 = new QTableWidget(0, 2, page);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 200);
    StringGrid1->setColumnWidth(1, 200);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFixedWidth(200 + 200 + 2 * StringGrid1->frameWidth() + 18);
    layout->addWidget(StringGrid1, 1, Qt::AlignLeft);
    return page;
}

QWidget *TAbout1::createReferencePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(40, 20, 40, 20);
    grid->setVerticalSpacing(10);
    // The number labels in the order of the works.
    const std::array<QLabel **, 6> numbers{&km1, &km2, &km3, &pt1, &pt3, &pt2};
    int r = 0;
    for (const reference::ReferenceWork &work : reference::referenceWorks()) {
        auto *label = new QLabel(work.fullName, page);
        label->setFont(arial(13, true));
        grid->addWidget(label, r, 0);
        QLabel *number = createNumberLabel(work.countLabel, page);
        grid->addWidget(number, r, 1, Qt::AlignRight);
        *numbers[static_cast<size_t>(work.work)] = number;
        ++r;
    }
    grid->setRowStretch(r, 1);
    return page;
}

void TAbout1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TAbout1::FormShow()
{
    if (!m_session) {
        return;
    }
    // Read on this thread before the run starts: the worker touches nothing the windows own.
    JvThread1->start(info::statisticsRequestFor(m_session->documentTypes, m_session->Koneksi1.connectionString(),
                                                m_session->Pengaturan));
}

void TAbout1::setRowCount(int rows)
{
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rows);
}

void TAbout1::writeTypeCount(int row, const QString &type, qint64 count)
{
    if (row >= StringGrid1->rowCount()) {
        StringGrid1->setRowCount(row + 1);
    }
    const QPalette pal = StringGrid1->palette();
    for (int column = 0; column < 2; ++column) {
        auto *item = new QTableWidgetItem(column == 0 ? type : QString::number(count));
        // The first row and the first column are the grid's fixed, heading-styled cells.
        if (row == 0 || column == 0) {
            item->setBackground(pal.color(QPalette::Button));
            item->setForeground(pal.color(QPalette::ButtonText));
            QFont bold = item->font();
            bold.setBold(row == 0);
            item->setFont(bold);
        }
        if (column == 1) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        StringGrid1->setItem(row, column, item);
    }
}

void TAbout1::writeTotal(qint64 total)
{
    lb0->setText(QString::number(total));
}

void TAbout1::writeReferenceCount(const QString &label, qint64 count)
{
    for (QLabel *number : {km1, km2, km3, pt1, pt2, pt3}) {
        if (number->objectName() == label) {
            number->setText(QString::number(count));
        }
    }
}

void TAbout1::showFailure(const QString &message)
{
    Dialogs::error(this, message);
}

void TAbout1::releaseWhenDone()
{
    // A job still counting finishes first; its last results then land in a hidden window.
    if (JvThread1->isRunning()) {
        connect(JvThread1, &info::StatisticsJob::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    } else {
        deleteLater();
    }
}

} // namespace verdalis::ui
