#include "base/ContentFileNames.h"
#include "app/ui/TMain1.h"

#include "base/Failure.h"
#include "session/Settings.h"
#include "app/ui/Dialogs.h"
#include "app/ui/TFormProgress1.h"
#include "app/ui/TPengaturan1.h"
#include "catalogue/CatalogueUpdate.h"
#include "info/ui/TBantuan1.h"
#include "info/ui/TIntro1.h"
#include "reference/ui/TAlamatInstansi1.h"
#include "reference/ui/TAlamatPejabat1.h"
#include "reference/ui/TKamusKonservasi1.h"
#include "reference/ui/TKamusPemerintahan1.h"
#include "reference/ui/TKamusRimbawan1.h"
#include "reference/ui/TPustaka1.h"
#include "reference/ui/TPustakaSingkatan1.h"
#include "reference/ui/TTupoksi1.h"
#include "search/CatalogueFilter.h"
#include "search/Paging.h"
#include "search/ResultRecords.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/RollOut.h"
#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/TOlahData1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

namespace {

TMain1 *g_main = nullptr;

const QColor kWindowColour(164, 192, 242);
const QColor kSkyBlue(166, 202, 240);
const QColor kMarkedPage(9, 59, 144);
const QColor kPage(128, 160, 243);

QString applicationTitle()
{
    return QStringLiteral("Verdalis Versi 2.01");
}

QFont makeFont(const QString &family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Runs a handler's work; a failure is shown with its own text and ends the handler.
template <typename Work>
bool guarded(QWidget *parent, Work &&work)
{
    try {
        work();
        return true;
    } catch (const Failure &failure) {
        Dialogs::error(parent, failure.message());
        return false;
    }
}

void setChecks(QListWidget *list, Qt::CheckState state)
{
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setCheckState(state);
    }
}

QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            texts.append(list->item(i)->text());
        }
    }
    return texts;
}

int checkedCount(const QListWidget *list)
{
    return static_cast<int>(checkedTexts(list).size());
}

QString twoDigitSeconds(qint64 elapsedMs)
{
    // "ss,zzz": the seconds within the minute and the milliseconds (75.5 s -> "15,500").
    const qint64 seconds = (elapsedMs / 1000) % 60;
    const qint64 millis = elapsedMs % 1000;
    return QStringLiteral("%1,%2").arg(seconds, 2, 10, QLatin1Char('0')).arg(millis, 3, 10, QLatin1Char('0'));
}

// The Windows font names the windows ask for, mapped to the metric-compatible fonts installed here;
// without this fontconfig picks a wider face and labels run into their neighbours.
void substituteWindowsFonts()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

} // namespace

TMain1::TMain1(const QString &executableFolder, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), Arguments(arguments)
{
    g_main = this;
    ExecutablePath = executableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder;
    if (!ExecutablePath.endsWith(QLatin1Char('/'))) {
        ExecutablePath += QLatin1Char('/');
    }
    substituteWindowsFonts();
    setObjectName(QStringLiteral("TMain1"));
    setWindowTitle(applicationTitle());
    setToolTip(applicationTitle());
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));
    createControls();
    FormCreate();
}

TMain1::~TMain1()
{
    // The secondary windows are top-level windows of their own; they go with the main window.
    for (QWidget *w : referenceWindows()) {
        delete w;
    }
    delete PustakaSingkatan1;
    delete Intro1;
    delete Pengaturan1;
    qDeleteAll(m_closedProgress);
    if (g_main == this) {
        g_main = nullptr;
    }
}

