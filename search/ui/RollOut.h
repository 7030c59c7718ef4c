#pragma once

#include <QWidget>

class QToolButton;

namespace verdalis::ui {

// A panel with a header bar that opens and closes it: closed, only the 26-pixel header shows. A click on
// the header, or on a free spot of the open body, toggles it; `expanded`/`collapsed` fire on the change,
// then `clicked`.
class RollOut : public QWidget
{
    Q_OBJECT

public:
    RollOut(const QString &caption, QWidget *parent = nullptr);

    QWidget *body() const { return m_body; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The height when open; 0 lets the roll-out fill the space it is given.
    void setOpenHeight(int height);
    QToolButton *header() const { return m_header; }

    // As a click on the header does: toggle, then report the click.
    void click();

    static constexpr int kClosedHeight = 26;

signals:
    void expanded();
    void collapsed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyHeight();

    QToolButton *m_header;
    QWidget *m_body;
    bool m_expanded = false;
    int m_openHeight = 0;
};

} // namespace verdalis::ui
