/*
 * Keeps an inverted index in memory: for a term, the ascending numbers of the files that hold it,
 * and likewise for sequences of three neighbouring terms. addFile() hands out the file numbers
 * that addPostings() and addSequencePostings() then append. A search enters through
 * filesThatMayHold(), which cuts the text into pieces, finds fitting terms in one
 * newline-separated dictionary and intersects bit sets of files. save() and load() carry the index
 * as one block of bytes, whose sequences stay undecoded until ensureSequences() needs them.
 * compact() drops retired files and renumbers the rest.
 */
#include "search/WordIndex.h"

#include "search/SearchPatterns.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace verdalis::search {

namespace {

constexpr char kMagic[8] = {'V', 'R', 'D', 'L', 'I', 'D', 'X', '1'};
// readFrame() refuses a file with another number here. A change to the layout that save() writes
// therefore needs a new number, or a file in the old layout would pass its checksum and be read
// with fields out of place.
constexpr quint32 kFormatVersion = 5;
// The magic, the version, the size of the body and its checksum.
constexpr qsizetype kHeaderSize = qsizetype(sizeof(kMagic)) + 4 + 8 + 8;

// The two tables are asked with different bytes. `isTerm` expects a byte that is already
// upper-cased, so isTerm['a'] is false, while `fold` takes the byte as it stands in the text:
// fold['a'] is 'A' and fold[' '] is 0.
struct TermTables
{
    std::array<bool, 256> isTerm{};
    std::array<unsigned char, 256> fold{};

    TermTables()
    {
        for (int b = '0'; b <= '9'; ++b) {
            isTerm[size_t(b)] = true;
        }
        for (int b = 'A'; b <= 'Z'; ++b) {
            isTerm[size_t(b)] = true;
        }
        // The underscore joins the words of the header tags ("<No_Dokumen>"), so that a tag is one term and the
        // start-up's tag search reads only the files that hold it. It is rare in the text itself.
        isTerm[size_t('_')] = true;
        // The letters of Windows-1252 as they are after upper-casing: Š Œ Ž Ÿ ƒ ª µ º, À..Ö, Ø..Þ and ß.
        for (int b : {0x83, 0x8A, 0x8C, 0x8E, 0x9F, 0xAA, 0xB5, 0xBA, 0xDF}) {
            isTerm[size_t(b)] = true;
        }
        for (int b = 0xC0; b <= 0xDE; ++b) {
            // 0xD7 is the multiplication sign, which sits in the middle of the capital letters and
            // is no letter itself.
            isTerm[size_t(b)] = b != 0xD7;
        }
        const auto &upper = upperCaseTable1252();
        for (int b = 0; b < 256; ++b) {
            // The test is made on the upper-cased byte, so a small letter counts as a term byte
            // through its capital. Zero can mark the bytes that end a term because byte 0 is never
            // a term byte itself.
            const unsigned char u = upper[size_t(b)];
            fold[size_t(b)] = isTerm[u] ? u : 0;
        }
    }
};

const TermTables &termTables()
{
    // Built at the first call and shared from then on; the language makes this first
    // initialization happen once even when several threads arrive together.
    static const TermTables tables;
    return tables;
}

// Spreads each input bit over the whole result. The steps are reversible, so two different inputs
// never give the same value; hashSequence() and checksumOf() use it as their last step.
quint64 mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

quint64 checksumOf(const char *data, qsizetype length)
{
    // The length is part of the starting value, so blocks that differ only in trailing zero bytes
    // start from different states. Eight bytes are taken at a time and the remaining zero to seven
    // one by one.
    quint64 h = 0x9E3779B97F4A7C15ULL ^ quint64(length);
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001B3ULL;
        h ^= h >> 29;
    }
    for (; i < length; ++i) {
        h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001B3ULL;
    }
    return mix(h);
}

// Seven bits go into each byte, lowest first, and the high bit says that another byte follows. 300
// becomes 0xAC 0x02: 300 & 0x7F is 0x2C, marked with 0x80, and 300 >> 7 is 2. Values below 128
// take one byte, which validPostings() uses for its fast path.
void putVarint(std::vector<unsigned char> &out, quint32 value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

// Reads one varint; false when the bytes end inside it or it is too long.
bool getVarint(const unsigned char *&p, const unsigned char *end, quint32 &value)
{
    quint32 v = 0;
    // Shifts 0, 7, 14, 21 and 28 allow five bytes, enough for 32 bits. A fifth byte that still has
    // its high bit set ends the loop and fails. `value` is written only on success, but `p` has
    // moved on even after a failure.
    for (int shift = 0; shift <= 28; shift += 7) {
        if (p == end) {
            return false;
        }
        const unsigned char b = *p++;
        v |= quint32(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            value = v;
            return true;
        }
    }
    return false;
}

class Writer
{
public:
    void bytes(const void *data, qsizetype length) { m_out.append(static_cast<const char *>(data), length); }
    template <typename T>
    void number(T value)
    {
        // Numbers are stored in little-endian order on every machine, the counterpart of
        // qFromLittleEndian in IndexReader::number().
        const T le = qToLittleEndian(value);
        bytes(&le, sizeof(le));
    }
    void string(const QByteArray &s)
    {
        number<quint32>(quint32(s.size()));
        bytes(s.constData(), s.size());
    }
    QByteArray &out() { return m_out; }

private:
    QByteArray m_out;
};

} // namespace