TMain1 *TMain1::instance()
{
    return g_main;
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void TMain1::FormCreate()
{
    Kode = 0;
    m_documents = new DocumentTabs(this);
    try {
        AppPath = session::chooseAppPath(ExecutablePath);
        const session::Folders folders = session::foldersFor(AppPath);
        PathFull = folders.pathFull;
        PathContent = folders.pathContent;
        PathTemp = folders.pathTemp;

        m_settingsPath = ExecutablePath + session::settingsFileName();
        const session::SettingsFile settings = session::SettingsFile::read(m_settingsPath);
        Pengaturan = settings.lines;
        m_settingsEncoding = settings.encoding;

        Koneksi1.setConnectionString(catalogue::connectionStringFor(Pengaturan[session::line::Peraturan]));
        Koneksi2.setConnectionString(catalogue::connectionStringFor(Pengaturan[session::line::KamusPemerintahan]));
        DataPeraturan1.setStatement(QStringLiteral("select * from Peraturan"));

        FileList.clear();
        FileSF.clear();
        FileSK.clear();
        FileGabungan.clear();
        search::ListFiles(PathContent, FileList);

        AutoUpdateDB();

        DataPerPage = 20;
        CreateAllPanelPage(DataPerPage);
        StartPage = 1;
        ActivePage = 1;
        CreateAllButtonPage();
        SetButtonPage(StartPage, ActivePage);

        LoadMenuPencarian();

        StringGrid1->setRowCount(1);
        StringGrid1->setColumnCount(5);
        const QStringList titles{QStringLiteral("Nomor"), QStringLiteral("Jenis Dokumen"),
                                 QStringLiteral("Nomor Dokumen"), QStringLiteral("Tanggal"), QStringLiteral("Tentang")};
        StringGrid1->setHorizontalHeaderLabels(titles);
        const int widths[] = {40, 150, 250, 80, 350};
        for (int c = 0; c < 5; ++c) {
            StringGrid1->setColumnWidth(c, widths[c]);
        }

        createSecondaryWindows();

        JvRollOut2->setExpanded(true);
        Panel2->hide();
        Label3->hide();
        lbPageInfo->hide();
        m_startedUp = true;
    } catch (const Failure &failure) {
        if (m_progress && m_progress->isVisible()) {
            UnLoadProgress();
        }
        Dialogs::error(this, failure.message());
    }
}

void TMain1::createSecondaryWindows()
{
    Bantuan1 = new TBantuan1(centralWidget());
    OlahData1 = new TOlahData1(centralWidget());
    Pengaturan1 = new TPengaturan1();
    Pustaka1 = new TPustaka1(centralWidget());
    for (QWidget *panel : {static_cast<QWidget *>(Bantuan1), static_cast<QWidget *>(OlahData1),
                           static_cast<QWidget *>(Pustaka1)}) {
        panel->hide();
    }

    DataPustakaSingkatan1.setStatement(QStringList{QStringLiteral("select * from Isi_Kamus"),
                                                   QStringLiteral("order by Kata")});
    DataPustakaSingkatan1.open();
    PustakaSingkatan1 = new TPustakaSingkatan1();

    const auto connectionOf = [this](int line) { return catalogue::connectionStringFor(Pengaturan[line]); };
    KamusRimbawan1 = new TKamusRimbawan1();
    KamusRimbawan1->setConnectionString(connectionOf(session::line::KamusRimbawan));
    KamusPemerintahan1 = new TKamusPemerintahan1();
    KamusPemerintahan1->setConnectionString(connectionOf(session::line::KamusPemerintahan));
    KamusKonservasi1 = new TKamusKonservasi1();
    KamusKonservasi1->setConnectionString(connectionOf(session::line::KamusKonservasi));
    AlamatInstansi1 = new TAlamatInstansi1();
    AlamatInstansi1->setConnectionString(connectionOf(session::line::AlamatInstansi));
    Tupoksi1 = new TTupoksi1();
    Tupoksi1->setConnectionString(connectionOf(session::line::Tupoksi));
    AlamatPejabat1 = new TAlamatPejabat1();
    AlamatPejabat1->setConnectionString(connectionOf(session::line::AlamatPejabat));

    Intro1 = new TIntro1();
}

QList<QWidget *> TMain1::referenceWindows() const
{
    QList<QWidget *> windows;
    for (QWidget *w : {static_cast<QWidget *>(KamusRimbawan1), static_cast<QWidget *>(KamusPemerintahan1),
                       static_cast<QWidget *>(KamusKonservasi1), static_cast<QWidget *>(AlamatInstansi1),
                       static_cast<QWidget *>(AlamatPejabat1), static_cast<QWidget *>(Tupoksi1)}) {
        if (w) {
            windows.append(w);
        }
    }
    return windows;
}

bool TMain1::SimpanPengaturan()
{
    session::SettingsFile settings;
    settings.lines = Pengaturan;
    settings.encoding = m_settingsEncoding;
    if (m_settingsPath.isEmpty()) {
        m_settingsPath = ExecutablePath + session::settingsFileName();
    }
    if (!guarded(this, [&] { settings.write(m_settingsPath); })) {
        return false;
    }
    Dialogs::information(this, applicationTitle(), QStringLiteral("Pengaturan telah diubah !!"));
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Progress indicator

void TMain1::LoadProgress(const QString &status)
{
    if (m_progress) {
        m_closedProgress.append(m_progress);
    }
    m_progress = new TFormProgress1(this);
    m_progress->lbStatus->setText(status);
    m_progress->lbStatus->adjustSize();
    const QRect frame = isVisible() ? geometry() : QRect(QPoint(0, 0), size());
    m_progress->move(frame.center() - QPoint(m_progress->width() / 2, m_progress->height() / 2));
    m_progress->show();
    m_progress->repaint();
}

void TMain1::StatusProgress(const QString &status)
{
    if (m_progress) {
        m_progress->SetStatus(status);
    }
}

void TMain1::RefreshProgress()
{
    if (m_progress) {
        m_progress->RefreshForm();
    }
}

void TMain1::UnLoadProgress()
{
    if (m_progress) {
        m_progress->hide();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Catalogue update

void TMain1::AutoUpdateDB()
{
    LoadProgress(QStringLiteral("Proses Update Database..."));
    QStringList hits;
    catalogue::UpdateOutcome outcome;
    try {
        FindKata(FileList, hits, hits, QStringLiteral("<No_Dokumen>"));
        SelectPengaturan();
        outcome = catalogue::addTaggedContentFiles(hits, PathContent, DataPeraturan1, Koneksi1,
                                                   [this](const QString &status) { StatusProgress(status); });
    } catch (const Failure &) {
        UnLoadProgress();
        throw;
    }
    StatusProgress(QStringLiteral("Proses Update Database Selesai"));
    UnLoadProgress();
    if (!outcome.notAdded.isEmpty()) {
        Dialogs::warning(this, QStringLiteral("Berkas berikut tidak dapat ditambahkan ke katalog:\n") +
                                   outcome.notAdded.join(QLatin1Char('\n')));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Controls

void TMain1::createControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createCommandBar());

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl1->tabBar()->setFont(makeFont(QStringLiteral("MS Sans Serif"), 16, true));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *sheetLayout = new QVBoxLayout(TabSheet1);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QWidget(TabSheet1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAutoFillBackground(true);
    QPalette white = Panel5->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel5->setPalette(white);
    sheetLayout->addWidget(Panel5);
    auto *searchLayout = new QVBoxLayout(Panel5);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(0);
    searchLayout->addWidget(createSearchBar());
    searchLayout->addWidget(createFilters());
    searchLayout->addWidget(createResultList(), 1);
    searchLayout->addWidget(createPageView(), 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Pencarian"));
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);
    resize(934, 701);

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &TMain1::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(250);
    connect(Timer2, &QTimer::timeout, this, &TMain1::Timer2Timer);
}

QWidget *TMain1::createCommandBar()
{
    pTop = new QWidget;
    pTop->setObjectName(QStringLiteral("pTop"));
    pTop->setFixedHeight(47);
    ToolBar1 = new QFrame(pTop);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAutoFillBackground(true);
    QPalette sky = ToolBar1->palette();
    sky.setColor(QPalette::Window, kSkyBlue);
    ToolBar1->setPalette(sky);
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 3, 0, 3);
    bar->setSpacing(0);

    const QString buttonStyle = QStringLiteral(
        "QPushButton { font: bold 11px Tahoma; border: 1px solid transparent; border-radius: 3px; padding: 2px 6px;"
        " background: transparent; text-align: left; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white,"
        " stop:1 rgb(128, 160, 243)); border-color: rgb(9, 59, 144); }"
        "QPushButton:pressed { background: rgb(128, 160, 243); }");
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
            b->setIcon(style()->standardIcon(icon));
            b->setIconSize(QSize(24, 24));
        }
        bar->addWidget(b);
        return b;
    };
    JvNavPanelButton3 = makeButton(QStringLiteral("JvNavPanelButton3"), QString(), QString(), 11,
                                   QStyle::SP_CustomBase, true);
    JvNavPanelButton2 = makeButton(QStringLiteral("JvNavPanelButton2"), QStringLiteral("Keluar"),
                                   QStringLiteral("Keluar dari Program"), 90, QStyle::SP_DialogCloseButton, false);
    JvNavPanelButton1 = makeButton(QStringLiteral("JvNavPanelButton1"), QString(), QString(), 6,
                                   QStyle::SP_CustomBase, true);
    bFind = makeButton(QStringLiteral("bFind"), QStringLiteral("Pencarian"),
                       QStringLiteral("Pencarian Data berdasarkan Kata"), 118, QStyle::SP_FileDialogContentsView, false);
    bRefresh = makeButton(QStringLiteral("bRefresh"), QStringLiteral("Refresh All"),
                          QStringLiteral("Refresh Data Peraturan"), 141, QStyle::SP_BrowserReload, false);
    bPustaka = makeButton(QStringLiteral("bPustaka"), QStringLiteral("Pustaka"), QStringLiteral("Pustaka"), 110,
                          QStyle::SP_DirOpenIcon, false);
    bOlahData = makeButton(QStringLiteral("bOlahData"), QStringLiteral("Olah Data"),
                           QStringLiteral("Olah Data Peraturan"), 120, QStyle::SP_FileDialogDetailedView, false);
    JvNavPanelButton5 = makeButton(QStringLiteral("JvNavPanelButton5"), QString(), QString(), 6,
                                   QStyle::SP_CustomBase, true);
    JvNavPanelButton4 = makeButton(QStringLiteral("JvNavPanelButton4"), QStringLiteral("Pengaturan"),
                                   QStringLiteral("Pengaturan Program"), 130, QStyle::SP_ComputerIcon, false);
    bBantuan = makeButton(QStringLiteral("bBantuan"), QStringLiteral("Bantuan"), QStringLiteral("Bantuan"), 115,
                          QStyle::SP_DialogHelpButton, false);
    ToolBar1->setFixedHeight(38);
    ToolBar1->adjustSize();
    ToolBar1->setFixedWidth(ToolBar1->sizeHint().width());
    pTop->installEventFilter(this);

    connect(JvNavPanelButton2, &QPushButton::clicked, this, &TMain1::JvNavPanelButton2Click);
    connect(bFind, &QPushButton::clicked, this, &TMain1::bFindClick);
    connect(bRefresh, &QPushButton::clicked, this, &TMain1::bRefreshClick);
    connect(bPustaka, &QPushButton::clicked, this, &TMain1::bPustakaClick);
    connect(bOlahData, &QPushButton::clicked, this, &TMain1::bOlahDataClick);
    connect(JvNavPanelButton4, &QPushButton::clicked, this, &TMain1::JvNavPanelButton4Click);
    connect(bBantuan, &QPushButton::clicked, this, &TMain1::bBantuanClick);
    return pTop;
}

QWidget *TMain1::createSearchBar()
{
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(79);
    const QFont barFont = makeFont(QStringLiteral("MS Sans Serif"), 16, true);
    const auto place = [&](QWidget *w, const QString &name, int x, int y, int width = -1, int height = -1) {
        w->setObjectName(name);
        w->setFont(barFont);
        if (width < 0) {
            w->adjustSize();
            w->move(x, y);
        } else {
            w->setGeometry(x, y, width, height);
        }
    };
    JvLabel2 = new QLabel(QStringLiteral("Kata Pencarian"), Panel1);
    place(JvLabel2, QStringLiteral("JvLabel2"), 8, 10);
    eCari = new QLineEdit(Panel1);
    place(eCari, QStringLiteral("eCari"), 140, 6, 261, 28);
    bCari = new QPushButton(QStringLiteral("Cari"), Panel1);
    place(bCari, QStringLiteral("bCari"), 410, 4, 65, 29);
    bCari->setCursor(Qt::PointingHandCursor);
    rbKata = new QRadioButton(QStringLiteral("Kata"), Panel1);
    place(rbKata, QStringLiteral("rbKata"), 138, 40, 77, 20);
    rbKata->setChecked(true);
    rbFrasa = new QRadioButton(QStringLiteral("Frasa"), Panel1);
    place(rbFrasa, QStringLiteral("rbFrasa"), 220, 40, 77, 20);
    lbDetik = new QLabel(QStringLiteral("00,000"), Panel1);
    place(lbDetik, QStringLiteral("lbDetik"), 349, 38, 53, 15);
    lbDetik->setFont(makeFont(QStringLiteral("MS Sans Serif"), 11));
    lbDetik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbDetik->setStyleSheet(QStringLiteral("color: rgb(160, 160, 160);"));
    Label2 = new QLabel(QStringLiteral("Total Data :"), Panel1);
    place(Label2, QStringLiteral("Label2"), 466, 8, 115, 20);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotalData = new QLabel(QStringLiteral("0"), Panel1);
    place(lbTotalData, QStringLiteral("lbTotalData"), 586, 8, 77, 20);
    lbTotalData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = new QLabel(QStringLiteral("Halaman :"), Panel1);
    place(Label3, QStringLiteral("Label3"), 466, 32, 115, 20);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbPageInfo = new QLabel(QStringLiteral("0 - 0"), Panel1);
    place(lbPageInfo, QStringLiteral("lbPageInfo"), 586, 32, 77, 20);
    lbPageInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(bCari, &QPushButton::clicked, this, &TMain1::bCariClick);
    connect(eCari, &QLineEdit::returnPressed, bCari, &QPushButton::click);
    return Panel1;
}

QWidget *TMain1::createFilters()
{
    JvRollOut1 = new RollOut(QStringLiteral("Pencarian Lengkap"));
    JvRollOut1->setObjectName(QStringLiteral("JvRollOut1"));
    JvRollOut1->setOpenHeight(220);
    QWidget *body = JvRollOut1->body();
    const QFont f = makeFont(QStringLiteral("MS Sans Serif"), 11);
    Label1 = new QLabel(QStringLiteral("Field Data :"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(f);
    Label1->move(10, 6);
    ComboBox1 = new QComboBox(body);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({search::fieldNoDokumen(), search::fieldTentang(), search::fieldIsiDokumen()});
    ComboBox1->setCurrentIndex(2);
    ComboBox1->setGeometry(96, 2, 189, 24);

    auto *group1 = new QGroupBox(body);
    group1->setObjectName(QStringLiteral("GroupBox1"));
    group1->setGeometry(8, 40, 401, 150);
    auto *g1 = new QVBoxLayout(group1);
    g1->setContentsMargins(4, 14, 4, 4);
    clbDokumen = new QListWidget(group1);
    clbDokumen->setObjectName(QStringLiteral("clbDokumen"));
    g1->addWidget(clbDokumen);
    cbJenisDokumen = new QCheckBox(QStringLiteral("Jenis Dokumen"), body);
    cbJenisDokumen->setObjectName(QStringLiteral("cbJenisDokumen"));
    cbJenisDokumen->setGeometry(16, 30, 133, 17);
    cbJenisDokumen->setAutoFillBackground(true);
    cbJenisDokumen->setChecked(true);

    auto *group2 = new QGroupBox(body);
    group2->setObjectName(QStringLiteral("GroupBox2"));
    group2->setGeometry(418, 40, 121, 150);
    auto *g2 = new QVBoxLayout(group2);
    g2->setContentsMargins(4, 14, 4, 4);
    clbTahun = new QListWidget(group2);
    clbTahun->setObjectName(QStringLiteral("clbTahun"));
    g2->addWidget(clbTahun);
    cbTahun = new QCheckBox(QStringLiteral("Tahun"), body);
    cbTahun->setObjectName(QStringLiteral("cbTahun"));
    cbTahun->setGeometry(424, 30, 71, 17);
    cbTahun->setAutoFillBackground(true);
    cbTahun->setChecked(true);

    connect(cbJenisDokumen, &QCheckBox::toggled, this, &TMain1::cbJenisDokumenClick);
    connect(cbTahun, &QCheckBox::toggled, this, &TMain1::cbTahunClick);
    connect(clbDokumen, &QListWidget::itemChanged, this, &TMain1::clbDokumenClickCheck);
    connect(clbTahun, &QListWidget::itemChanged, this, &TMain1::clbTahunClickCheck);
    connect(JvRollOut1, &RollOut::clicked, this, &TMain1::JvRollOut1Click);
    return JvRollOut1;
}

QWidget *TMain1::createResultList()
{
    JvRollOut2 = new RollOut(QStringLiteral("List Semua Hasil Pencarian"));
    JvRollOut2->setObjectName(QStringLiteral("JvRollOut2"));
    auto *layout = new QVBoxLayout(JvRollOut2->body());
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new QTableWidget(JvRollOut2->body());
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setFont(makeFont(QStringLiteral("Tahoma"), 11));
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(235, 242, 252); }"
                                              "QTableWidget::item:selected { background: rgb(166, 202, 240);"
                                              " color: black; }"));
    layout->addWidget(StringGrid1);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TMain1::StringGrid1DblClick);
    connect(JvRollOut2, &RollOut::expanded, this, &TMain1::JvRollOut2Expand);
    connect(JvRollOut2, &RollOut::clicked, this, &TMain1::JvRollOut2Click);
    return JvRollOut2;
}

