/*
 * Takes regulation files from a dialog or a drop, has them read into drafts, lets the drafts be
 * corrected in a table and stores those that are ready. Each file becomes a Row in m_rows with an
 * id; the reader's signals find the row by that id and move its state on. Entry r of m_rows and
 * table row r belong together, so both are added and removed as a pair. The table is redrawn from
 * m_rows with its signals blocked, and the user's edits come back through itemChanged. Changes to
 * a draft are followed by showRow, showNumbersToCome and showSummary.
 */
#include "collection/ui/TTambahPeraturan1.h"

#include "base/Failure.h"
#include "base/Theme.h"
#include "collection/ui/DraftCellDelegate.h"
#include "collection/ui/DraftReader.h"
#include "widgets/Dialogs.h"
#include "widgets/DroppedFiles.h"
#include "widgets/FocusFrame.h"
#include "widgets/MainWindowDoor.h"
#include "widgets/UserSettings.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace verdalis::ui {

using collection::Field;

namespace {

const QString kCaption = QStringLiteral("Tambah Peraturan");

// A cell that shows and is never typed into.
QTableWidgetItem *shownCell()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Empty variants remove a colour set earlier, so the cell falls back to the palette. The
// foreground matters to DraftCellDelegate as well: on a marked cell it finds black here and draws
// the placeholder in half-transparent black. A marked cell ignores `greyed`.
void paintCell(QTableWidgetItem *item, bool marked, const QColor &greyed = QColor())
{
    if (marked) {
        // A light rose under black text: read alike in a light and in a dark palette.
        item->setBackground(theme::ProblemRose);
        item->setForeground(Qt::black);
    } else {
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ForegroundRole, greyed.isValid() ? QVariant(QBrush(greyed)) : QVariant());
    }
}

} // namespace

TTambahPeraturan1::TTambahPeraturan1(session::Session &session, MainWindowDoor *door, QWidget *parent)
    : QWidget(parent, Qt::Window), m_door(door), m_adder(session)
{
    setObjectName(QStringLiteral("TTambahPeraturan1"));
    setWindowTitle(kCaption);
    setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::WindowSurface));
    setAcceptDrops(true);

    // The reader has to exist before showReading below, which asks it whether it is busy. Its
    // signals can be connected before the controls are made because it sends none until a file is
    // queued or cancel() is called.
    m_reader = new DraftReader(this);
    connect(m_reader, &DraftReader::started, this, &TTambahPeraturan1::readingStarted);
    connect(m_reader, &DraftReader::status, this, &TTambahPeraturan1::readingStatus);
    connect(m_reader, &DraftReader::read, this, &TTambahPeraturan1::draftRead);
    connect(m_reader, &DraftReader::failed, this, &TTambahPeraturan1::readingFailed);
    connect(m_reader, &DraftReader::cancelled, this, &TTambahPeraturan1::readingCancelled);
    connect(m_reader, &DraftReader::idle, this, &TTambahPeraturan1::readerIdle);

    createControls();
    resize(1200, 460);
    showReading();
    showSummary();
    // Centred over the main window the first time; then where the data keeper left it.
    WindowPlacement::manage(this, WindowPlacement::Size::Kept, [this] {
        QWidget *main = m_door ? m_door->mainWindow() : nullptr;
        return main && main->isVisible() ? main->geometry().center() - rect().center() : pos();
    });
    closeOnEscape(this);
    showFocusFrames(this);
}

TTambahPeraturan1::~TTambahPeraturan1()
{
    // A cell editor still open commits its text as the window goes: no longer to this window.
    disconnect(tbPeraturan, nullptr, this, nullptr);
    // The worker is stopped and waited for before the rows it reports on go.
    delete m_reader;
    m_reader = nullptr;
}

