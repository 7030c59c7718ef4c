#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace verdalis::ui {

class TFormProgress1;

// The progress indicators of one window: each showing is a new indicator centred over the window. A closed
// indicator stops its timers at once; it is kept until the next showing (a handler that let messages through
// may still be running in it) and released then.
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
    TFormProgress1 *current() const;

private:
    QWidget *m_window;
    QPointer<TFormProgress1> m_progress;
};

} // namespace verdalis::ui
