#pragma once

#include "info/Statistics.h"

#include <QObject>
#include <QPointer>

class QThread;

namespace verdalis::info {

// The about window's statistics job: each run counts on a worker thread of its own, with connections of
// its own, and every result arrives as a signal on the thread this object lives in (the user-interface
// thread), so receivers may write into windows directly. One run at a time: a start while a run is going
// is ignored. Destroying the job waits for a run in progress to finish.
class StatisticsJob : public QObject
{
    Q_OBJECT

public:
    explicit StatisticsJob(QObject *parent = nullptr);
    ~StatisticsJob() override;

    // Starts a run; false (and nothing happens) while one is going.
    bool start(const StatisticsRequest &request);
    bool isRunning() const { return m_running; }
    // Blocks until the current run, if any, has ended; its signals are still queued afterwards.
    void wait();

signals:
    void rowCountSet(int rows);
    void typeCounted(int row, const QString &type, qint64 count);
    void totalCounted(qint64 total);
    void referenceCounted(const QString &label, qint64 count);
    // The first error of a run; the run ends with it.
    void failed(const QString &message);
    // The last signal of every run.
    void finished(bool complete);

private:
    void runFinished(bool complete);

    bool m_running = false;
    QPointer<QThread> m_thread;
};

} // namespace verdalis::info