void TTambahPeraturan1::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *top = new QHBoxLayout;
    bPilihBerkas = new QPushButton(QStringLiteral("Pilih Berkas..."), this);
    bPilihBerkas->setObjectName(QStringLiteral("bPilihBerkas"));
    bPilihBerkas->setToolTip(QStringLiteral("Pilih berkas peraturan yang akan ditambahkan ke koleksi"));
    bHapusBaris = new QPushButton(QStringLiteral("Hapus Baris"), this);
    bHapusBaris->setObjectName(QStringLiteral("bHapusBaris"));
    bHapusBaris->setToolTip(QStringLiteral("Keluarkan baris yang dipilih dari daftar"));
    bHapusBaris->setEnabled(false);
    lbPetunjuk = new QLabel(QStringLiteral("Berkas juga dapat diseret ke jendela ini. Isian yang ditandai harus "
                                           "diperbaiki sebelum disimpan; No_Data yang kosong diberi nomor "
                                           "berikutnya."),
                            this);
    lbPetunjuk->setObjectName(QStringLiteral("lbPetunjuk"));
    lbPetunjuk->setWordWrap(true);
    top->addWidget(bPilihBerkas);
    top->addWidget(bHapusBaris);
    top->addSpacing(8);
    top->addWidget(lbPetunjuk, 1);
    layout->addLayout(top);

    tbPeraturan = new QTableWidget(0, ColumnCount, this);
    tbPeraturan->setObjectName(QStringLiteral("tbPeraturan"));
    showFocusFrame(tbPeraturan); // empty at first, with no current cell to mark
    QStringList titles{QStringLiteral("Berkas")};
    for (Field field : collection::allFields()) {
        titles.append(collection::columnOf(field));
    }
    titles << QStringLiteral("Keadaan") << QStringLiteral("Ganti");
    tbPeraturan->setHorizontalHeaderLabels(titles);
    // The widths stand in column order: the file, the fields, the status, the replace box. If
    // ColumnCount grows and this list does not, the columns at the end get a width of 0.
    const int widths[ColumnCount] = {120, 80, 140, 130, 80, 170, 100, 80, 230, 55};
    for (int c = 0; c < ColumnCount; ++c) {
        tbPeraturan->setColumnWidth(c, widths[c]);
    }
    tbPeraturan->horizontalHeader()->setStretchLastSection(true);
    tbPeraturan->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tbPeraturan->verticalHeader()->hide();
    tbPeraturan->setSelectionBehavior(QAbstractItemView::SelectItems);
    tbPeraturan->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    tbPeraturan->setWordWrap(false);
    m_delegate = new DraftCellDelegate(tbPeraturan);
    tbPeraturan->setItemDelegate(m_delegate);
    layout->addWidget(tbPeraturan, 1);

    auto *reading = new QHBoxLayout;
    pbMembaca = new QProgressBar(this);
    pbMembaca->setObjectName(QStringLiteral("pbMembaca"));
    pbMembaca->setFormat(QStringLiteral("%v dari %m berkas"));
    pbMembaca->setFixedWidth(180);
    lbMembaca = new QLabel(this);
    lbMembaca->setObjectName(QStringLiteral("lbMembaca"));
    // The label shows file names and the import's messages, which must appear as written even when
    // they hold something that looks like markup.
    lbMembaca->setTextFormat(Qt::PlainText);
    bBatal = new QPushButton(QStringLiteral("Batal"), this);
    bBatal->setObjectName(QStringLiteral("bBatal"));
    bBatal->setToolTip(QStringLiteral("Hentikan pembacaan berkas"));
    reading->addWidget(pbMembaca);
    reading->addWidget(lbMembaca, 1);
    reading->addWidget(bBatal);
    layout->addLayout(reading);

    auto *bottom = new QHBoxLayout;
    lbRingkasan = new QLabel(this);
    lbRingkasan->setObjectName(QStringLiteral("lbRingkasan"));
    lbRingkasan->setTextFormat(Qt::PlainText);
    bSimpan = new QPushButton(QStringLiteral("Simpan"), this);
    bSimpan->setObjectName(QStringLiteral("bSimpan"));
    bSimpan->setToolTip(QStringLiteral("Tambahkan setiap baris yang siap ke koleksi"));
    bTutup = new QPushButton(QStringLiteral("Tutup"), this);
    bTutup->setObjectName(QStringLiteral("bTutup"));
    bottom->addWidget(lbRingkasan, 1);
    bottom->addWidget(bSimpan);
    bottom->addWidget(bTutup);
    layout->addLayout(bottom);

    connect(bPilihBerkas, &QPushButton::clicked, this, &TTambahPeraturan1::bPilihBerkasClick);
    connect(bHapusBaris, &QPushButton::clicked, this, &TTambahPeraturan1::bHapusBarisClick);
    connect(bBatal, &QPushButton::clicked, this, &TTambahPeraturan1::bBatalClick);
    connect(bSimpan, &QPushButton::clicked, this, &TTambahPeraturan1::bSimpanClick);
    connect(bTutup, &QPushButton::clicked, this, &QWidget::close);
    connect(tbPeraturan, &QTableWidget::itemChanged, this, &TTambahPeraturan1::itemChanged);
    connect(tbPeraturan, &QTableWidget::itemSelectionChanged, this, &TTambahPeraturan1::selectionChanged);
}

