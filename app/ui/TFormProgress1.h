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
    // Whether the band is running.
    bool isRunning() const;
    void setRunning(bool running);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QTimer *m_timer;
    int m_offset = 0;
};

// The small borderless window that shows a running operation's status over the main window. Its band and
// its refresh timer run from its creation until it is closed.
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

protected:
    void hideEvent(QHideEvent *event) override;
};

} // namespace verdalis::ui