QWidget *TMain1::createPageView()
{
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(27);
    Panel3->setAutoFillBackground(true);
    QPalette pal = Panel3->palette();
    pal.setColor(QPalette::Window, kWindowColour);
    Panel3->setPalette(pal);
    auto *bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(0, 1, 0, 1);
    bar->setSpacing(0);
    bSebelum = new QToolButton(Panel3);
    bSebelum->setObjectName(QStringLiteral("bSebelum"));
    bSebelum->setArrowType(Qt::LeftArrow);
    bSebelum->setFixedSize(27, 25);
    bSebelum->setToolTip(QStringLiteral("Halaman sebelumnya"));
    bBerikut = new QToolButton(Panel3);
    bBerikut->setObjectName(QStringLiteral("bBerikut"));
    bBerikut->setArrowType(Qt::RightArrow);
    bBerikut->setFixedSize(27, 25);
    bBerikut->setToolTip(QStringLiteral("Halaman berikutnya"));
    ToolBar2 = new QWidget(Panel3);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto *buttons = new QHBoxLayout(ToolBar2);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    bar->addWidget(bSebelum);
    bar->addSpacing(10);
    bar->addWidget(ToolBar2);
    bar->addStretch(1);
    bar->addSpacing(10);
    bar->addWidget(bBerikut);
    layout->addWidget(Panel3);

    ScrollBox1 = new QScrollArea(Panel2);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("ScrollBox1Contents"));
    cards->setAutoFillBackground(true);
    QPalette white = cards->palette();
    white.setColor(QPalette::Window, Qt::white);
    cards->setPalette(white);
    cards->installEventFilter(this);
    ScrollBox1->setWidget(cards);
    ScrollBox1->setWidgetResizable(false);
    layout->addWidget(ScrollBox1, 1);

    connect(bSebelum, &QToolButton::clicked, this, &TMain1::bSebelumClick);
    connect(bBerikut, &QToolButton::clicked, this, &TMain1::bBerikutClick);
    return Panel2;
}

