#pragma once

#include "collection/RegulationDraft.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>

namespace verdalis::ui {

// Reads the files a data keeper chose into drafts, one after the other on a worker thread, so that the window
// stays usable while a scan is recognised or a Word file converted. Each file is known by the id its caller
// gave it; every file queued ends in exactly one of `read`, `failed` or `cancelled`, delivered on the thread
// that owns the reader.
class DraftReader : public QObject
{
    Q_OBJECT

public:
    explicit DraftReader(QObject *parent = nullptr);
    // Cancels what is being read and waits for the worker: no signal comes after.
    ~DraftReader() override;

    // Queues a file; it is read with the document types spelt as `knownTypes` spell them.
    void enqueue(int id, const QString &path, const QStringList &knownTypes);
    // Stops the file being read (the import is asked at its next check, and its draft is dropped however it
    // ends) and forgets the files still waiting: each gets `cancelled`.
    void cancel();
    // Whether a file is being read or waits to be.
    bool isBusy() const { return m_current.has_value() || !m_waiting.empty(); }

signals:
    // A file's reading began.
    void started(int id);
    // What the import is doing now ("Mengenali teks halaman 2 dari 5").
    void status(int id, const QString &text);
    void read(int id, const verdalis::collection::RegulationDraft &draft);
    void failed(int id, const QString &reason);
    void cancelled(int id);
    // Nothing is being read and nothing waits any more.
    void idle();

private:
    struct Job
    {
        int id = 0;
        QString path;
        QStringList knownTypes;
    };
    struct Outcome
    {
        std::optional<collection::RegulationDraft> draft;
        QString failure;
    };

    void startNext();
    void finishCurrent();

    std::deque<Job> m_waiting;
    std::optional<Job> m_current;
    // The stop flag of the file being read, shared with its worker.
    std::shared_ptr<std::atomic_bool> m_stop;
    QFutureWatcher<Outcome> m_watcher;
};

} // namespace verdalis::ui
