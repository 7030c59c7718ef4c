#include "search/IndexBuilding.h"

#include "search/SearchPatterns.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace verdalis::search {

namespace {

// Where the table holds a term: a hash of its first sixteen bytes and its length with two products that
// do not wait for each other. The index's own hash is made only for the terms new to the task.
size_t slotOf(quint64 w0, quint64 w1, int length)
{
    const quint64 h = (w0 * 0x9E3779B97F4A7C15ULL) ^ ((w1 ^ quint64(length)) * 0xC2B2AE3D27D4EB4FULL);
    return size_t(h ^ (h >> 29) ^ (h >> 47));
}

size_t sequenceSlotOf(quint64 k0, quint64 k1)
{
    const quint64 h = (k0 * 0x9E3779B97F4A7C15ULL) ^ (k1 * 0xC2B2AE3D27D4EB4FULL);
    return size_t(h ^ (h >> 29) ^ (h >> 47));
}

bool sameBytes(const unsigned char *a, const unsigned char *b, int length)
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

} // namespace

void TermCollector::begin(bool withSequences)
{
    m_withSequences = withSequences;
    if (withSequences) {
        m_sequenceSlots.reset(std::max<size_t>(m_sequenceSlots.capacity(), 4096));
    }
    m_result = Result();
    m_result.arena.reserve(64 * 1024);
    m_result.hash.reserve(8192);
    m_result.offset.reserve(8192);
    m_result.length.reserve(8192);
    m_result.postings.resize(16 * 1024);
    m_used = 0;
    // The table keeps its size from task to task.
    m_slots.reset(std::max<size_t>(m_slots.capacity(), 4096));
}

bool TermCollector::addFile(quint32 id, const unsigned char *s, qsizetype n)
{
    // Room for a posting per term the file can hold.
    const size_t room = m_used + size_t(n / 2) + 2;
    if (m_result.postings.size() < room) {
        m_result.postings.resize(std::max(room, 2 * m_result.postings.size()));
    }
    const qsizetype blocks = (n + 63) / 64;
    foldBlocks(s, n, blocks);
    const size_t count = findRuns(n, blocks);
    const Run *runs = m_runs.data();
    for (size_t r = 0; r < count; ++r) {
        if (runs[r].length > quint32(WordIndex::kMaxTermLength)) {
            return false;
        }
    }
    if (m_withSequences) {
        addSequences(id, s, runs, count);
        return true;
    }
    const unsigned char *folded = m_folded.data();
    for (size_t r = 0; r < count; ++r) {
        add(id, folded + runs[r].start, int(runs[r].length));
    }
    return true;
}

TermCollector::Result TermCollector::take()
{
    m_result.postings.resize(m_used);
    m_used = 0;
    return std::move(m_result);
}

// The folded term bytes of the file into m_folded (other bytes 0, with zero bytes past the end), and one
// bit per byte, set for term bytes, into m_mask.
void TermCollector::foldBlocks(const unsigned char *s, qsizetype n, qsizetype blocks)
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

// The runs of term bytes of m_mask into m_runs, in order; returns their number. Every change between term bytes
// and other bytes starts or ends one.
size_t TermCollector::findRuns(qsizetype n, qsizetype blocks)
{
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
    return count;
}

// The terms of the runs and, for every three runs in a row with one byte that is not zero between each, their
// sequence.
void TermCollector::addSequences(quint32 id, const unsigned char *s, const Run *runs, size_t count)
{
    const unsigned char *folded = m_folded.data();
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
}