// Reads the numbers and strings of a saved index; a read past the end leaves ok() false and gives zeros.
class IndexReader
{
public:
    IndexReader(const char *data, qsizetype length) : m_p(data), m_end(data + length) {}
    bool ok() const { return m_ok; }
    template <typename T>
    T number()
    {
        T value{};
        // The bytes left are compared with the bytes wanted before anything is read, and the
        // position stays where it is on failure. m_ok is never set back to true, so a caller may
        // read several fields and ask ok() once afterwards.
        if (m_end - m_p < qsizetype(sizeof(T))) {
            m_ok = false;
            return value;
        }
        // Copied instead of read through a cast pointer, because strings of arbitrary length come
        // before the numbers and leave them at unaligned addresses.
        std::memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return qFromLittleEndian(value);
    }
    const char *take(qsizetype length)
    {
        // Comparing lengths avoids forming a pointer beyond the end from a length read out of the
        // file. The pointer returned on success looks into the caller's bytes and is valid only as
        // long as they are.
        if (length < 0 || m_end - m_p < length) {
            m_ok = false;
            return nullptr;
        }
        const char *at = m_p;
        m_p += length;
        return at;
    }
    QByteArray string()
    {
        const auto length = number<quint32>();
        const char *at = take(qsizetype(length));
        return at ? QByteArray(at, qsizetype(length)) : QByteArray();
    }
    bool atEnd() const { return m_p == m_end; }

private:
    const char *m_p;
    const char *m_end;
    bool m_ok = true;
};

const unsigned char *WordIndex::termFoldTable()
{
    return termTables().fold.data();
}

bool WordIndex::isTermByte(unsigned char folded)
{
    return termTables().isTerm[folded];
}

// The term is copied into a zero-filled buffer with 16 bytes to spare behind the longest term,
// which gives hashPaddedTerm() its padding whatever follows the term in the caller's memory.
quint64 WordIndex::hashTerm(const unsigned char *bytes, int length)
{
    unsigned char padded[kMaxTermLength + 16] = {};
    std::memcpy(padded, bytes, size_t(std::min(length, kMaxTermLength)));
    return hashPaddedTerm(padded, length);
}

// Checks postings from a file before they are used: the first number and then gaps, with no gap of
// zero, exactly `count` numbers, ending at `last`, which must be below `files`. The sum is kept in
// 64 bits, so huge gaps cannot wrap round to a plausible last number. An entry with no postings
// must have no bytes.
bool WordIndex::validPostings(const unsigned char *p, quint32 length, quint32 count, quint32 last, quint32 files)
{
    const unsigned char *end = p + length;
    if (count == 0) {
        return length == 0;
    }
    quint32 first = 0;
    if (!getVarint(p, end, first)) {
        return false;
    }
    quint64 sum = first;
    quint64 seen = 1;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kPairs = 0x00FF00FF00FF00FFULL;
    while (p < end) {
        if (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            w = qFromLittleEndian(w);
            // When no byte of the eight has its high bit set, each of them is a complete gap below
            // 128, and all eight can be checked and added at once. Otherwise one varint is read
            // the slow way and the test is tried again behind it.
            if ((w & kHigh) == 0) {
                if (((w - kOnes) & ~w & kHigh) != 0) {
                    return false; // a gap of zero
                }
                // Neighbouring bytes are added into four 16-bit lanes, and the multiplication
                // gathers the four lanes in the top one. Eight gaps of at most 127 give at most
                // 1016, so no lane overflows. Eight gaps of 1 make lanes of 2 each and a sum of 8.
                const quint64 pairs = (w & kPairs) + ((w >> 8) & kPairs);
                sum += (pairs * 0x0001000100010001ULL) >> 48;
                seen += 8;
                p += 8;
                continue;
            }
        }
        quint32 gap = 0;
        if (!getVarint(p, end, gap) || gap == 0) {
            return false;
        }
        sum += gap;
        ++seen;
    }
    return seen == count && sum == last && sum < files;
}

// Only marks the record: its number still stands in the postings, so the entry must keep its place
// in m_files until compact() renumbers. Calling it twice for one file counts it once.
void WordIndex::retire(int id)
{
    FileRecord &record = m_files[size_t(id)];
    if (record.retired) {
        return;
    }
    record.retired = true;
    ++m_retired;
    const auto it = m_idByName.constFind(record.name);
    // The name is given up only while it still points to this record; a newer record of the same
    // name keeps its entry.
    if (it != m_idByName.constEnd() && it.value() == id) {
        m_idByName.remove(record.name);
    }
}

int WordIndex::addFile(const QString &name, const FileStatus &status, Kind kind)
{
    // A file added again gets a new number at the end instead of its old one. Postings can only
    // grow upwards, and the old number still stands under terms the file may no longer hold. The
    // old record has to be retired before the name is pointed at the new one.
    const int old = idOf(name);
    if (old >= 0) {
        retire(old);
    }
    const int id = int(m_files.size());
    m_files.push_back(FileRecord{name, status, kind, false, false, false});
    m_idByName.insert(name, id);
    return id;
}

// Terms lie in the dictionary one after another, each closed by a newline, so a term ends one byte
// before the next one starts. In "\nHUTAN\nLINDUNG\n" the starts are 1 and 7: term 0 runs from 1
// to 6 and has 5 bytes. The last term ends before the final newline.
const unsigned char *WordIndex::termBytes(quint32 term, int &length) const
{
    const quint32 start = m_termStart[term];
    const quint32 end = term + 1 < m_termStart.size() ? m_termStart[term + 1] - 1 : quint32(m_dictionary.size() - 1);
    length = int(end - start);
    return reinterpret_cast<const unsigned char *>(m_dictionary.data()) + start;
}

bool WordIndex::holdsTerm(quint32 candidate, const unsigned char *term, int length, quint64 hash) const
{
    // The stored hash rules out nearly all other terms without touching the dictionary. The bytes
    // still decide, since two terms can share a hash.
    if (m_termHash[candidate] != hash) {
        return false;
    }
    int candidateLength = 0;
    const unsigned char *bytes = termBytes(candidate, candidateLength);
    return candidateLength == length && std::memcmp(bytes, term, size_t(length)) == 0;
}