bool TMain1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pTop && event->type() == QEvent::Resize) {
        centreCommandBar();
    }
    if (ScrollBox1 && watched == ScrollBox1->widget() && event->type() == QEvent::MouseButtonPress) {
        ScrollBox1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Frame, command bar and drop-down panels

void TMain1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TMain1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMain1::FormShow()
{
    for (QWidget *w : referenceWindows()) {
        w->move(x() + width() - w->width() - 10, height() - w->height());
    }
    Timer1->start();
}

void TMain1::FormResize()
{
    centreCommandBar();
}

void TMain1::centreCommandBar()
{
    if (pTop && ToolBar1) {
        ToolBar1->move((pTop->width() - ToolBar1->width()) / 2, (pTop->height() - ToolBar1->height()) / 2);
    }
}

void TMain1::Timer1Timer()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("offscreen"))) {
        showMaximized();
    }
    Timer1->stop();
    QCoreApplication::processEvents();
    // The welcome page offers "Tampilkan diawal"; when it is on, the page greets the user at start-up.
    if (Intro1 && TIntro1::shownAtStart(Pengaturan)) {
        Intro1->show();
        Intro1->raise();
    }
}

void TMain1::Timer2Timer()
{
    PageControl1->setCurrentIndex(PageControl1->count() - 1);
    Timer2->stop();
}

