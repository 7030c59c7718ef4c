#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace verdalis::ui {

// The viewer's modeless find dialog: the find text, whole word, match case and the direction (down by
// default). Each press of "Find Next" asks the viewer to search once more.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

    QString findText() const;
    void setFindText(const QString &text);
    bool wholeWord() const;
    bool matchCase() const;
    bool searchUp() const;

    QLineEdit *eFindText = nullptr;
    QCheckBox *cbWholeWord = nullptr;
    QCheckBox *cbMatchCase = nullptr;
    QRadioButton *rbUp = nullptr;
    QRadioButton *rbDown = nullptr;
    QPushButton *bFindNext = nullptr;
    QPushButton *bCancel = nullptr;

signals:
    void findNextRequested();
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;
};

} // namespace verdalis::ui
