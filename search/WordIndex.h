#pragma once

#include "search/FileStatus.h"
#include "search/ProbeTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace verdalis::search {

class IndexReader;

// A set of file ids, one bit each.
using FileBits = std::vector<quint64>;

inline bool hasBit(const FileBits &bits, quint32 id)
{
    return (id >> 6) < bits.size() && (bits[id >> 6] >> (id & 63)) & 1;
}

// The exact word index of a content folder. A term is a maximal run of term bytes (the letters and digits of
// Windows-1252 after upper-casing, and the underscore) of a file's search bytes; the index maps every term to the files
// that hold it. A text made of term bytes lies inside one run, so the files that hold it are exactly those of the terms
// that contain it; any other text is narrowed by its pieces and then verified in the files themselves.
// Files are numbered in the order they were indexed; a file that changed gets a new number and its old one is
// retired, so every posting list grows at its end only.
class WordIndex
{
public:
    // A file with a longer run is not split into terms; it is always read.
    static constexpr int kMaxTermLength = 255;

    enum class Kind : quint8 {
        Indexed,
        ReadAlways, // a run longer than kMaxTermLength: the file is searched by reading it
    };

    // Upper-cased term bytes map to themselves, every other byte to 0.
    static const unsigned char *termFoldTable();
    static bool isTermByte(unsigned char folded);
    static quint64 hashTerm(const unsigned char *bytes, int length);
    // The bytes of a word of eight that belong to a term with `remaining` bytes left from the word's start.
    static quint64 wordMask(int remaining)
    {
        static constexpr quint64 kMasks[9] = {0,
                                              0xFFULL,
                                              0xFFFFULL,
                                              0xFFFFFFULL,
                                              0xFFFFFFFFULL,
                                              0xFFFFFFFFFFULL,
                                              0xFFFFFFFFFFFFULL,
                                              0xFFFFFFFFFFFFFFULL,
                                              ~0ULL};
        return kMasks[remaining < 0 ? 0 : (remaining > 8 ? 8 : remaining)];
    }
    // The same hash for a term of which sixteen bytes, and eight past its end, are readable. `w0` and `w1` are
    // its first two words of eight, masked by wordMask: terms of up to sixteen bytes are hashed without a branch.
    static quint64 hashTermWords(quint64 w0, quint64 w1, const unsigned char *bytes, int length)
    {
        quint64 h = 0x243F6A8885A308D3ULL * quint64(length + 1);
        h = (h ^ w0) * 0x9E3779B97F4A7C15ULL;
        h = (h ^ w1) * 0x9E3779B97F4A7C15ULL;
        for (int i = 16; i < length; i += 8) {
            quint64 w;
            std::memcpy(&w, bytes + i, 8);
            h = (h ^ (w & wordMask(length - i))) * 0x9E3779B97F4A7C15ULL;
        }
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 32);
    }
    static quint64 hashPaddedTerm(const unsigned char *bytes, int length)
    {
        quint64 w0;
        quint64 w1;
        std::memcpy(&w0, bytes, 8);
        std::memcpy(&w1, bytes + 8, 8);
        return hashTermWords(w0 & wordMask(length), w1 & wordMask(length - 8), bytes, length);
    }

    // Whether `length` bytes of postings are exactly `count` varints naming files below `files` in ascending
    // order (the first one as itself, every later one as a gap of at least one), ending at `last`. Since every
    // gap is positive, the ids ascend and stay below `files` when their sum, the last id, does; eight gaps of one
    // byte each, the most common run, are taken at once.
    static bool validPostings(const unsigned char *postings, quint32 length, quint32 count, quint32 last,
                              quint32 files);

    qsizetype fileCount() const { return qsizetype(m_files.size()); }
    qsizetype retiredCount() const { return m_retired; }
    // The current record of a name, or -1.
    int idOf(const QString &name) const { return m_idByName.value(name, -1); }
    const QString &nameOf(int id) const { return m_files[size_t(id)].name; }
    // What the file looked like when it was indexed.
    const FileStatus &statusOf(int id) const { return m_files[size_t(id)].status; }
    Kind kindOf(int id) const { return m_files[size_t(id)].kind; }
    bool isRetired(int id) const { return m_files[size_t(id)].retired; }
    // A file read so soon after its last change that a second change in the same tick of the file system's
    // clock would leave its size and times as they are: its record is not trusted by a later start.
    bool isUnsettled(int id) const { return m_files[size_t(id)].unsettled; }
    void setUnsettled(int id) { m_files[size_t(id)].unsettled = true; }
    // The file starts with a byte-order mark: only such a file can hold a text 1252 cannot hold.
    bool isMarked(int id) const { return m_files[size_t(id)].marked; }
    void setMarked(int id) { m_files[size_t(id)].marked = true; }
    // The file is gone or changed: its record no longer answers anything.
    void retire(int id);
    void setKind(int id, Kind kind) { m_files[size_t(id)].kind = kind; }

    // A new record for `name` (retiring the old one). Its terms follow with addPostings, in id order.
    int addFile(const QString &name, const FileStatus &status, Kind kind);
    // Adds files (ascending ids, each above every id the term already has) to a term's postings.
    // Returns the term's id.
    int addPostings(const unsigned char *term, int length, quint64 hash, const quint32 *ids, qsizetype count);

    // The terms that hold a piece of a text: anywhere, as their end, as their start, or as the whole term.
    enum class Fit { Inside, Suffix, Prefix, Whole };
    void termsFitting(const QByteArray &piece, Fit fit, std::vector<quint32> &terms) const;
    // Sets the bits of the files of `term`.
    void addFilesOf(quint32 term, FileBits &bits) const;
    qsizetype termCount() const { return qsizetype(m_terms.size()); }

    // Three terms in a row, the second one byte after the first and the third one byte after the second, with
    // those two bytes as upper-cased (never zero: nothing is found across a zero byte). An index that keeps
    // them holds them for every file it splits into terms, so that a text of three pieces of term bytes with
    // one byte between each is answered without reading, and longer texts of such pieces are narrowed by every
    // three of them in a row.
    struct Sequence
    {
        quint32 first = 0;
        quint32 middle = 0;
        quint32 last = 0;
        unsigned char gap1 = 0;
        unsigned char gap2 = 0;
    };
    bool keepsSequences() const
    {
        ensureSequences();
        return m_keepsSequences;
    }
    // Only for an empty index: every file added from now on comes with its sequences.
    void keepSequences() { m_keepsSequences = m_files.empty(); }
    qsizetype sequenceCount() const
    {
        ensureSequences();
        return qsizetype(m_sequences.size());
    }
    // The id of a term as addPostings made it, or -1.
    int findTerm(const unsigned char *term, int length, quint64 hash) const;
    // Adds files (ascending ids, each above every id the sequence already has) to a sequence's postings.
    void addSequencePostings(const Sequence &sequence, const quint32 *ids, qsizetype count);
    // A run of term bytes of a folded text, as offsets into it.
    struct TermPiece
    {
        qsizetype start;
        qsizetype length;
        qsizetype end() const { return start + length; }
    };
    // The pieces of term bytes of a folded text, in order: "HUTAN, LINDUNG" -> "HUTAN" at 0, "LINDUNG" at 7.
    static std::vector<TermPiece> termPiecesOf(const QByteArray &folded);
    // Whether a folded text has three pieces in a row that a sequence can hold (one byte between each): the
    // index's sequences would narrow it.
    static bool hasSequenceWindow(const QByteArray &folded);
    static bool hasSequenceWindow(const std::vector<TermPiece> &pieces);

    // Which files may hold a folded text. Returns false when the text has no term byte and so narrows
    // nothing. `exact` tells that every file in `bits` holds the text (no reading needed).
    bool filesThatMayHold(const QByteArray &folded, FileBits &bits, bool &exact) const;

    // Drops retired records and renumbers the files, keeping their order.
    void compact();

    // The index as bytes, with a checksum; `load` accepts only bytes written by `save` for the same key and
    // leaves the index empty otherwise.
    QByteArray save(const QString &key) const;
    // `bytes` may also end before the sequences (at headSize of the file's first kStartSize bytes): then they are
    // read through `readRest` (offset, length) from the file of `totalSize` bytes when a search first needs
    // them; bytes that do not come back whole, or fail their checksum, leave the index without sequences.
    using ReadRest = std::function<QByteArray(qint64, qint64)>;
    bool load(const QByteArray &bytes, const QString &key, ReadRest readRest = {}, qint64 totalSize = -1);
    static constexpr qint64 kStartSize = 28;
    // How many bytes of the file come before its sequences, from its first kStartSize bytes; -1 when they are
    // not the start of an index.
    static qint64 headSize(const QByteArray &start);
    // The sequences are still to be read through the `readRest` of load.
    bool readsRestLater() const { return bool(m_readRest); }
    void clear();

