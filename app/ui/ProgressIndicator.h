#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace verdalis::ui {

class TFormProgress1;

// The progress indicators of one window: each showing is a new indicator centred over the window; a closed
// one is kept until the window goes, since a handler that let messages through may still refer to it.
class ProgressIndicator
{
public:
    explicit ProgressIndicator(QWidget *window) : m_window(window) {}
    ~ProgressIndicator();
    ProgressIndicator(const ProgressIndicator &) = delete;
    ProgressIndicator &operator=(const ProgressIndicator &) = delete;

    void load(const QString &status);
    void setStatus(const QString &status);
    void refresh();
    void unload();
    TFormProgress1 *current() const { return m_progress; }

private:
    QWidget *m_window;
    QPointer<TFormProgress1> m_progress;
    QList<TFormProgress1 *> m_closed;
};

} // namespace verdalis::ui
