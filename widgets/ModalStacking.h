#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace verdalis::ui {

// Keeps modal windows usable in front of the windows that are kept above the others (the reference windows,
// the welcome page, the progress indicator). While a modal window is shown, only the newest modal window may
// keep its stay-on-top manner; every other such window is stacked with the ordinary windows until the modal
// windows close, and then gets its manner back. Watches the whole application for as long as it lives.
class ModalStacking : public QObject
{
    Q_OBJECT

public:
    explicit ModalStacking(QObject *parent = nullptr);
    ~ModalStacking() override;

    // Whether the window is stacked above the ordinary windows at this moment.
    static bool isKeptAbove(const QWidget *window);
    // The modal window in front, if one is shown.
    QWidget *frontModal() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restack();

    QList<QPointer<QWidget>> m_modals; // in the order they were shown
};

} // namespace verdalis::ui
