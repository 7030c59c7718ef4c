#pragma once

#include "viewer/TabStops.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextBlockFormat;
class QTextCursor;

namespace verdalis::ui {

// The "Tabs" dialog: edits the tab stops of the paragraph at the editor's selection (their positions,
// alignments and leaders) on a sorted list of its own, and writes them back only on OK.
class TTabsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTabsForm(QWidget *parent = nullptr);
    ~TTabsForm() override;

    // The dialog command: loads the stops of the paragraph at the cursor's selection start, runs the
    // dialog modally, and on OK gives every paragraph the selection touches exactly the dialog's stops, as
    // one undo step. True when it closed with OK.
    static bool ShowTabsDialog(QTextCursor &cursor, QWidget *parent);

    // Loads a paragraph's stops and shows the first; `blockIndent` is viewer::blockIndentOf its block.
    void loadTabStops(const QTextBlockFormat &format, double blockIndent = 0);
    // The paragraph's stops replaced by the dialog's list; those the list still has as they were keep
    // their exact positions.
    void writeTabStops(QTextBlockFormat &format, double blockIndent = 0) const;
    void writeTabStops(QTextCursor &cursor) const;

    // The stops being edited, ascending by position.
    QList<viewer::TTabObj> tabStops() const;
    viewer::TMeasurementUnit measurementUnit() const { return FMeasurementUnit; }

    // The checked alignment button (0 when none); writing checks that button.
    int TabAlignment() const;
    void setTabAlignment(int alignment);
    // The checked leader button (0 when none); writing 4 (thick, which has no button) changes nothing.
    int TabLeader() const;
    void setTabLeader(int leader);

    // Controls, named as their objectName.
    QLineEdit *edtTabStopPosition = nullptr;
    QListWidget *lsbTabStopPositions = nullptr;
    QComboBox *cmbMeasurementUnits = nullptr;
    QGroupBox *grpAlignment = nullptr;
    QGroupBox *grpLeader = nullptr;
    QRadioButton *rbtAlignment1 = nullptr, *rbtAlignment2 = nullptr, *rbtAlignment3 = nullptr, *rbtAlignment4 = nullptr,
                 *rbtAlignment5 = nullptr;
    QRadioButton *rbtLeader1 = nullptr, *rbtLeader2 = nullptr, *rbtLeader3 = nullptr, *rbtLeader4 = nullptr,
                 *rbtLeader5 = nullptr;
    QPushButton *btnSet = nullptr, *btnClear = nullptr, *btnClearAll = nullptr, *btnOK = nullptr, *btnCancel = nullptr;
    QAction *actSet = nullptr, *actClear = nullptr, *actClearAll = nullptr, *actOK = nullptr, *actCancel = nullptr;

    // Handlers.
    // Adds the typed stop or changes the stop at that position; false (after the error box) when the position
    // box holds no valid position.
    bool actSetExecute();
    void actClearExecute();
    void actClearAllExecute();
    void IsTabStopFilled();
    void lsbTabStopPositionsClick();
    void cmbMeasurementUnitsChange();
    void AlignmentClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class ItemPainter;
    friend class ItemPainter;

    void createControls();
    void showTabStop(int index);
    void selectTabStop(int index);
    // "2.01 cm": a stop as the list and the position box show it.
    QString textOf(const viewer::TTabObj &stop) const;

    std::vector<std::unique_ptr<viewer::TTabObj>> FTabs;
    QRadioButton *FLeaderObjs[6] = {};
    QRadioButton *FAlignmentObjs[5] = {};
    viewer::TMeasurementUnit FMeasurementUnit = viewer::mtCentimeters;
    // Whether a leader button was clicked since a stop was last shown: Set keeps the stop's own leader
    // (the thick one has no button) until one is.
    bool m_leaderTouched = false;
};

} // namespace verdalis::ui