// `term` is followed by sixteen readable bytes.
quint32 TermCollector::add(quint32 id, const unsigned char *term, int length)
{
    quint64 w0;
    quint64 w1;
    std::memcpy(&w0, term, 8);
    std::memcpy(&w1, term + 8, 8);
    w0 &= WordIndex::wordMask(length);
    w1 &= WordIndex::wordMask(length - 8);
    Slot &slot = m_slots.probe(slotOf(w0, w1, length), [&](const Slot &s) {
        const bool same = ((s.w0 ^ w0) | (s.w1 ^ w1) | (s.length ^ quint32(length))) == 0;
        return same && (length <= 16 ||
                        sameBytes(m_result.arena.data() + m_result.offset[s.term - 1] + 16, term + 16, length - 16));
    });
    if (!slot.isFree()) {
        // The first time in this file: one more posting. Written always, kept only then.
        m_result.postings[m_used] = {slot.term - 1, id};
        m_used += slot.lastFile != id ? 1 : 0;
        slot.lastFile = id;
        return slot.term - 1;
    }
    const auto t = quint32(m_result.hash.size());
    m_result.hash.push_back(WordIndex::hashTermWords(w0, w1, term, length));
    m_result.offset.push_back(quint32(m_result.arena.size()));
    m_result.length.push_back(quint16(length));
    m_result.arena.insert(m_result.arena.end(), term, term + length);
    m_result.postings[m_used++] = {t, id};
    slot = Slot{w0, w1, quint32(length), t + 1, id, 0};
    if (m_result.hash.size() * 2 > m_slots.capacity()) {
        m_slots.grow([](const Slot &s) { return slotOf(s.w0, s.w1, int(s.length)); });
    }
    return t;
}

// Three terms of this task in a row, with the upper-cased single bytes between them.
void TermCollector::addSequence(quint32 id, quint32 first, unsigned char gap1, quint32 middle, unsigned char gap2,
                                quint32 last)
{
    const quint64 k0 = quint64(first) | quint64(middle) << 32;
    const quint64 k1 = quint64(last) | quint64(gap1) << 32 | quint64(gap2) << 40;
    SequenceSlot &slot =
        m_sequenceSlots.probe(sequenceSlotOf(k0, k1), [&](const SequenceSlot &s) { return s.k0 == k0 && s.k1 == k1; });
    if (!slot.isFree()) {
        m_result.sequencePostings.push_back({slot.sequence - 1, id});
        if (slot.lastFile == id) {
            m_result.sequencePostings.pop_back();
        }
        slot.lastFile = id;
        return;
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
    slot = SequenceSlot{k0, k1, q + 1, id};
    if (m_result.sequences.size() * 2 > m_sequenceSlots.capacity()) {
        m_sequenceSlots.grow([](const SequenceSlot &s) { return sequenceSlotOf(s.k0, s.k1); });
    }
}

namespace {

// The files of `postings` grouped by their key (term or sequence of the task), each group in file order:
// group k is ids[start[k], start[k + 1]).
void groupByKey(const std::vector<TermCollector::Result::Posting> &postings, size_t keys, std::vector<quint32> &start,
                std::vector<quint32> &ids)
{
    start.assign(keys + 1, 0);
    for (const auto &p : postings) {
        ++start[p.term + 1];
    }
    for (size_t k = 0; k < keys; ++k) {
        start[k + 1] += start[k];
    }
    ids.resize(postings.size());
    std::vector<quint32> fill(start.begin(), start.end() - 1);
    for (const auto &p : postings) {
        ids[fill[p.term]++] = p.file;
    }
}

} // namespace

void mergeInto(WordIndex &index, TermCollector::Result &chunk)
{
    const size_t terms = chunk.hash.size();
    std::vector<quint32> start;
    std::vector<quint32> ids;
    groupByKey(chunk.postings, terms, start, ids);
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
    groupByKey(chunk.sequencePostings, sequences, start, ids);
    for (size_t q = 0; q < sequences; ++q) {
        WordIndex::Sequence seq = chunk.sequences[q];
        seq.first = global[seq.first];
        seq.middle = global[seq.middle];
        seq.last = global[seq.last];
        index.addSequencePostings(seq, ids.data() + start[q], qsizetype(start[q + 1] - start[q]));
    }
}

OrderedMerge::OrderedMerge(WordIndex &index, qsizetype tasks) : m_index(index), m_done(size_t(tasks)) {}

void OrderedMerge::finish(qsizetype task, TermCollector::Result result)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_done[size_t(task)] = std::move(result);
    if (m_merging) {
        return; // the thread that merges takes this one too when its turn comes
    }
    m_merging = true;
    while (m_nextToMerge < qsizetype(m_done.size()) && m_done[size_t(m_nextToMerge)]) {
        TermCollector::Result chunk = std::move(*m_done[size_t(m_nextToMerge)]);
        m_done[size_t(m_nextToMerge)].reset();
        ++m_nextToMerge;
        guard.unlock();
        mergeInto(m_index, chunk);
        guard.lock();
    }
    m_merging = false;
}

} // namespace verdalis::search