// At least half of the slots, and two more, are kept free so that probing stays short and finds a
// free slot for an absent term. An unbuilt table counts as full too, which is how readTerms()
// leaves it after a load.
bool WordIndex::lookupIsFull() const
{
    return m_lookup.capacity() < m_terms.size() * 2 + 2;
}

void WordIndex::rebuildLookup()
{
    m_lookup.reset(TermLookup::capacityFor(m_terms.size()));
    for (quint32 t = 0; t < m_terms.size(); ++t) {
        m_lookup.insert(m_termHash[t], IdSlot{t + 1});
    }
}

// Gives the number of a term and enters the term when it is new. m_termStart, m_terms and
// m_termHash are indexed by that number and must grow together; the table of slots is only a way
// into them and can be rebuilt from the hashes.
int WordIndex::termIdOf(const unsigned char *term, int length, quint64 hash)
{
    if (lookupIsFull()) {
        rebuildLookup();
    }
    // The reference points into the table, so it is good only until the next rebuildLookup().
    IdSlot &slot = m_lookup.probe(hash, [&](const IdSlot &s) { return holdsTerm(s.id(), term, length, hash); });
    if (!slot.isFree()) {
        return int(slot.id());
    }
    const auto id = quint32(m_terms.size());
    m_termStart.push_back(quint32(m_dictionary.size()));
    m_dictionary.append(reinterpret_cast<const char *>(term), size_t(length));
    m_dictionary.push_back('\n');
    m_terms.emplace_back();
    m_termHash.push_back(hash);
    // Checked again after the new term is counted, so that findTerm(), which cannot rebuild, does
    // not fall back to its slow pass. The rebuild enters the new term along with the others;
    // writing through `slot` after it would use a stale reference.
    if (lookupIsFull()) {
        rebuildLookup();
    } else {
        slot = IdSlot{id + 1};
    }
    return int(id);
}

namespace {

// Appends file numbers as gaps from the one before; only the very first number of a term is stored
// whole. The numbers must ascend strictly and lie above `last`, since a smaller one would wrap to
// a huge gap and an equal one give the zero that validPostings() rejects. For a new term, 3, 10
// and 300 become the values 3, 7 and 290, in four bytes.
void appendPostings(std::vector<unsigned char> &postings, quint32 &last, quint32 &count, const quint32 *ids,
                    qsizetype n)
{
    if (n <= 0) {
        return;
    }
    // Written in place into room for the longest gaps, then cut to what was written.
    const size_t before = postings.size();
    // Five bytes is the longest varint of a 32-bit value. Capacity is at least doubled, because
    // reserving just what one call needs would copy the whole list again at nearly every call.
    if (postings.capacity() < before + size_t(n) * 5) {
        postings.reserve(std::max(postings.capacity() * 2, before + size_t(n) * 5));
    }
    postings.resize(before + size_t(n) * 5);
    unsigned char *out = postings.data() + before;
    quint32 previous = last;
    for (qsizetype i = 0; i < n; ++i) {
        quint32 value = (count == 0 && i == 0) ? ids[i] : ids[i] - previous;
        previous = ids[i];
        while (value >= 0x80) {
            *out++ = static_cast<unsigned char>(value | 0x80);
            value >>= 7;
        }
        *out++ = static_cast<unsigned char>(value);
    }
    postings.resize(size_t(out - postings.data()));
    last = previous;
    count += quint32(n);
}

// Keeps the postings of the files that stay, under their new numbers.
void renumber(std::vector<unsigned char> &postings, quint32 &last, quint32 &count, const std::vector<qint64> &newId)
{
    // The new list is built apart because the old one is still being read. The gaps are formed
    // anew: with file 1 of four removed, the numbers 1 and 3 turn into the single number 2.
    // `newId` must keep the order of the files, or the gaps would go negative and wrap. When no
    // file stays, the list, count and last number are all empty or zero, and the term itself
    // remains.
    std::vector<unsigned char> kept;
    const unsigned char *p = postings.data();
    const unsigned char *end = p + postings.size();
    quint32 id = 0;
    quint32 keptCount = 0;
    quint32 keptLast = 0;
    for (quint32 i = 0; i < count; ++i) {
        quint32 gap = 0;
        if (!getVarint(p, end, gap)) {
            break;
        }
        id = i == 0 ? gap : id + gap;
        if (id < newId.size() && newId[id] >= 0) {
            const auto renumbered = quint32(newId[id]);
            putVarint(kept, keptCount == 0 ? renumbered : renumbered - keptLast);
            keptLast = renumbered;
            ++keptCount;
        }
    }
    postings.swap(kept);
    count = keptCount;
    last = keptLast;
}

} // namespace

int WordIndex::addPostings(const unsigned char *term, int length, quint64 hash, const quint32 *ids, qsizetype count)
{
    const int id = termIdOf(term, length, hash);
    // Taken after termIdOf(), which may enlarge m_terms and move its elements.
    Term &t = m_terms[size_t(id)];
    appendPostings(t.postings, t.last, t.count, ids, count);
    return id;
}

int WordIndex::findTerm(const unsigned char *term, int length, quint64 hash) const
{
    // Directly after a load the table is not built, and this method is const, so the dictionary is
    // compared term by term. The answer is the same, only slower; the first addPostings() builds
    // the table.
    if (lookupIsFull()) {
        for (quint32 t = 0; t < m_terms.size(); ++t) {
            int l = 0;
            const unsigned char *bytes = termBytes(t, l);
            if (l == length && std::memcmp(bytes, term, size_t(length)) == 0) {
                return int(t);
            }
        }
        return -1;
    }
    const IdSlot &slot = m_lookup.probe(hash, [&](const IdSlot &s) { return holdsTerm(s.id(), term, length, hash); });
    return slot.isFree() ? -1 : int(slot.id());
}