void TMain1::HideMenu()
{
    for (QWidget *panel : {static_cast<QWidget *>(Pustaka1), static_cast<QWidget *>(OlahData1),
                           static_cast<QWidget *>(Bantuan1)}) {
        if (panel) {
            panel->hide();
        }
    }
}

void TMain1::toggleDropDown(QWidget *panel, QPushButton *button)
{
    if (!panel) {
        return;
    }
    if (!panel->isVisible()) {
        HideMenu();
    }
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    if (panel->parentWidget() != centralWidget()) {
        panel->setParent(centralWidget());
    }
    const int left = (pTop->width() - ToolBar1->width()) / 2 + button->x();
    panel->move(left, pTop->height() - 4);
    panel->show();
    panel->raise();
}

void TMain1::bFindClick()
{
    PageControl1->setCurrentIndex(0);
}

void TMain1::bRefreshClick()
{
    UnLoadAllDokumen();
}

void TMain1::bPustakaClick()
{
    toggleDropDown(Pustaka1, bPustaka);
}

void TMain1::bOlahDataClick()
{
    if (PageControl1->currentIndex() == 0) {
        return;
    }
    toggleDropDown(OlahData1, bOlahData);
}

void TMain1::bBantuanClick()
{
    toggleDropDown(Bantuan1, bBantuan);
}

