/*
 * Builds the format bar and carries formatting both ways between its controls and the editor.
 * SelectionChange copies the attributes at the caret or selection into the controls, holding
 * FUpdating meanwhile so that the handlers do not write them back. A handler for character formats
 * asks formatAllowed, builds a format with just the one property, merges it through
 * mergeIntoEditor and emits formatChanged. Alignment and bullets work on whole paragraphs instead,
 * and the colour menus write to the editor themselves.
 */
#include "viewer/ui/FormatBar.h"

#include "viewer/CharacterProperties.h"
#include "viewer/EditorLimits.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/TabStops.h"
#include "viewer/ui/ColourMenu.h"
#include "widgets/FocusFrame.h"
#include "widgets/Icons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontComboBox>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

namespace verdalis::ui {

using viewer::ParagraphAttributes;

namespace {

// The paragraphs from the selection's start to its end, with their formats and list indents as they are now.
struct BlockIndents
{
    QTextBlock block;
    QTextBlockFormat format;
    double indent = 0;
};

// Without a selection, start and end are both the caret, so the list holds its paragraph alone.
// The paragraph in which the selection ends is included, even when it ends right at its start.
QList<BlockIndents> selectedBlocks(const QTextCursor &cursor)
{
    QList<BlockIndents> blocks;
    const QTextDocument *document = cursor.document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        blocks.append({block, block.blockFormat(), viewer::blockIndentOf(block)});
        if (block == last) {
            break;
        }
    }
    return blocks;
}

// A list that comes or goes moves the paragraphs' first lines; their tab stops, which Qt counts from there,
// go back to where they stood from the margin.
void keepTabStops(const QList<BlockIndents> &blocks)
{
    for (const BlockIndents &before : blocks) {
        // Read afresh, because the list change may have altered the format since the snapshot and
        // setBlockFormat replaces the whole of it.
        QTextBlockFormat format = before.block.blockFormat();
        viewer::keepTabStopsAtTheMargin(before.format, before.indent, format, viewer::blockIndentOf(before.block));
        QTextCursor(before.block).setBlockFormat(format);
    }
}

// A numbered list gives false, so the bullets button stays up in it.
bool isBulleted(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list) {
        return false;
    }
    const QTextListFormat::Style style = list->format().style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// A RAII guard for FUpdating.
struct Updating
{
    // The destructor sets false and not the earlier value, so guards on one flag must not be
    // nested.
    explicit Updating(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Updating() { m_flag = false; }
    bool &m_flag;
};

} // namespace

FormatBar::FormatBar(QTextEdit *editor, QWidget *parent) : QToolBar(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FormatBar"));
    setWindowTitle(QStringLiteral("Format"));
    setMovable(false);
    setIconSize(QSize(16, 16));

    FontName = new QFontComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QStringLiteral("Font Name"));
    FontName->setFontFilters(QFontComboBox::AllFonts);
    FontName->setMinimumWidth(150);
    addWidget(FontName);
    FontSize = new QSpinBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setToolTip(QStringLiteral("Font Size"));
    FontSize->setRange(viewer::limits::MinFontSize, viewer::limits::MaxFontSize);
    FontSize->setKeyboardTracking(false); // a size is applied once it is typed, not at each digit
    addWidget(FontSize);
    addSeparator();

    BoldButton = toggleButton(QStringLiteral("BoldButton"), QStringLiteral("Bold"), icon(QStringLiteral("text-bold")));
    ItalicButton =
        toggleButton(QStringLiteral("ItalicButton"), QStringLiteral("Italic"), icon(QStringLiteral("text-italic")));
    UnderlineButton = toggleButton(QStringLiteral("UnderlineButton"), QStringLiteral("Underline"),
                                   icon(QStringLiteral("text-underline")));
    addSeparator();

    ColorMenu = new ColourMenu(ColourMenu::TextColour, editor, this);
    BackgroundMenu = new ColourMenu(ColourMenu::BackgroundColour, editor, this);
    ColorButton =
        toggleButton(QStringLiteral("ColorButton"), QStringLiteral("Color"), icon(QStringLiteral("text-colour")));
    BackgroundButton = toggleButton(QStringLiteral("BackgroundButton"), QStringLiteral("Background"),
                                    icon(QStringLiteral("text-background")));
    for (auto [button, menu] : {std::pair{ColorButton, ColorMenu}, std::pair{BackgroundButton, BackgroundMenu}}) {
        // toggleButton makes its buttons checkable, but a colour button has no on or off state;
        // InstantPopup opens the menu at the press itself.
        button->setCheckable(false);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(menu, &ColourMenu::colourPicked, this, &FormatBar::formatChanged);
    }
    addSeparator();

