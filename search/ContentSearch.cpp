#include "search/ContentSearch.h"

#include "search/FastScan.h"
#include "search/FolderWatch.h"
#include "search/SearchRun.h"
#include "search/WordIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#define VERDALIS_POSIX_FILES 1
#endif

namespace verdalis::search {

namespace {

// Files larger than this are searched by the block search itself and not indexed, so that no search holds
// more than this of one file in memory per processor.
constexpr qint64 kWholeFileLimit = 64 * 1024 * 1024;
// Files per task of a worker: reading and indexing, and checking sizes and times.
constexpr qsizetype kReadGrain = 16;
// Files per task when they are indexed: more files share each task's table of distinct terms and its merge.
constexpr qsizetype kIndexGrain = 160;
constexpr qsizetype kCheckGrain = 256;

QString indexFileName()
{
    return QStringLiteral("verdalis-search.idx");
}

// Runs work(begin, end, worker) over [0, count) in tasks of `grain`, on up to `workers` threads (the calling
// thread is one of them). Rethrows the first exception of a worker after all have stopped.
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

// The distinct terms of the files of one task and, for each, the files that hold it (in file order).
class TermCollector
{
public:
    struct Result
    {
        std::vector<unsigned char> arena;
        std::vector<quint64> hash;
        std::vector<quint32> offset;
        std::vector<quint16> length;
        struct Posting
        {
            Posting() {} // left unwritten: the collector writes every posting it keeps
            Posting(quint32 t, quint32 f) : term(t), file(f) {}
            quint32 term;
            quint32 file;
        };
        std::vector<Posting> postings;              // in file order
        std::vector<WordIndex::Sequence> sequences; // in terms of this task
        std::vector<Posting> sequencePostings;      // (sequence of this task, file), in file order
    };

    void begin(bool withSequences)
    {
        m_withSequences = withSequences;
        if (withSequences) {
            m_sequenceSlots.assign(std::max<size_t>(m_sequenceSlots.size(), 4096), SequenceSlot());
        }
        m_result = Result();
        m_result.arena.reserve(64 * 1024);
        m_result.hash.reserve(8192);
        m_result.offset.reserve(8192);
        m_result.length.reserve(8192);
        m_result.postings.resize(16 * 1024);
        m_used = 0;
        // The table keeps its size from task to task.
        m_slots.assign(std::max<size_t>(m_slots.size(), 4096), Slot());
    }

    // Splits the search bytes of one file into terms. False (adding nothing) when a run of term bytes is
    // longer than the index keeps.
    bool addFile(quint32 id, const unsigned char *s, qsizetype n)
    {
        const size_t postingsBefore = m_used;
        // Room for a posting per term the file can hold.
        const size_t room = m_used + size_t(n / 2) + 2;
        if (m_result.postings.size() < room) {
            m_result.postings.resize(std::max(room, 2 * m_result.postings.size()));
        }
        const qsizetype blocks = (n + 63) / 64;
        foldBlocks(s, n, blocks);
        const unsigned char *folded = m_folded.data();
        // The runs: every change between term bytes and other bytes starts or ends one.
        if (m_runs.size() < size_t(n / 2) + 2) {
            m_runs.resize(size_t(n / 2) + 2);
        }
        Run *runs = m_runs.data();
        size_t count = 0;
        quint64 carry = 0; // the last byte of the block before is a term byte
        bool open = false;
        quint32 start = 0;
        for (qsizetype b = 0; b < blocks; ++b) {
            const quint64 m = m_mask[size_t(b)];
            quint64 edges = m ^ ((m << 1) | carry);
            carry = m >> 63;
            const auto base = quint32(b * 64);
            while (edges != 0) {
                const quint32 at = base + quint32(__builtin_ctzll(edges));
                edges &= edges - 1;
                if (open) {
                    runs[count++] = Run{start, at - start};
                } else {
                    start = at;
                }
                open = !open;
            }
        }
        if (open) {
            runs[count++] = Run{start, quint32(n) - start};
        }
        for (size_t r = 0; r < count; ++r) {
            if (runs[r].length > quint32(WordIndex::kMaxTermLength)) {
                m_used = postingsBefore;
                return false;
            }
        }
        if (!m_withSequences) {
            for (size_t r = 0; r < count; ++r) {
                add(id, folded + runs[r].start, int(runs[r].length));
            }
            return true;
        }
        const auto &upper = upperCaseTable1252();
        quint32 before[2] = {0, 0}; // the terms of the two runs before
        for (size_t r = 0; r < count; ++r) {
            const quint32 t = add(id, folded + runs[r].start, int(runs[r].length));
            if (r >= 2 && runs[r - 1].start + runs[r - 1].length + 1 == runs[r].start &&
                runs[r - 2].start + runs[r - 2].length + 1 == runs[r - 1].start) {
                const unsigned char gap1 = upper[s[runs[r - 1].start - 1]];
                const unsigned char gap2 = upper[s[runs[r].start - 1]];
                if (gap1 != 0 && gap2 != 0) {
                    addSequence(id, before[0], gap1, before[1], gap2, t);
                }
            }
            before[0] = before[1];
            before[1] = t;
        }
        return true;
    }

