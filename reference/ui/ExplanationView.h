#pragma once

#include <QTextEdit>

namespace verdalis::ui {

// The read-only rich-text view of an explanation: text can be selected and copied, nothing typed; the
// selection stays visible when the view loses focus. A click on a run of linked characters (neighbouring
// marks form one run) reports the run's text.
class ExplanationView : public QTextEdit
{
    Q_OBJECT

public:
    explicit ExplanationView(QWidget *parent = nullptr);

    // The document position of the character under a point of the viewport, or -1.
    int characterAt(const QPoint &viewportPoint) const;

signals:
    void linkClicked(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_pressedRunStart = -1;
};

} // namespace verdalis::ui