// A field's column follows from its place in allFields(): the field at index 3 stands in column
// ColFirstField + 3. The headings are filled in the same order and itemChanged does the reverse
// sum, so the three must change together.
int TTambahPeraturan1::tableColumnOf(Field field)
{
    const std::vector<Field> &fields = collection::allFields();
    return ColFirstField + static_cast<int>(std::find(fields.begin(), fields.end(), field) - fields.begin());
}

bool TTambahPeraturan1::isReading() const
{
    return m_reader->isBusy();
}

// Ids stay with their rows while indexes shift when rows are removed, so the reader's signals
// carry ids. The result is -1 when the row was removed while its file was still queued or being
// read; callers must test for it before they index m_rows.
int TTambahPeraturan1::rowOf(int id) const
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].id == id) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

// Rows that still have work in them: closing the window asks about them, and their files are not
// taken a second time. Failed, cancelled and stored rows are not among them, so such a file can be
// chosen again.
bool TTambahPeraturan1::awaitsStoring(const Row &row) const
{
    return row.state == State::Waiting || row.state == State::Reading || row.state == State::Ready;
}

// ---------------------------------------------------------------------------------------------------------
// Choosing and reading the files

void TTambahPeraturan1::bPilihBerkasClick()
{
    const QString folder = userSettings::lastFolder(QStringLiteral("tambah"), QDir::homePath());
    const QStringList files = Dialogs::openFileNames(
        this, QStringLiteral("Pilih Berkas Peraturan"), folder,
        QStringLiteral("Dokumen peraturan (*.rtf *.doc *.docx *.odt *.wps *.pdf *.png *.jpg *.jpeg *.tif *.tiff "
                       "*.txt);;Semua berkas (*)"));
    if (files.isEmpty()) {
        return;
    }
    userSettings::setLastFolder(QStringLiteral("tambah"), QFileInfo(files.constFirst()).absolutePath());
    addFiles(files);
}

