/*
 * Holds the content search to one reference: a plain search that opens the files one after the
 * other and stops at the first it cannot read. Seeded random files, with fixed ones for block
 * edges, byte-order marks and overlong runs, go into a temporary folder, and patterns are cut out
 * of them. The index, the scan without index and a reloaded index must then give the same hits in
 * the same order. Further tests change, delete, link or damage files between searches and read the
 * engine's last report to see how much work was done.
 */
#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/ContentSearch.h"
#include "search/SearchPatterns.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace verdalis;
using namespace verdalis::search;

namespace {

// Pieces of text that the corpora are made of: words in both cases, code-page letters, the header tag, digits
// with punctuation, separators, zero bytes.
const QList<QByteArray> &vocabulary()
{
    // A hex escape takes in as many hex digits as follow, so the letters after \x9A and \x8A stand
    // in a string of their own: the e of ekor would otherwise join the escape. The zero byte needs
    // the sized constructor, since a plain literal ends at its first zero. The blank stands here
    // three times to be drawn more often.
    static const QList<QByteArray> words{"hutan",
                                         "HUTAN",
                                         "Kehutanan",
                                         "lindung",
                                         "Lindung",
                                         "kawasan",
                                         "KAWASAN",
                                         "\x9A"
                                         "ekor",
                                         "\x8A"
                                         "EKOR",
                                         "\xE9lite",
                                         "\xC9LITE",
                                         "2015",
                                         "P.14",
                                         "P.145",
                                         "<No_Dokumen>",
                                         "No",
                                         "Dokumen",
                                         "_",
                                         ".",
                                         ",",
                                         " ",
                                         " ",
                                         " ",
                                         "  ",
                                         "\n",
                                         "\r\n",
                                         QByteArray(1, '\0'),
                                         "\xDF",
                                         "\xFF",
                                         "\x9F",
                                         "a",
                                         "b",
                                         "ab",
                                         "-",
                                         "/",
                                         "\x93",
                                         "\x94",
                                         "\x80",
                                         "\x81",
                                         "?"};
    return words;
}

// Joins pieces drawn from the vocabulary and the odd single byte. Each piece adds at least one
// byte, so a text of one or more pieces is never empty, which callers rely on when they draw an
// offset into it.
QByteArray randomText(QRandomGenerator &random, int pieces, bool zeros)
{
    QByteArray out;
    const QList<QByteArray> &words = vocabulary();
    for (int i = 0; i < pieces; ++i) {
        // There are 40 words, so picks run from 0 to 43 and the last four, one draw in eleven,
        // give a random byte instead of a word.
        const int pick = random.bounded(int(words.size()) + 4);
        if (pick >= words.size()) {
            out.append(char(random.bounded(256))); // any byte at all
        } else if (words[pick].contains('\0') && !zeros) {
            // With zeros off, only the vocabulary's zero byte becomes a blank; the random byte
            // above may still be zero.
            out.append(' ');
        } else {
            out.append(words[pick]);
        }
    }
    return out;
}

QString randomUnicodeText(QRandomGenerator &random, int pieces)
{
    // Decoded code-page words and characters Windows-1252 cannot hold (they become '?').
    QString out;
    const QList<QByteArray> &words = vocabulary();
    // U+0105 and U+1F332 have no Windows-1252 byte. The euro sign, the quote and the two letters
    // with a caron do have one, 0x80, 0x91, 0x9A and 0x8A, so a search must find them in marked
    // and unmarked files alike.
    const QStringList foreign{QString::fromUtf8("\u0105"), QString::fromUtf8("\u20AC"), QString::fromUtf8("\U0001F332"),
                              QString::fromUtf8("\u2018"), QString::fromUtf8("\u0161"), QString::fromUtf8("\u0160")};
    for (int i = 0; i < pieces; ++i) {
        if (random.bounded(6) == 0) {
            out += foreign[random.bounded(int(foreign.size()))];
        } else {
            out += text::decode1252(words[random.bounded(int(words.size()))]);
        }
    }
    return out;
}

// The plain block search, one file after the other through contentFileContains (FindTextInFile, or the
// converted text of a file with a byte-order mark): what every other way of searching must answer.
void plainFindFilesContaining(const QStringList &files, const QStringList &skip, const QString &folder,
                              const QString &text, QStringList &result)
{
    if (text.isEmpty()) {
        return;
    }
    // The caller may pass one list as both skip and result. The set below is a copy and would not
    // follow the growing list, so the addresses are compared and hits are added to the set by
    // hand: a name that stands twice in files is then reported once. With two separate lists it is
    // reported twice.
    const bool skipGrowsWithResult = &skip == &result;
    QSet<QString> skipped(skip.cbegin(), skip.cend());
    for (const QString &name : files) {
        if (skipped.contains(name)) {
            continue;
        }
        // A file that cannot be read throws here. Hits found before it are already in result, and
        // the files after it are not looked at.
        if (contentFileContains(folder + QLatin1Char('/') + name, text)) {
            result.append(name);
            if (skipGrowsWithResult) {
                skipped.insert(name);
            }
        }
    }
}

// The empty skip list is a temporary apart from hits, so repeated names are not dropped.
QStringList blockSearchHits(const QString &folder, const QStringList &files, const QString &text)
{
    QStringList hits;
    plainFindFilesContaining(files, {}, folder, text, hits);
    return hits;
}

QString describe(const QString &text)
{
    // The text is cut to 40 characters first and zeros are spelled out after that, because the
    // message is printed as a C string and would end at the first zero. The length given is that
    // of the whole text.
    QString shown = text.left(40);
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return QStringLiteral("\"%1\"%2 (%3 characters)")
        .arg(shown, text.size() > 40 ? QStringLiteral("...") : QString())
        .arg(text.size());
}

} // namespace

