#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

namespace verdalis::ui {

// The command bar at the top of the main window: a sky-blue strip of buttons kept centred on its panel,
// with narrow disabled buttons as spacers.
class CommandBar : public QWidget
{
    Q_OBJECT

public:
    explicit CommandBar(QWidget *parent = nullptr);

    QFrame *ToolBar1 = nullptr;
    QPushButton *JvNavPanelButton3 = nullptr;
    QPushButton *JvNavPanelButton2 = nullptr; // "Keluar"
    QPushButton *JvNavPanelButton1 = nullptr;
    QPushButton *bFind = nullptr;
    QPushButton *bRefresh = nullptr;
    QPushButton *bPustaka = nullptr;
    QPushButton *bOlahData = nullptr;
    QPushButton *JvNavPanelButton5 = nullptr;
    QPushButton *JvNavPanelButton4 = nullptr; // "Pengaturan"
    QPushButton *bBantuan = nullptr;

    // Puts the strip in the middle of the panel.
    void centre();
    // Where a button's left edge is on the panel: a drop-down panel opens there.
    int leftOf(const QWidget *button) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace verdalis::ui