    LeftAlign =
        toggleButton(QStringLiteral("LeftAlign"), QStringLiteral("Align Left"), icon(QStringLiteral("align-left")));
    CenterAlign =
        toggleButton(QStringLiteral("CenterAlign"), QStringLiteral("Center"), icon(QStringLiteral("align-centre")));
    RightAlign =
        toggleButton(QStringLiteral("RightAlign"), QStringLiteral("Align Right"), icon(QStringLiteral("align-right")));
    JustifyAlign =
        toggleButton(QStringLiteral("JustifyAlign"), QStringLiteral("Justify"), icon(QStringLiteral("align-justify")));
    m_alignment = new QButtonGroup(this);
    m_alignment->setExclusive(true);
    // The ids are the alignment numbers of ParagraphAttributes: AlignButtonClick gets them as its
    // tag and SelectionChange looks the button up by them. Right is 1 and centre 2, unlike the
    // order on the bar.
    m_alignment->addButton(LeftAlign, 0);
    m_alignment->addButton(CenterAlign, 2);
    m_alignment->addButton(RightAlign, 1);
    m_alignment->addButton(JustifyAlign, 3);
    addSeparator();

    SuperscriptButton = toggleButton(QStringLiteral("SuperscriptButton"), QStringLiteral("Superscript"),
                                     icon(QStringLiteral("superscript")));
    SubscriptButton =
        toggleButton(QStringLiteral("SubscriptButton"), QStringLiteral("Subscript"), icon(QStringLiteral("subscript")));
    BulletsButton =
        toggleButton(QStringLiteral("BulletsButton"), QStringLiteral("Bullets"), icon(QStringLiteral("bullets")));
    // Superscript, subscript, background colour and justified paragraphs are all part of Qt's rich text.
    static_assert(viewer::RichTextFeatureSet >= 3);

    // These two signals also fire when SelectionChange sets the value from code, so their handlers
    // depend on FUpdating; clicked and idClicked do not fire on setChecked.
    connect(FontName, &QFontComboBox::currentFontChanged, this, &FormatBar::FontNameChange);
    connect(FontSize, &QSpinBox::valueChanged, this, &FormatBar::FontSizeChange);
    connect(BoldButton, &QToolButton::clicked, this, &FormatBar::BoldButtonClick);
    connect(ItalicButton, &QToolButton::clicked, this, &FormatBar::ItalicButtonClick);
    connect(UnderlineButton, &QToolButton::clicked, this, &FormatBar::UnderlineButtonClick);
    connect(m_alignment, &QButtonGroup::idClicked, this, &FormatBar::AlignButtonClick);
    connect(SuperscriptButton, &QToolButton::clicked, this, [this] { SubscriptClick(SuperscriptButton); });
    connect(SubscriptButton, &QToolButton::clicked, this, [this] { SubscriptClick(SubscriptButton); });
    connect(BulletsButton, &QToolButton::clicked, this, &FormatBar::BulletsButtonClick);

    connect(editor, &QTextEdit::cursorPositionChanged, this, &FormatBar::SelectionChange);
    connect(editor, &QTextEdit::selectionChanged, this, &FormatBar::SelectionChange);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &FormatBar::SelectionChange);
    SelectionChange();
    showFocusFrames(this);
}

QToolButton *FormatBar::toggleButton(const QString &name, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    addWidget(button);
    return button;
}

void FormatBar::setProtectChangingFlag(const bool *flag)
{
    // The pointer is kept, not the value, so each check reads the flag as it is then; the bool has
    // to outlive its use here.
    m_protectChanging = flag;
    ColorMenu->setProtectChangingFlag(flag);
    BackgroundMenu->setProtectChangingFlag(flag);
}

void FormatBar::SelectionChange()
{
    Updating updating(FUpdating);
    const QTextCursor cursor = m_editor->textCursor();
    const QTextCharFormat attributes = viewer::activeTextAttributes(cursor);
    // Properties the text does not set itself come from the document's default font.
    const QFont font = attributes.font().resolve(m_editor->document()->defaultFont());
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    BulletsButton->setChecked(isBulleted(cursor.block()));
    SuperscriptButton->setChecked(attributes.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    SubscriptButton->setChecked(attributes.verticalAlignment() == QTextCharFormat::AlignSubScript);
    // The spin box holds whole numbers: a text of 11.5 points shows as 12 and keeps its 11.5,
    // since FUpdating stops the handler. A font sized in pixels gives -1 in both calls, which the
    // box brings into its range.
    FontSize->setValue(font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF()));
    FontName->setCurrentFont(font);
    const int alignment = viewer::paragraphAttributesOf(cursor.blockFormat()).alignment;
    if (QAbstractButton *button = m_alignment->button(alignment)) {
        button->setChecked(true);
    }
}