class TestContentSearch : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The index folder is only named here, not
    // created, so a test that puts something into it before the engine does makes it itself.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The trailing slash matters: the tests build paths by plain concatenation of this folder
        // and a name.
        m_content = m_dir->path() + QStringLiteral("/File/Content/");
        m_indexFolder = m_dir->path() + QStringLiteral("/File/Temp/");
        QVERIFY(QDir().mkpath(m_content));
        m_files.clear();
    }

    void foldedPatternFindsWhatTheBlockSearchFinds_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("zeros");
        QTest::newRow("words and punctuation") << 11u << false;
        QTest::newRow("with zero bytes") << 12u << true;
        QTest::newRow("more zero bytes") << 13u << true;
    }

    // The first offset of every text in every buffer equals the block search's over the same bytes.
    void foldedPatternFindsWhatTheBlockSearchFinds()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, zeros);
        QRandomGenerator random(seed);
        for (int round = 0; round < 200; ++round) {
            const QByteArray bytes = randomText(random, 1 + random.bounded(120), zeros);
            QString pattern;
            // A third of the rounds, 0, 3, 6 and so on, take a whole word that may be absent from
            // the bytes. The others cut 1 to 12 bytes out of the buffer, and the even rounds among
            // them, such as 2 and 4, upper-case the cut to test the folding.
            if (round % 3 == 0) {
                pattern = text::decode1252(vocabulary()[random.bounded(int(vocabulary().size()))]);
            } else {
                const int at = random.bounded(int(bytes.size()));
                pattern = text::decode1252(bytes.mid(at, 1 + random.bounded(12)));
                if (round % 2 == 0) {
                    // Upper-casing can change more than case: sharp s becomes SS, so the cut may
                    // no longer occur. The check is on agreement about the offset, with no claim
                    // that there is a hit.
                    pattern = pattern.toUpper();
                }
            }
            const FoldedPattern folded(pattern);
            QCOMPARE(int(folded.findIn(bytes.constData(), bytes.size())), FindTextInBytes(bytes, pattern, false));
        }
    }

    void markedFilesConvertAsTheirTextDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString mixed = QString::fromUtf8("Kawasan \u0161ekor \u0160EKOR caf\u00e9 \u20AC \u0105 \U0001F332 "
                                                "\u2018kutip\u2019 \u0081");
        QTest::newRow("utf-8") << text::encodeText(mixed, text::Encoding::Utf8);
        QTest::newRow("utf-8, plain ASCII") << text::encodeText(QStringLiteral("hutan lindung"), text::Encoding::Utf8);
        QTest::newRow("utf-8, a second mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhutan");
        // A lead byte without its continuation, sequences that end early, an overlong zero and an
        // encoded surrogate. Whatever the decoder makes of them, the search bytes must show the
        // same, or offsets and hits would drift apart.
        QTest::newRow("utf-8, malformed")
            << QByteArray("\xEF\xBB\xBFhu\xC3tan \xE2\x82 \xF0\x9F \xC0\x80 \xED\xA0\x80");
        QTest::newRow("utf-8, cut in the middle of a character") << QByteArray("\xEF\xBB\xBFhutan\xE2\x82");
        QTest::newRow("utf-16 little-endian") << text::encodeText(mixed, text::Encoding::Utf16LE);
        QTest::newRow("utf-16 big-endian") << text::encodeText(mixed, text::Encoding::Utf16BE);
        QTest::newRow("utf-16, odd length") << text::encodeText(mixed, text::Encoding::Utf16LE) + QByteArray("x");
    }

    void markedFilesConvertAsTheirTextDoes()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(startsWithByteOrderMark(bytes.constData(), bytes.size()));
        // The long way round, decoding the whole file and encoding the text again, is the
        // reference; the bytes that are searched must equal it exactly.
        QCOMPARE(searchBytesOfMarkedFile(bytes.constData(), bytes.size()),
                 text::encode1252(text::decodeText(bytes).text));
    }

    void indexScanAndBlockSearchAgree_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("zeros");
        QTest::newRow("words, marks and code-page letters") << 101u << false;
        QTest::newRow("zero bytes everywhere") << 102u << true;
        QTest::newRow("another corpus") << 103u << true;
    }

    // Random corpora: the hits of the index, of the parallel scan and of the block search are the same lists.
    void indexScanAndBlockSearchAgree()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, zeros);
        // One generator feeds the corpus and then the patterns, so a seed fixes the whole run and
        // a failure can be repeated. The corpus comes first because the patterns are cut out of
        // its files.
        QRandomGenerator random(seed);
        writeRandomCorpus(random, zeros);
        const QStringList patterns = patternsFor(random);

        // This engine gets no index folder and reads the files themselves; the next one builds its
        // index during the first search and answers the later patterns with its help.
        ContentSearch scan(m_content, QString(), ContentSearch::Mode::ScanOnly);
        ContentSearch indexed(m_content, m_indexFolder);
        for (const QString &pattern : patterns) {
            const QStringList expected = blockSearchHits(m_content, m_files, pattern);
            QStringList fromScan;
            scan.findFilesContaining(m_files, {}, pattern, fromScan);
            QStringList fromIndex;
            indexed.findFilesContaining(m_files, {}, pattern, fromIndex);
            QVERIFY2(fromScan == expected, qPrintable(QStringLiteral("scan, ") + describe(pattern)));
            QVERIFY2(fromIndex == expected, qPrintable(QStringLiteral("index, ") + describe(pattern)));
        }
        // A second installation object reads the saved index instead of the files.
        ContentSearch reloaded(m_content, m_indexFolder);
        for (const QString &pattern : patterns) {
            QStringList fromSaved;
            reloaded.findFilesContaining(m_files, {}, pattern, fromSaved);
            QVERIFY2(fromSaved == blockSearchHits(m_content, m_files, pattern),
                     qPrintable(QStringLiteral("saved index, ") + describe(pattern)));
        }
    }

    void aWordIsAnsweredWithoutReadingFiles()
    {
        QRandomGenerator random(7);
        writeRandomCorpus(random, false);
        ContentSearch engine(m_content, m_indexFolder);
        QStringList first;
        engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), first);
        QCOMPARE(engine.lastReport().filesIndexed, qsizetype(m_files.size()));
        QVERIFY(engine.lastReport().indexSaved);

        QStringList again;
        engine.findFilesContaining(m_files, {}, QStringLiteral("Lindung"), again);
        QCOMPARE(again, blockSearchHits(m_content, m_files, QStringLiteral("Lindung")));
        QCOMPARE(engine.lastReport().filesIndexed, qsizetype(0));
        // Only the files with runs too long to index are read for a word.
        QCOMPARE(engine.lastReport().filesRead, qsizetype(1));

        // A text with punctuation is verified only in the files that hold all its pieces.
        QStringList tagged;
        engine.findFilesContaining(m_files, {}, QStringLiteral("<No_Dokumen>"), tagged);
        QCOMPARE(tagged, blockSearchHits(m_content, m_files, QStringLiteral("<No_Dokumen>")));
        QVERIFY(engine.lastReport().filesRead < qsizetype(m_files.size()));

        // A word that is in no file's terms reads nothing at all.
        QStringList none;
        engine.findFilesContaining(m_files, {}, QStringLiteral("xylofon"), none);
        QVERIFY(none.isEmpty());
        // The one file read is 302.mil: its run of 600 k, hutanx and 300 q is 906 letters, too
        // long for a term, so the index cannot rule out a word inside it.
        QCOMPARE(engine.lastReport().filesRead, qsizetype(1));
    }

    void changedDeletedAndAddedFilesBetweenSearches_data()
    {
        QTest::addColumn<bool>("sameObject"); // the folder watch of a running object, or a fresh start
        QTest::newRow("while the engine runs") << true;
        QTest::newRow("at the next start") << false;
    }

    void changedDeletedAndAddedFilesBetweenSearches()
    {
        QFETCH(bool, sameObject);
        QRandomGenerator random(31);
        writeRandomCorpus(random, true);
        const QStringList patterns = patternsFor(random);
        // The files were written just now; the index records are trusted at the next start all the same here.
        auto engine = std::make_unique<ContentSearch>(m_content, m_indexFolder);
        engine->setSettleTime(0);
        // The patterns are searched once so that the index is built before any file changes;
        // otherwise the count of indexed files below would include those met for the first time.
        for (const QString &pattern : patterns) {
            QStringList hits;
            engine->findFilesContaining(m_files, {}, pattern, hits);
        }

        // Same size and the old modification time, new content: only the status change time tells.
        const QString sameSize = m_files[3];
        QByteArray bytes = testing::readFileForTest(m_content + sameSize);
        // The replacement swaps ten bytes for ten. In a shorter file it would lengthen the
        // content, and the size would give the change away.
        QVERIFY(bytes.size() > 10);
        const QByteArray sameSizePath = QFile::encodeName(m_content + sameSize);
        struct stat before;
        QCOMPARE(::stat(sameSizePath.constData(), &before), 0);
        bytes.replace(0, 10, "hutan XYZQ");
        QVERIFY(testing::writeFile(m_content + sameSize, bytes));
        // utimensat puts back the access and modification times, but it cannot set the status
        // change time, which moves to the present.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, sameSizePath.constData(), times, 0), 0);
        struct stat after;
        QCOMPARE(::stat(sameSizePath.constData(), &after), 0);
        // Nanoseconds are compared because a file system that rounds restored times would leave a
        // difference that gives the change away.
        QCOMPARE(qint64(after.st_mtim.tv_nsec), qint64(before.st_mtim.tv_nsec));
        QCOMPARE(qint64(after.st_size), qint64(before.st_size));
        // Grown, shrunk, added.
        QVERIFY(testing::writeFile(m_content + m_files[5], "kawasan XYZQ lindung"));
        QVERIFY(testing::writeFile(m_content + m_files[6], QByteArray()));
        QVERIFY(testing::writeFile(m_content + QStringLiteral("9999.mil"), "Baru: <No_Dokumen>XYZQ"));
        m_files.append(QStringLiteral("9999.mil"));
        if (!sameObject) {
            engine = std::make_unique<ContentSearch>(m_content, m_indexFolder);
            engine->setSettleTime(0);
        }
        QStringList marker;
        engine->findFilesContaining(m_files, {}, QStringLiteral("xyzq"), marker);
        // Hits come in the order of m_files: 103.mil with the swapped bytes, 105.mil and the new
        // file. The lower-case pattern has to find XYZQ.
        QCOMPARE(marker, (QStringList{sameSize, m_files[5], QStringLiteral("9999.mil")}));
        // These are 103.mil, 105.mil, the emptied 106.mil and 9999.mil. The emptied file gives no
        // hit, but it has to be indexed again so that its old terms go.
        QCOMPARE(engine->lastReport().filesIndexed, qsizetype(4)); // only the changed and the new files
        for (const QString &pattern : patterns) {
            QStringList hits;
            engine->findFilesContaining(m_files, {}, pattern, hits);
            QVERIFY2(hits == blockSearchHits(m_content, m_files, pattern), qPrintable(describe(pattern)));
        }

        // A deleted file stops the search there, as the block search does, keeping the hits before it.
        const QString gone = m_files[10];
        QVERIFY(QFile::remove(m_content + gone));
        if (!sameObject) {
            engine = std::make_unique<ContentSearch>(m_content, m_indexFolder);
            engine->setSettleTime(0);
        }
        QStringList expected;
        QString expectedMessage;
        try {
            plainFindFilesContaining(m_files, {}, m_content, QStringLiteral("a"), expected);
        } catch (const Failure &failure) {
            expectedMessage = failure.message();
        }
        // Proves that the plain search did fail; two empty messages would compare equal and test
        // nothing.
        QVERIFY(!expectedMessage.isEmpty());
        QStringList hits;
        QString message;
        try {
            engine->findFilesContaining(m_files, {}, QStringLiteral("a"), hits);
        } catch (const Failure &failure) {
            message = failure.message();
        }
        QCOMPARE(message, expectedMessage);
        QCOMPARE(hits, expected);
    }

    void aDamagedIndexChangesNoResult_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "truncate";
        QTest::newRow("one byte changed") << "flip";
        QTest::newRow("not an index") << "garbage";
        QTest::newRow("empty") << "empty";
        QTest::newRow("another folder's index") << "foreign";
    }

    void aDamagedIndexChangesNoResult()
    {
        QFETCH(QString, damage);
        QRandomGenerator random(57);
        writeRandomCorpus(random, true);
        const QStringList patterns = patternsFor(random);
        QString indexPath;
        {
            // The engine lives in a block of its own so that it is destroyed before the index is
            // changed on disk.
            ContentSearch engine(m_content, m_indexFolder);
            engine.setSettleTime(0);
            QStringList hits;
            engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
            indexPath = engine.indexFilePath();
        }
        QByteArray bytes = testing::readFileForTest(indexPath);
        QVERIFY(bytes.size() > 100);
        if (damage == QLatin1String("truncate")) {
            bytes.chop(bytes.size() / 3);
        } else if (damage == QLatin1String("flip")) {
            // One flipped bit in the middle leaves the size and the beginning intact, so neither
            // can reveal the damage.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        } else if (damage == QLatin1String("garbage")) {
            bytes = QByteArray(4096, 'x');
        } else if (damage == QLatin1String("empty")) {
            bytes.clear();
        } else {
            // The index of a copy of the folder, put in this one's place.
            const QString other = m_dir->path() + QStringLiteral("/Other/Content/");
            const QString otherIndex = m_dir->path() + QStringLiteral("/Other/Temp/");
            QVERIFY(testing::writeFile(other + m_files[0], "kawasan tanpa kata itu"));
            ContentSearch engine(other, otherIndex);
            QStringList hits;
            // This index is sound in itself and holds the same file name, 100.mil, but describes
            // other bytes. Accepting it would answer from the wrong content, so the folder it
            // belongs to has to count.
            engine.findFilesContaining({m_files[0]}, {}, QStringLiteral("hutan"), hits);
            bytes = testing::readFileForTest(engine.indexFilePath());
        }
        QVERIFY(testing::writeFile(indexPath, bytes));

        ContentSearch engine(m_content, m_indexFolder);
        engine.setSettleTime(0);
        for (qsizetype k = 0; k < patterns.size(); ++k) {
            QStringList hits;
            engine.findFilesContaining(m_files, {}, patterns[k], hits);
            QVERIFY2(hits == blockSearchHits(m_content, m_files, patterns[k]), qPrintable(describe(patterns[k])));
            // The first search is the one that meets the damaged file, and a report covers one
            // search, so the flags are read after the first pattern.
            if (k == 0) {
                QVERIFY(engine.lastReport().indexRejected);
                QVERIFY(engine.lastReport().indexSaved); // built again from the files
            }
        }
        ContentSearch next(m_content, m_indexFolder);
        next.setSettleTime(0);
        QStringList hits;
        next.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
        QVERIFY(next.lastReport().indexLoaded);
        QCOMPARE(next.lastReport().filesIndexed, qsizetype(0));
        QCOMPARE(hits, blockSearchHits(m_content, m_files, QStringLiteral("hutan")));
    }

    void threePiecesInARowAreAnsweredByTheIndex_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("damage");
        QTest::newRow("as saved") << 301u << "";
        QTest::newRow("zero bytes, the sequences damaged") << 302u << "sequences";
        QTest::newRow("another corpus, the whole index cut short") << 303u << "truncate";
        QTest::newRow("the index file cut short after it was loaded") << 304u << "later";
    }

    // Texts of three or more pieces of term bytes with one byte between each: answered from the index's
    // sequences of terms (the first such search makes the index again with them; later ones read only what
    // the index cannot split), and always what the block search answers, also after the saved sequences are
    // damaged.
    void threePiecesInARowAreAnsweredByTheIndex()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, damage);
        QRandomGenerator random(seed);
        writeRandomCorpus(random, seed != 301);
        // Words meeting across two separators or a zero byte, pieces that are the end or the start of a longer
        // term, code-page letters, a file with a byte-order mark, an occurrence across a block edge.
        add(QStringLiteral("400.mil"), "kawasan hutan lindung. Kawasan  hutan lindung xkawasan hutan lindungi");
        add(QStringLiteral("401.mil"), QByteArray("kawasan\0hutan lindung, kawasan hutan\0lindung", 46));
        add(QStringLiteral("402.mil"), "\x9A"
                                       "ekor hutan \xE9lite P.14 hutan 2015-P.14/hutan a b a");
        // The same phrase in a marked file: the euro sign and the accented letters take two or
        // three bytes each here, but one each in the converted text that is searched.
        add(QStringLiteral("403.mil"),
            text::encodeText(QString::fromUtf8("\u0161ekor hutan \u00e9lite \u20AC kawasan hutan lindung"),
                             text::Encoding::Utf8));
        QByteArray large = randomText(random, 9000, false);
        // The insertion starts at 32760 and is 23 bytes long, so it runs over the block edge at
        // 32768. If the random text ends earlier, insert() fills the gap with blanks.
        large.insert(32760, " kawasan hutan lindung ");
        add(QStringLiteral("404.mil"), large);

        // The list sets real phrases against near misses: two blanks where the file may have one,
        // a comma between words, a letter stuck to the last word, and hu tan lin, whose pieces are
        // cut from inside words.
        QStringList patterns{QStringLiteral("kawasan hutan lindung"),
                             QStringLiteral("KAWASAN HUTAN LINDUNG"),
                             QStringLiteral("wasan hutan lind"),
                             QStringLiteral("kawasan hutan lindung hutan"),
                             QStringLiteral("kawasan  hutan lindung"),
                             QStringLiteral(" hutan lindung "),
                             QStringLiteral("kawasan hutan lindung."),
                             QStringLiteral("kawasan, hutan lindung"),
                             QStringLiteral("kawasan hutan lindungi"),
                             QStringLiteral("hutan lindung xkawasan"),
                             QString::fromUtf8("\u0161ekor hutan \u00e9lite"),
                             QString::fromUtf8("\u0160EKOR HUTAN \u00c9LITE"),
                             QStringLiteral("P.14 hutan"),
                             QStringLiteral("2015-P.14/hutan"),
                             QStringLiteral("a b a"),
                             QStringLiteral("a b a b"),
                             QStringLiteral("hu tan lin")};
        // Three and four pieces cut out of the files themselves.
        for (int k = 0; k < 60; ++k) {
            const QByteArray bytes = testing::readFileForTest(m_content + m_files[random.bounded(int(m_files.size()))]);
            const QStringList words = text::decode1252(bytes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The offset is drawn below size minus 3, so four words are needed. With exactly four
            // it is 0, and three or four words from there are still inside the list.
            if (words.size() < 4) {
                continue;
            }
            const int at = random.bounded(int(words.size()) - 3);
            // Joining with one blank may make a text the file does not hold, where it had two
            // blanks. That does no harm: a miss has to agree as well.
            patterns.append(words.mid(at, 3 + random.bounded(2)).join(QLatin1Char(' ')));
        }
        // Long texts of many words, cut from the large file, and the same with a word no file holds after them.
        const QStringList largeWords = text::decode1252(large).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        patterns.append(largeWords.mid(100, 40).join(QLatin1Char(' ')));
        // The words before the last are cut from the file, so a search that accepted part of the
        // row of terms would report a false hit.
        patterns.append(largeWords.mid(100, 40).join(QLatin1Char(' ')) + QStringLiteral(" xylofon"));

        {
            ContentSearch engine(m_content, m_indexFolder);
            engine.setSettleTime(0);
            QStringList hits;
            engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
            QCOMPARE(engine.lastReport().filesIndexed, qsizetype(m_files.size()));
            for (const QString &pattern : std::as_const(patterns)) {
                hits.clear();
                engine.findFilesContaining(m_files, {}, pattern, hits);
                QVERIFY2(hits == blockSearchHits(m_content, m_files, pattern), qPrintable(describe(pattern)));
            }
        }
        // Built by hand, since no engine is alive here to be asked; the name has to match the one
        // the engine saves under.
        const QString indexPath = QDir(m_indexFolder).filePath(QStringLiteral("verdalis-search.idx"));
        QByteArray bytes = testing::readFileForTest(indexPath);
        QVERIFY(bytes.size() > 100);
        if (damage == QLatin1String("sequences")) {
            bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x40); // inside the sequences, saved last
        } else if (damage == QLatin1String("truncate")) {
            bytes.chop(7);
        }
        QVERIFY(testing::writeFile(indexPath, bytes));

        ContentSearch reloaded(m_content, m_indexFolder);
        reloaded.setSettleTime(0);
        if (damage == QLatin1String("later")) {
            // A word needs no sequence: they are still in the file when it is cut, in its place.
            QStringList hits;
            reloaded.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
            QVERIFY(reloaded.lastReport().indexLoaded);
            // The file is shortened in place rather than replaced, so an engine that keeps it open
            // meets the missing end as well.
            QFile cut(indexPath);
            QVERIFY(cut.open(QIODevice::ReadWrite));
            QVERIFY(cut.resize(cut.size() - 9));
        }
        for (const QString &pattern : std::as_const(patterns)) {
            QStringList hits;
            reloaded.findFilesContaining(m_files, {}, pattern, hits);
            QVERIFY2(hits == blockSearchHits(m_content, m_files, pattern), qPrintable(describe(pattern)));
            // The report is checked for the undamaged row alone and after the first phrase, the
            // search that loads the index.
            if (damage.isEmpty() && pattern == patterns.front()) {
                QVERIFY(reloaded.lastReport().indexLoaded);
                // Only the file with a run too long to split is read.
                QCOMPARE(reloaded.lastReport().filesRead, qsizetype(1));
            }
        }
    }

    // A file read right after it changed may change again within the same tick of the file system's clock
    // without its size or times moving: another start reads it again instead of trusting its record, while
    // the object whose folder watch saw it since keeps answering from the index.
    void aFileReadRightAfterItChangedIsReadAgainAtTheNextStart()
    {
        add(QStringLiteral("1.mil"), "hutan lindung");
        add(QStringLiteral("2.mil"), "kawasan");
        // The settle time is left at its default here, unlike in the tests that set it to 0, so
        // files written a moment ago count as unsettled.
        ContentSearch engine(m_content, m_indexFolder);
        QStringList hits;
        engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
        QCOMPARE(hits, QStringList{"1.mil"});
        QCOMPARE(engine.lastReport().filesIndexed, qsizetype(2));
        hits.clear();
        engine.findFilesContaining(m_files, {}, QStringLiteral("kawasan"), hits);
        QCOMPARE(hits, QStringList{"2.mil"});
        QCOMPARE(engine.lastReport().filesRead, qsizetype(0));

        // The same bytes, written again in place: a later start cannot tell it from the first write by size
        // and times alone when both fall in one tick.
        QVERIFY(testing::writeFile(m_content + "2.mil", "hutanx!"));
        // hutanx! has seven bytes like kawasan, so the size stays the same and a start that
        // trusted the old record would miss the new hit in 2.mil.
        ContentSearch next(m_content, m_indexFolder);
        hits.clear();
        next.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
        QCOMPARE(hits, (QStringList{"1.mil", "2.mil"}));
        QVERIFY(next.lastReport().indexLoaded);
        QCOMPARE(next.lastReport().filesIndexed, qsizetype(2)); // both were unsettled when they were read
    }

    // A new start takes the sizes and times from the listing of the folder; a file changed after it was listed,
    // keeping its size and modification time, is still read again, since the watch began before the listing.
    void aListingStandsForTheChecksUntilAFileChanges_data()
    {
        QTest::addColumn<bool>("changeAfterListing");
        QTest::newRow("nothing changed") << false;
        QTest::newRow("a file changed after the listing") << true;
    }

    void aListingStandsForTheChecksUntilAFileChanges()
    {
        QFETCH(bool, changeAfterListing);
        QRandomGenerator random(53);
        writeRandomCorpus(random, true);
        {
            ContentSearch first(m_content, m_indexFolder);
            first.setSettleTime(0);
            QStringList hits;
            first.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
            QVERIFY(first.lastReport().indexSaved);
        }
        ContentSearch engine(m_content, m_indexFolder);
        engine.setSettleTime(0);
        // beginListing() has to come before the listing and useListing() after it. A change made
        // once the listing is under way is then seen by the watch instead of being covered by an
        // outdated size and time.
        engine.beginListing();
        QStringList listed;
        QStringList skipped;
        std::vector<FileStatus> statuses;
        listContentFiles(m_content, listed, skipped, statuses);
        QCOMPARE(listed.size(), m_files.size());
        engine.useListing(listed, statuses);

        const QString changed = listed[4];
        if (changeAfterListing) {
            QByteArray bytes = testing::readFileForTest(m_content + changed);
            QVERIFY(bytes.size() > 10);
            const QByteArray path = QFile::encodeName(m_content + changed);
            struct stat before;
            QCOMPARE(::stat(path.constData(), &before), 0);
            // Ten bytes for ten again, and then the old times are put back, so the listed size and
            // modification time still fit the changed file.
            bytes.replace(0, 10, "hutan XYZQ");
            QVERIFY(testing::writeFile(m_content + changed, bytes));
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
        }
        QStringList marker;
        engine.findFilesContaining(listed, {}, QStringLiteral("xyzq"), marker);
        QCOMPARE(marker, blockSearchHits(m_content, listed, QStringLiteral("xyzq")));
        // The marker is in the changed file when it was changed and absent otherwise; comparing
        // with the plain search alone would not show that the change took effect.
        QCOMPARE(marker.contains(changed), changeAfterListing);
        QVERIFY(engine.lastReport().indexLoaded);
        QCOMPARE(engine.lastReport().filesIndexed, qsizetype(changeAfterListing ? 1 : 0));
        for (const QString &pattern : patternsFor(random)) {
            QStringList hits;
            engine.findFilesContaining(listed, {}, pattern, hits);
            QVERIFY2(hits == blockSearchHits(m_content, listed, pattern), qPrintable(describe(pattern)));
        }
    }

    // A change made to a content file through a link or another name, outside the content folder, is not seen
    // by the folder watch: such files are checked again at every search of the running engine.
    void changesThroughLinksAndOtherNamesAreSeen()
    {
        const QString outside = m_dir->path() + QStringLiteral("/outside/");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(testing::writeFile(outside + "target.mil", "kawasan"));
        QVERIFY(testing::writeFile(outside + "first.mil", "kawasan"));
        // The link is inside the content folder and its target outside, so a write to the target
        // raises no event in the watched folder.
        QCOMPARE(::symlink(QFile::encodeName(outside + "target.mil").constData(),
                           QFile::encodeName(m_content + "link.mil").constData()),
                 0);
        // A hard link is the same file under a second name. Its other name lies outside, and a
        // write through that name changes hard.mil.
        QCOMPARE(::link(QFile::encodeName(outside + "first.mil").constData(),
                        QFile::encodeName(m_content + "hard.mil").constData()),
                 0);
        add(QStringLiteral("plain.mil"), "kawasan");
        m_files = QStringList{"hard.mil", "link.mil", "plain.mil"};
        ContentSearch engine(m_content, m_indexFolder);
        QStringList hits;
        engine.findFilesContaining(m_files, {}, QStringLiteral("kawasan"), hits);
        QCOMPARE(hits, m_files);
        hits.clear();
        engine.findFilesContaining(m_files, {}, QStringLiteral("kawasan"), hits);
        QCOMPARE(hits, m_files);

        QVERIFY(testing::writeFile(outside + "target.mil", "hutan bakau"));
        QFile hard(outside + "first.mil");
        QVERIFY(hard.open(QIODevice::WriteOnly | QIODevice::Truncate)); // the same file, written in place
        QCOMPARE(hard.write("hutan rawa"), qint64(10));
        hard.close();
        hits.clear();
        engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
        QCOMPARE(hits, (QStringList{"hard.mil", "link.mil"}));
        QCOMPARE(hits, blockSearchHits(m_content, m_files, QStringLiteral("hutan")));
    }

    // A named pipe among the files is refused at once, by the engine and by the block search alike, with the
    // same failure; nothing waits on it.
    void aNamedPipeIsNeverWaitedOn()
    {
        add(QStringLiteral("1.mil"), "hutan");
        // Opening a pipe for reading normally blocks until a writer comes, and none does here:
        // code that opened it plainly would hang the test rather than fail it.
        QCOMPARE(::mkfifo(QFile::encodeName(m_content + "pipa.mil").constData(), 0644), 0);
        const QStringList files{"1.mil", "pipa.mil"};
        QString expected;
        QStringList plainHits;
        try {
            plainFindFilesContaining(files, {}, m_content, QStringLiteral("hutan"), plainHits);
        } catch (const Failure &failure) {
            expected = failure.message();
        }
        // The failure must be the one about not being a regular file, not some other error that
        // would also compare equal below.
        QVERIFY2(expected.contains(QStringLiteral("bukan berkas biasa")), qPrintable(expected));
        for (const auto mode : {ContentSearch::Mode::Indexed, ContentSearch::Mode::ScanOnly}) {
            ContentSearch engine(m_content, m_indexFolder, mode);
            QStringList hits;
            QString message;
            try {
                engine.findFilesContaining(files, {}, QStringLiteral("hutan"), hits);
            } catch (const Failure &failure) {
                message = failure.message();
            }
            QCOMPARE(message, expected);
            QCOMPARE(hits, QStringList{"1.mil"});
        }
    }

    // A program killed while it wrote the index leaves its temporary file; the next save removes it, and leaves
    // those of programs still running.
    void aKilledWritersTemporaryIndexIsRemoved()
    {
        add(QStringLiteral("1.mil"), "hutan");
        QVERIFY(QDir().mkpath(m_indexFolder));
        // A process number no process has (above the kernel's limit), and this process's parent, which runs.
        const QString dead = m_indexFolder + QStringLiteral("verdalis-search.idx.99999999.tmp");
        // The process number in the name decides which leftovers go, so the parent's number makes
        // this one look like a save under way.
        const QString alive = m_indexFolder + QStringLiteral("verdalis-search.idx.%1.tmp").arg(::getppid());
        QVERIFY(testing::writeFile(dead, "setengah"));
        QVERIFY(testing::writeFile(alive, "sedang ditulis"));
        ContentSearch engine(m_content, m_indexFolder);
        QStringList hits;
        engine.findFilesContaining(m_files, {}, QStringLiteral("hutan"), hits);
        QVERIFY(engine.lastReport().indexSaved);
        QVERIFY(!QFile::exists(dead));
        QVERIFY(QFile::exists(alive));
    }

    void skipListAndDuplicatesAsTheFreeFunction()
    {
        QVERIFY(testing::writeFile(m_content + "1.mil", "hutan"));
        QVERIFY(testing::writeFile(m_content + "2.mil", "lindung"));
        QVERIFY(testing::writeFile(m_content + "12.mil", "hutan"));
        // Names are compared with case, so 12.MIL is a file of its own next to 12.mil. The file
        // system under the temporary folder must tell them apart too.
        QVERIFY(testing::writeFile(m_content + "12.MIL", "hutan"));
        const QStringList files{"1.mil", "12.mil", "2.mil", "1.mil", "12.MIL"};
        for (const auto mode : {ContentSearch::Mode::Indexed, ContentSearch::Mode::ScanOnly}) {
            ContentSearch engine(m_content, m_indexFolder, mode);
            QStringList aliased{"12.mil"};
            // The same list is skip and result. 12.mil is skipped from the start, 1.mil is found
            // and then skipped when it comes again, 2.mil lacks the word, and 12.MIL is new: the
            // list ends as 12.mil, 1.mil, 12.MIL.
            engine.findFilesContaining(files, aliased, QStringLiteral("hutan"), aliased);
            QStringList expectedAliased{"12.mil"};
            plainFindFilesContaining(files, expectedAliased, m_content, QStringLiteral("hutan"), expectedAliased);
            QCOMPARE(aliased, expectedAliased);
            QCOMPARE(aliased, (QStringList{"12.mil", "1.mil", "12.MIL"}));

            QStringList separate;
            engine.findFilesContaining(files, {"2.mil"}, QStringLiteral("hutan"), separate);
            QCOMPARE(separate, (QStringList{"1.mil", "12.mil", "1.mil", "12.MIL"}));
            QStringList none;
            engine.findFilesContaining(files, {}, QString(), none);
            QVERIFY(none.isEmpty());
        }
    }

    void phraseModeWithTheEngineMatchesThePlainRun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frasa");
        QTest::newRow("phrase") << "hutan lindung" << true;
        QTest::newRow("phrase with punctuation") << "kawasan, P.14" << true;
        QTest::newRow("doubled and trailing blanks") << " lindung  hutan " << true;
        QTest::newRow("word mode") << "Kehutanan" << false;
        QTest::newRow("a phrase nowhere") << "xylofon hutan" << true;
        QTest::newRow("words said again") << "hutan lindung hutan HUTAN lindung hutan" << true;
    }

    void phraseModeWithTheEngineMatchesThePlainRun()
    {
        QFETCH(QString, text);
        QFETCH(bool, frasa);
        QRandomGenerator random(77);
        writeRandomCorpus(random, true);
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_content;
        request.text = text;
        request.frasa = frasa;
        // The run as the window made it before: the whole text, then every word, each a plain block search.
        int plainRefreshes = 0;
        SearchOutcome plain;
        if (!text.isEmpty()) {
            plain.lastText = text;
            // fileSF is skip and result at once here, so a file that stands twice is listed once.
            plainFindFilesContaining(m_files, plain.fileSF, m_content, text, plain.fileSF);
            ++plainRefreshes;
        }
        if (frasa) {
            for (const QString &word : phraseWords(text)) {
                // Blanks that are doubled or at the ends can give empty words; these neither
                // search, nor refresh, nor change lastText.
                if (!word.isEmpty()) {
                    plain.lastText = word;
                    // Files that hold the whole text are skipped, and hits go to another list, so
                    // a file with several of the words appears once for each.
                    plainFindFilesContaining(m_files, plain.fileSF, m_content, word, plain.fileSK);
                    ++plainRefreshes;
                }
            }
        }
        plain.found = !plain.fileSF.isEmpty();
        // Without a hit for the whole text the combined list stays empty, even when single words
        // were found.
        if (plain.found) {
            plain.fileGabungan = combineHits(plain.fileSF, plain.fileSK);
        }

        ContentSearch indexed(m_content, m_indexFolder, ContentSearch::Mode::Indexed);
        ContentSearch scanOnly(m_content, m_indexFolder, ContentSearch::Mode::ScanOnly);
        // A null engine runs the search without one. The cast is needed because a bare nullptr and
        // two pointers give the braced list no common type.
        for (ContentSearch *engine : {static_cast<ContentSearch *>(nullptr), &indexed, &scanOnly}) {
            for (int pass = 0; pass < 2; ++pass) { // building the index, then answering from it
                request.engine = engine;
                int refreshes = 0;
                request.afterFind = [&] { ++refreshes; };
                SearchOutcome outcome;
                runSearch(request, outcome);
                QCOMPARE(outcome.fileSF, plain.fileSF);
                QCOMPARE(outcome.fileSK, plain.fileSK);
                QCOMPARE(outcome.fileGabungan, plain.fileGabungan);
                QCOMPARE(outcome.found, plain.found);
                QCOMPARE(outcome.lastText, plain.lastText);
                // One refresh for the whole text and, in phrase mode, one for each non-empty word,
                // whether it had hits or not.
                QCOMPARE(refreshes, plainRefreshes);
            }
        }
    }

    // The longest phrase the search box takes, one word said thousands of times with a few others: every file is
    // read once for the whole run, not once per word.
    void aLongPhraseReadsEachFileOnce()
    {
        QRandomGenerator random(91);
        writeRandomCorpus(random, false);
        QStringList words;
        for (int i = 0; i < 5000; ++i) {
            // Seven is tested before eleven, so word 77, counted from 0, is lindung. That makes
            // 715 times lindung, 390 times P.14 and 3895 times hutan.
            words.append(i % 7 == 0 ? QStringLiteral("lindung") : (i % 11 == 0 ? QStringLiteral("P.14") : "hutan"));
        }
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_content;
        // The words and blanks come to 31,039 characters, so the limit of 32,767 cuts nothing off.
        request.text = words.join(u' ').left(32767);
        request.frasa = true;
        ContentSearch engine(m_content, QString(), ContentSearch::Mode::ScanOnly);
        request.engine = &engine;
        SearchOutcome outcome;
        runSearch(request, outcome);
        // 34 reads for a text of 5000 words: the report covers the whole run here, and there is no
        // index to spare a file.
        QCOMPARE(engine.lastReport().filesRead, qsizetype(m_files.size()));
        // Each word still gives its hits once for every time the phrase holds it.
        qsizetype expected = 0;
        QHash<QString, qsizetype> hitsOf;
        for (const QString &word : phraseWords(request.text)) {
            // Each plain search reads the files again, so the count is kept per distinct word and
            // added up for every repetition.
            if (!hitsOf.contains(word)) {
                QStringList hits;
                plainFindFilesContaining(m_files, outcome.fileSF, m_content, word, hits);
                hitsOf.insert(word, hits.size());
            }
            expected += hitsOf.value(word);
        }
        QVERIFY(expected > 5000);
        QCOMPARE(outcome.fileSK.size(), expected);
    }

    void anUnreadableFileEndsTheEngineRunKeepingEarlierHits()
    {
        QVERIFY(testing::writeFile(m_content + "1.mil", "hutan lindung"));
        QVERIFY(testing::writeFile(m_content + "2.mil", "hutan"));
        // A directory under a content name exists but cannot be read as a file, a different case
        // from the missing hilang.mil.
        QVERIFY(QDir().mkpath(m_content + "folder.mil"));
        // 1.mil comes before the missing file and 2.mil after it, so a run that went on past the
        // failure would show in extra hits.
        const QStringList files{"1.mil", "hilang.mil", "2.mil", "folder.mil"};
        for (const auto mode : {ContentSearch::Mode::Indexed, ContentSearch::Mode::ScanOnly}) {
            ContentSearch engine(m_content, m_indexFolder, mode);
            SearchRequest request;
            request.fileList = files;
            request.pathContent = m_content;
            request.engine = &engine;
            request.text = "hutan lindung";
            request.frasa = true;
            SearchOutcome outcome;
            runSearch(request, outcome);
            // runSearch() hands the failure back in the outcome, while findFilesContaining() below
            // throws it.
            QVERIFY(outcome.failure);
            // m_content ends in a slash, so the path in the message has two before the name. The
            // comparison stops at the colon and leaves the reason after it open.
            QVERIFY2(outcome.failure->message().startsWith(
                         QStringLiteral("Tidak dapat membuka berkas \"%1/hilang.mil\": ").arg(m_content)),
                     qPrintable(outcome.failure->message()));
            QCOMPARE(outcome.fileSF, QStringList{"1.mil"});
            // The run ends at the failure: the single words are not searched, and lastText stays
            // the whole text.
            QVERIFY(outcome.fileSK.isEmpty());
            QCOMPARE(outcome.lastText, QStringLiteral("hutan lindung"));

            QStringList hits;
            QVERIFY_THROWS_EXCEPTION(Failure, engine.findFilesContaining({"2.mil", "folder.mil", "1.mil"}, {},
                                                                         QStringLiteral("hutan"), hits));
            QCOMPARE(hits, QStringList{"2.mil"});
        }
    }

