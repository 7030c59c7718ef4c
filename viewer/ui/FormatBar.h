#pragma once

#include <QToolBar>

class QButtonGroup;
class QFontComboBox;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace verdalis::ui {

class ColourMenu;

// The editor's format bar: font name and size, bold, italic, underline, text and background colour,
// alignment, superscript and subscript, bullets. Its commands act on the editor's active text (the
// selection, or the word at the caret) or on the paragraphs of the selection; its controls follow the
// selection through SelectionChange, which runs on every cursor move of the editor.
class FormatBar : public QToolBar
{
    Q_OBJECT

public:
    explicit FormatBar(QTextEdit *editor, QWidget *parent = nullptr);

    // Set while SelectionChange puts the controls in step with the text, cleared on every way out of it;
    // the format commands do nothing while it is set.
    bool FUpdating = false;

    // The changes to protected text the editor allows at the moment (the viewer's FProtectChanging);
    // without a flag, a command that would change protected text is refused with a beep.
    void setProtectChangingFlag(const bool *flag);

    // Puts the controls in step with the active text and its paragraph: the style buttons, bullets,
    // superscript and subscript, the font size and name, the alignment button.
    void SelectionChange();

    // Controls, named as their objectName.
    QFontComboBox *FontName = nullptr;
    QSpinBox *FontSize = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItalicButton = nullptr;
    QToolButton *UnderlineButton = nullptr;
    QToolButton *ColorButton = nullptr;
    QToolButton *BackgroundButton = nullptr;
    QToolButton *LeftAlign = nullptr;    // tag 0
    QToolButton *RightAlign = nullptr;   // tag 1
    QToolButton *CenterAlign = nullptr;  // tag 2
    QToolButton *JustifyAlign = nullptr; // tag 3
    QToolButton *SuperscriptButton = nullptr;
    QToolButton *SubscriptButton = nullptr;
    QToolButton *BulletsButton = nullptr;
    ColourMenu *ColorMenu = nullptr;
    ColourMenu *BackgroundMenu = nullptr;

    // Commands.
    void FontNameChange();
    void FontSizeChange();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void AlignButtonClick(int tag);
    void SubscriptClick(QToolButton *clicked);
    void BulletsButtonClick();

signals:
    // A command changed the text's format.
    void formatChanged();

private:
    QToolButton *toggleButton(const QString &name, const QString &hint, const QIcon &icon);
    // Whether a format change of the active text may go ahead; beeps and restores the controls when not.
    bool formatAllowed();

    QTextEdit *m_editor;
    const bool *m_protectChanging = nullptr;
    QButtonGroup *m_alignment = nullptr;
};

} // namespace verdalis::ui
