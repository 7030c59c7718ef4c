/*
 * Shows a modal form for one paragraph's indents, alignment and spacing, and hands back only what
 * the user altered. ShowParagraphDialog reads the first selected paragraph, loadParagraph puts its
 * values in the boxes and keeps a copy in m_loaded, and after OK paragraph() and changedFields()
 * are read together and passed on with the cursor. m_loaded is the baseline for both of them, so a
 * paragraph has to be loaded before either result means anything. The line spacing box needs
 * special care, since a multiple spacing is shown as 0.
 */
#include "viewer/ui/TParagraphFormatForm.h"

#include "viewer/EditorLimits.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace verdalis::ui {

using viewer::ParagraphAttributes;

namespace {

QSpinBox *spinBox(QWidget *parent, const QString &name, int minimum, int maximum, int step = 1)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // QSpinBox clips every later setValue to this range, so a loaded value outside it is not shown
    // as it is.
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setAlignment(Qt::AlignRight);
    box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    box->setMinimumWidth(60);
    return box;
}

void addRow(QGridLayout *grid, int row, const QString &caption, QSpinBox *box)
{
    // The label shares the box's parent, so the box must already sit in its group box. The buddy
    // link makes the caption's & shortcut move the focus to the box.
    auto *label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
}

} // namespace

TParagraphFormatForm::TParagraphFormatForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TParagraphFormatForm"));
    setWindowTitle(QStringLiteral("Paragraph"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    createControls();
    // Paragraph spacing is part of Qt's rich text (the second feature set): the group is always enabled.
    static_assert(viewer::RichTextFeatureSet >= 2);
    SpacingBox->setEnabled(true);
    // Boxes and m_loaded start from the same default attributes, so the form has a baseline even
    // before a caller loads a real paragraph. The controls must exist by now.
    loadParagraph(ParagraphAttributes());
}

void TParagraphFormatForm::createControls()
{
    using namespace viewer::limits;

    IndentBox = new QGroupBox(QStringLiteral(" Indentation "), this);
    IndentBox->setObjectName(QStringLiteral("IndentBox"));
    // Indents may be negative, unlike the spacing values below, which start at 0.
    LeftIndent = spinBox(IndentBox, QStringLiteral("LeftIndent"), -MaxIndent, MaxIndent);
    RightIndent = spinBox(IndentBox, QStringLiteral("RightIndent"), -MaxIndent, MaxIndent);
    FirstIndent = spinBox(IndentBox, QStringLiteral("FirstIndent"), -MaxIndent, MaxIndent);
    auto *indents = new QGridLayout(IndentBox);
    addRow(indents, 0, QStringLiteral("&Left: "), LeftIndent);
    addRow(indents, 1, QStringLiteral("&Right: "), RightIndent);
    addRow(indents, 2, QStringLiteral("&First line: "), FirstIndent);

    SpacingBox = new QGroupBox(QStringLiteral(" Spacing "), this);
    SpacingBox->setObjectName(QStringLiteral("SpacingBox"));
    SpaceBefore = spinBox(SpacingBox, QStringLiteral("SpaceBefore"), 0, MaxSpacing);
    SpaceAfter = spinBox(SpacingBox, QStringLiteral("SpaceAfter"), 0, MaxSpacing);
    // The step of 5 applies to the arrows only; any whole number in the range can be typed.
    LineSpacing = spinBox(SpacingBox, QStringLiteral("LineSpacing"), 0, MaxSpacing, 5);
    auto *spacing = new QGridLayout(SpacingBox);
    addRow(spacing, 0, QStringLiteral("Space &before: "), SpaceBefore);
    addRow(spacing, 1, QStringLiteral("Space &after: "), SpaceAfter);
    addRow(spacing, 2, QStringLiteral("Li&ne spacing: "), LineSpacing);

    Alignment = new QGroupBox(QStringLiteral(" Alignment "), this);
    Alignment->setObjectName(QStringLiteral("Alignment"));
    AlignmentItems = new QButtonGroup(Alignment);
    auto *alignment = new QVBoxLayout(Alignment);
    alignment->setSpacing(2);
    // Item index = alignment value; a justified paragraph has an item of its own so that OK keeps it.
    const QString captions[] = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center"),
                                QStringLiteral("Justify")};
    for (int i = 0; i < 4; ++i) {
        auto *item = new QRadioButton(captions[i], Alignment);
        item->setObjectName(QStringLiteral("AlignmentItem%1").arg(i));
        // The id is what loadParagraph looks up and paragraph() returns, so the order of the
        // captions is part of the data: 2 is Center, not Right.
        AlignmentItems->addButton(item, i);
        alignment->addWidget(item);
    }
    alignment->addStretch(1);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(10);
    layout->addWidget(IndentBox, 0, 0);
    layout->addWidget(SpacingBox, 0, 1);
    layout->addWidget(Alignment, 0, 2);
    layout->addLayout(buttons, 0, 3);
    // 393 x 216 with the fonts the dialog was drawn for; here as large as its controls need.
    setFixedSize(sizeHint().expandedTo(QSize(393, 0)));
}