// The three term numbers and two gap bytes fill separate bits of two 64-bit words: `first` and
// `middle` in one, `last` and the gaps at bits 32 and 40 in the other. Mixing the second word
// before joining them keeps equal bits in both from simply cancelling.
quint64 WordIndex::hashSequence(const Sequence &s)
{
    return mix((quint64(s.first) | quint64(s.middle) << 32) ^
               mix(quint64(s.last) | quint64(s.gap1) << 32 | quint64(s.gap2) << 40));
}

void WordIndex::rebuildSequenceLookup()
{
    m_sequenceLookup.reset(TermLookup::capacityFor(m_sequences.size()));
    for (quint32 q = 0; q < m_sequences.size(); ++q) {
        m_sequenceLookup.insert(hashSequence(m_sequences[q]), IdSlot{q + 1});
    }
}

// Decodes the sequences put aside by load(), from the bytes kept in memory or through m_readRest.
// It changes members although it is const, and runs its work once: the pending flag falls first,
// so a failure is not tried again at each search.
void WordIndex::ensureSequences() const
{
    if (!m_sequencesPending) {
        return;
    }
    m_sequencesPending = false;
    QByteArray bytes = std::move(m_pendingSequences);
    m_pendingSequences = QByteArray();
    if (m_readRest) {
        bytes = m_readRest(m_pendingAt, m_pendingSize);
        m_readRest = nullptr;
    }
    const auto fail = [this] {
        // Sequences that cannot be trusted answer nothing: phrases are narrowed by their pieces and read, and
        // the next search that wants them makes the index again.
        m_keepsSequences = false;
        m_sequences.clear();
        m_sequencePostings.clear();
        m_sequenceLookup.clear();
    };
    if (checksumOf(bytes.constData(), bytes.size()) != m_pendingChecksum) {
        fail();
        return;
    }
    IndexReader r(bytes.constData(), bytes.size());
    const auto sequences = r.number<quint32>();
    // A sequence takes 26 bytes even without postings, so a count above the number of bytes is
    // impossible. Refusing it here keeps a damaged count from reserving a huge amount of memory.
    if (!r.ok() || sequences > quint32(bytes.size())) {
        fail();
        return;
    }
    m_sequences.reserve(sequences);
    m_sequencePostings.reserve(sequences);
    for (quint32 q = 0; q < sequences && r.ok(); ++q) {
        Sequence seq;
        seq.first = r.number<quint32>();
        seq.middle = r.number<quint32>();
        seq.last = r.number<quint32>();
        seq.gap1 = r.number<quint8>();
        seq.gap2 = r.number<quint8>();
        Term entry;
        entry.count = r.number<quint32>();
        entry.last = r.number<quint32>();
        const auto postingBytes = r.number<quint32>();
        const auto *postings = reinterpret_cast<const unsigned char *>(r.take(qsizetype(postingBytes)));
        // Term and file numbers are held against the counts noted by load(), not the present ones,
        // which may have grown since. A gap is the single byte between two terms, so it can be
        // neither a term byte nor zero, which ends a run of text.
        if (!r.ok() || seq.first >= m_pendingTerms || seq.middle >= m_pendingTerms || seq.last >= m_pendingTerms ||
            seq.gap1 == 0 || seq.gap2 == 0 || isTermByte(seq.gap1) || isTermByte(seq.gap2) ||
            !validPostings(postings, postingBytes, entry.count, entry.last, m_pendingFiles)) {
            fail();
            return;
        }
        entry.postings.assign(postings, postings + postingBytes);
        m_sequences.push_back(seq);
        m_sequencePostings.push_back(std::move(entry));
    }
    if (!r.ok() || !r.atEnd()) {
        fail();
    }
}

void WordIndex::addSequencePostings(const Sequence &sequence, const quint32 *ids, qsizetype count)
{
    // Saved sequences must be in place before new ones are added; otherwise the same sequence
    // would be entered twice, and the later decoding would append behind the new entries and break
    // their numbering.
    ensureSequences();
    if (m_sequenceLookup.capacity() < m_sequences.size() * 2 + 2) {
        rebuildSequenceLookup();
    }
    const auto same = [](const Sequence &a, const Sequence &b) {
        return a.first == b.first && a.middle == b.middle && a.last == b.last && a.gap1 == b.gap1 && a.gap2 == b.gap2;
    };
    IdSlot &slot = m_sequenceLookup.probe(hashSequence(sequence),
                                          [&](const IdSlot &s) { return same(m_sequences[s.id()], sequence); });
    if (slot.isFree()) {
        m_sequences.push_back(sequence);
        m_sequencePostings.emplace_back();
        slot = IdSlot{quint32(m_sequences.size())};
    }
    Term &t = m_sequencePostings[slot.id()];
    appendPostings(t.postings, t.last, t.count, ids, count);
}