void TMain1::JvNavPanelButton2Click()
{
    const QString question = QStringLiteral("Apakah %1 ingin keluar dan menutup semua aplikasi Verdalis ?")
                                 .arg(QStringLiteral("Anda"));
    if (Dialogs::question(this, QStringLiteral("Peringatan"), question)) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
}

void TMain1::JvNavPanelButton4Click()
{
    auto *dialog = new TPengaturan1();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

// ---------------------------------------------------------------------------------------------------------
// Search

void TMain1::FindKata(const QStringList &vFileList, const QStringList &vFileExist, QStringList &vFileResult,
                      const QString &kata)
{
    if (kata.isEmpty()) {
        return;
    }
    KataPencarian = kata;
    search::findFilesContaining(vFileList, vFileExist, PathContent, kata, vFileResult);
    RefreshProgress();
}

void TMain1::LoadMenuPencarian()
{
    const QStringList years = search::loadYears(Koneksi1);
    const QStringList types = search::loadTypes(Koneksi1);
    const auto fill = [](QListWidget *list, const QStringList &texts) {
        const QSignalBlocker blocker(list);
        for (const QString &text : texts) {
            auto *item = new QListWidgetItem(text, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    };
    fill(clbTahun, years);
    fill(clbDokumen, types);
}

void TMain1::SelectPengaturan()
{
    DataPeraturan1.setFiltered(false);
    DataPeraturan1.setStatement(QString());
    search::SearchFilter filter;
    filter.types = checkedTexts(clbDokumen);
    filter.years = checkedTexts(clbTahun);
    filter.field = ComboBox1->currentText();
    const auto handleMessage = [&] {
        QCoreApplication::processEvents();
        filter.searchText = eCari->text();
    };
    handleMessage();
    const search::FilterStatement statement = search::buildFilterStatement(filter, handleMessage);
    DataPeraturan1.setStatement(statement.lines, statement.parameters);
    DataPeraturan1.open();
}

void TMain1::cbJenisDokumenClick()
{
    if (cbJenisDokumen->isChecked()) {
        setChecks(clbDokumen, Qt::Checked);
    } else if (!CheckActive) {
        setChecks(clbDokumen, Qt::Unchecked);
    }
}

void TMain1::cbTahunClick()
{
    if (cbTahun->isChecked()) {
        setChecks(clbTahun, Qt::Checked);
    } else if (!CheckActive) {
        setChecks(clbTahun, Qt::Unchecked);
    }
}

void TMain1::clbDokumenClickCheck()
{
    CheckActive = true;
    cbJenisDokumen->setChecked(checkedCount(clbDokumen) == clbDokumen->count());
    CheckActive = false;
}

void TMain1::clbTahunClickCheck()
{
    CheckActive = true;
    cbTahun->setChecked(checkedCount(clbTahun) == clbTahun->count());
    CheckActive = false;
}

void TMain1::bCariClick()
{
    if (OperationRunning || eCari->text().size() < 3) {
        return;
    }
    OperationRunning = true;
    runSearch();
    OperationRunning = false;
}

void TMain1::runSearch()
{
    const QString text = eCari->text();
    emptyResultList();
    QElapsedTimer clock;
    clock.start();
    LoadProgress(QStringLiteral("Proses Pencarian..."));
    lbDetik->setText(QStringLiteral("00:000"));
    lbTotalData->setText(QStringLiteral("0"));
    lbPageInfo->setText(QStringLiteral("0 - 0"));
    TotalPencarian = 0;

    search::SearchRequest request;
    request.fileList = FileList;
    request.pathContent = PathContent;
    request.text = text;
    request.frasa = rbFrasa->isChecked();
    request.narrow = JvRollOut1->isExpanded();
    request.afterFind = [this] { RefreshProgress(); };
    request.beforeAssembly = [this, &request] {
        if (request.narrow) {
            SelectPengaturan();
        } else {
            DataPeraturan1.setFiltered(false);
            DataPeraturan1.setStatement(QStringLiteral("select * from peraturan"));
            DataPeraturan1.open();
        }
    };
    request.isSelected = [this](const QString &number) {
        DataPeraturan1.locate(number);
        return !DataPeraturan1.fieldAsText(QStringLiteral("No_Data")).isEmpty();
    };

    search::SearchOutcome outcome;
    const bool ran = guarded(this, [&] {
        try {
            search::runSearch(request, outcome);
        } catch (const Failure &) {
            FileSF = outcome.fileSF;
            FileSK = outcome.fileSK;
            KataPencarian = outcome.lastText;
            UnLoadProgress();
            throw;
        }
        FileSF = outcome.fileSF;
        FileSK = outcome.fileSK;
        if (!outcome.lastText.isEmpty()) {
            KataPencarian = outcome.lastText;
        }
        if (outcome.found) {
            KataPencarian = text;
            FileGabungan = outcome.fileGabungan;
            TotalPencarian = static_cast<int>(FileGabungan.size());
            lbTotalData->setText(QString::number(TotalPencarian));
            HitungTotalPage(DataPerPage);
            StartPage = 1;
            ActivePage = 1;
            SetButtonPage(StartPage, ActivePage);
            LoadSearchResult(ActivePage);
        }
    });
    if (!ran) {
        return;
    }
    UnLoadProgress();
    lbDetik->setText(twoDigitSeconds(clock.elapsed()));
    if (eCari->text().isEmpty()) {
        lbDetik->setText(QStringLiteral("00,000"));
    }
    if (TotalPencarian == 0 && !eCari->text().isEmpty()) {
        Dialogs::information(this, applicationTitle(),
                             QStringLiteral("Data tidak ditemukan !!\rMohon periksa kembali kata pencarian anda."));
        eCari->selectAll();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Result pages

void TMain1::CreateAllPanelPage(int vDataPerPage)
{
    QWidget *cards = ScrollBox1->widget();
    PanelPage.clear();
    for (int i = 0; i < vDataPerPage; ++i) {
        auto *panel = new ResultPanel(i, cards);
        const int left = (i % 2 == 0) ? 10 : 10 + ResultPanel::kWidth + 10;
        panel->move(left, 10 + 166 * (i / 2));
        connect(panel->BottomPanelPage, &QPushButton::clicked, this,
                [this, panel] { BottomPanelPageClick(panel->BottomPanelPage); });
        PanelPage.push_back(panel);
    }
    const int rows = (vDataPerPage + 1) / 2;
    cards->resize(10 + 2 * (ResultPanel::kWidth + 10), 10 + 166 * rows);
}

void TMain1::CreateAllButtonPage()
{
    auto *layout = static_cast<QHBoxLayout *>(ToolBar2->layout());
    // Each new button goes in front of those already there, so creating "20" down to "1" reads 1..20.
    for (int j = 0; j < search::kPageButtons; ++j) {
        auto *button = new QToolButton(ToolBar2);
        button->setObjectName(QStringLiteral("ButtonPage%1").arg(j));
        button->setText(QString::number(search::kPageButtons - j));
        button->setFixedSize(35, 25);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        layout->insertWidget(0, button);
        connect(button, &QToolButton::clicked, this, [this, button] { ButtonPageClick(button); });
        ButtonPage[static_cast<size_t>(j)] = button;
    }
}

void TMain1::HitungTotalPage(int vDataPerPage)
{
    TotalPage = search::totalPages(TotalPencarian, vDataPerPage);
    ActivePage = 1;
    lbPageInfo->setText(QStringLiteral("1 - ") + QString::number(TotalPage));
}

void TMain1::SetButtonPage(int vStartPage, int vActivePage)
{
    const search::PageButtons state = search::pageButtons(vStartPage, vActivePage, TotalPage);
    bBerikut->setEnabled(state.nextEnabled);
    for (int j = 0; j < search::kPageButtons; ++j) {
        const search::PageButton &b = state.buttons[static_cast<size_t>(search::kPageButtons - 1 - j)];
        QToolButton *button = ButtonPage[static_cast<size_t>(j)];
        button->setVisible(b.visible);
        button->setText(QString::number(b.page));
        const QColor face = b.marked ? kMarkedPage : kPage;
        button->setStyleSheet(QStringLiteral("QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                             " stop:0 white, stop:1 %1); color: %2; border: 1px solid rgb(9, 59, 144);"
                                             " border-radius: 2px; font-weight: bold; }"
                                             "QToolButton:hover { font-size: 11px; }")
                                  .arg(face.name(), b.marked ? QStringLiteral("white") : QStringLiteral("black")));
        button->setProperty("marked", b.marked);
    }
    bSebelum->setEnabled(state.previousEnabled);
}

void TMain1::LoadSearchResult(int vActivePage)
{
    HideMenu();
    if (!Panel2->isHidden()) {
        const search::PositionRange range = search::positionsOfPage(vActivePage, DataPerPage, TotalPencarian);
        const std::vector<search::ResultCard> cards =
            search::cardsOfPage(FileGabungan, range.first, range.end, DataPeraturan1);
        size_t next = 0;
        for (const search::ResultCard &card : cards) {
            ResultPanel *panel = PanelPage[next++];
            panel->Jenis_DokumenLabel->setText(card.jenisDokumen);
            panel->No_DataLabel->setText(card.noData);
            panel->alignNumber();
            panel->No_DokumenLabel->setText(card.noDokumen);
            panel->TanggalLabel->setText(card.tanggal);
            panel->PerihalLabel->setPlainText(card.perihal);
            panel->BottomPanelPage->setToolTip(card.hint);
            panel->show();
        }
        for (; next < PanelPage.size(); ++next) {
            PanelPage[next]->hide();
        }
    }
    fillResultList();
}

void TMain1::ButtonPageClick(QToolButton *sender)
{
    ActivePage = sender->text().toInt();
    SetButtonPage(StartPage, ActivePage);
    guarded(this, [&] { LoadSearchResult(ActivePage); });
}

void TMain1::bBerikutClick()
{
    StartPage += search::kPageButtons;
    ActivePage = StartPage;
    SetButtonPage(StartPage, ActivePage);
}

void TMain1::bSebelumClick()
{
    StartPage -= search::kPageButtons;
    ActivePage = StartPage;
    SetButtonPage(StartPage, ActivePage);
}

// ---------------------------------------------------------------------------------------------------------
// Result list and opening a result

void TMain1::emptyResultList()
{
    StringGrid1->clearContents();
    StringGrid1->setRowCount(0);
}

void TMain1::fillResultList()
{
    if (!JvRollOut2->isExpanded() || TotalPencarian <= 0) {
        return;
    }
    const std::vector<search::ResultRow> rows = search::resultRows(FileGabungan, TotalPencarian, DataPeraturan1);
    StringGrid1->clearContents();
    StringGrid1->setRowCount(TotalPencarian);
    int r = 0;
    for (const search::ResultRow &row : rows) {
        const QStringList cells{QString::number(row.nomor), row.jenisDokumen, row.noDokumen, row.tanggal,
                                row.tentang};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]); // a cut-off date with its time or a long title reads in full
            StringGrid1->setItem(r, c, item);
        }
        ++r;
    }
}

void TMain1::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    const QTableWidgetItem *cell = row >= 0 ? StringGrid1->item(row, 0) : nullptr;
    bool ok = false;
    const int n = cell ? cell->text().toInt(&ok) : 0;
    if (!ok || n < 1 || n > FileGabungan.size()) {
        return;
    }
    LoadDokumen(base::catalogueNumberOf(FileGabungan[n - 1]));
    Timer2->start();
}

void TMain1::BottomPanelPageClick(QPushButton *sender)
{
    QString number;
    search::GetField(sender->toolTip() + QLatin1Char('>'), u'>', 3, number);
    LoadDokumen(number.trimmed());
}

void TMain1::JvRollOut1Click()
{
    HideMenu();
}

void TMain1::JvRollOut2Expand()
{
    guarded(this, [&] { LoadSearchResult(ActivePage); });
}

void TMain1::JvRollOut2Click()
{
    if (JvRollOut2->isExpanded()) {
        Panel2->hide();
        Label3->hide();
        lbPageInfo->hide();
    } else {
        Panel2->show();
        Label3->show();
        lbPageInfo->show();
    }
}

void TMain1::ScrollBox1Click()
{
    HideMenu();
}

// ---------------------------------------------------------------------------------------------------------
// Document tabs

void TMain1::LoadDokumen(const QString &vNo_Data)
{
    m_documents->LoadDokumen(vNo_Data);
}

void TMain1::UnLoadAllDokumen()
{
    m_documents->UnLoadAllDokumen();
}

int TMain1::TabCounter() const
{
    return m_documents ? m_documents->TabCounter() : 0;
}

} // namespace verdalis::ui