bool TParagraphFormatForm::ShowParagraphDialog(QTextCursor &cursor, QWidget *parent)
{
    TParagraphFormatForm form(parent);
    // A selection over several paragraphs is represented by its first one; differing values
    // further down are not shown.
    form.loadParagraph(
        viewer::paragraphAttributesOf(cursor.document()->findBlock(cursor.selectionStart()).blockFormat()));
    if (const QScreen *screen = form.screen()) {
        // Centres the form on the screen area free of task bars. For a 400 x 200 form on a 1920 x
        // 1040 area at the origin, (959, 519) minus (199, 99) puts its corner at (760, 420).
        form.move(screen->availableGeometry().center() - form.rect().center());
    }
    // Cancel, Escape and closing the window leave here, before the cursor has been used to change
    // anything.
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The mask goes along with the values because paragraph() fills in every field, including
    // those the user left alone.
    viewer::applyParagraphAttributes(cursor, form.paragraph(), form.changedFields());
    return true;
}

void TParagraphFormatForm::loadParagraph(const ParagraphAttributes &paragraph)
{
    // Kept unaltered, with the real line spacing and its rule, because the boxes alone cannot give
    // those back.
    m_loaded = paragraph;
    LeftIndent->setValue(paragraph.leftIndent);
    RightIndent->setValue(paragraph.rightIndent);
    FirstIndent->setValue(paragraph.firstIndent);
    if (QAbstractButton *item = AlignmentItems->button(std::clamp(paragraph.alignment, 0, 3))) {
        item->setChecked(true);
    }
    SpaceBefore->setValue(paragraph.spaceBefore);
    SpaceAfter->setValue(paragraph.spaceAfter);
    // A proportional line distance has no length to show; it shows 0 and stays as it is unless changed.
    LineSpacing->setValue(paragraph.lineSpacingRule == ParagraphAttributes::MultipleSpacing ? 0
                                                                                            : paragraph.lineSpacing);
}

ParagraphAttributes TParagraphFormatForm::paragraph() const
{
    ParagraphAttributes p;
    p.leftIndent = LeftIndent->value();
    p.rightIndent = RightIndent->value();
    p.firstIndent = FirstIndent->value();
    // checkedId() is -1 when no button is checked; that becomes 0, Left.
    p.alignment = std::max(0, AlignmentItems->checkedId());
    p.spaceBefore = SpaceBefore->value();
    p.spaceAfter = SpaceAfter->value();
    // A loaded multiple spacing of 150 shows as 0; left at 0, it comes back as 150 with its
    // multiple rule. Typing 12 gives "at least 12", and changing a shown 12 to 0 gives single
    // spacing.
    if (!(changedFields() & viewer::LineSpacingField)) {
        p.lineSpacing = m_loaded.lineSpacing;
        p.lineSpacingRule = m_loaded.lineSpacingRule;
    } else {
        p.lineSpacing = LineSpacing->value();
        p.lineSpacingRule =
            p.lineSpacing > 0 ? ParagraphAttributes::AtLeastSpacing : ParagraphAttributes::SingleSpacing;
    }
    return p;
}

int TParagraphFormatForm::changedFields() const
{
    int fields = 0;
    // Must be the same conversion as in loadParagraph. Comparing the shown 0 with a stored
    // multiple of 150 would report a change nobody made, and OK would then replace the rule.
    const int shownLineSpacing =
        m_loaded.lineSpacingRule == ParagraphAttributes::MultipleSpacing ? 0 : m_loaded.lineSpacing;
    // The test is by value, not by edit: a box changed and then set back to its loaded value sets
    // no bit. Bits of several changed boxes add up in one mask.
    if (FirstIndent->value() != m_loaded.firstIndent) {
        fields |= viewer::FirstIndentField;
    }
    if (LeftIndent->value() != m_loaded.leftIndent) {
        fields |= viewer::LeftIndentField;
    }
    if (RightIndent->value() != m_loaded.rightIndent) {
        fields |= viewer::RightIndentField;
    }
    if (AlignmentItems->checkedId() != m_loaded.alignment) {
        fields |= viewer::AlignmentField;
    }
    if (SpaceBefore->value() != m_loaded.spaceBefore) {
        fields |= viewer::SpaceBeforeField;
    }
    if (SpaceAfter->value() != m_loaded.spaceAfter) {
        fields |= viewer::SpaceAfterField;
    }
    if (LineSpacing->value() != shownLineSpacing) {
        fields |= viewer::LineSpacingField;
    }
    return fields;
}

} // namespace verdalis::ui
