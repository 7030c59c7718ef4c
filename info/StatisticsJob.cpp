#include "info/StatisticsJob.h"

#include <QThread>

namespace verdalis::info {

StatisticsJob::StatisticsJob(QObject *parent) : QObject(parent) {}

StatisticsJob::~StatisticsJob()
{
    wait();
}

bool StatisticsJob::start(const StatisticsRequest &request)
{
    if (m_running) {
        return false;
    }
    m_running = true;
    // Every result is posted to this object's thread; the worker itself never calls a receiver. The
    // destructor waits for the worker, so `this` outlives every post made from it.
    QThread *thread = QThread::create([this, request] {
        StatisticsSink sink;
        sink.rowCount = [this](int rows) {
            QMetaObject::invokeMethod(
                this, [this, rows] { emit rowCountSet(rows); }, Qt::QueuedConnection);
        };
        sink.typeCounted = [this](int row, const QString &type, qint64 count) {
            QMetaObject::invokeMethod(
                this, [this, row, type, count] { emit typeCounted(row, type, count); }, Qt::QueuedConnection);
        };
        sink.totalCounted = [this](qint64 total) {
            QMetaObject::invokeMethod(
                this, [this, total] { emit totalCounted(total); }, Qt::QueuedConnection);
        };
        sink.referenceCounted = [this](const QString &label, qint64 count) {
            QMetaObject::invokeMethod(
                this, [this, label, count] { emit referenceCounted(label, count); }, Qt::QueuedConnection);
        };
        sink.failed = [this](const QString &message) {
            QMetaObject::invokeMethod(
                this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
        };
        const bool complete = countStatistics(request, sink);
        QMetaObject::invokeMethod(
            this, [this, complete] { runFinished(complete); }, Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("StatisticsJob"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_thread = thread;
    thread->start();
    return true;
}

void StatisticsJob::wait()
{
    if (m_thread) {
        m_thread->wait();
    }
}

void StatisticsJob::runFinished(bool complete)
{
    m_running = false;
    emit finished(complete);
}

} // namespace verdalis::info
