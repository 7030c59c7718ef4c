#pragma once

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QTextEdit;

namespace verdalis::ui {

// The narrow strip beside a text's scroll bar with a mark at the height of every hit, the current one
// stronger: where in the whole document the hits lie. A click on the strip goes to the nearest hit.
class HitMarks : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 9;

    HitMarks(QTextEdit *editor, QWidget *parent = nullptr);

    // The view whose scroll bar the strip follows, and the height of what it scrolls, in the view's pixels.
    void setView(QAbstractScrollArea *view, std::function<qreal()> contentHeight);

    // The top of each hit's line in document coordinates, in reading order, and the index of the current one.
    void setMarks(QVector<qreal> tops, int current);
    const QVector<qreal> &marks() const { return m_tops; }
    int current() const { return m_current; }
    // The strip's height of a document height: on the scroll bar's groove when the text scrolls, else where the
    // line stands in the text area.
    int stripY(qreal documentY) const;

signals:
    void markClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int nearestMark(int y) const;

    QPointer<QAbstractScrollArea> m_view;
    std::function<qreal()> m_contentHeight;
    QVector<qreal> m_tops;
    int m_current = -1;
};

} // namespace verdalis::ui
