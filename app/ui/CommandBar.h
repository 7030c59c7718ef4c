#pragma once

#include <QHash>
#include <QWidget>

#include <vector>

class QFrame;
class QMenu;
class QPushButton;
class QToolButton;

namespace verdalis::ui {

// The command bar at the top of the main window: a sky-blue strip of buttons kept centred on its panel,
// with narrow disabled buttons as spacers. A window too narrow for the whole strip shows the buttons that fit
// from the left and, at the strip's right end, "»" (`overflowButton`), whose menu holds the others: every
// command stays reachable at any width the window can take.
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
    // "»": the commands that do not fit; hidden while every button does.
    QToolButton *overflowButton = nullptr;
    QMenu *overflowMenu = nullptr;

    // The command buttons (not the spacers), from left to right.
    const std::vector<QPushButton *> &commands() const { return m_commands; }
    // The commands shown in the strip now and those reached through "»".
    bool isInStrip(const QPushButton *button) const;

    // Puts the strip in the middle of the panel, with as many buttons as fit.
    void centre();
    // Where a drop-down panel of `button` opens on the bar: under its left edge, or under "»" when the button is
    // in the overflow; moved left so that a panel as wide as given by `setDropDownWidth` stays on the bar.
    int leftOf(const QWidget *button) const;
    void setDropDownWidth(const QWidget *button, int width);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *makeButton(const QString &name, const QString &caption, const QString &hint, int width, int icon,
                            bool spacer);
    void fillOverflowMenu();

    std::vector<QPushButton *> m_buttons;  // every button of the strip, spacers included, from left to right
    std::vector<QPushButton *> m_commands; // the command buttons
    QHash<const QWidget *, int> m_dropDownWidths;
    QString m_buttonStyle;
    int m_fullWidth = 0;
};

} // namespace verdalis::ui
