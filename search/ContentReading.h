#pragma once

#include "search/FileStatus.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#define VERDALIS_POSIX_FILES 1
#endif

// How the content search reads the files it must read: each file whole, with one open and one read, on all
// processors at once.
namespace verdalis::search {

// Files larger than this are searched by the block search itself and not indexed, so that no search holds
// more than this of one file in memory per processor.
constexpr qint64 kWholeFileLimit = 64 * 1024 * 1024;

// The number of processors this process may run on (its affinity), at least 1.
int usableProcessorCount();

// Runs work(begin, end, worker) over [0, count) in tasks of `grain`, on up to `workers` threads (the calling
// thread is one of them, worker 0). Rethrows the first exception of a worker after all have stopped.
template <typename Work>
void runParallel(qsizetype count, qsizetype grain, int workers, Work &&work)
{
    if (count <= 0) {
        return;
    }
    const int threads = int(std::min<qsizetype>(workers, (count + grain - 1) / grain));
    std::atomic<qsizetype> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    const auto loop = [&](int worker) {
        try {
            for (;;) {
                const qsizetype begin = next.fetch_add(grain);
                if (begin >= count) {
                    break;
                }
                work(begin, std::min(count, begin + grain), worker);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> guard(errorLock);
            if (!error) {
                error = std::current_exception();
            }
            next.store(count);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(std::max(0, threads - 1)));
    for (int w = 1; w < threads; ++w) {
        pool.emplace_back(loop, w);
    }
    loop(0);
    for (std::thread &t : pool) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

// A read buffer that grows to the largest file a worker reads and is reused for every file after it.
class ReadBuffer
{
public:
    char *reserve(qsizetype size)
    {
        if (size > m_capacity) {
            const qsizetype capacity = std::max<qsizetype>(size, 2 * m_capacity) + 64;
            m_data.reset(static_cast<char *>(::operator new[](size_t(capacity), std::align_val_t(64))));
            m_capacity = capacity;
        }
        return m_data.get();
    }
    char *data() const { return m_data.get(); }

private:
    struct Free
    {
        void operator()(char *p) const { ::operator delete[](p, std::align_val_t(64)); }
    };
    std::unique_ptr<char[], Free> m_data;
    qsizetype m_capacity = 0;
};

// The bytes of one file as a worker read them: `raw` as they are in the file (a byte-order mark included), and
// `search` the bytes the search looks in (the text of a marked file converted to 1252, otherwise `raw`).
struct ReadBytes
{
    const char *raw = nullptr;
    qsizetype rawLength = 0;
    const char *search = nullptr;
    qsizetype searchLength = 0;
};

#if defined(VERDALIS_POSIX_FILES)
// Whether this process may well read the file; when in doubt the file goes to the block search, which
// decides (and reports the failure).
bool plainlyReadable(mode_t mode, uid_t owner, gid_t group, qint64 size);
bool plainlyReadable(const struct stat &st);

// The status of the file `name` of the open folder `folder`, through a link when it is one; false when there
// is no such file or it is not plainly readable. `unwatched` tells a file that the folder watch cannot vouch
// for: the watch sees what is done to the folder's entries, and a file reached through a link, or with another
// name elsewhere, can change unseen.
bool checkEntry(int folder, const QByteArray &name, FileStatus &status, bool &unwatched);
// The same from what a listing saw of the file.
bool checkListed(const FileStatus &listed, FileStatus &status, bool &unwatched);

// Reads the whole file `name` of the open folder `folder` into `buffer`, from one open and, for a file of the
// expected size, one read; `expectedSize` < 0 asks the file for its size. A marked file's converted text goes
// to `converted`. False when the file cannot be opened or read, or is not of the size expected (it changed
// while it was read): the block search decides about it then.
bool readWhole(int folder, const QByteArray &name, qint64 expectedSize, ReadBuffer &buffer, QByteArray &converted,
               ReadBytes &bytes);
#endif

} // namespace verdalis::search