void TTambahPeraturan1::addFiles(const QStringList &paths)
{
    QStringList types;
    try {
        types = m_adder.knownTypes();
    } catch (const Failure &) {
        // Without the catalogue's spelling the title block keeps the spelling of the text.
    }
    // A type is typed as the catalogue spells it: its types are offered while typing.
    m_delegate->setCompletions(tableColumnOf(Field::JenisDokumen), types);
    // Absolute paths are compared, so one file reached by two relative paths counts once. Each
    // accepted path joins the set as well, which also catches a file given twice in the same call.
    QSet<QString> listed;
    for (const Row &row : m_rows) {
        if (awaitsStoring(row)) {
            listed.insert(QFileInfo(row.path).absoluteFilePath());
        }
    }
    int skipped = 0;
    for (const QString &path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (listed.contains(absolute)) {
            ++skipped; // already waiting in the list
            continue;
        }
        listed.insert(absolute);
        Row row;
        row.id = m_nextId++;
        row.path = absolute;
        m_rows.push_back(row);
        const int r = tbPeraturan->rowCount();
        // setItem would otherwise report every new cell through itemChanged. Only the table
        // widget's own signals are blocked; its model still tells the view to repaint.
        const QSignalBlocker blocker(tbPeraturan);
        tbPeraturan->insertRow(r);
        for (int c = 0; c < ColumnCount; ++c) {
            tbPeraturan->setItem(r, c, shownCell());
        }
        showRow(r);
        // The count and the row must be in place before enqueue. When the reader is free, enqueue
        // emits `started` before it returns, and readingStarted then looks up the id, redraws the
        // row and shows the progress out of this total.
        ++m_batchTotal;
        m_reader->enqueue(row.id, absolute, types);
    }
    if (skipped > 0) {
        lbMembaca->setText(QStringLiteral("%1 berkas sudah ada di daftar dan tidak ditambahkan lagi.").arg(skipped));
    }
    showReading();
    showSummary();
}

void TTambahPeraturan1::bBatalClick()
{
    m_reader->cancel();
}

void TTambahPeraturan1::readingStarted(int id)
{
    const int r = rowOf(id);
    if (r < 0) {
        return;
    }
    m_rows[size_t(r)].state = State::Reading;
    showRow(r);
    lbMembaca->setText(QStringLiteral("Membaca %1...").arg(QFileInfo(m_rows[size_t(r)].path).fileName()));
    showReading();
}

void TTambahPeraturan1::readingStatus(int id, const QString &text)
{
    const int r = rowOf(id);
    if (r >= 0) {
        lbMembaca->setText(QStringLiteral("%1: %2").arg(QFileInfo(m_rows[size_t(r)].path).fileName(), text));
    }
}

void TTambahPeraturan1::draftRead(int id, const collection::RegulationDraft &draft)
{
    // Counted even when the row has been removed, because the file was counted in m_batchTotal
    // when it was queued; otherwise the bar would stay short of its end. The failed and cancelled
    // cases do the same.
    ++m_batchDone;
    const int r = rowOf(id);
    if (r >= 0) {
        Row &row = m_rows[size_t(r)];
        row.draft = draft;
        row.state = State::Ready;
        checkExisting(row);
        showRow(r);
        showNumbersToCome();
    }
    showReading();
    showSummary();
}

void TTambahPeraturan1::readingFailed(int id, const QString &reason)
{
    ++m_batchDone;
    const int r = rowOf(id);
    if (r >= 0) {
        m_rows[size_t(r)].state = State::Failed;
        m_rows[size_t(r)].note = reason;
        showRow(r);
    }
    showReading();
    showSummary();
}

void TTambahPeraturan1::readingCancelled(int id)
{
    ++m_batchDone;
    const int r = rowOf(id);
    if (r >= 0) {
        m_rows[size_t(r)].state = State::Cancelled;
        showRow(r);
    }
    // Remembered until the reader is idle, so that readerIdle does not replace the message below
    // with the one about completed files.
    m_batchCancelled = true;
    lbMembaca->setText(QStringLiteral("Pembacaan dibatalkan."));
    showReading();
    showSummary();
}

void TTambahPeraturan1::readerIdle()
{
    // A batch lasts from the first queued file until the reader runs dry, and files added
    // meanwhile enlarge it: 3 files and then 2 more end as "5 berkas selesai dibaca." The total is
    // 0 when cancel() is called with nothing queued, and then the label is left alone.
    if (m_batchTotal > 0 && !m_batchCancelled) {
        lbMembaca->setText(QStringLiteral("%1 berkas selesai dibaca.").arg(m_batchTotal));
    }
    m_batchTotal = 0;
    m_batchDone = 0;
    m_batchCancelled = false;
    showReading();
}