// Finds terms by searching the dictionary as one text. The newlines around the terms serve as
// anchors: "\nLIN" finds terms that start with LIN, "UTAN\n" those that end so, and with both
// newlines only the term itself fits. Without either, the piece may stand anywhere in a term; it
// cannot match across two terms, as it holds no newline.
void WordIndex::termsFitting(const QByteArray &piece, Fit fit, std::vector<quint32> &terms) const
{
    QByteArray needle;
    needle.reserve(piece.size() + 2);
    if (fit == Fit::Prefix || fit == Fit::Whole) {
        needle.append('\n');
    }
    needle.append(piece);
    if (fit == Fit::Suffix || fit == Fit::Whole) {
        needle.append('\n');
    }
    const char *begin = m_dictionary.data();
    const char *end = begin + m_dictionary.size();
    const char *at = begin;
    while (at < end) {
        const void *hit = memmem(at, size_t(end - at), needle.constData(), size_t(needle.size()));
        if (!hit) {
            break;
        }
        const char *h = static_cast<const char *>(hit);
        // The term that holds the first byte of the piece.
        const auto offset = quint32((h - begin) + (fit == Fit::Prefix || fit == Fit::Whole ? 1 : 0));
        // The last start not beyond the offset belongs to the term that was hit. With starts 1 and
        // 7, "\nLIN" is found at 6, the offset is 7, upper_bound gives index 2, and the term is 1.
        const auto it = std::upper_bound(m_termStart.begin(), m_termStart.end(), offset);
        const auto term = quint32((it - m_termStart.begin()) - 1);
        terms.push_back(term);
        // On past the end of this term, so that it is listed once.
        const char *termEnd =
            static_cast<const char *>(std::memchr(begin + offset, '\n', size_t(end - (begin + offset))));
        at = termEnd ? termEnd : end;
    }
}

// Adds to the bits already set, so the files of several terms can be gathered in one set. File 70
// is bit 6 of word 1. Numbers beyond the set are passed over. Retired files get their bits as
// well, since their numbers stay in the postings until compact().
void WordIndex::setPostingBits(const Term &t, FileBits &bits)
{
    const unsigned char *p = t.postings.data();
    const unsigned char *end = p + t.postings.size();
    quint32 id = 0;
    for (quint32 i = 0; i < t.count; ++i) {
        quint32 gap = 0;
        if (!getVarint(p, end, gap)) {
            return;
        }
        id = i == 0 ? gap : id + gap;
        if ((id >> 6) < bits.size()) {
            bits[id >> 6] |= quint64(1) << (id & 63);
        }
    }
}

void WordIndex::addFilesOf(quint32 term, FileBits &bits) const
{
    setPostingBits(m_terms[term], bits);
}