    Result take()
    {
        m_result.postings.resize(m_used);
        m_used = 0;
        return std::move(m_result);
    }

private:
    // The folded term bytes of the file into m_folded (other bytes 0, with zero bytes past the end), and one
    // bit per byte, set for term bytes, into m_mask.
    void foldBlocks(const unsigned char *s, qsizetype n, qsizetype blocks)
    {
        const size_t room = size_t(blocks) * 64 + 64;
        if (m_folded.size() < room) {
            m_folded.resize(room);
        }
        if (m_mask.size() < size_t(blocks)) {
            m_mask.resize(size_t(blocks));
        }
        const unsigned char *fold = WordIndex::termFoldTable();
        unsigned char *out = m_folded.data();
        qsizetype i = 0;
#if defined(__SSE2__)
        // Sixteen ASCII bytes at a time: digits, letters (the lower case shifted to upper) and the underscore
        // are term bytes; a vector with a byte above 0x7F goes through the table.
        const __m128i zero = _mm_setzero_si128();
        const auto inRange = [](__m128i x, char lo, char hi) {
            return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(char(lo - 1))),
                                 _mm_cmplt_epi8(x, _mm_set1_epi8(char(hi + 1))));
        };
        for (; i + 64 <= n; i += 64) {
            quint64 mask = 0;
            for (int part = 0; part < 4; ++part) {
                const qsizetype at = i + part * 16;
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at));
                __m128i f;
                if (_mm_movemask_epi8(x) == 0) {
                    const __m128i lower = inRange(x, 'a', 'z');
                    const __m128i term = _mm_or_si128(_mm_or_si128(inRange(x, '0', '9'), inRange(x, 'A', 'Z')),
                                                      _mm_or_si128(lower, _mm_cmpeq_epi8(x, _mm_set1_epi8('_'))));
                    f = _mm_and_si128(_mm_sub_epi8(x, _mm_and_si128(lower, _mm_set1_epi8(0x20))), term);
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), f);
                } else {
                    for (int k = 0; k < 16; ++k) {
                        out[at + k] = fold[s[at + k]];
                    }
                    f = _mm_loadu_si128(reinterpret_cast<const __m128i *>(out + at));
                }
                const auto bits = quint64(quint16(~_mm_movemask_epi8(_mm_cmpeq_epi8(f, zero))));
                mask |= bits << (part * 16);
            }
            m_mask[size_t(i / 64)] = mask;
        }
#endif
        for (; i < n; i += 64) {
            quint64 mask = 0;
            const qsizetype end = std::min(n, i + 64);
            for (qsizetype k = i; k < end; ++k) {
                out[k] = fold[s[k]];
                mask |= quint64(out[k] != 0) << (k - i);
            }
            m_mask[size_t(i / 64)] = mask;
        }
        std::memset(out + n, 0, room - size_t(n));
    }

    // The first sixteen bytes of the term, its length and the last file that held it are kept in the slot, so
    // that a probe for a term of sixteen bytes or fewer reads one cache line; longer terms compare the rest with
    // the task's copy.
    struct Slot
    {
        quint64 w0 = 0; // the first sixteen bytes, zero-padded
        quint64 w1 = 0;
        quint32 length = 0;
        quint32 term = 0; // term of this task + 1; 0 is a free slot
        quint32 lastFile = 0;
        quint32 unused = 0;
    };

    // Where the table holds a term: a hash of its first sixteen bytes and its length with two products that
    // do not wait for each other. The index's own hash is made only for the terms new to the task.
    static size_t slotOf(quint64 w0, quint64 w1, int length)
    {
        const quint64 h = (w0 * 0x9E3779B97F4A7C15ULL) ^ ((w1 ^ quint64(length)) * 0xC2B2AE3D27D4EB4FULL);
        return size_t(h ^ (h >> 29) ^ (h >> 47));
    }

    static bool sameBytes(const unsigned char *a, const unsigned char *b, int length)
    {
        int i = 0;
        for (; i + 8 <= length; i += 8) {
            quint64 x;
            quint64 y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) {
                return false;
            }
        }
        for (; i < length; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    // `term` is followed by sixteen readable bytes.
    quint32 add(quint32 id, const unsigned char *term, int length)
    {
        quint64 w0;
        quint64 w1;
        std::memcpy(&w0, term, 8);
        std::memcpy(&w1, term + 8, 8);
        w0 &= WordIndex::wordMask(length);
        w1 &= WordIndex::wordMask(length - 8);
        size_t mask = m_slots.size() - 1;
        size_t at = slotOf(w0, w1, length) & mask;
        while (m_slots[at].term != 0) {
            Slot &slot = m_slots[at];
            const bool same = ((slot.w0 ^ w0) | (slot.w1 ^ w1) | (slot.length ^ quint32(length))) == 0;
            if (same && (length <= 16 || sameBytes(m_result.arena.data() + m_result.offset[slot.term - 1] + 16,
                                                   term + 16, length - 16))) {
                // The first time in this file: one more posting. Written always, kept only then.
                m_result.postings[m_used] = {slot.term - 1, id};
                m_used += slot.lastFile != id ? 1 : 0;
                slot.lastFile = id;
                return slot.term - 1;
            }
            at = (at + 1) & mask;
        }
        const auto t = quint32(m_result.hash.size());
        m_result.hash.push_back(WordIndex::hashTermWords(w0, w1, term, length));
        m_result.offset.push_back(quint32(m_result.arena.size()));
        m_result.length.push_back(quint16(length));
        m_result.arena.insert(m_result.arena.end(), term, term + length);
        m_result.postings[m_used++] = {t, id};
        m_slots[at] = Slot{w0, w1, quint32(length), t + 1, id, 0};
        if (m_result.hash.size() * 2 > m_slots.size()) {
            std::vector<Slot> old(m_slots.size() * 2);
            old.swap(m_slots);
            mask = m_slots.size() - 1;
            for (const Slot &slot : old) {
                if (slot.term == 0) {
                    continue;
                }
                size_t s = slotOf(slot.w0, slot.w1, int(slot.length)) & mask;
                while (m_slots[s].term != 0) {
                    s = (s + 1) & mask;
                }
                m_slots[s] = slot;
            }
        }
        return t;
    }

    // Three terms of this task in a row, with the upper-cased single bytes between them.
    void addSequence(quint32 id, quint32 first, unsigned char gap1, quint32 middle, unsigned char gap2, quint32 last)
    {
        const quint64 k0 = quint64(first) | quint64(middle) << 32;
        const quint64 k1 = quint64(last) | quint64(gap1) << 32 | quint64(gap2) << 40;
        size_t mask = m_sequenceSlots.size() - 1;
        size_t at = sequenceSlotOf(k0, k1) & mask;
        while (m_sequenceSlots[at].sequence != 0) {
            SequenceSlot &slot = m_sequenceSlots[at];
            if (slot.k0 == k0 && slot.k1 == k1) {
                m_result.sequencePostings.push_back({slot.sequence - 1, id});
                if (slot.lastFile == id) {
                    m_result.sequencePostings.pop_back();
                }
                slot.lastFile = id;
                return;
            }
            at = (at + 1) & mask;
        }
        const auto q = quint32(m_result.sequences.size());
        WordIndex::Sequence seq;
        seq.first = first;
        seq.middle = middle;
        seq.last = last;
        seq.gap1 = gap1;
        seq.gap2 = gap2;
        m_result.sequences.push_back(seq);
        m_result.sequencePostings.push_back({q, id});
        m_sequenceSlots[at] = SequenceSlot{k0, k1, q + 1, id};
        if (m_result.sequences.size() * 2 > m_sequenceSlots.size()) {
            std::vector<SequenceSlot> old(m_sequenceSlots.size() * 2);
            old.swap(m_sequenceSlots);
            mask = m_sequenceSlots.size() - 1;
            for (const SequenceSlot &slot : old) {
                if (slot.sequence == 0) {
                    continue;
                }
                size_t s = sequenceSlotOf(slot.k0, slot.k1) & mask;
                while (m_sequenceSlots[s].sequence != 0) {
                    s = (s + 1) & mask;
                }
                m_sequenceSlots[s] = slot;
            }
        }
    }

    struct SequenceSlot
    {
        quint64 k0 = 0;
        quint64 k1 = 0;
        quint32 sequence = 0; // sequence of this task + 1; 0 is a free slot
        quint32 lastFile = 0;
    };
    static size_t sequenceSlotOf(quint64 k0, quint64 k1)
    {
        const quint64 h = (k0 * 0x9E3779B97F4A7C15ULL) ^ (k1 * 0xC2B2AE3D27D4EB4FULL);
        return size_t(h ^ (h >> 29) ^ (h >> 47));
    }

    Result m_result;
    std::vector<unsigned char> m_folded;
    std::vector<quint64> m_mask;
    struct Run
    {
        quint32 start;
        quint32 length;
    };
    std::vector<Run> m_runs;
    std::vector<Slot> m_slots;
    std::vector<SequenceSlot> m_sequenceSlots;
    bool m_withSequences = false;
    size_t m_used = 0; // the postings of m_result written so far; the vector holds room for a file more
};