void TTambahPeraturan1::showReading()
{
    const bool busy = m_reader->isBusy();
    pbMembaca->setVisible(busy);
    // The upper bound is at least 1 because a QProgressBar with the range 0 to 0 shows an endless
    // busy animation. The value is held to the same bound, since the bar ignores a value outside
    // its range.
    pbMembaca->setRange(0, std::max(1, m_batchTotal));
    pbMembaca->setValue(std::min(m_batchDone, std::max(1, m_batchTotal)));
    bBatal->setVisible(busy);
}

// ---------------------------------------------------------------------------------------------------------
// The rows

void TTambahPeraturan1::checkExisting(Row &row)
{
    // Looks up whether the catalogue already has this regulation. A failed lookup leaves its
    // reason in the note, and success does not clear an older one, so callers that reuse a row
    // empty the note first.
    try {
        row.existing = m_adder.existingFor(row.draft);
    } catch (const Failure &failure) {
        row.existing = {};
        row.note = failure.message();
    }
    // A tick to replace is valid only while there is something to replace. Without this reset, a
    // tick given for one duplicate would still hold after an edit that leads to another one later.
    if (row.existing.isEmpty()) {
        row.replace = false;
    }
}

void TTambahPeraturan1::showStatus(int r, const QString &text, const QString &hint, bool marked)
{
    QTableWidgetItem *status = tbPeraturan->item(r, ColKeadaan);
    status->setText(text);
    status->setToolTip(hint.isEmpty() ? text : hint);
    paintCell(status, marked);
}

