/*
 * Builds the modeless find dialog and passes the user's wishes on by signals; it searches nothing
 * itself. The button, Enter or F3 ends in findNextRequested, and the receiver can then read the
 * text and options through the getters. The button is enabled only while there is text to find,
 * and hiding the dialog emits closed.
 */
#include "viewer/ui/FindDialog.h"
#include "widgets/FocusFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace verdalis::ui {

FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Cari"));
    setModal(false);

    auto *label = new QLabel(QStringLiteral("Cari &apa:"), this);
    eFindText = new QLineEdit(this);
    eFindText->setObjectName(QStringLiteral("eFindText"));
    label->setBuddy(eFindText);
    cbWholeWord = new QCheckBox(QStringLiteral("Cocokkan hanya &seluruh kata"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbMatchCase = new QCheckBox(QStringLiteral("Cocokkan &huruf besar/kecil"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    auto *direction = new QGroupBox(QStringLiteral("Arah"), this);
    // The two radio buttons share the group box as parent, which makes them exclude each other.
    rbUp = new QRadioButton(QStringLiteral("A&tas"), direction);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("&Bawah"), direction);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    rbDown->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(rbUp);
    directionLayout->addWidget(rbDown);
    bFindNext = new QPushButton(QStringLiteral("Cari Beri&kutnya"), this);
    bFindNext->setObjectName(QStringLiteral("bFindNext"));
    // Enter in the text field presses this button.
    bFindNext->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Batal"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(eFindText, 0, 1, 1, 2);
    grid->addWidget(bFindNext, 0, 3);
    auto *options = new QVBoxLayout;
    options->addWidget(cbWholeWord);
    options->addWidget(cbMatchCase);
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    grid->addWidget(bCancel, 1, 3, Qt::AlignTop);

    connect(bFindNext, &QPushButton::clicked, this, &FindDialog::findNextRequested);
    connect(bCancel, &QPushButton::clicked, this, &FindDialog::hide);
    connect(eFindText, &QLineEdit::textChanged, this,
            [this](const QString &text) { bFindNext->setEnabled(!text.isEmpty()); });
    // textChanged has not fired for the empty field yet, so the first state is set by hand.
    bFindNext->setEnabled(false);
    // F3 in the dialog is its "Find Next", as it is in the text.
    auto *findNextKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(findNextKey, &QShortcut::activated, this, [this] {
        // Goes through the button, so F3 follows the same rule for an empty text.
        if (bFindNext->isEnabled()) {
            bFindNext->click();
        }
    });
    showFocusFrames(this);
}

QString FindDialog::findText() const
{
    return eFindText->text();
}

void FindDialog::setFindText(const QString &text)
{
    // A changed text fires textChanged, which also sets the state of the button.
    eFindText->setText(text);
}

bool FindDialog::wholeWord() const
{
    return cbWholeWord->isChecked();
}

bool FindDialog::matchCase() const
{
    return cbMatchCase->isChecked();
}

bool FindDialog::searchUp() const
{
    return rbUp->isChecked();
}

// Cancel, Escape and the window's close button all end in hiding the dialog, so this one place
// reports them.
void FindDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit closed();
}

} // namespace verdalis::ui