void mergeInto(WordIndex &index, TermCollector::Result &chunk)
{
    const size_t terms = chunk.hash.size();
    std::vector<quint32> start(terms + 1, 0);
    for (const auto &p : chunk.postings) {
        ++start[p.term + 1];
    }
    for (size_t t = 0; t < terms; ++t) {
        start[t + 1] += start[t];
    }
    std::vector<quint32> ids(chunk.postings.size());
    std::vector<quint32> fill(start.begin(), start.end() - 1);
    for (const auto &p : chunk.postings) {
        ids[fill[p.term]++] = p.file;
    }
    std::vector<quint32> global(terms, 0);
    for (size_t t = 0; t < terms; ++t) {
        if (start[t + 1] > start[t]) {
            global[t] = quint32(index.addPostings(chunk.arena.data() + chunk.offset[t], chunk.length[t], chunk.hash[t],
                                                  ids.data() + start[t], qsizetype(start[t + 1] - start[t])));
        }
    }
    if (chunk.sequences.empty()) {
        return;
    }
    const size_t sequences = chunk.sequences.size();
    std::vector<quint32> from(sequences + 1, 0);
    for (const auto &p : chunk.sequencePostings) {
        ++from[p.term + 1];
    }
    for (size_t q = 0; q < sequences; ++q) {
        from[q + 1] += from[q];
    }
    ids.resize(chunk.sequencePostings.size());
    std::vector<quint32> at(from.begin(), from.end() - 1);
    for (const auto &p : chunk.sequencePostings) {
        ids[at[p.term]++] = p.file;
    }
    for (size_t q = 0; q < sequences; ++q) {
        WordIndex::Sequence seq = chunk.sequences[q];
        seq.first = global[seq.first];
        seq.middle = global[seq.middle];
        seq.last = global[seq.last];
        index.addSequencePostings(seq, ids.data() + from[q], qsizetype(from[q + 1] - from[q]));
    }
}

struct Worker
{
    ReadBuffer buffer;
    QByteArray converted;
    TermCollector terms;
};

enum class ReadOutcome { Read, Failed };

#if defined(VERDALIS_POSIX_FILES)
FileSignature signatureOf(const struct stat &st)
{
    FileSignature s;
    s.size = qint64(st.st_size);
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
    s.inode = qint64(st.st_ino);
    s.device = qint64(st.st_dev);
    return s;
}

FileSignature signatureOf(const ListedStatus &st)
{
    FileSignature s;
    s.size = st.size;
    s.modifiedNs = st.modifiedNs;
    s.changedNs = st.changedNs;
    s.inode = st.inode;
    s.device = st.device;
    return s;
}