// Redraws one row entirely from its Row entry, so it can be called after any change of state. The
// cells can be edited only in the Ready state; a stored row keeps its values but is greyed and
// locked. The placeholder of the No_Data cell is not set here, because it depends on the rows
// above: showNumbersToCome does that.
void TTambahPeraturan1::showRow(int r)
{
    const Row &row = m_rows[size_t(r)];
    // The changes below would otherwise come back through itemChanged, which would take them for
    // the user's edits and call this method again.
    const QSignalBlocker blocker(tbPeraturan);
    const bool ready = row.state == State::Ready;
    const QColor greyed =
        row.state == State::Stored ? tbPeraturan->palette().color(QPalette::Disabled, QPalette::Text) : QColor();

    QTableWidgetItem *file = tbPeraturan->item(r, ColBerkas);
    file->setText(QFileInfo(row.path).fileName());
    file->setToolTip(row.path);
    paintCell(file, false, greyed);

    const std::vector<collection::FieldProblem> problems =
        ready ? row.draft.problems() : std::vector<collection::FieldProblem>();
    for (Field field : collection::allFields()) {
        QTableWidgetItem *cell = tbPeraturan->item(r, tableColumnOf(field));
        const bool hasValues = ready || row.state == State::Stored;
        cell->setText(hasValues ? row.draft.fields.value(field) : QString());
        cell->setFlags(ready ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QStringList texts;
        for (const collection::FieldProblem &problem : problems) {
            if (problem.field == field) {
                texts.append(problem.text);
            }
        }
        paintCell(cell, !texts.isEmpty(), greyed);
        cell->setToolTip(!texts.isEmpty() ? texts.join(QLatin1Char('\n')) : cell->text());
        if (field == Field::Tanggal) {
            cell->setData(DraftCellDelegate::PlaceholderRole, ready ? QStringLiteral("dd/mm/yyyy") : QString());
        }
    }

    QTableWidgetItem *replace = tbPeraturan->item(r, ColGanti);
    const bool duplicate = ready && !row.existing.isEmpty();
    if (duplicate) {
        replace->setText(QStringLiteral("Ganti"));
        replace->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        replace->setCheckState(row.replace ? Qt::Checked : Qt::Unchecked);
        replace->setToolTip(QStringLiteral("Simpan di tempat No_Data %1 yang sudah ada").arg(row.existing.noData));
    } else {
        replace->setText(QString());
        replace->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An empty variant removes the check box itself; Qt::Unchecked would leave an empty box in
        // a row that has nothing to replace.
        replace->setData(Qt::CheckStateRole, QVariant());
        replace->setToolTip(QString());
    }

    const QString name = QFileInfo(row.path).fileName();
    switch (row.state) {
    case State::Waiting:
        showStatus(r, QStringLiteral("Menunggu dibaca"), QString(), false);
        break;
    case State::Reading:
        showStatus(r, QStringLiteral("Sedang dibaca..."), QString(), false);
        break;
    case State::Failed:
        showStatus(r, QStringLiteral("Tidak dapat dibaca: %1").arg(row.note), QString(), true);
        break;
    case State::Cancelled:
        showStatus(r, QStringLiteral("Pembacaan dibatalkan"), QString(), true);
        break;
    case State::Stored:
        showStatus(r, row.note, QString(), false);
        break;
    case State::Ready:
        // The first condition that applies gives the status: problems in the fields, then the note
        // of a failed lookup or store, then a duplicate not yet ticked, then one that will be
        // replaced. Only the last two outcomes, replacing and ready, are shown unmarked.
        if (!problems.empty()) {
            QStringList texts;
            for (const collection::FieldProblem &problem : problems) {
                texts.append(problem.text);
            }
            showStatus(r, QStringLiteral("Perlu diperbaiki: %1 isian").arg(problems.size()),
                       texts.join(QLatin1Char('\n')), true);
        } else if (!row.note.isEmpty()) {
            showStatus(r, QStringLiteral("Gagal disimpan: %1").arg(row.note), QString(), true);
        } else if (duplicate && !row.replace) {
            showStatus(r, QStringLiteral("%1; centang Ganti untuk menggantinya").arg(row.existing.reason), QString(),
                       true);
        } else if (duplicate) {
            showStatus(r, QStringLiteral("%1; akan diganti").arg(row.existing.reason), QString(), false);
        } else {
            showStatus(r, QStringLiteral("Siap disimpan"), name, false);
        }
        break;
    }
}

// Foretells the numbers that rows with an empty No_Data will get, walking from top to bottom as
// bSimpanClick does. One row can shift the numbers of those below it, so the whole table is gone
// through after each change.
void TTambahPeraturan1::showNumbersToCome()
{
    qint64 next = 0;
    try {
        next = m_adder.nextFreeNumber();
    } catch (const Failure &) {
        next = 0; // the catalogue cannot be read: the number is told when the row is stored
    }
    const QSignalBlocker blocker(tbPeraturan);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row &row = m_rows[r];
        QString placeholder;
        if (row.state == State::Ready) {
            // Only a row that could be stored now uses up a number. One with problems, or a
            // duplicate not ticked for replacement, shows no number of its own and does not move
            // the count.
            const bool storable = row.draft.problems().empty() && (row.existing.isEmpty() || row.replace);
            const QString given = row.draft.fields.noData;
            if (!given.isEmpty()) {
                if (storable) {
                    // A number typed by the user pushes the count past itself, but never back.
                    // With 120 as the next free number, an empty row shows 120; a row given 200
                    // then moves the count to 201, which the next empty row shows. Had the given
                    // number been 50, the next empty row would show 121.
                    next = std::max(next, given.toLongLong() + 1);
                }
            } else if (!row.existing.isEmpty()) {
                // A duplicate points to the existing entry's number, whether it will be replaced
                // or not, and takes none from the count.
                placeholder = row.replace ? QStringLiteral("%1 (diganti)").arg(row.existing.noData)
                                          : QStringLiteral("sudah ada: %1").arg(row.existing.noData);
            } else if (storable && next > 0) {
                placeholder = QStringLiteral("otomatis: %1").arg(next++);
            } else {
                placeholder = QStringLiteral("otomatis");
            }
        }
        tbPeraturan->item(int(r), tableColumnOf(Field::NoData))
            ->setData(DraftCellDelegate::PlaceholderRole, placeholder);
    }
}

