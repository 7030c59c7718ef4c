/*
 * Puts two check boxes on the top bar of the reference window and turns their state into the
 * columns a search compares. The boxes are read anew at each call of searchColumns(), so no copy
 * of the choice is kept.
 */
#include "reference/ui/TTupoksi1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace verdalis::ui {

TTupoksi1::TTupoksi1(const ReferenceLinks &links, QWidget *parent)
    : TReferenceWindow(reference::Work::Tupoksi, links, parent)
{
    auto *row = new QHBoxLayout;
    // The boxes start 6 pixels past the width JvLabel1 asks for: 80 gives a left margin of 86.
    row->setContentsMargins(JvLabel1->sizeHint().width() + 6, 0, 0, 0);
    row->setSpacing(12);
    CheckBox1 = new QCheckBox(QStringLiteral("Instansi"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Tugas dan Fungsi"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(false);
    row->addWidget(CheckBox1);
    row->addWidget(CheckBox2);
    row->addStretch(1);
    topBar()->addLayout(row);
    // In the order they stand: the search row, the check boxes under it, then the navigation.
    setTabOrder(JvNavPanelButton1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, bFirst);
}

reference::SearchColumns TTupoksi1::searchColumns()
{
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
        CheckBox1->setChecked(true);
    }
    if (CheckBox1->isChecked() && CheckBox2->isChecked()) {
        return reference::SearchColumns::KataOrPenjelasan;
    }
    // At least one box is checked by now, so CheckBox2 alone decides.
    return CheckBox2->isChecked() ? reference::SearchColumns::Penjelasan : reference::SearchColumns::Kata;
}

} // namespace verdalis::ui
