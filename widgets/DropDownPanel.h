#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace verdalis::ui {

// A sky-blue panel with a white bold header that drops down from the command bar under its button.
// Created hidden; the main window places it in its client area when its button is pressed.
class DropDownPanel : public QFrame
{
    Q_OBJECT

public:
    DropDownPanel(const QString &header, QWidget *parent = nullptr);

    QLabel *headerLabel() const { return m_header; }
    // The body below the header, where the panel's buttons go.
    QVBoxLayout *body() const { return m_body; }

protected:
    // Opened while the keyboard is in use (the window's focus last moved by Tab), the panel takes the focus onto its
    // first enabled button, so that Tab and Space reach its items; opened by the mouse it leaves the focus alone.
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_header;
    QVBoxLayout *m_body;
};

} // namespace verdalis::ui
