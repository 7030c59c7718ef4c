#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QMainWindow;
class QPushButton;
class QWidget;

namespace verdalis::ui {

class CommandBar;

// The panels that drop down under buttons of the command bar ("Pustaka", "Olah Data", "Bantuan"). One is shown
// at a time, under its button. While one is shown, Esc in the main window or a press outside the panel and
// outside the buttons that toggle the panels closes it; the press itself still does its work.
class DropDownPanels : public QObject
{
public:
    DropDownPanels(QMainWindow *window, CommandBar *bar);
    ~DropDownPanels() override;

    // From now on presses and keys anywhere in the application are watched.
    void watchApplication();
    // `panel` drops down under `button`.
    void add(QWidget *panel, QPushButton *button);
    // Shows the panel of `button` (closing any other) or, when it is shown, closes it.
    void toggle(const QPushButton *button);
    void hideAll();
    bool anyShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the event is used up.
    bool dismiss(QObject *watched, QEvent *event);

    struct Entry
    {
        QPointer<QWidget> panel;
        QPointer<QPushButton> button;
    };
    QMainWindow *m_window;
    CommandBar *m_bar;
    std::vector<Entry> m_entries;
    bool m_watching = false;
};

} // namespace verdalis::ui
