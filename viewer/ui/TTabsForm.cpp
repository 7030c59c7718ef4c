/*
 * Edits a private list of tab stops in a modal dialog and writes it to the selected paragraphs
 * only after OK. loadTabStops fills FTabs, the Set and Clear actions change it, and writeTabStops
 * puts the result into each block's format. The list widget holds only blank rows, one for each
 * entry of FTabs, and ItemPainter draws the text from FTabs, so both must grow and shrink
 * together. FTabs has to stay ascending by position, because Set finds its place by binary search.
 * The measurement unit affects only how positions are shown and parsed, never the stored stops.
 */
#include "viewer/ui/TTabsForm.h"

#include "viewer/EditorLimits.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace verdalis::ui {

using namespace viewer;

namespace {

constexpr int kItemHeight = 16;

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption)
{
    // Radio buttons with the same parent exclude each other, so giving each set its own group box
    // keeps alignment and leader independent.
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// A button that runs an action and is enabled with it.
QPushButton *actionButton(QWidget *parent, QAction *action, const QString &name)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button follows only later changes of the action and starts out enabled. The constructor
    // therefore calls IsTabStopFilled after the buttons exist, which disables Set and Clear for
    // the empty box.
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

} // namespace

// Draws each list item from the dialog's stops: the position in the current unit, 2 pixels in from the
// item's top left corner.
class TTabsForm::ItemPainter : public QStyledItemDelegate
{
public:
    // The form is both owner and data source. Nothing is cached here, so after a change of stops
    // or unit a repaint of the viewport is enough.
    explicit ItemPainter(TTabsForm *form) : QStyledItemDelegate(form), m_form(form) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        // A row without a matching stop is left unpainted rather than read past the end of FTabs.
        if (row < 0 || row >= int(m_form->FTabs.size())) {
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 2, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_form->textOf(*m_form->FTabs[row]));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // One fixed height for all rows, as the list is told that its items have uniform sizes.
        return QSize(option.rect.width(), kItemHeight);
    }

private:
    TTabsForm *m_form;
};

