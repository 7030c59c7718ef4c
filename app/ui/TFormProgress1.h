#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace verdalis::ui {

// The animated band of the progress indicator: a gradient that runs across the bar continuously.
class WaitingBar : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingBar(QWidget *parent = nullptr);
    int offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QTimer *m_timer;
    int m_offset = 0;
};

// The small borderless window that shows a running operation's status over the main window.
class TFormProgress1 : public QWidget
{
    Q_OBJECT

public:
    explicit TFormProgress1(QWidget *parent = nullptr);

    void SetStatus(const QString &Status);
    // Lets the pending window messages through (never waiting for one), then repaints at once.
    void RefreshForm();

    QLabel *lbStatus = nullptr;
    WaitingBar *JvWaitingGradient1 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace verdalis::ui