// Cuts the text into its longest runs of term bytes, with their positions. "HUTAN LINDUNG" gives
// start 0 with length 5 and start 6 with length 7. The positions are kept because the distance
// between pieces decides whether a sequence can be used.
std::vector<WordIndex::TermPiece> WordIndex::termPiecesOf(const QByteArray &folded)
{
    std::vector<TermPiece> pieces;
    const auto *s = reinterpret_cast<const unsigned char *>(folded.constData());
    const qsizetype n = folded.size();
    for (qsizetype i = 0; i < n;) {
        if (!isTermByte(s[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && isTermByte(s[j])) {
            ++j;
        }
        pieces.push_back(TermPiece{i, j - i});
        i = j;
    }
    return pieces;
}

bool WordIndex::hasSequenceWindow(const std::vector<TermPiece> &pieces)
{
    int inRow = 0; // pieces in a row so far, each one byte after the one before
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The count starts again at a piece that is more than one byte away from the last. "A B C"
        // reaches 3, while "A, B C" stops at 2, because two bytes separate A and B.
        inRow = (i > 0 && pieces[i].start - pieces[i - 1].end() == 1) ? inRow + 1 : 1;
        if (inRow >= 3) {
            return true;
        }
    }
    return false;
}

bool WordIndex::hasSequenceWindow(const QByteArray &folded)
{
    return hasSequenceWindow(termPiecesOf(folded));
}

void WordIndex::addFilesFitting(const QByteArray &piece, Fit fit, std::vector<quint32> &terms, FileBits &bits) const
{
    terms.clear();
    termsFitting(piece, fit, terms);
    for (const quint32 t : terms) {
        addFilesOf(t, bits);
    }
}

// False means that the text has no term byte and the index cannot narrow it; `bits` is then left
// untouched. True means that `bits` holds the candidates. Unless `exact` is set they must still be
// read, because the pieces may stand in a file without forming the text.
bool WordIndex::filesThatMayHold(const QByteArray &folded, FileBits &bits, bool &exact) const
{
    exact = false;
    const std::vector<TermPiece> pieces = termPiecesOf(folded);
    if (pieces.empty()) {
        return false;
    }
    // A text made of term bytes alone lies inside a single term wherever it occurs, so the files
    // of the terms that contain it are the answer itself.
    if (pieces.size() == 1 && pieces[0].length == folded.size()) {
        exact = true;
        bits.assign((m_files.size() + 63) / 64, 0);
        std::vector<quint32> terms;
        addFilesFitting(folded, Fit::Inside, terms, bits);
        return true;
    }
    // Only a text with three pieces in a row reads the sequences.
    if (!narrowByPieces(folded, pieces, bits) || pieces.size() < 3 || !hasSequenceWindow(pieces)) {
        return true;
    }
    ensureSequences();
    if (m_keepsSequences) {
        narrowBySequences(folded, pieces, bits, exact);
    }
    return true;
}

bool WordIndex::narrowByPieces(const QByteArray &folded, const std::vector<TermPiece> &pieces, FileBits &bits) const
{
    const size_t words = (m_files.size() + 63) / 64;
    std::vector<quint32> terms;
    FileBits one;
    bool first = true;
    for (const TermPiece &piece : pieces) {
        const bool atStart = piece.start == 0;
        const bool atEnd = piece.end() == folded.size();
        // Only the ends of the text can cut through a word. For "UTAN LIN" the first piece must
        // end a term, as in HUTAN, and the last must begin one, as in LINDUNG. A piece with other
        // bytes on both sides must be a whole term. A leading blank therefore makes even the first
        // piece whole.
        const Fit fit = atStart ? Fit::Suffix : (atEnd ? Fit::Prefix : Fit::Whole);
        one.assign(words, 0);
        addFilesFitting(folded.mid(piece.start, piece.length), fit, terms, one);
        // The first piece sets the candidates and the later ones only take files away. Starting
        // from an empty set would leave nothing to intersect.
        if (first) {
            bits.swap(one);
            first = false;
        } else {
            for (size_t w = 0; w < words; ++w) {
                bits[w] &= one[w];
            }
        }
        if (terms.empty()) {
            return false; // no file can hold the text
        }
    }
    return true;
}

void WordIndex::narrowBySequences(const QByteArray &folded, const std::vector<TermPiece> &pieces, FileBits &bits,
                                  bool &exact) const
{
    const size_t words = (m_files.size() + 63) / 64;
    const qsizetype n = folded.size();
    const auto *s = reinterpret_cast<const unsigned char *>(folded.constData());
    // Every three pieces in a row with one byte between each: the files of the sequences that fit them.
    const auto fitOf = [&](size_t i) {
        const bool atStart = pieces[i].start == 0;
        const bool atEnd = pieces[i].end() == n;
        return atStart ? (atEnd ? Fit::Inside : Fit::Suffix) : (atEnd ? Fit::Prefix : Fit::Whole);
    };
    const auto gapAfter = [&](size_t i) { return pieces[i + 1].start - pieces[i].end(); };
    std::vector<quint32> terms;
    std::vector<char> fits[3]; // by term: whether it fits the first, the middle and the last piece
    const auto fitting = [&](size_t i, std::vector<char> &set) {
        // One flag for each term makes the test in the loop over the sequences a plain array
        // access, instead of a search in the list of fitting terms for every sequence.
        terms.clear();
        termsFitting(folded.mid(pieces[i].start, pieces[i].length), fitOf(i), terms);
        set.assign(m_terms.size(), 0);
        for (const quint32 t : terms) {
            set[t] = 1;
        }
    };
    // A long text is narrowed by a few of its windows: each costs a pass over the sequences, and the files
    // they leave are read anyway.
    constexpr int kMostWindows = 8;
    int windows = 0;
    FileBits one;
    for (size_t i = 0; i + 2 < pieces.size() && windows < kMostWindows; ++i) {
        // Sequences are stored only with a single byte between their terms, so a window with a
        // wider gap has no entry to be found. Skipping it keeps the candidates; intersecting with
        // its empty set would lose files that hold the text.
        if (gapAfter(i) != 1 || gapAfter(i + 1) != 1) {
            continue;
        }
        ++windows;
        const auto gap1 = static_cast<unsigned char>(s[pieces[i].end()]);
        const auto gap2 = static_cast<unsigned char>(s[pieces[i + 1].end()]);
        for (size_t k = 0; k < 3; ++k) {
            fitting(i + k, fits[k]);
        }
        one.assign(words, 0);
        for (size_t q = 0; q < m_sequences.size(); ++q) {
            const Sequence &seq = m_sequences[q];
            if (seq.gap1 == gap1 && seq.gap2 == gap2 && fits[1][seq.middle] && fits[0][seq.first] &&
                fits[2][seq.last]) {
                addSequenceFilesOf(quint32(q), one);
            }
        }
        for (size_t w = 0; w < words; ++w) {
            bits[w] &= one[w];
        }
        // The whole text is these three pieces: the sequences hold it exactly.
        exact = exact || (pieces.size() == 3 && pieces[0].start == 0 && pieces[2].end() == n);
    }
}

void WordIndex::addSequenceFilesOf(quint32 sequence, FileBits &bits) const
{
    setPostingBits(m_sequencePostings[sequence], bits);
}

void WordIndex::compact()
{
    if (m_retired == 0) {
        return;
    }
    // Stays -1 for a retired file. The files that stay are numbered in their old order, so that
    // renumbered postings still ascend. Term numbers do not change, and the tables of slots remain
    // valid.
    std::vector<qint64> newId(m_files.size(), -1);
    std::vector<FileRecord> files;
    files.reserve(m_files.size() - size_t(m_retired));
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (!m_files[i].retired) {
            newId[i] = qint64(files.size());
            files.push_back(std::move(m_files[i]));
        }
    }
    for (Term &t : m_terms) {
        renumber(t.postings, t.last, t.count, newId);
    }
    // Pending sequences still carry the old file numbers, so they are decoded now and renumbered
    // by the same map. Decoded after this method, they would point at the wrong files.
    ensureSequences();
    for (Term &t : m_sequencePostings) {
        renumber(t.postings, t.last, t.count, newId);
    }
    m_files.swap(files);
    m_retired = 0;
    m_idByName.clear();
    m_idByName.reserve(qsizetype(m_files.size()));
    for (size_t i = 0; i < m_files.size(); ++i) {
        m_idByName.insert(m_files[i].name, int(i));
    }
}

void WordIndex::clear()
{
    m_files.clear();
    m_idByName.clear();
    m_retired = 0;
    // The dictionary starts with a newline even when it has no terms: the first term needs one in
    // front of it to be found as a prefix or a whole term.
    m_dictionary.assign(1, '\n');
    m_termStart.clear();
    m_terms.clear();
    m_termHash.clear();
    m_lookup.clear();
    m_keepsSequences = false;
    m_sequences.clear();
    m_sequencePostings.clear();
    m_sequenceLookup.clear();
    m_sequencesPending = false;
    m_pendingSequences = QByteArray();
    m_readRest = nullptr;
}