// Whether this process may well read the file; when in doubt the file goes to the block search, which
// decides (and reports the failure).
bool plainlyReadable(mode_t mode, uid_t owner, gid_t group, qint64 size)
{
    if (!S_ISREG(mode) || size > kWholeFileLimit) {
        return false;
    }
    static const uid_t uid = geteuid();
    if (uid == 0) {
        return true;
    }
    if (owner == uid) {
        return mode & S_IRUSR;
    }
    static const gid_t gid = getegid();
    if (group == gid) {
        return mode & S_IRGRP;
    }
    return mode & S_IROTH;
}

bool plainlyReadable(const struct stat &st)
{
    return plainlyReadable(st.st_mode, st.st_uid, st.st_gid, qint64(st.st_size));
}

// Reads a whole file into the worker's buffer, from one open and, for a file of the expected size, one read.
// `expectedSize` < 0 asks the file for its size. The file's own search bytes are `data`/`length`.
ReadOutcome readWhole(int folder, const QByteArray &name, qint64 expectedSize, Worker &worker, const char *&data,
                      qsizetype &length, qsizetype &rawLength)
{
    // Without waiting: a named pipe put in the place of a file must not hold the search.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return ReadOutcome::Failed;
    }
    qint64 size = expectedSize;
    if (size < 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kWholeFileLimit) {
            ::close(fd);
            return ReadOutcome::Failed;
        }
        size = qint64(st.st_size);
    }
    // One byte more than expected tells a file that grew since it was looked at from one that did not.
    const qsizetype want = qsizetype(size) + 1;
    char *buffer = worker.buffer.reserve(want);
    qsizetype got = 0;
    while (got < want) {
        const ssize_t r = ::read(fd, buffer + got, size_t(want - got));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (r == 0) {
            break;
        }
        got += qsizetype(r);
        if (got >= size && got < want) {
            break; // a short read at the expected size: the end of the file
        }
    }
    ::close(fd);
    if (got != size) {
        return ReadOutcome::Failed; // changed while it was read: the block search decides
    }
    data = buffer;
    length = got;
    rawLength = got;
    if (startsWithByteOrderMark(buffer, got)) {
        worker.converted = searchBytesOfMarkedFile(buffer, got);
        data = worker.converted.constData();
        length = worker.converted.size();
    }
    return ReadOutcome::Read;
}
#endif

} // namespace

struct ContentSearch::Private
{
    QString pathContent;
    QString indexFolder;
    Mode mode = Mode::Indexed;
    QString key; // the content folder the index belongs to
    int workers = 1;
    qint64 settleNs = 1000000000;
    Report report;

    WordIndex index;
    bool loaded = false;
    bool dirty = false;
    std::vector<char> checked; // by file id: size and times seen to match since the folder watch began

    FolderWatch watch;
    qint64 watchedDevice = -1;
    qint64 watchedInode = -1;

    QStringList cachedFiles; // the last file list and the index records of its names
    std::vector<int> cachedIds;

    QStringList listedFiles; // a listing taken while the watch ran, and what it saw of each file
    std::vector<ListedStatus> listedStatus;

    QString pathOf(const QString &name) const { return pathContent + QLatin1Char('/') + name; }
    void ensureLoaded();
    void save();
    void resolveIds(const QStringList &files, std::vector<int> &ids);
    void blockSearch(const QString &name, const std::vector<FoldedPattern> &patterns, const QStringList &texts,
                     std::vector<char> &holds, std::optional<Failure> &failure) const;
};

ContentSearch::ContentSearch(QString pathContent, QString indexFolder, Mode mode) : d(std::make_unique<Private>())
{
    d->pathContent = std::move(pathContent);
    d->indexFolder = std::move(indexFolder);
    d->mode = mode;
    d->key = QDir::cleanPath(QFileInfo(d->pathContent).absoluteFilePath());
    d->workers = usableProcessorCount();
}

ContentSearch::~ContentSearch() = default;

const QString &ContentSearch::pathContent() const
{
    return d->pathContent;
}

void ContentSearch::setSettleTime(qint64 milliseconds)
{
    d->settleNs = std::max<qint64>(0, milliseconds) * 1000000;
}

QString ContentSearch::indexFilePath() const
{
    if (d->indexFolder.isEmpty() || d->mode == Mode::ScanOnly) {
        return QString();
    }
    return QDir(d->indexFolder).filePath(indexFileName());
}

void ContentSearch::beginListing()
{
    d->listedFiles.clear();
    d->listedStatus.clear();
#if defined(VERDALIS_POSIX_FILES)
    if (d->mode != Mode::Indexed || d->watch.isWatching()) {
        return;
    }
    // The watch first: a change made to the folder after the status below is reported.
    const QByteArray folder = QFile::encodeName(d->pathContent);
    struct stat folderStat;
    if (d->watch.start(folder)) {
        if (::stat(folder.constData(), &folderStat) == 0 && S_ISDIR(folderStat.st_mode)) {
            d->watchedDevice = qint64(folderStat.st_dev);
            d->watchedInode = qint64(folderStat.st_ino);
        } else {
            d->watch.stop();
        }
    }
#endif
}

void ContentSearch::useListing(const QStringList &files, std::vector<ListedStatus> statuses)
{
    d->listedFiles.clear();
    d->listedStatus.clear();
    if (d->mode != Mode::Indexed || !d->watch.isWatching() || size_t(files.size()) != statuses.size()) {
        return;
    }
    d->listedFiles = files;
    d->listedStatus = std::move(statuses);
}

