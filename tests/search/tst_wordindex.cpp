// The check of a saved index's posting lists: it accepts exactly the lists a decoder that takes one varint at a
// time accepts, for well-formed lists and for every kind of damage to them.
#include "search/WordIndex.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace verdalis::search;

namespace {

void putVarint(std::vector<unsigned char> &out, quint32 value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

// One varint at a time: `count` of them, the first an id, the others positive gaps, every id below `files`,
// the last one `last`, and no byte left over.
bool decodedOneByOne(const std::vector<unsigned char> &bytes, quint32 count, quint32 last, quint32 files)
{
    const unsigned char *p = bytes.data();
    const unsigned char *end = p + bytes.size();
    quint32 id = 0;
    for (quint32 i = 0; i < count; ++i) {
        quint32 v = 0;
        bool done = false;
        for (int shift = 0; shift <= 28 && !done; shift += 7) {
            if (p == end) {
                return false;
            }
            const unsigned char b = *p++;
            v |= quint32(b & 0x7F) << shift;
            done = !(b & 0x80);
        }
        if (!done || (i > 0 && v == 0) || quint64(i == 0 ? 0 : id) + v >= files) {
            return false;
        }
        id = i == 0 ? v : id + v;
    }
    return p == end && (count == 0 || id == last);
}

} // namespace

class TestWordIndex : public QObject
{
    Q_OBJECT

private slots:
    void postingsAreCheckedAsOneByOne_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 8; ++seed) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }

    void postingsAreCheckedAsOneByOne()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        int accepted = 0;
        int rejected = 0;
        for (int round = 0; round < 3000; ++round) {
            // A well-formed list: dense runs of one-byte gaps, and wide gaps of several bytes.
            const quint32 files = 1 + random.bounded(seed % 2 ? 300u : 3000000u);
            std::vector<quint32> ids;
            for (quint32 id = random.bounded(files); id < files && ids.size() < 200;) {
                ids.push_back(id);
                id += random.bounded(4) == 0 ? 1 + random.bounded(100000u) : 1 + random.bounded(3u);
            }
            std::vector<unsigned char> bytes;
            for (size_t i = 0; i < ids.size(); ++i) {
                putVarint(bytes, i == 0 ? ids[i] : ids[i] - ids[i - 1]);
            }
            auto count = quint32(ids.size());
            quint32 last = ids.empty() ? 0 : ids.back();
            quint32 shownFiles = files;
            // Then, most of the time, one kind of damage.
            switch (random.bounded(10)) {
            case 0:
                break;
            case 1:
                if (!bytes.empty()) {
                    bytes[random.bounded(quint32(bytes.size()))] ^= static_cast<unsigned char>(1u << random.bounded(8));
                }
                break;
            case 2:
                bytes.insert(bytes.begin() + random.bounded(quint32(bytes.size() + 1)), 0); // a gap of zero
                ++count;
                break;
            case 3:
                if (!bytes.empty()) {
                    bytes.resize(random.bounded(quint32(bytes.size()))); // cut short
                }
                break;
            case 4:
                count += random.bounded(2) ? 1 : quint32(-1);
                break;
            case 5:
                last += random.bounded(2) ? 1 : quint32(-1);
                break;
            case 6:
                shownFiles = last + random.bounded(2); // the last id is one too many, or just fits
                break;
            case 7:
                // An overlong zero, or a varint of six bytes.
                bytes.insert(bytes.end(), {0x80, 0x00});
                ++count;
                if (random.bounded(2)) {
                    bytes.insert(bytes.end() - 2, {0x81, 0x80, 0x80, 0x80});
                }
                break;
            case 8:
                bytes.push_back(static_cast<unsigned char>(random.bounded(256))); // a byte left over
                break;
            default:
                for (unsigned char &b : bytes) {
                    b = static_cast<unsigned char>(random.bounded(3) ? b : random.bounded(256));
                }
                break;
            }
            const bool expected = decodedOneByOne(bytes, count, last, shownFiles);
            const bool got = WordIndex::validPostings(bytes.data(), quint32(bytes.size()), count, last, shownFiles);
            QVERIFY2(
                got == expected,
                qPrintable(QStringLiteral("round %1: %2 postings, %3 bytes").arg(round).arg(count).arg(bytes.size())));
            (expected ? accepted : rejected)++;
        }
        // Both verdicts were reached many times.
        QVERIFY(accepted > 100);
        QVERIFY(rejected > 100);
    }
};

QTEST_GUILESS_MAIN(TestWordIndex)
#include "tst_wordindex.moc"