bool FormatBar::formatAllowed()
{
    const bool allowed = m_protectChanging && *m_protectChanging;
    if (viewer::editAllowed(m_editor->textCursor(), viewer::TextEdit::Format, allowed)) {
        return true;
    }
    QApplication::beep();
    // The clicked control already shows the new state; this sets it back to what the text really
    // has.
    SelectionChange();
    return false;
}

namespace {

void mergeIntoEditor(QTextEdit *editor, const QTextCharFormat &format)
{
    // textCursor returns a copy, but the copy edits the same document. Merging changes just the
    // properties set in format, so making text bold leaves its font and size alone.
    QTextCursor cursor = editor->textCursor();
    viewer::mergeActiveTextAttributes(cursor, format);
    if (!cursor.hasSelection()) {
        editor->mergeCurrentCharFormat(format); // what is typed next follows too
    }
}

} // namespace

void FormatBar::FontNameChange()
{
    // FUpdating is tested first, so that a refresh from SelectionChange neither beeps nor calls
    // SelectionChange again through formatAllowed.
    if (FUpdating || !formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    format.setFontFamilies({FontName->currentFont().family()});
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::FontSizeChange()
{
    if (FUpdating || FontSize->value() <= 0 || !formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(FontSize->value());
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::BoldButtonClick()
{
    if (FUpdating || !formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    // A checkable button has switched before clicked arrives, so isChecked is the state wanted.
    // Releasing it writes Normal as an explicit weight.
    format.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::ItalicButtonClick()
{
    if (FUpdating || !formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    format.setFontItalic(ItalicButton->isChecked());
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::UnderlineButtonClick()
{
    if (FUpdating || !formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    // False is merged as a set property, so it replaces an underline already in the text.
    format.setFontUnderline(UnderlineButton->isChecked());
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::AlignButtonClick(int tag)
{
    if (FUpdating) {
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    ParagraphAttributes attributes;
    attributes.alignment = tag;
    // The mask names the alignment alone, so the other fields of the fresh attributes, left at
    // their defaults, do not reach the paragraphs.
    viewer::applyParagraphAttributes(cursor, attributes, viewer::AlignmentField);
    emit formatChanged();
}

void FormatBar::SubscriptClick(QToolButton *clicked)
{
    if (FUpdating) {
        return;
    }
    // One group in which both may be up: pressing one lets the other up.
    if (clicked->isChecked()) {
        (clicked == SuperscriptButton ? SubscriptButton : SuperscriptButton)->setChecked(false);
    }
    // Asked after the other button was let up: on a refusal SelectionChange puts both back.
    if (!formatAllowed()) {
        return;
    }
    QTextCharFormat format;
    // With superscript down, a click on subscript lets superscript up and gives AlignSubScript; a
    // second click leaves both up and gives AlignNormal.
    if (SuperscriptButton->isChecked()) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (SubscriptButton->isChecked()) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    } else {
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    }
    mergeIntoEditor(m_editor, format);
    emit formatChanged();
}

void FormatBar::BulletsButtonClick()
{
    if (FUpdating) {
        return;
    }
    QTextCursor cursor = m_editor->textCursor();
    // Taken before any change, since keepTabStops needs the old formats and indents to compare
    // with.
    const QList<BlockIndents> blocks = selectedBlocks(cursor);
    // One edit block makes the list change and the moved tab stops a single undo step.
    cursor.beginEditBlock();
    if (BulletsButton->isChecked()) {
        // Only the paragraph of the caret is asked; one already bulleted keeps its list.
        if (!isBulleted(cursor.block())) {
            cursor.createList(QTextListFormat::ListDisc);
        }
    } else {
        for (const BlockIndents &selected : blocks) {
            QTextBlock block = selected.block;
            if (QTextList *list = block.textList()) {
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                // QTextList::remove leaves the list's indent on the paragraph: from a list at
                // level 1 it would stay indented by 1, so it is set to 0 to return to the margin.
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
        }
    }
    // After the list change, when the new indents are known, and still inside the edit block.
    keepTabStops(blocks);
    cursor.endEditBlock();
    emit formatChanged();
}

} // namespace verdalis::ui