const ContentSearch::Report &ContentSearch::lastReport() const
{
    return d->report;
}

void ContentSearch::Private::ensureLoaded()
{
    if (loaded) {
        return;
    }
    loaded = true;
    if (indexFolder.isEmpty()) {
        return;
    }
    QFile file(QDir(indexFolder).filePath(indexFileName()));
    if (!file.exists()) {
        return;
    }
    // The sequences of terms, saved last, are read only when a search needs them, from this same open file
    // even if another process has put a new index in its place since.
    auto open = std::make_shared<QFile>(file.fileName());
    bool accepted = false;
    if (open->open(QIODevice::ReadOnly)) {
        const qint64 totalSize = open->size();
        QByteArray head = open->read(WordIndex::kStartSize);
        const qint64 headSize = WordIndex::headSize(head);
        if (headSize > 0 && headSize <= totalSize) {
            head += open->read(headSize - head.size());
            accepted = index.load(
                head, key,
                [open](qint64 at, qint64 length) {
                    QByteArray rest;
                    if (open->isOpen() && open->seek(at)) {
                        rest = open->read(length);
                    }
                    open->close();
                    return rest;
                },
                totalSize);
        }
        if (!index.readsRestLater()) {
            open->close();
        }
    }
    if (accepted) {
        report.indexLoaded = true;
    } else {
        index.clear();
        report.indexRejected = true;
        dirty = true; // written again whole at the end of this search
    }
}

void ContentSearch::Private::save()
{
    if (!dirty || indexFolder.isEmpty()) {
        return;
    }
    dirty = false;
    if (index.retiredCount() * 4 > index.fileCount()) {
        index.compact();
        cachedFiles.clear();
        checked.assign(size_t(index.fileCount()), 0);
    }
    // A cache, not a record: written through a temporary file and a rename so that a reader sees a whole
    // file, but not synced; a file torn by a crash fails its checksum and is built again.
    if (!QDir().mkpath(indexFolder)) {
        return;
    }
    const QString target = QDir(indexFolder).filePath(indexFileName());
    const QString temporary = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
#if defined(VERDALIS_POSIX_FILES)
    // The temporary files of programs that were killed while they wrote: no process of that number is left.
    const QStringList stale =
        QDir(indexFolder).entryList({indexFileName() + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString &name : stale) {
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('.'), -2, -2).toLongLong(&ok);
        if (ok && pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 &&
            errno == ESRCH) {
            QFile::remove(QDir(indexFolder).filePath(name));
        }
    }
#endif
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        return;
    }
    const QByteArray bytes = index.save(key);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return;
    }
    report.indexSaved = true;
}

void ContentSearch::Private::resolveIds(const QStringList &files, std::vector<int> &ids)
{
    // The window passes the same shared list at every search; its records are looked up once.
    if (!cachedFiles.isEmpty() && files.size() == cachedFiles.size() && files.constData() == cachedFiles.constData()) {
        ids = cachedIds;
        return;
    }
    ids.resize(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        ids[size_t(i)] = index.idOf(files[i]);
    }
    cachedFiles = files;
    cachedIds = ids;
}

void ContentSearch::Private::blockSearch(const QString &name, const std::vector<FoldedPattern> &patterns,
                                         const QStringList &texts, std::vector<char> &holds,
                                         std::optional<Failure> &failure) const
{
    for (size_t t = 0; t < patterns.size(); ++t) {
        if (texts[qsizetype(t)].isEmpty()) {
            continue;
        }
        try {
            holds[t] = contentFileContains(pathOf(name), texts[qsizetype(t)]) ? 1 : 0;
        } catch (const Failure &f) {
            failure.emplace(f);
            return;
        }
    }
}

void ContentSearch::findFilesContaining(const QStringList &files, const QStringList &skip, const QString &text,
                                        QStringList &result)
{
    if (text.isEmpty()) {
        return;
    }
    const FileAnswers answers = findEach(files, skip, QStringList{text});
    appendHits(files, answers, 0, skip, result);
}

void appendHits(const QStringList &files, const FileAnswers &answers, size_t t, const QStringList &skip,
                QStringList &result)
{
    const std::vector<char> &holds = answers.holds[t];
    const bool skipGrowsWithResult = &skip == &result;
    QSet<QString> skipped(skip.cbegin(), skip.cend());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &name = files[i];
        if (!holds[size_t(i)] && answers.failures.empty()) {
            continue;
        }
        if (skipped.contains(name)) {
            continue;
        }
        const auto failed = answers.failures.find(i);
        if (failed != answers.failures.end()) {
            throw failed->second;
        }
        if (holds[size_t(i)]) {
            result.append(name);
            if (skipGrowsWithResult) {
                skipped.insert(name);
            }
        }
    }
}