private:
    void add(const QString &name, const QByteArray &bytes)
    {
        // A failed QVERIFY returns from this function alone. The name is then not added, but the
        // calling test goes on with a shorter list.
        QVERIFY(testing::writeFile(m_content + name, bytes));
        m_files.append(name);
    }

    // Writes 34 files and appends their names in a fixed order. Tests pick files by index, such as
    // m_files[3] for 103.mil, and count on the first 24 being random texts, so new files belong
    // after them.
    void writeRandomCorpus(QRandomGenerator &random, bool zeros)
    {
        for (int i = 0; i < 24; ++i) {
            add(QStringLiteral("%1.mil").arg(100 + i), randomText(random, 5 + random.bounded(200), zeros));
        }
        // Files with a byte-order mark are searched by their converted text.
        for (int i = 0; i < 3; ++i) {
            add(QStringLiteral("%1.mil").arg(200 + i),
                text::encodeText(randomUnicodeText(random, 40 + random.bounded(80)), text::Encoding::Utf8));
        }
        add(QStringLiteral("203.mil"), text::encodeText(randomUnicodeText(random, 60), text::Encoding::Utf16LE));
        add(QStringLiteral("204.mil"), text::encodeText(randomUnicodeText(random, 60), text::Encoding::Utf16BE));
        add(QStringLiteral("205.mil"), QByteArray("\xEF\xBB\xBFhutan \xC3(bad) \xE2\x82 lindung"));
        // Occurrences straddling the 32,768-byte block edges, and a zero byte just inside one.
        QByteArray large = randomText(random, 9000, zeros);
        // Each insertion meets an edge: Hu is at 32766 and 32767 and the rest follows from 32768;
        // the < of the tag is the last byte before 65536; the zero byte between kawa and san is at
        // 98304. They go in from front to back, since an insertion further forward would shift
        // those already made. Where the text is still too short, insert() pads it with blanks.
        large.insert(32766, "Hutan Lindung");
        large.insert(65530, QByteArray("\x8A"
                                       "EKOR<No_Dokumen>",
                                       17));
        large.insert(98300, QByteArray("kawa\0san", 8));
        add(QStringLiteral("300.mil"), large);
        // The same content 1000 bytes earlier, so the words that crossed an edge now lie inside a
        // block.
        add(QStringLiteral("301.mil"), large.mid(1000));
        // A run of letters longer than any term the index keeps, an empty file.
        add(QStringLiteral("302.mil"), "awal " + QByteArray(600, 'k') + "hutanx" + QByteArray(300, 'q') + " akhir");
        add(QStringLiteral("303.mil"), QByteArray());
    }

    // Needs a written corpus: it draws from m_files and reads 300.mil. It changes no file but
    // advances the generator, so the order of calls decides which texts a seed gives.
    QStringList patternsFor(QRandomGenerator &random) const
    {
        // Beside plain words the list has parts of words and tags, lone separators, a zero
        // character, and letters whose two cases lie far apart in Windows-1252, such as U+00FF at
        // 0xFF and U+0178 at 0x9F. kkkkhutanxq and the 300 k lie within the overlong run of
        // 302.mil.
        QStringList patterns{QStringLiteral("hutan"),
                             QStringLiteral("HUTAN LINDUNG"),
                             QStringLiteral("kehutanan"),
                             QString::fromUtf8("\u0161"),
                             QString::fromUtf8("\u0160ekor"),
                             QString::fromUtf8("\u00e9lite"),
                             QStringLiteral("2015"),
                             QStringLiteral("P.14"),
                             QStringLiteral("<No_Dokumen>"),
                             QStringLiteral("No_Dok"),
                             QStringLiteral("o_D"),
                             QStringLiteral(" "),
                             QStringLiteral(". "),
                             QString::fromUtf8("\u00df"),
                             QString::fromUtf8("\u00ff"),
                             QString::fromUtf8("\u0178"),
                             QStringLiteral("?"),
                             QString::fromUtf8("\u0105"),
                             QStringLiteral("hu") + QChar(0) + QStringLiteral("tan"),
                             QStringLiteral("kawasan"),
                             QStringLiteral("hutanx"),
                             QStringLiteral("kkkkhutanxq"),
                             QString(300, QLatin1Char('k')),
                             QStringLiteral("xylofon"),
                             QStringLiteral("a"),
                             QStringLiteral(",")};
        // Texts cut out of the files themselves, any bytes at all.
        for (int k = 0; k < 40; ++k) {
            const QByteArray bytes = testing::readFileForTest(m_content + m_files[random.bounded(int(m_files.size()))]);
            // 303.mil is empty, and no offset can be drawn from nothing.
            if (bytes.isEmpty()) {
                continue;
            }
            const int at = random.bounded(int(bytes.size()));
            patterns.append(text::decode1252(bytes.mid(at, 1 + random.bounded(24))));
        }
        // Texts longer than a block: one in the large file, one nowhere.
        const QByteArray large = testing::readFileForTest(m_content + QStringLiteral("300.mil"));
        // 40,000 bytes from offset 20,000 are more than one block of 32,768, and upper-casing
        // sends the long comparison through the folding.
        patterns.append(text::decode1252(large.mid(20000, 40000)).toUpper());
        patterns.append(text::decode1252(large.mid(20000, 40000)) + QStringLiteral("#"));
        return patterns;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_content;
    QString m_indexFolder;
    // The order is the search order, and hits are expected in it. Files written without add() are
    // not listed unless a test puts them in itself.
    QStringList m_files;
};

QTEST_GUILESS_MAIN(TestContentSearch)
#include "tst_contentsearch.moc"