private:
    struct FileRecord
    {
        QString name;
        FileStatus status;
        Kind kind = Kind::Indexed;
        bool retired = false;
        bool unsettled = false;
        bool marked = false;
    };
    struct Term
    {
        std::vector<unsigned char> postings; // ids as varint gaps (the first one as itself)
        quint32 last = 0;
        quint32 count = 0;
    };
    // Sets the bits of the files a posting list names.
    static void setPostingBits(const Term &t, FileBits &bits);

    // The steps of filesThatMayHold: the files of the terms that fit each piece, then of the sequences that fit
    // every three pieces in a row. narrowByPieces is false when no file can hold the text.
    void addFilesFitting(const QByteArray &piece, Fit fit, std::vector<quint32> &terms, FileBits &bits) const;
    bool narrowByPieces(const QByteArray &folded, const std::vector<TermPiece> &pieces, FileBits &bits) const;
    void narrowBySequences(const QByteArray &folded, const std::vector<TermPiece> &pieces, FileBits &bits,
                           bool &exact) const;

    // The steps of load: the frame of the saved bytes, then the records of the files, then the terms; false for
    // bytes this program did not write for this index.
    struct Frame;
    static bool readFrame(const QByteArray &bytes, bool canReadLater, qint64 totalSize, Frame &frame);
    bool readFileRecords(IndexReader &r, quint32 files);
    bool readTerms(IndexReader &r, quint32 terms, quint32 files);

    using TermLookup = ProbeTable<IdSlot>;
    int termIdOf(const unsigned char *term, int length, quint64 hash);
    // Whether term `candidate` is `term`, of `length` bytes and `hash`.
    bool holdsTerm(quint32 candidate, const unsigned char *term, int length, quint64 hash) const;
    // The lookup is more than half full (or not built): it is built again before it is used.
    bool lookupIsFull() const;
    void rebuildLookup();
    const unsigned char *termBytes(quint32 term, int &length) const;

    std::vector<FileRecord> m_files;
    QHash<QString, int> m_idByName;
    qsizetype m_retired = 0;

    // "\n" + term + "\n" + term + ... + "\n": a text of term bytes can only match inside one term.
    std::string m_dictionary = std::string(1, '\n');
    std::vector<quint32> m_termStart; // offset of each term's first byte in m_dictionary
    std::vector<Term> m_terms;
    std::vector<quint64> m_termHash;
    TermLookup m_lookup; // built when terms are added

    static quint64 hashSequence(const Sequence &s);
    void addSequenceFilesOf(quint32 sequence, FileBits &bits) const;
    void rebuildSequenceLookup();
    // A loaded index reads its sequences when they are first needed; until then they are kept as saved.
    void ensureSequences() const;
    mutable bool m_keepsSequences = false;
    mutable std::vector<Sequence> m_sequences;
    mutable std::vector<Term> m_sequencePostings;
    mutable TermLookup m_sequenceLookup; // as m_lookup, for the sequences
    mutable bool m_sequencesPending = false;
    mutable QByteArray m_pendingSequences;
    mutable quint64 m_pendingChecksum = 0;
    mutable quint32 m_pendingFiles = 0;
    mutable quint32 m_pendingTerms = 0;
    mutable ReadRest m_readRest;
    mutable qint64 m_pendingAt = 0;
    mutable qint64 m_pendingSize = 0;
};

} // namespace verdalis::search
