#include "viewer/ui/FormatBar.h"

#include "viewer/CharacterProperties.h"
#include "viewer/EditorLimits.h"
#include "viewer/ParagraphAttributes.h"
#include "viewer/ui/ColourMenu.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontComboBox>
#include <QPainter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <functional>

namespace verdalis::ui {

using viewer::ParagraphAttributes;

namespace {

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    draw(painter);
    return QIcon(pixmap);
}

QIcon letterIcon(const QString &letter, const std::function<void(QFont &)> &style)
{
    return drawn([&](QPainter &p) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        style(font);
        p.setFont(font);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    });
}

// Four lines of text aligned as the paragraph: 0 left, 1 right, 2 centre, 3 justified.
QIcon alignmentIcon(int alignment)
{
    return drawn([alignment](QPainter &p) {
        const int widths[] = {12, 8, 12, 6};
        for (int line = 0; line < 4; ++line) {
            const int width = alignment == 3 ? 12 : widths[line];
            int left = 2;
            if (alignment == 1) {
                left = 14 - width;
            } else if (alignment == 2) {
                left = 8 - width / 2;
            }
            p.drawLine(left, 3 + 3 * line, left + width - 1, 3 + 3 * line);
        }
    });
}

QIcon colourIcon(bool background)
{
    return drawn([background](QPainter &p) {
        if (background) {
            p.fillRect(QRect(2, 2, 12, 9), QColor(255, 255, 0));
            p.drawRect(QRect(2, 2, 11, 8));
        } else {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
        }
        p.fillRect(QRect(1, 12, 14, 3), background ? QColor(255, 255, 0) : QColor(255, 0, 0));
    });
}

QIcon scriptIcon(bool superscript)
{
    return drawn([superscript](QPainter &p) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRect(0, 2, 10, 12), Qt::AlignCenter, QStringLiteral("x"));
        font.setPixelSize(8);
        p.setFont(font);
        p.drawText(QRect(9, superscript ? 0 : 8, 7, 8), Qt::AlignCenter, QStringLiteral("2"));
    });
}

QIcon bulletsIcon()
{
    return drawn([](QPainter &p) {
        for (int line = 0; line < 3; ++line) {
            p.fillRect(QRect(2, 3 + 4 * line, 2, 2), QColor(40, 40, 40));
            p.drawLine(6, 4 + 4 * line, 14, 4 + 4 * line);
        }
    });
}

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

    auto letterStyle = [](bool bold, bool italic, bool underline) {
        return [=](QFont &font) {
            font.setBold(bold);
            font.setItalic(italic);
            font.setUnderline(underline);
        };
    };
    BoldButton = toggleButton(QStringLiteral("BoldButton"), QStringLiteral("Bold"),
                              letterIcon(QStringLiteral("B"), letterStyle(true, false, false)));
    ItalicButton = toggleButton(QStringLiteral("ItalicButton"), QStringLiteral("Italic"),
                                letterIcon(QStringLiteral("I"), letterStyle(false, true, false)));
    UnderlineButton = toggleButton(QStringLiteral("UnderlineButton"), QStringLiteral("Underline"),
                                   letterIcon(QStringLiteral("U"), letterStyle(false, false, true)));
    addSeparator();

    ColorMenu = new ColourMenu(ColourMenu::TextColour, editor, this);
    BackgroundMenu = new ColourMenu(ColourMenu::BackgroundColour, editor, this);
    ColorButton = toggleButton(QStringLiteral("ColorButton"), QStringLiteral("Color"), colourIcon(false));
    BackgroundButton = toggleButton(QStringLiteral("BackgroundButton"), QStringLiteral("Background"), colourIcon(true));
    for (auto [button, menu] : {std::pair{ColorButton, ColorMenu}, std::pair{BackgroundButton, BackgroundMenu}}) {
        button->setCheckable(false);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(menu, &ColourMenu::colourPicked, this, &FormatBar::formatChanged);
    }
    addSeparator();

    LeftAlign = toggleButton(QStringLiteral("LeftAlign"), QStringLiteral("Align Left"), alignmentIcon(0));
    CenterAlign = toggleButton(QStringLiteral("CenterAlign"), QStringLiteral("Center"), alignmentIcon(2));
    RightAlign = toggleButton(QStringLiteral("RightAlign"), QStringLiteral("Align Right"), alignmentIcon(1));
    JustifyAlign = toggleButton(QStringLiteral("JustifyAlign"), QStringLiteral("Justify"), alignmentIcon(3));
    m_alignment = new QButtonGroup(this);
    m_alignment->setExclusive(true);
    m_alignment->addButton(LeftAlign, 0);
    m_alignment->addButton(CenterAlign, 2);
    m_alignment->addButton(RightAlign, 1);
    m_alignment->addButton(JustifyAlign, 3);
    addSeparator();

    SuperscriptButton =
        toggleButton(QStringLiteral("SuperscriptButton"), QStringLiteral("Superscript"), scriptIcon(true));
    SubscriptButton = toggleButton(QStringLiteral("SubscriptButton"), QStringLiteral("Subscript"), scriptIcon(false));
    BulletsButton = toggleButton(QStringLiteral("BulletsButton"), QStringLiteral("Bullets"), bulletsIcon());
    // Superscript, subscript, background colour and justified paragraphs are all part of Qt's rich text.
    static_assert(viewer::RichTextFeatureSet >= 3);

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
    m_protectChanging = flag;
    ColorMenu->setProtectChangingFlag(flag);
    BackgroundMenu->setProtectChangingFlag(flag);
}

void FormatBar::SelectionChange()
{
    Updating updating(FUpdating);
    const QTextCursor cursor = m_editor->textCursor();
    const QTextCharFormat attributes = viewer::activeTextAttributes(cursor);
    const QFont font = attributes.font().resolve(m_editor->document()->defaultFont());
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    BulletsButton->setChecked(isBulleted(cursor.block()));
    SuperscriptButton->setChecked(attributes.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    SubscriptButton->setChecked(attributes.verticalAlignment() == QTextCharFormat::AlignSubScript);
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
    SelectionChange();
    return false;
}

namespace {

void mergeIntoEditor(QTextEdit *editor, const QTextCharFormat &format)
{
    QTextCursor cursor = editor->textCursor();
    viewer::mergeActiveTextAttributes(cursor, format);
    if (!cursor.hasSelection()) {
        editor->mergeCurrentCharFormat(format); // what is typed next follows too
    }
}

} // namespace

void FormatBar::FontNameChange()
{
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
    if (!formatAllowed()) {
        return;
    }
    QTextCharFormat format;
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
    QTextDocument *document = m_editor->document();
    cursor.beginEditBlock();
    if (BulletsButton->isChecked()) {
        if (!isBulleted(cursor.block())) {
            cursor.createList(QTextListFormat::ListDisc);
        }
    } else {
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (QTextList *list = block.textList()) {
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last) {
                break;
            }
        }
    }
    cursor.endEditBlock();
    emit formatChanged();
}

} // namespace verdalis::ui