FileAnswers ContentSearch::findEach(const QStringList &files, const QStringList &skip, const QStringList &texts)
{
    Private &p = *d;
    p.report = Report();
    const qsizetype n = files.size();
    const size_t textCount = size_t(texts.size());
    FileAnswers answers;
    answers.holds.assign(textCount, std::vector<char>(size_t(n), 0));
    std::vector<FoldedPattern> patterns;
    std::vector<TextPattern> textPatterns(textCount);
    std::vector<char> byText(textCount, 0); // a text 1252 cannot hold: searched in marked files' text only
    patterns.reserve(textCount);
    bool anyText = false;
    for (size_t t = 0; t < textCount; ++t) {
        const QString &text = texts[qsizetype(t)];
        patterns.emplace_back(text);
        if (TextPattern::needed(text)) {
            byText[t] = 1;
            textPatterns[t] = TextPattern(text);
        }
        anyText = anyText || !text.isEmpty();
    }
    if (n == 0 || !anyText) {
        return answers;
    }

    // The files to answer, by their place in the list.
    std::vector<qsizetype> wanted;
    wanted.reserve(size_t(n));
    if (skip.isEmpty()) {
        for (qsizetype i = 0; i < n; ++i) {
            wanted.push_back(i);
        }
    } else {
        const QSet<QString> skipped(skip.cbegin(), skip.cend());
        for (qsizetype i = 0; i < n; ++i) {
            if (!skipped.contains(files[i])) {
                wanted.push_back(i);
            }
        }
    }

    // What each wanted file needs: answered from the index, read (and maybe indexed), or left to the block
    // search, which also raises the failure of a file that cannot be read.
    enum class Route : quint8 { Index, Read, ReadAndIndex, BlockSearch };
    const size_t count = wanted.size();
    std::vector<Route> route(count, Route::Read);
    std::vector<int> idOf(count, -1);
    std::vector<qint64> expectedSize(count, -1);
    std::vector<std::optional<Failure>> failures(count);
    std::vector<char> holds(count * textCount, 0); // [slot * textCount + t]
    std::vector<char> needs(count * textCount, 0); // which texts a read must look for
    // File names as the system takes them, made only for the files that are looked at.
    std::vector<QByteArray> encodedName(count);
    const auto encodeNames = [&](const std::vector<size_t> &which) {
        for (const size_t s : which) {
            if (encodedName[s].isEmpty()) {
                encodedName[s] = QFile::encodeName(files[wanted[s]]);
            }
        }
    };
    const auto mayBeOpenedFromFolder = [&](size_t s) {
        const QString &name = files[wanted[s]];
        return !name.isEmpty() && !name.startsWith(QLatin1Char('/'));
    };

#if defined(VERDALIS_POSIX_FILES)
    int folder = ::open(QFile::encodeName(p.pathContent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#else
    int folder = -1;
#endif
    struct CloseFolder
    {
        int &fd;
        ~CloseFolder()
        {
#if defined(VERDALIS_POSIX_FILES)
            if (fd >= 0) {
                ::close(fd);
            }
#endif
        }
    } closeFolder{folder};

    const bool useIndex = p.mode == Mode::Indexed && folder >= 0;
    if (folder < 0) {
        std::fill(route.begin(), route.end(), Route::BlockSearch);
    } else if (!useIndex) {
        for (size_t s = 0; s < count; ++s) {
            route[s] = mayBeOpenedFromFolder(s) ? Route::Read : Route::BlockSearch;
            std::fill(needs.begin() + qsizetype(s * textCount), needs.begin() + qsizetype((s + 1) * textCount), 1);
        }
    }

#if defined(VERDALIS_POSIX_FILES)
    std::vector<TermCollector::Result> chunkResults;
    std::vector<std::pair<size_t, int>> fresh; // (slot, new record) of the files indexed by this call
    std::vector<char> freshUnwatched;          // beside `fresh`: the watch cannot vouch for that file
    if (useIndex) {
        p.ensureLoaded();
        // A text of three pieces of term bytes in a row is answered by the sequences of terms. An index made
        // without them is made again, once, with them: this search reads every file, the next ones read none.
        bool wantsSequences = false;
        for (size_t t = 0; t < textCount; ++t) {
            wantsSequences = wantsSequences || (!byText[t] && patterns[t].canMatch() &&
                                                WordIndex::hasSequenceWindow(patterns[t].bytes()));
        }
        if (wantsSequences && !p.index.keepsSequences()) {
            p.index.clear();
            p.index.keepSequences();
            p.checked.clear();
            p.cachedFiles.clear();
            p.dirty = true;
        }
        // The folder watch vouches for the files checked since it began, as long as the folder stays the same
        // folder and no change was missed.
        struct stat folderStat;
        const bool sameFolder = ::fstat(folder, &folderStat) == 0 && qint64(folderStat.st_dev) == p.watchedDevice &&
                                qint64(folderStat.st_ino) == p.watchedInode;
        QStringList changed;
        bool everything = false;
        if (sameFolder && p.watch.isWatching()) {
            p.watch.takeChanges(changed, everything);
        } else {
            everything = true;
        }
        // What the listing saw stands for the files of that same list that the watch reports unchanged since.
        std::vector<ListedStatus> listed;
        if (!everything && !p.listedFiles.isEmpty() && files == p.listedFiles) {
            listed = std::move(p.listedStatus);
            if (!changed.isEmpty()) {
                const QSet<QString> touched(changed.cbegin(), changed.cend());
                for (qsizetype i = 0; i < files.size(); ++i) {
                    if (touched.contains(files[i])) {
                        listed[size_t(i)].known = false;
                    }
                }
            }
        }
        p.listedFiles.clear();
        p.listedStatus.clear();
        if (everything) {
            p.checked.assign(p.checked.size(), 0);
            if (p.watch.start(QFile::encodeName(p.pathContent))) {
                p.watchedDevice = qint64(folderStat.st_dev);
                p.watchedInode = qint64(folderStat.st_ino);
            }
        }
        for (const QString &name : std::as_const(changed)) {
            const int id = p.index.idOf(name);
            if (id >= 0 && size_t(id) < p.checked.size()) {
                p.checked[size_t(id)] = 0;
            }
        }
        const bool watched = p.watch.isWatching();
        p.checked.resize(size_t(p.index.fileCount()), 0);

        std::vector<int> listIds;
        p.resolveIds(files, listIds);
        std::vector<size_t> toCheck;
        for (size_t s = 0; s < count; ++s) {
            const int id = listIds[size_t(wanted[s])];
            idOf[s] = id;
            if (!mayBeOpenedFromFolder(s)) {
                route[s] = Route::BlockSearch;
            } else if (id >= 0 && watched && p.checked[size_t(id)] && !files[wanted[s]].contains(QLatin1Char('/'))) {
                route[s] = Route::Index;
            } else {
                toCheck.push_back(s);
            }
        }

        // Sizes and times of the files the watch does not vouch for, on all processors; the names of the files
        // the listing saw are made when they are read.
        std::vector<FileSignature> signature(count);
        std::vector<char> statFailed(count, 0);
        // The folder watch sees what is done to the entries of the folder through the folder; a file reached
        // through a link, or with another name elsewhere, can change unseen and is checked at every search.
        std::vector<char> unwatched(count, 0);
        runParallel(qsizetype(toCheck.size()), kCheckGrain, p.workers, [&](qsizetype b, qsizetype e, int) {
            for (qsizetype k = b; k < e; ++k) {
                const size_t s = toCheck[size_t(k)];
                if (!listed.empty() && listed[size_t(wanted[s])].known) {
                    const ListedStatus &l = listed[size_t(wanted[s])];
                    if (!plainlyReadable(mode_t(l.mode), uid_t(l.owner), gid_t(l.group), l.size)) {
                        statFailed[s] = 1;
                    } else {
                        signature[s] = signatureOf(l);
                        unwatched[s] = l.links > 1;
                    }
                    continue;
                }
                if (encodedName[s].isEmpty()) {
                    encodedName[s] = QFile::encodeName(files[wanted[s]]);
                }
                struct stat st;
                int got = ::fstatat(folder, encodedName[s].constData(), &st, AT_SYMLINK_NOFOLLOW);
                if (got == 0 && S_ISLNK(st.st_mode)) {
                    unwatched[s] = 1;
                    got = ::fstatat(folder, encodedName[s].constData(), &st, 0);
                }
                if (got != 0 || !plainlyReadable(st)) {
                    statFailed[s] = 1;
                } else {
                    signature[s] = signatureOf(st);
                    unwatched[s] = unwatched[s] || st.st_nlink > 1;
                }
            }
        });
        p.report.filesChecked = qsizetype(toCheck.size());
        struct timespec clock;
        ::clock_gettime(CLOCK_REALTIME, &clock);
        const qint64 settledBefore = qint64(clock.tv_sec) * 1000000000 + qint64(clock.tv_nsec) - p.settleNs;
        for (const size_t s : toCheck) {
            const QString &name = files[wanted[s]];
            int id = idOf[s];
            if (statFailed[s]) {
                if (id >= 0) {
                    p.index.retire(id); // gone, unreadable or too large: the block search answers it
                    p.dirty = true;
                }
                route[s] = Route::BlockSearch;
                continue;
            }
            if (id < 0 || p.index.isRetired(id)) {
                id = p.index.idOf(name); // indexed earlier in this call under another place of the list
            }
            if (id >= 0 && p.index.signatureOf(id) == signature[s] && !p.index.isUnsettled(id)) {
                idOf[s] = id;
                route[s] = Route::Index;
                if (size_t(id) < p.checked.size() && !unwatched[s]) {
                    p.checked[size_t(id)] = 1;
                }
                continue;
            }
            idOf[s] = p.index.addFile(name, signature[s], WordIndex::Kind::Indexed);
            if (std::max(signature[s].modifiedNs, signature[s].changedNs) >= settledBefore) {
                p.index.setUnsettled(idOf[s]);
            }
            route[s] = Route::ReadAndIndex;
            expectedSize[s] = signature[s].size;
            std::fill(needs.begin() + qsizetype(s * textCount), needs.begin() + qsizetype((s + 1) * textCount), 1);
            fresh.emplace_back(s, idOf[s]);
            freshUnwatched.push_back(unwatched[s]);
            p.dirty = true;
        }
        if (!fresh.empty()) {
            std::vector<size_t> freshSlots;
            freshSlots.reserve(fresh.size());
            for (const auto &f : fresh) {
                freshSlots.push_back(f.first);
            }
            encodeNames(freshSlots);
            p.cachedFiles.clear();
            p.checked.resize(size_t(p.index.fileCount()), 0);
        }
        p.report.filesIndexed = qsizetype(fresh.size());
    }
#endif

    // Reading: the files to index first, their terms merged into the index in file order as tasks finish.
    std::vector<Worker> workers(size_t(p.workers));
    std::vector<char> longRun(count, 0);
    std::vector<char> markedFile(count, 0);
    std::atomic<qsizetype> filesRead{0};
    const auto readSlot = [&](size_t s, Worker &worker, bool collect) {
#if defined(VERDALIS_POSIX_FILES)
        const char *data = nullptr;
        qsizetype length = 0;
        qsizetype rawLength = 0;
        if (readWhole(folder, encodedName[s], expectedSize[s], worker, data, length, rawLength) != ReadOutcome::Read) {
            route[s] = Route::BlockSearch;
            return;
        }
        filesRead.fetch_add(1, std::memory_order_relaxed);
        const char *raw = worker.buffer.data();
        markedFile[s] = startsWithByteOrderMark(raw, rawLength) ? 1 : 0;
        for (size_t t = 0; t < textCount; ++t) {
            if (!needs[s * textCount + t]) {
                continue;
            }
            if (byText[t]) {
                holds[s * textCount + t] = textPatterns[t].occursInFile(raw, rawLength) ? 1 : 0;
            } else if (patterns[t].canMatch()) {
                holds[s * textCount + t] = patterns[t].occursIn(data, length) ? 1 : 0;
            }
        }
        if (collect && !worker.terms.addFile(quint32(idOf[s]), reinterpret_cast<const unsigned char *>(data), length)) {
            longRun[s] = 1;
        }
#else
        Q_UNUSED(worker);
        Q_UNUSED(collect);
        route[s] = Route::BlockSearch;
#endif
    };

#if defined(VERDALIS_POSIX_FILES)
    if (!fresh.empty()) {
        const qsizetype tasks = (qsizetype(fresh.size()) + kIndexGrain - 1) / kIndexGrain;
        std::vector<std::optional<TermCollector::Result>> done{size_t(tasks)};
        std::mutex lock;
        qsizetype nextToMerge = 0;
        bool merging = false;
        try {
            runParallel(qsizetype(fresh.size()), kIndexGrain, p.workers, [&](qsizetype b, qsizetype e, int w) {
                Worker &worker = workers[size_t(w)];
                worker.terms.begin(p.index.keepsSequences());
                for (qsizetype k = b; k < e; ++k) {
                    readSlot(fresh[size_t(k)].first, worker, true);
                }
                std::unique_lock<std::mutex> guard(lock);
                done[size_t(b / kIndexGrain)] = worker.terms.take();
                if (merging) {
                    return; // the thread that merges takes this one too when its turn comes
                }
                merging = true;
                while (nextToMerge < tasks && done[size_t(nextToMerge)]) {
                    TermCollector::Result chunk = std::move(*done[size_t(nextToMerge)]);
                    done[size_t(nextToMerge)].reset();
                    ++nextToMerge;
                    guard.unlock();
                    mergeInto(p.index, chunk);
                    guard.lock();
                }
                merging = false;
            });
        } catch (...) {
            // Records without all their terms must not answer anything: the index starts again.
            p.index.clear();
            p.checked.clear();
            p.cachedFiles.clear();
            p.dirty = true;
            throw;
        }
        for (size_t f = 0; f < fresh.size(); ++f) {
            const size_t s = fresh[f].first;
            const int id = fresh[f].second;
            if (route[s] == Route::BlockSearch) {
                p.index.retire(id);
            } else {
                route[s] = Route::Read; // answered by the reading above
                std::fill(needs.begin() + qsizetype(s * textCount), needs.begin() + qsizetype((s + 1) * textCount), 0);
                if (longRun[s]) {
                    p.index.setKind(id, WordIndex::Kind::ReadAlways);
                }
                if (markedFile[s]) {
                    p.index.setMarked(id);
                }
                p.checked[size_t(id)] = freshUnwatched[f] ? 0 : 1;
            }
        }
    }
#endif

    // Files the index answers, and those it only narrows down and which are read to verify.
    if (useIndex) {
        FileBits bits;
        for (size_t t = 0; t < textCount; ++t) {
            if (byText[t]) {
                // Only the files with a byte-order mark are read for it.
                for (size_t s = 0; s < count; ++s) {
                    if (route[s] == Route::Index && p.index.isMarked(idOf[s])) {
                        needs[s * textCount + t] = 1;
                    }
                }
                continue;
            }
            if (texts[qsizetype(t)].isEmpty() || !patterns[t].canMatch()) {
                continue;
            }
            bool exact = false;
            const bool narrows = p.index.filesThatMayHold(patterns[t].bytes(), bits, exact);
            for (size_t s = 0; s < count; ++s) {
                if (route[s] != Route::Index) {
                    continue;
                }
                const auto id = quint32(idOf[s]);
                if (p.index.kindOf(int(id)) == WordIndex::Kind::ReadAlways || !narrows) {
                    needs[s * textCount + t] = 1;
                } else if (hasBit(bits, id)) {
                    if (exact) {
                        holds[s * textCount + t] = 1;
                    } else {
                        needs[s * textCount + t] = 1;
                    }
                }
            }
        }
    }
    std::vector<size_t> toRead;
    for (size_t s = 0; s < count; ++s) {
        if (route[s] == Route::ReadAndIndex || route[s] == Route::BlockSearch) {
            continue;
        }
        for (size_t t = 0; t < textCount; ++t) {
            if (needs[s * textCount + t] && !texts[qsizetype(t)].isEmpty()) {
                toRead.push_back(s);
                break;
            }
        }
    }
    if (useIndex) {
        for (const size_t s : toRead) {
            expectedSize[s] = p.index.signatureOf(idOf[s]).size;
        }
    }
    encodeNames(toRead);
    runParallel(qsizetype(toRead.size()), kReadGrain, p.workers, [&](qsizetype b, qsizetype e, int w) {
        for (qsizetype k = b; k < e; ++k) {
            readSlot(toRead[size_t(k)], workers[size_t(w)], false);
        }
    });
    p.report.filesRead = filesRead.load();

    // The block search answers what could not be read here, one file after the other.
    for (size_t s = 0; s < count; ++s) {
        if (route[s] != Route::BlockSearch) {
            continue;
        }
        std::vector<char> one(textCount, 0);
        p.blockSearch(files[wanted[s]], patterns, texts, one, failures[s]);
        for (size_t t = 0; t < textCount; ++t) {
            holds[s * textCount + t] = one[t];
        }
    }
    if (useIndex) {
        p.save();
    }

    for (size_t s = 0; s < count; ++s) {
        const qsizetype i = wanted[s];
        if (failures[s]) {
            answers.failures.emplace(i, *failures[s]);
        }
        for (size_t t = 0; t < textCount; ++t) {
            answers.holds[t][size_t(i)] = texts[qsizetype(t)].isEmpty() ? 0 : holds[s * textCount + t];
        }
    }
    return answers;
}

} // namespace verdalis::search