void TTambahPeraturan1::showSummary()
{
    int ready = 0;
    int mending = 0;
    int stored = 0;
    int unread = 0;
    // Rows waiting or being read are in no count. Two storable rows, one with a problem and one
    // unreadable file give "2 siap disimpan, 1 perlu diperbaiki, 1 tidak terbaca". A single
    // storable row is enough to enable saving, as bSimpanClick passes over the others.
    for (const Row &row : m_rows) {
        if (row.state == State::Stored) {
            ++stored;
        } else if (row.state == State::Failed || row.state == State::Cancelled) {
            ++unread;
        } else if (row.state == State::Ready) {
            const bool storable = row.draft.problems().empty() && (row.existing.isEmpty() || row.replace);
            ++(storable ? ready : mending);
        }
    }
    QStringList parts;
    if (ready > 0) {
        parts.append(QStringLiteral("%1 siap disimpan").arg(ready));
    }
    if (mending > 0) {
        parts.append(QStringLiteral("%1 perlu diperbaiki").arg(mending));
    }
    if (unread > 0) {
        parts.append(QStringLiteral("%1 tidak terbaca").arg(unread));
    }
    if (stored > 0) {
        parts.append(QStringLiteral("%1 sudah ditambahkan").arg(stored));
    }
    lbRingkasan->setText(parts.isEmpty() ? QStringLiteral("Belum ada berkas.") : parts.join(QStringLiteral(", ")));
    bSimpan->setEnabled(ready > 0);
}

// Brings a user's edit into the row. Redrawing blocks the table's signals, so what arrives here
// for a Ready row comes from a cell editor or the check box. Changes in rows of another state are
// ignored.
void TTambahPeraturan1::itemChanged(QTableWidgetItem *item)
{
    const int r = item->row();
    if (r < 0 || size_t(r) >= m_rows.size() || m_rows[size_t(r)].state != State::Ready) {
        return;
    }
    Row &row = m_rows[size_t(r)];
    const int column = item->column();
    if (column == ColGanti) {
        row.replace = item->checkState() == Qt::Checked;
    } else if (column >= ColFirstField && column < ColKeadaan) {
        const Field field = collection::allFields()[size_t(column - ColFirstField)];
        // Blanks at the ends go and runs of them shrink to one, so "  Nomor  41 " is kept as
        // "Nomor 41"; showRow then puts the cleaned text back in the cell.
        row.draft.fields.setValue(field, item->text().simplified());
        // Notes once per field, by its column name, that the value was entered by hand, even when
        // the user has emptied it.
        if (!row.draft.givenFields.contains(collection::columnOf(field))) {
            row.draft.givenFields.append(collection::columnOf(field));
        }
        // The old failure was about the former values. It is cleared before the lookup, which may
        // write a new one, and the lookup is repeated because the edit can create or remove a
        // duplicate.
        row.note.clear();
        checkExisting(row);
    } else {
        return;
    }
    showRow(r);
    showNumbersToCome();
    showSummary();
}

void TTambahPeraturan1::selectionChanged()
{
    bHapusBaris->setEnabled(!tbPeraturan->selectedItems().isEmpty());
}

void TTambahPeraturan1::bHapusBarisClick()
{
    QList<int> rows;
    for (const QTableWidgetItem *item : tbPeraturan->selectedItems()) {
        if (!rows.contains(item->row())) {
            rows.append(item->row());
        }
    }
    // Removal goes from the bottom up, so that the remaining indexes stay right: with rows 1 and 3
    // chosen, taking out 3 first leaves 1 where it was. The list holds each row once although
    // several of its cells may be selected.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) {
        // A file still being read is read to the end; what it gives is dropped with its row.
        m_rows.erase(m_rows.begin() + r);
        tbPeraturan->removeRow(r);
    }
    showNumbersToCome();
    showSummary();
}

