/*
 * Runs queued imports one at a time through QtConcurrent and turns each outcome into a signal. The
 * first enqueue starts the chain: startNext launches the worker, the watcher's finished signal
 * leads to finishCurrent, and that calls startNext again until the queue is empty. The optional
 * m_current marks the running job, and the stop flag is the state that both threads touch.
 */
#include "collection/ui/DraftReader.h"

#include "base/Failure.h"
#include "collection/RegulationAdder.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace verdalis::ui {

DraftReader::DraftReader(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, &DraftReader::finishCurrent);
}

DraftReader::~DraftReader()
{
    // No signal now: the window that listens is being taken down.
    m_waiting.clear();
    if (m_stop) {
        *m_stop = true;
    }
    m_watcher.disconnect(this);
    // The running job's status callback holds a pointer to this object, so the worker has to end
    // before the members go.
    m_watcher.waitForFinished();
}

void DraftReader::enqueue(int id, const QString &path, const QStringList &knownTypes)
{
    m_waiting.push_back(Job{id, path, knownTypes});
    if (!m_current) {
        startNext();
    }
}

void DraftReader::cancel()
{
    if (m_stop) {
        *m_stop = true;
    }
    std::deque<Job> forgotten;
    // The queue is emptied before the first signal, so a slot that asks isBusy no longer counts
    // these files. The running file gets its own signal later, from finishCurrent.
    forgotten.swap(m_waiting);
    for (const Job &job : forgotten) {
        emit cancelled(job.id);
    }
    if (!m_current) {
        emit idle();
    }
}

void DraftReader::startNext()
{
    if (m_waiting.empty()) {
        emit idle();
        return;
    }
    m_current = m_waiting.front();
    m_waiting.pop_front();
    m_stop = std::make_shared<std::atomic_bool>(false);
    const Job job = *m_current;
    const std::shared_ptr<std::atomic_bool> stop = m_stop;
    emit started(job.id);

    collection::ImportProgress progress;
    // Called on the worker: the text crosses to this object's thread, and is dropped there when the file it
    // speaks of is no longer the one being read.
    progress.status = [this, id = job.id](const QString &text) {
        QMetaObject::invokeMethod(
            this,
            [this, id, text] {
                if (m_current && m_current->id == id) {
                    emit status(id, text);
                }
            },
            Qt::QueuedConnection);
    };
    progress.cancelled = [stop] { return stop->load(); };
    m_watcher.setFuture(QtConcurrent::run([job, progress]() -> Outcome {
        Outcome outcome;
        try {
            outcome.draft = collection::RegulationAdder::prepare(job.path, {}, job.knownTypes, progress);
        } catch (const Failure &failure) {
            outcome.failure = failure.message();
        } catch (const std::exception &exception) {
            outcome.failure = QString::fromLocal8Bit(exception.what());
        }
        return outcome;
    }));
}

void DraftReader::finishCurrent()
{
    if (!m_current) {
        return;
    }
    const int id = m_current->id;
    // The flag is read before it is released below, and it outranks the outcome: a draft completed
    // after cancel() is still reported as cancelled.
    const bool stopped = m_stop && m_stop->load();
    Outcome outcome = m_watcher.result();
    m_current.reset();
    m_stop.reset();
    if (stopped) {
        emit cancelled(id);
    } else if (outcome.draft) {
        emit read(id, *outcome.draft);
    } else {
        emit failed(id, outcome.failure);
    }
    startNext();
}

} // namespace verdalis::ui