// Writes the header, the body, and behind it the section of the sequences. Sizes and checksums are
// known only at the end, so room is left for them and filled in afterwards. Retired files are
// written too, because the postings refer to files by their position in this list.
QByteArray WordIndex::save(const QString &key) const
{
    // One buffer for the whole file: the header and the head of the sequences are filled in at the end.
    Writer body;
    {
        const char zeros[kHeaderSize] = {};
        body.bytes(zeros, kHeaderSize);
    }
    body.string(key.toUtf8());
    body.number<quint32>(quint32(m_files.size()));
    for (const FileRecord &f : m_files) {
        body.string(f.name.toUtf8());
        // One byte holds the kind in its low five bits and three marks above them;
        // readFileRecords() takes it apart with the same masks.
        body.number<quint8>(quint8(f.kind) | (f.retired ? 0x80 : 0) | (f.unsettled ? 0x40 : 0) | (f.marked ? 0x20 : 0));
        body.number<qint64>(f.status.size);
        body.number<qint64>(f.status.modifiedNs);
        body.number<qint64>(f.status.changedNs);
        body.number<qint64>(f.status.inode);
        body.number<qint64>(f.status.device);
    }
    body.number<quint32>(quint32(m_terms.size()));
    for (quint32 t = 0; t < m_terms.size(); ++t) {
        int length = 0;
        const unsigned char *bytes = termBytes(t, length);
        body.number<quint16>(quint16(length));
        body.bytes(bytes, length);
        body.number<quint32>(m_terms[t].count);
        body.number<quint32>(m_terms[t].last);
        body.number<quint32>(quint32(m_terms[t].postings.size()));
        body.bytes(m_terms[t].postings.data(), qsizetype(m_terms[t].postings.size()));
    }
    body.number<quint8>(m_keepsSequences ? 1 : 0);
    // The sequences follow the rest with a checksum of their own: a search that needs no sequence does not
    // read them.
    ensureSequences();
    Writer &section = body;
    const qsizetype sectionHeadAt = body.out().size();
    {
        const char zeros[16] = {};
        body.bytes(zeros, 16);
    }
    section.number<quint32>(quint32(m_sequences.size()));
    for (size_t q = 0; q < m_sequences.size(); ++q) {
        const Sequence &seq = m_sequences[q];
        const Term &t = m_sequencePostings[q];
        section.number<quint32>(seq.first);
        section.number<quint32>(seq.middle);
        section.number<quint32>(seq.last);
        section.number<quint8>(seq.gap1);
        section.number<quint8>(seq.gap2);
        section.number<quint32>(t.count);
        section.number<quint32>(t.last);
        section.number<quint32>(quint32(t.postings.size()));
        section.bytes(t.postings.data(), qsizetype(t.postings.size()));
    }
    QByteArray &out = body.out();
    const auto put64 = [&out](qsizetype at, quint64 value) {
        const quint64 le = qToLittleEndian(value);
        std::memcpy(out.data() + at, &le, 8);
    };
    const qsizetype sectionAt = sectionHeadAt + 16;
    std::memcpy(out.data(), kMagic, sizeof(kMagic));
    const quint32 version = qToLittleEndian(kFormatVersion);
    std::memcpy(out.data() + sizeof(kMagic), &version, 4);
    // The body size stands at byte 12 and its checksum at byte 20, right behind the magic and the
    // version. The body begins at byte 28, and neither number covers the header itself.
    put64(qsizetype(sizeof(kMagic)) + 4, quint64(sectionHeadAt - kHeaderSize));
    put64(qsizetype(sizeof(kMagic)) + 12, checksumOf(out.constData() + kHeaderSize, sectionHeadAt - kHeaderSize));
    put64(sectionHeadAt, quint64(out.size() - sectionAt));
    put64(sectionHeadAt + 8, checksumOf(out.constData() + sectionAt, out.size() - sectionAt));
    return std::move(out);
}

// Tells from the first 28 bytes how much to read so that load() can leave the sequences in the
// file: header, body and the 16 bytes of the section's size and checksum. A body of 1000 bytes
// gives 1044. The version is not compared here; readFrame() does that. The result is -1 when the
// start is too short, has another magic or claims a body above 2^40 bytes.
qint64 WordIndex::headSize(const QByteArray &start)
{
    IndexReader head(start.constData(), start.size());
    const char *magic = head.take(sizeof(kMagic));
    head.number<quint32>();
    const auto bodySize = head.number<quint64>();
    if (!head.ok() || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || bodySize > (quint64(1) << 40)) {
        return -1;
    }
    return qint64(kHeaderSize) + qint64(bodySize) + 16;
}

// The frame of a saved index: its header, the checksum of its body, and where its sequences are.
struct WordIndex::Frame
{
    qsizetype bodySize = 0;
    quint64 sectionSize = 0;
    quint64 sectionChecksum = 0;
    qsizetype sectionAt = 0;
    bool inBytes = false; // the sequences are in the bytes given; otherwise they are read later
};

bool WordIndex::readFrame(const QByteArray &bytes, bool canReadLater, qint64 totalSize, Frame &frame)
{
    IndexReader head(bytes.constData(), bytes.size());
    const char *magic = head.take(sizeof(kMagic));
    const auto version = head.number<quint32>();
    const auto bodySize = head.number<quint64>();
    const auto checksum = head.number<quint64>();
    if (!head.ok() || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || version != kFormatVersion) {
        return false;
    }
    // The reads above succeeded, so at least 28 bytes are there and the subtraction cannot go
    // below zero. The size is tested first, because the checksum runs over that many bytes.
    if (bodySize > quint64(bytes.size() - kHeaderSize) ||
        checksumOf(bytes.constData() + kHeaderSize, qsizetype(bodySize)) != checksum) {
        return false;
    }
    frame.bodySize = qsizetype(bodySize);
    IndexReader tail(bytes.constData() + kHeaderSize + frame.bodySize, bytes.size() - kHeaderSize - frame.bodySize);
    frame.sectionSize = tail.number<quint64>();
    frame.sectionChecksum = tail.number<quint64>();
    frame.sectionAt = kHeaderSize + frame.bodySize + 16;
    // The sequences are in `bytes`, or read later through `readRest` from a file of `totalSize` bytes.
    frame.inBytes = tail.ok() && frame.sectionSize == quint64(bytes.size() - frame.sectionAt);
    // Reading later is accepted only when the bytes given end exactly where the sequences begin,
    // and the file is exactly as long as the section says. A file cut short is thus noticed now,
    // without reading the section.
    const bool later = tail.ok() && canReadLater && bytes.size() == frame.sectionAt && totalSize >= frame.sectionAt &&
                       frame.sectionSize == quint64(totalSize - frame.sectionAt);
    return frame.inBytes || later;
}

