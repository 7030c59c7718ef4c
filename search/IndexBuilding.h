#pragma once

#include "search/ProbeTable.h"
#include "search/WordIndex.h"

#include <QtGlobal>

#include <mutex>
#include <optional>
#include <vector>

// How the content search adds the files it reads to its word index: each task of files splits them into terms
// on its own, and the tasks' terms are merged into the index in file order.
namespace verdalis::search {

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

    // Starts a task; with `withSequences` the sequences of three terms in a row are collected too.
    void begin(bool withSequences);
    // Splits the search bytes of one file into terms. False (adding nothing) when a run of term bytes is
    // longer than the index keeps.
    bool addFile(quint32 id, const unsigned char *s, qsizetype n);
    // What the task collected; the collector is ready for the next begin.
    Result take();

private:
    struct Run
    {
        quint32 start;
        quint32 length;
    };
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
        bool isFree() const { return term == 0; }
    };
    struct SequenceSlot
    {
        quint64 k0 = 0;
        quint64 k1 = 0;
        quint32 sequence = 0; // sequence of this task + 1; 0 is a free slot
        quint32 lastFile = 0;
        bool isFree() const { return sequence == 0; }
    };

    void foldBlocks(const unsigned char *s, qsizetype n, qsizetype blocks);
    size_t findRuns(qsizetype n, qsizetype blocks);
    void addSequences(quint32 id, const unsigned char *s, const Run *runs, size_t count);
    quint32 add(quint32 id, const unsigned char *term, int length);
    void addSequence(quint32 id, quint32 first, unsigned char gap1, quint32 middle, unsigned char gap2, quint32 last);

    Result m_result;
    std::vector<unsigned char> m_folded;
    std::vector<quint64> m_mask;
    std::vector<Run> m_runs;
    ProbeTable<Slot> m_slots;
    ProbeTable<SequenceSlot> m_sequenceSlots;
    bool m_withSequences = false;
    size_t m_used = 0; // the postings of m_result written so far; the vector holds room for a file more
};

// Adds the terms and sequences one task collected to the index, in the task's file order.
void mergeInto(WordIndex &index, TermCollector::Result &chunk);

// Merges the results of tasks that finish in any order into the index in task order, each as soon as every
// task before it is merged. One thread merges at a time, outside the lock; the others hand over and go on.
class OrderedMerge
{
public:
    OrderedMerge(WordIndex &index, qsizetype tasks);
    void finish(qsizetype task, TermCollector::Result result);

private:
    WordIndex &m_index;
    std::vector<std::optional<TermCollector::Result>> m_done;
    std::mutex m_lock;
    qsizetype m_nextToMerge = 0;
    bool m_merging = false;
};

} // namespace verdalis::search