// ---------------------------------------------------------------------------------------------------------
// Storing

void TTambahPeraturan1::bSimpanClick()
{
    // A search lets messages through while it runs: the collection is not changed under it.
    if (m_door && !m_door->beginOperation()) {
        lbRingkasan->setText(QStringLiteral("Pencarian sedang berjalan; tekan Simpan lagi setelah selesai."));
        return;
    }
    int added = 0;
    int left = 0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        if (row.state != State::Ready) {
            continue;
        }
        // Emptied so that an earlier failure does not keep the row from being tried again. A note
        // found by the test below can then only come from the lookup just made.
        row.note.clear();
        // Read again: a row stored just before may be the regulation this one duplicates.
        checkExisting(row);
        if (!row.draft.problems().empty() || !row.note.isEmpty() || (!row.existing.isEmpty() && !row.replace)) {
            ++left;
            showRow(int(r));
            continue;
        }
        try {
            const collection::RegulationAdder::Stored stored = m_adder.store(row.draft, row.replace);
            row.state = State::Stored;
            // The number given by the store goes into the draft, so showRow displays it in the
            // No_Data cell. The state set above locks the row and keeps it out of the next saving.
            row.draft.fields.noData = QString::number(stored.noData);
            row.note = stored.replaced
                           ? QStringLiteral("Ditambahkan sebagai No_Data %1, menggantikan yang lama").arg(stored.noData)
                           : QStringLiteral("Ditambahkan sebagai No_Data %1").arg(stored.noData);
            ++added;
        } catch (const collection::AlreadyInCollection &already) {
            // Added by someone else since the row was read: the row can now offer to replace it.
            row.existing = {already.noData(), already.message()};
            row.note = already.message() + QStringLiteral("; centang \"Ganti\" untuk menggantinya");
            ++left;
        } catch (const Failure &failure) {
            row.note = failure.message();
            ++left;
        }
        showRow(int(r));
    }
    if (m_door) {
        m_door->endOperation();
    }
    showNumbersToCome();
    showSummary();
    // Written after showSummary, which sets the same label and would otherwise replace this
    // result.
    lbRingkasan->setText(QStringLiteral("%1 peraturan ditambahkan; %2 belum disimpan.").arg(added).arg(left));
    // Sent once for the whole run, after the operation has ended, and not when nothing was added.
    if (added > 0) {
        emit regulationsAdded();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Closing and dropping

void TTambahPeraturan1::closeEvent(QCloseEvent *event)
{
    const auto waiting =
        std::count_if(m_rows.begin(), m_rows.end(), [this](const Row &row) { return awaitsStoring(row); });
    // Nothing has been changed yet, so a refusal leaves the rows and the reading as they were.
    if (waiting > 0 &&
        !Dialogs::question(this, kCaption,
                           QStringLiteral("%1 berkas belum disimpan ke koleksi. Tutup jendela dan tinggalkan "
                                          "berkas tersebut?")
                               .arg(waiting),
                           {QStringLiteral("Ya"), QStringLiteral("Tidak")})) {
        event->ignore();
        return;
    }
    // Cancelling comes before the rows go: files still waiting report within this call and find
    // their rows. The one being read reports later, when rowOf gives -1 and only the batch counts
    // are touched. The label is cleared afterwards because those reports write to it.
    m_reader->cancel();
    m_rows.clear();
    tbPeraturan->setRowCount(0);
    lbMembaca->clear();
    showReading();
    showSummary();
    QWidget::closeEvent(event);
}

void TTambahPeraturan1::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without local files is not accepted, so the window is no drop target for it.
    // dropEvent takes the list anew from its own event and passes it to addFiles, as the file
    // dialog does.
    if (!localFilesOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TTambahPeraturan1::dropEvent(QDropEvent *event)
{
    const QStringList files = localFilesOf(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    addFiles(files);
}

} // namespace verdalis::ui