bool WordIndex::readFileRecords(IndexReader &r, quint32 files)
{
    m_files.reserve(files);
    m_idByName.reserve(qsizetype(files));
    // A retired record is kept in its place, since its position is its number in the postings, but
    // it gets no entry by name. Input that ends early stops the loop with true; load() notices it
    // through ok() at its next read.
    for (quint32 i = 0; i < files && r.ok(); ++i) {
        FileRecord f;
        f.name = QString::fromUtf8(r.string());
        const auto flags = r.number<quint8>();
        f.kind = (flags & 0x1F) == quint8(Kind::ReadAlways) ? Kind::ReadAlways : Kind::Indexed;
        f.marked = flags & 0x20;
        // A record read too soon after its file changed answers nothing here: the file is read again.
        f.retired = (flags & 0x80) || (flags & 0x40);
        f.status.size = r.number<qint64>();
        f.status.modifiedNs = r.number<qint64>();
        f.status.changedNs = r.number<qint64>();
        f.status.inode = r.number<qint64>();
        f.status.device = r.number<qint64>();
        if (f.retired) {
            ++m_retired;
        } else if (m_idByName.contains(f.name)) {
            return false; // two current records of one name: not an index this program wrote
        } else {
            m_idByName.insert(f.name, int(i));
        }
        m_files.push_back(std::move(f));
    }
    return true;
}

bool WordIndex::readTerms(IndexReader &r, quint32 terms, quint32 files)
{
    m_terms.reserve(terms);
    m_termStart.reserve(terms);
    m_termHash.reserve(terms);
    for (quint32 t = 0; t < terms && r.ok(); ++t) {
        const auto length = r.number<quint16>();
        const auto *term = reinterpret_cast<const unsigned char *>(r.take(length));
        Term entry;
        entry.count = r.number<quint32>();
        entry.last = r.number<quint32>();
        const auto postingBytes = r.number<quint32>();
        const auto *postings = reinterpret_cast<const unsigned char *>(r.take(qsizetype(postingBytes)));
        if (!r.ok() || length == 0 || length > kMaxTermLength) {
            return false;
        }
        // A newline inside a term would split it in the dictionary and shift the meaning of every
        // search there, so only term bytes are let in.
        if (!std::all_of(term, term + length, isTermByte)) {
            return false;
        }
        // Every posting must name a file of this index, in ascending order, ending at `last`.
        if (!validPostings(postings, postingBytes, entry.count, entry.last, files)) {
            return false;
        }
        entry.postings.assign(postings, postings + postingBytes);
        m_termStart.push_back(quint32(m_dictionary.size()));
        m_dictionary.append(reinterpret_cast<const char *>(term), length);
        m_dictionary.push_back('\n');
        // The hash is not stored in the file but computed again, so a change of the hash function
        // does not make saved files unreadable.
        m_termHash.push_back(hashTerm(term, length));
        m_terms.push_back(std::move(entry));
    }
    return true;
}

bool WordIndex::load(const QByteArray &bytes, const QString &key, ReadRest readRest, qint64 totalSize)
{
    // Whatever was held before is gone even when loading fails. The returns before the file
    // records need no second clear(), as nothing has been filled in by then.
    clear();
    Frame frame;
    if (!readFrame(bytes, bool(readRest), totalSize, frame)) {
        return false;
    }
    IndexReader r(bytes.constData() + kHeaderSize, frame.bodySize);
    if (QString::fromUtf8(r.string()) != key || !r.ok()) {
        return false;
    }
    const auto files = r.number<quint32>();
    // Each record takes more than one byte, so a count above the size of the input must be wrong;
    // it is refused before memory is reserved for it.
    if (!r.ok() || files > quint32(bytes.size())) {
        return false;
    }
    if (!readFileRecords(r, files)) {
        clear();
        return false;
    }
    const auto terms = r.number<quint32>();
    if (!r.ok() || terms > quint32(bytes.size()) || !readTerms(r, terms, files)) {
        clear();
        return false;
    }
    const auto keeps = r.number<quint8>();
    if (!r.ok() || !r.atEnd() || keeps > 1) {
        clear();
        return false;
    }
    m_keepsSequences = keeps == 1;
    if (m_keepsSequences && frame.sectionSize >= 4) {
        m_sequencesPending = true;
        if (frame.inBytes) {
            m_pendingSequences = QByteArray(bytes.constData() + frame.sectionAt, qsizetype(frame.sectionSize));
        } else {
            m_readRest = std::move(readRest);
            m_pendingAt = frame.sectionAt;
            m_pendingSize = qint64(frame.sectionSize);
        }
        m_pendingChecksum = frame.sectionChecksum;
        // The saved sequences refer to the files and terms as they are now. addFile() and
        // addPostings() may raise both counts before ensureSequences() runs, so the counts are
        // noted here.
        m_pendingFiles = files;
        m_pendingTerms = terms;
    } else if (m_keepsSequences || frame.sectionSize != 4) {
        clear();
        return false;
    }
    return true;
}

} // namespace verdalis::search