TTabsForm::TTabsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTabsForm"));
    setWindowTitle(QStringLiteral("Tabs"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    createControls();

    // These tables map the enum values to buttons, so they can be filled only after
    // createControls. The captions skip the thick leader: its slot stays null, and the fifth
    // button belongs to tlDouble. Code that walks FLeaderObjs must test for null.
    FLeaderObjs[tlNone] = rbtLeader1;
    FLeaderObjs[tlDotted] = rbtLeader2;
    FLeaderObjs[tlDashed] = rbtLeader3;
    FLeaderObjs[tlUnderlined] = rbtLeader4;
    FLeaderObjs[tlThick] = nullptr;
    FLeaderObjs[tlDouble] = rbtLeader5;
    FAlignmentObjs[taOrdinary] = rbtAlignment1;
    FAlignmentObjs[taCenter] = rbtAlignment2;
    FAlignmentObjs[taRight] = rbtAlignment3;
    FAlignmentObjs[taDecimal] = rbtAlignment4;
    FAlignmentObjs[taVertical] = rbtAlignment5;
    // Qt's rich text has tab alignments and leaders (RichTextFeatureSet 3): no button is disabled for want
    // of them.
    static_assert(RichTextFeatureSet >= 3);

    for (int unit = mtInches; unit <= mtPicas; ++unit) {
        cmbMeasurementUnits->addItem(unitName(TMeasurementUnit(unit)), unit);
    }
    // Sorting by name separates the row number from the unit value, so the unit is kept as item
    // data and looked up with findData, never by index.
    cmbMeasurementUnits->model()->sort(0);
    FMeasurementUnit = mtCentimeters;
    cmbMeasurementUnits->setCurrentIndex(cmbMeasurementUnits->findData(int(mtCentimeters)));
    // Connected after the first selection, so that setting the starting unit does not run the
    // handler.
    connect(cmbMeasurementUnits, &QComboBox::currentIndexChanged, this, &TTabsForm::cmbMeasurementUnitsChange);

    rbtAlignment1->setChecked(true);
    rbtLeader1->setChecked(true);
    // The box is still empty and has sent no textChanged, so the state of Set and Clear is worked
    // out by hand once.
    IsTabStopFilled();
}

TTabsForm::~TTabsForm() = default;

void TTabsForm::createControls()
{
    auto *positionLabel = new QLabel(QStringLiteral("&Tab stop position:"), this);
    edtTabStopPosition = new QLineEdit(this);
    edtTabStopPosition->setObjectName(QStringLiteral("edtTabStopPosition"));
    positionLabel->setBuddy(edtTabStopPosition);
    // The filter lets the arrow keys move through the list, and Enter set a stop, while the focus
    // stays in this box.
    edtTabStopPosition->installEventFilter(this);

    lsbTabStopPositions = new QListWidget(this);
    lsbTabStopPositions->setObjectName(QStringLiteral("lsbTabStopPositions"));
    // The list never takes the keyboard focus; eventFilter moves its current row instead.
    lsbTabStopPositions->setFocusPolicy(Qt::NoFocus);
    lsbTabStopPositions->setUniformItemSizes(true);
    lsbTabStopPositions->setItemDelegate(new ItemPainter(this));
    lsbTabStopPositions->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection stays visible while the position box has the focus.
    QPalette listPalette = lsbTabStopPositions->palette();
    listPalette.setColor(QPalette::Inactive, QPalette::Highlight,
                         listPalette.color(QPalette::Active, QPalette::Highlight));
    listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         listPalette.color(QPalette::Active, QPalette::HighlightedText));
    lsbTabStopPositions->setPalette(listPalette);
    // Only a mouse click arrives here. A row selected by code sends no clicked signal, which is
    // why selectTabStop calls showTabStop itself.
    connect(lsbTabStopPositions, &QListWidget::clicked, this, &TTabsForm::lsbTabStopPositionsClick);

    auto *unitsLabel = new QLabel(QStringLiteral("&Measurement units:"), this);
    cmbMeasurementUnits = new QComboBox(this);
    cmbMeasurementUnits->setObjectName(QStringLiteral("cmbMeasurementUnits"));
    unitsLabel->setBuddy(cmbMeasurementUnits);

    grpAlignment = new QGroupBox(QStringLiteral("Alignment"), this);
    grpAlignment->setObjectName(QStringLiteral("grpAlignment"));
    rbtAlignment1 = radio(grpAlignment, QStringLiteral("rbtAlignment1"), QStringLiteral("&Left"));
    rbtAlignment2 = radio(grpAlignment, QStringLiteral("rbtAlignment2"), QStringLiteral("&Center"));
    rbtAlignment3 = radio(grpAlignment, QStringLiteral("rbtAlignment3"), QStringLiteral("&Right"));
    rbtAlignment4 = radio(grpAlignment, QStringLiteral("rbtAlignment4"), QStringLiteral("&Decimal"));
    rbtAlignment5 = radio(grpAlignment, QStringLiteral("rbtAlignment5"), QStringLiteral("&Bar"));
    auto *alignmentLayout = new QVBoxLayout(grpAlignment);
    alignmentLayout->setSpacing(0);
    alignmentLayout->setContentsMargins(8, 2, 8, 4);
    for (QRadioButton *button : {rbtAlignment1, rbtAlignment2, rbtAlignment3, rbtAlignment4, rbtAlignment5}) {
        alignmentLayout->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &TTabsForm::AlignmentClick);
    }

    grpLeader = new QGroupBox(QStringLiteral("Leader"), this);
    grpLeader->setObjectName(QStringLiteral("grpLeader"));
    rbtLeader1 = radio(grpLeader, QStringLiteral("rbtLeader1"), QStringLiteral("&1 None"));
    rbtLeader2 = radio(grpLeader, QStringLiteral("rbtLeader2"), QStringLiteral("&2 ......."));
    rbtLeader3 = radio(grpLeader, QStringLiteral("rbtLeader3"), QStringLiteral("&3 -------"));
    rbtLeader4 = radio(grpLeader, QStringLiteral("rbtLeader4"), QStringLiteral("&4 ____"));
    rbtLeader5 = radio(grpLeader, QStringLiteral("rbtLeader5"), QStringLiteral("&5 ===="));
    auto *leaderLayout = new QVBoxLayout(grpLeader);
    leaderLayout->setSpacing(0);
    leaderLayout->setContentsMargins(8, 2, 8, 4);
    for (QRadioButton *button : {rbtLeader1, rbtLeader2, rbtLeader3, rbtLeader4, rbtLeader5}) {
        leaderLayout->addWidget(button);
        // clicked comes from the user's action and not from setChecked, so showing a stop's leader
        // does not count as choosing one.
        connect(button, &QRadioButton::clicked, this, [this] { m_leaderTouched = true; });
    }

    actSet = new QAction(QStringLiteral("&Set"), this);
    actSet->setObjectName(QStringLiteral("actSet"));
    actClear = new QAction(QStringLiteral("Cl&ear"), this);
    actClear->setObjectName(QStringLiteral("actClear"));
    actClearAll = new QAction(QStringLiteral("Clear &All"), this);
    actClearAll->setObjectName(QStringLiteral("actClearAll"));
    actOK = new QAction(QStringLiteral("OK"), this);
    actOK->setObjectName(QStringLiteral("actOK"));
    actCancel = new QAction(QStringLiteral("Cancel"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    // The lambda drops the bool result, which only the Enter key handling needs.
    connect(actSet, &QAction::triggered, this, [this] { actSetExecute(); });
    connect(actClear, &QAction::triggered, this, &TTabsForm::actClearExecute);
    connect(actClearAll, &QAction::triggered, this, &TTabsForm::actClearAllExecute);
    connect(actOK, &QAction::triggered, this, &QDialog::accept);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(edtTabStopPosition, &QLineEdit::textChanged, this, &TTabsForm::IsTabStopFilled);

    btnSet = actionButton(this, actSet, QStringLiteral("btnSet"));
    btnClear = actionButton(this, actClear, QStringLiteral("btnClear"));
    btnClearAll = actionButton(this, actClearAll, QStringLiteral("btnClearAll"));
    btnOK = actionButton(this, actOK, QStringLiteral("btnOK"));
    btnCancel = actionButton(this, actCancel, QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    // An auto-default button takes over the default role while it has the focus, and Enter would
    // then run it instead of OK.
    for (QPushButton *button : {btnSet, btnClear, btnClearAll}) {
        button->setAutoDefault(false);
    }

    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(positionLabel);
    left->addWidget(edtTabStopPosition);
    left->addWidget(lsbTabStopPositions, 1);
    left->addSpacing(4);
    left->addWidget(unitsLabel);
    left->addWidget(cmbMeasurementUnits);

    auto *right = new QVBoxLayout;
    right->addWidget(grpAlignment);
    right->addWidget(grpLeader);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addLayout(left, 1);
    top->addLayout(right);

    auto *editButtons = new QHBoxLayout;
    editButtons->setSpacing(6);
    editButtons->addWidget(btnSet);
    editButtons->addWidget(btnClear);
    editButtons->addWidget(btnClearAll);
    auto *closeButtons = new QHBoxLayout;
    closeButtons->setSpacing(6);
    closeButtons->addStretch(1);
    closeButtons->addWidget(btnOK);
    closeButtons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    layout->addLayout(top, 1);
    layout->addLayout(editButtons);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(closeButtons);
    resize(288, 319);
}

bool TTabsForm::ShowTabsDialog(QTextCursor &cursor, QWidget *parent)
{
    TTabsForm form(parent);
    // Only the first paragraph of the selection is loaded, yet on OK its edited list replaces the
    // stops of all the selected paragraphs.
    const QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
    form.loadTabStops(block.blockFormat(), blockIndentOf(block));
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    form.writeTabStops(cursor);
    return true;
}

void TTabsForm::loadTabStops(const QTextBlockFormat &format, double blockIndent)
{
    FTabs.clear();
    lsbTabStopPositions->clear();
    for (const TTabObj &stop : tabStopsOf(format, blockIndent)) {
        FTabs.push_back(std::make_unique<TTabObj>(stop));
        // A blank row as a placeholder; ItemPainter supplies the text. Adding one for each stop
        // keeps row numbers equal to indexes in FTabs.
        lsbTabStopPositions->addItem(QString());
    }
    if (FTabs.empty()) {
        edtTabStopPosition->clear();
        rbtLeader1->setChecked(true);
        rbtAlignment1->setChecked(true);
        // setChecked sends no clicked signal, so the leader buttons, possibly disabled by an
        // earlier bar stop, are enabled again here.
        AlignmentClick();
    } else {
        selectTabStop(0);
    }
}

void TTabsForm::writeTabStops(QTextBlockFormat &format, double blockIndent) const
{
    setTabStops(format, tabStops(), blockIndent);
}

void TTabsForm::writeTabStops(QTextCursor &cursor) const
{
    QTextDocument *document = cursor.document();
    // findBlock takes the paragraph that contains the end position, so a selection ending right at
    // the start of a paragraph includes that one too.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // Groups the changes of all blocks into a single undo step; it needs the matching endEditBlock
    // below on every path.
    cursor.beginEditBlock();
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        const QTextBlockFormat before = block.blockFormat();
        // setBlockFormat replaces the whole format, so the edit starts from a full copy and leaves
        // margins, alignment and the rest as they were.
        QTextBlockFormat format = before;
        // The indent is taken anew for each block, since the paragraphs of a selection can be
        // indented differently.
        writeTabStops(format, blockIndentOf(block));
        // Blocks that already have these stops are not written, which keeps needless changes out
        // of the document.
        if (format != before) {
            QTextCursor(block).setBlockFormat(format);
        }
        // Tested after the work so that the last block is included; a cursor without a selection
        // handles exactly one block.
        if (block == last) {
            break;
        }
    }
    cursor.endEditBlock();
}

QList<TTabObj> TTabsForm::tabStops() const
{
    QList<TTabObj> stops;
    for (const auto &stop : FTabs) {
        stops.append(*stop);
    }
    return stops;
}

int TTabsForm::TabAlignment() const
{
    // The button's index is the alignment value itself, and actSetExecute casts it straight to the
    // enum.
    for (int i = 0; i < 5; ++i) {
        if (FAlignmentObjs[i]->isChecked()) {
            return i;
        }
    }
    return 0;
}

void TTabsForm::setTabAlignment(int alignment)
{
    if (alignment >= 0 && alignment < 5) {
        FAlignmentObjs[alignment]->setChecked(true);
    }
}

int TTabsForm::TabLeader() const
{
    for (int i = 0; i < 6; ++i) {
        // The thick leader's slot is null and is skipped, so 4 is never returned.
        if (FLeaderObjs[i] && FLeaderObjs[i]->isChecked()) {
            return i;
        }
    }
    return 0;
}

void TTabsForm::setTabLeader(int leader)
{
    if (leader >= 0 && leader < 6 && FLeaderObjs[leader]) {
        FLeaderObjs[leader]->setChecked(true);
    }
}

QString TTabsForm::textOf(const TTabObj &stop) const
{
    return FormatTabStop(stop.Position, FMeasurementUnit);
}

void TTabsForm::showTabStop(int index)
{
    if (index < 0 || index >= int(FTabs.size())) {
        // With no stop to show, only the position is cleared, which also disables Set and Clear
        // through textChanged. The alignment and leader buttons keep their state for the next new
        // stop.
        edtTabStopPosition->clear();
        return;
    }
    const TTabObj &stop = *FTabs[index];
    edtTabStopPosition->setText(textOf(stop));
    setTabLeader(stop.Leader);
    setTabAlignment(stop.Alignment);
    // Called by hand because setTabAlignment does not send clicked; it brings the leader buttons
    // in line with the stop's alignment.
    AlignmentClick();
    // From here on Set leaves this stop's leader alone until the user clicks a leader button.
    m_leaderTouched = false;
    // With the text selected, typing replaces the shown position at once.
    edtTabStopPosition->selectAll();
}

void TTabsForm::selectTabStop(int index)
{
    lsbTabStopPositions->setCurrentRow(index);
    showTabStop(index);
}

bool TTabsForm::actSetExecute()
{
    int position = 0;
    // On failure position is not usable, so the method stops before the list has been touched.
    if (!guarded(this, [&] { position = ParseTabStop(edtTabStopPosition->text(), FMeasurementUnit); })) {
        return false;
    }
    int low = 0;
    int high = int(FTabs.size()) - 1;
    int found = -1;
    // Binary search; when nothing matches, low ends as the insertion index. With stops at 100, 200
    // and 300 and a position of 250, middle 1 (200) sets low to 2, middle 2 (300) sets high to 1,
    // and the loop ends with low at 2, between 200 and 300.
    while (high >= low) {
        const int middle = (low + high) / 2;
        const int here = FTabs[middle]->Position;
        if (here < position) {
            low = middle + 1;
        } else if (here == position) {
            found = middle;
            break;
        } else {
            high = middle - 1;
        }
    }
    const auto alignment = TJvTabAlignment(TabAlignment());
    // A bar stop draws a line and has no leader.
    const auto checkedLeader = alignment == taVertical ? tlNone : TJvTabLeader(TabLeader());
    if (found >= 0) {
        TTabObj &stop = *FTabs[found];
        stop.Alignment = alignment;
        // The checked button may not be this stop's leader, since a thick one has no button to
        // check. It is copied only after a click, or when the bar alignment forces tlNone.
        if (alignment == taVertical || m_leaderTouched) {
            stop.Leader = checkedLeader;
        }
    } else {
        // The limit applies to new stops only; existing ones can still be changed when the list is
        // full.
        if (int(FTabs.size()) >= limits::MaxTabStops) {
            Dialogs::error(this, QStringLiteral("A paragraph holds at most %1 tab stops.").arg(limits::MaxTabStops));
            return false;
        }
        found = low;
        FTabs.insert(FTabs.begin() + found, std::make_unique<TTabObj>(position, alignment, checkedLeader));
        // The new row goes to the end even when the stop was inserted in the middle. All rows are
        // blank, so only their number matters.
        lsbTabStopPositions->addItem(QString());
    }
    // Also rewrites the typed text in the standard form for the current unit.
    selectTabStop(found);
    // The list widget cannot notice a change in FTabs, so the rows that now show other stops need
    // an explicit repaint.
    lsbTabStopPositions->viewport()->update();
    return true;
}

void TTabsForm::actClearExecute()
{
    // Clear removes the current row, whatever has been typed in the box. The index is read first
    // because removing the item can move the current row.
    const int index = lsbTabStopPositions->currentRow();
    if (index >= 0 && index < int(FTabs.size())) {
        FTabs.erase(FTabs.begin() + index);
        // takeItem hands ownership to the caller, hence the delete.
        delete lsbTabStopPositions->takeItem(index);
    }
    // Selects the stop that moved into the gap, or the new last one. Removing row 2 of 3 gives
    // min(2, 1) = 1; removing the only stop gives -1, which clears the box.
    selectTabStop(std::min(index, int(FTabs.size()) - 1));
    lsbTabStopPositions->viewport()->update();
}

void TTabsForm::actClearAllExecute()
{
    FTabs.clear();
    lsbTabStopPositions->clear();
    // The index -1 selects no row and empties the position box.
    selectTabStop(-1);
}

void TTabsForm::IsTabStopFilled()
{
    // Tests only for emptiness; whether the text is a valid position is decided when it is set.
    const bool filled = !edtTabStopPosition->text().isEmpty();
    actSet->setEnabled(filled);
    actClear->setEnabled(filled);
}

void TTabsForm::lsbTabStopPositionsClick()
{
    showTabStop(lsbTabStopPositions->currentRow());
    // Returns the focus to the box, so a clicked stop can be overtyped directly.
    edtTabStopPosition->setFocus();
}

void TTabsForm::cmbMeasurementUnitsChange()
{
    const int index = cmbMeasurementUnits->currentIndex();
    if (index < 0) {
        return;
    }
    const int unit = cmbMeasurementUnits->itemData(index).toInt();
    if (unit < mtInches || unit > mtPicas) {
        return;
    }
    FMeasurementUnit = TMeasurementUnit(unit);
    // Every row changes its text with the unit, while the stored positions stay as they are.
    lsbTabStopPositions->viewport()->update();
    // The position box is rewritten in the new unit; a leader chosen but not yet set stays chosen.
    const bool touched = m_leaderTouched;
    showTabStop(lsbTabStopPositions->currentRow());
    m_leaderTouched = touched && lsbTabStopPositions->currentRow() >= 0;
}

void TTabsForm::AlignmentClick()
{
    // A bar stop has no leader, so its choices are disabled; the checked leader button stays
    // checked.
    const bool leaders = !rbtAlignment5->isChecked();
    for (QRadioButton *button : FLeaderObjs) {
        if (button) {
            button->setEnabled(leaders);
        }
    }
}

bool TTabsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edtTabStopPosition || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const bool alt = key->modifiers() & Qt::AltModifier;
    const int count = int(FTabs.size());
    const int index = lsbTabStopPositions->currentRow();
    switch (key->key()) {
    case Qt::Key_Down:
        // Alt with an arrow key is left to the normal handling and does not move the selection.
        if (alt) {
            break;
        }
        if (count > 0) { // with no stops the typed text stays
            // Stops at the last row: with 3 stops, row 2 gives min(3, 2) = 2. With no current row,
            // -1 leads to the first stop.
            selectTabStop(std::min(index + 1, count - 1));
        }
        return true;
    case Qt::Key_Up:
        if (alt) {
            break;
        }
        if (count > 0) {
            // Stops at the first row; a missing selection (-1) also ends at row 0.
            selectTabStop(std::max(index - 1, 0));
        }
        // True consumes the key, so the line edit does not act on the arrow as well.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Set, then the default button OK acts on the same key, unless the position was refused.
        return !actSetExecute();
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace verdalis::ui
