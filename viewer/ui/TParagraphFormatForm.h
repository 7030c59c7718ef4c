#pragma once

#include "viewer/ParagraphAttributes.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextCursor;

namespace verdalis::ui {

// The "Paragraph" dialog: the indents, alignment and spacing of the paragraph at the editor's selection.
class TParagraphFormatForm : public QDialog
{
    Q_OBJECT

public:
    explicit TParagraphFormatForm(QWidget *parent = nullptr);

    // The dialog command: loads the paragraph at the cursor's selection start, runs the dialog modally and
    // on OK applies it to every paragraph the selection touches, as one undo step. Only the fields the user
    // changed are applied, so paragraphs of a selection keep what the dialog did not change. True on OK.
    static bool ShowParagraphDialog(QTextCursor &cursor, QWidget *parent);

    void loadParagraph(const viewer::ParagraphAttributes &paragraph);
    // The dialog's values: the line-spacing rule is "at least" for a line spacing above 0, single otherwise,
    // unless the line spacing is the one loaded, which keeps its own rule (exact, multiple).
    viewer::ParagraphAttributes paragraph() const;
    // The fields whose boxes differ from what was loaded (viewer::ParagraphField bits).
    int changedFields() const;

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QGroupBox *IndentBox = nullptr;
    QSpinBox *LeftIndent = nullptr;
    QSpinBox *RightIndent = nullptr;
    QSpinBox *FirstIndent = nullptr;
    QGroupBox *Alignment = nullptr;
    QButtonGroup *AlignmentItems = nullptr; // ids are alignment values
    QGroupBox *SpacingBox = nullptr;
    QSpinBox *SpaceBefore = nullptr;
    QSpinBox *SpaceAfter = nullptr;
    QSpinBox *LineSpacing = nullptr;

private:
    void createControls();

    viewer::ParagraphAttributes m_loaded;
};

} // namespace verdalis::ui
