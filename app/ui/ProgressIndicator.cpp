/*
 * Shows, updates and hides a waiting window; every call but `load` does nothing while there is
 * none.
 */
#include "app/ui/ProgressIndicator.h"

#include "app/ui/TFormProgress1.h"

#include <QLabel>

namespace verdalis::ui {

TFormProgress1 *ProgressIndicator::current() const
{
    return m_progress;
}

ProgressIndicator::~ProgressIndicator()
{
    delete m_progress.data();
}

void ProgressIndicator::load(const QString &status)
{
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    m_progress = new TFormProgress1(m_window);
    m_progress->lbStatus->setText(status);
    m_progress->lbStatus->adjustSize();
    // A window not yet visible is treated as standing at the origin. For one of 800 by 600 the
    // centre is (399, 299), and the 249 by 49 indicator lands at (275, 275).
    const QRect frame = m_window->isVisible() ? m_window->geometry() : QRect(QPoint(0, 0), m_window->size());
    m_progress->move(frame.center() - QPoint(m_progress->width() / 2, m_progress->height() / 2));
    m_progress->show();
    m_progress->repaint();
}

void ProgressIndicator::setStatus(const QString &status)
{
    if (m_progress) {
        m_progress->SetStatus(status);
    }
}

void ProgressIndicator::refresh()
{
    if (m_progress) {
        m_progress->RefreshForm();
    }
}

void ProgressIndicator::unload()
{
    if (m_progress) {
        m_progress->hide();
    }
}

} // namespace verdalis::ui
