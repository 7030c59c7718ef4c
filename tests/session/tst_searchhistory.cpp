// The search history of one user: kept between runs, most recent first, each search once, and never lost to a
// damaged file.

#include "base/Failure.h"
#include "session/SearchHistory.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::session;

namespace {

// Drives a SearchHistory through a JSON file in a temporary folder and checks both what it holds
// in memory and what comes back from disk. init() runs before each test and each data row, so no
// saved history carries over from one to the next. The usual path is add, save, then load into a
// second object on the same path, which stands for a later run of the program. Results are
// compared as whole entries where filters matter, and as short flattened strings where only text,
// mode and order do.
SearchHistoryEntry entry(const QString &text, bool frasa = false)
{
    SearchHistoryEntry e;
    e.text = text;
    e.frasa = frasa;
    return e;
}

// Turns entries into strings such as "hutan (frasa)", which a failed comparison can print. Filters
// and field are left out, so tests about those must compare the entries themselves.
QStringList described(const QVector<SearchHistoryEntry> &entries)
{
    QStringList out;
    for (const SearchHistoryEntry &e : entries) {
        out.append(e.text + (e.frasa ? QStringLiteral(" (frasa)") : QString()));
    }
    return out;
}

} // namespace

class TestSearchHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the old QTemporaryDir deletes its folder with the files in it, so a row never
        // sees a history saved by the row before.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The subfolder "riwayat" is not created here, so the round trips below also depend on
        // save() making it.
        m_path = m_dir->filePath(QStringLiteral("riwayat/riwayat-pencarian.json"));
    }

    void addingKeepsTheNewestFirst_data()
    {
        QTest::addColumn<QStringList>("typed"); // "text" or "text|f" for phrase mode, in the order run
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("most recent first")
            << QStringList{"hutan", "lindung", "mangrove"} << 10 << QStringList{"mangrove", "lindung", "hutan"};
        QTest::newRow("a repeated search moves to the front, once")
            << QStringList{"hutan", "lindung", "hutan"} << 10 << QStringList{"hutan", "lindung"};
        QTest::newRow("case is ignored, as the search ignores it; the newer spelling stays")
            << QStringList{"Hutan Lindung", "mangrove", "hutan lindung"} << 10
            << QStringList{"hutan lindung", "mangrove"};
        QTest::newRow("the same text in the other mode is another search")
            << QStringList{"hutan lindung", "hutan lindung|f"} << 10
            << QStringList{"hutan lindung (frasa)", "hutan lindung"};
        QTest::newRow("blanks matter to the search, so they matter here")
            << QStringList{"hutan", " hutan"} << 10 << QStringList{" hutan", "hutan"};
        // With room for 3, adding d4 in front of c3, b2, a1 makes four entries, and a1 at the end
        // is dropped.
        QTest::newRow("the oldest go beyond the capacity")
            << QStringList{"a1", "b2", "c3", "d4"} << 3 << QStringList{"d4", "c3", "b2"};
        // Only a text made wholly of blanks is refused; the row above keeps " hutan" with its
        // leading blank, so add() must not trim what it stores.
        QTest::newRow("empty and blank texts are not kept")
            << QStringList{"hutan", "", "   "} << 10 << QStringList{"hutan"};
    }

    void addingKeepsTheNewestFirst()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, capacity);
        QFETCH(QStringList, expected);
        SearchHistory history(m_path, capacity);
        for (const QString &t : typed) {
            // The part before the first bar is the text and the ending sets the mode: "hutan
            // lindung|f" becomes the text "hutan lindung" with frasa true.
            history.add(entry(t.section(QLatin1Char('|'), 0, 0), t.endsWith(QLatin1String("|f"))));
        }
        QCOMPARE(described(history.entries()), expected);

        // Saved and read again by a new run, it is the same.
        history.save();
        // The same capacity is used again, so a shorter list could only come from saving or
        // loading.
        SearchHistory again(m_path, capacity);
        again.load();
        QCOMPARE(again.loadProblem(), QString());
        QCOMPARE(again.entries(), history.entries());
    }

    void modeAndFiltersComeBack()
    {
        SearchHistoryEntry narrowed = entry(QStringLiteral("rehabilitasi “lahan”"), true);
        narrowed.narrow = true;
        narrowed.types = QStringList{"Undang-Undang", "Peraturan Pemerintah"};
        narrowed.years = QStringList{"1999", "2007"};
        // The field has to be one the history knows: an entry with an unknown one is passed over
        // on loading, as "bakau" with "Lain" is in the damaged file rows.
        narrowed.field = search::fieldTentang();
        SearchHistory history(m_path);
        history.add(entry(QStringLiteral("hutan")));
        history.add(narrowed);
        history.save();

        SearchHistory again(m_path);
        again.load();
        // The size is checked before first() is called, which must not be used on an empty list; a
        // failed QCOMPARE leaves the test here.
        QCOMPARE(again.entries().size(), 2);
        QCOMPARE(again.entries().first(), narrowed);
        QCOMPARE(again.texts(), (QStringList{"rehabilitasi “lahan”", "hutan"}));
    }

    // Text and mode alone decide whether two searches are the same. The later entry replaces the
    // earlier one as a whole and nothing is merged, so the year 1999 of the first is gone.
    void repeatingASearchTakesItsNewFilters()
    {
        SearchHistory history(m_path);
        SearchHistoryEntry first = entry(QStringLiteral("hutan"));
        first.narrow = true;
        first.years = QStringList{"1999"};
        history.add(first);
        SearchHistoryEntry second = entry(QStringLiteral("hutan"));
        history.add(second);
        QCOMPARE(history.entries().size(), 1);
        QCOMPARE(history.entries().first(), second);
    }

    void damagedFileGivesAnEmptyHistoryThatTheNextSaveReplaces_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("problem");
        QTest::newRow("not JSON") << QByteArray("{\"searches\": [ {\"text\": \"hut") << QStringList() << true;
        // The length 11 is given because the first byte is zero: without it QByteArray would stop
        // there and the row would test an empty file instead.
        QTest::newRow("binary garbage") << QByteArray("\x00\xFF\xFE garbage", 11) << QStringList() << true;
        QTest::newRow("wrong shape") << QByteArray("[1, 2, 3]") << QStringList() << true;
        QTest::newRow("no list of searches") << QByteArray("{\"format\": 1}") << QStringList() << true;
        QTest::newRow("empty file") << QByteArray() << QStringList() << true;
        // One bad entry does not count as a damaged file. The text 5 is no string, "x" is no
        // object, "lindung" has a string where a list of types belongs, and "bakau" has an unknown
        // field. "HUTAN" repeats "hutan", and the one nearer the front, being the newer, stays.
        QTest::newRow("damaged entries are passed over, the others kept")
            << QByteArray("{\"format\":1,\"searches\":[{\"text\":\"hutan\"},{\"text\":5},\"x\",{\"text\":\"lindung\","
                          "\"types\":\"UU\"},{\"text\":\"bakau\",\"field\":\"Lain\"},{\"text\":\"mangrove\",\"frasa\":"
                          "true,\"years\":[\"2001\"]},{\"text\":\"HUTAN\"}]}")
            << QStringList{"hutan", "mangrove (frasa)"} << false;
    }

    void damagedFileGivesAnEmptyHistoryThatTheNextSaveReplaces()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, kept);
        QFETCH(bool, problem);
        QVERIFY(testing::writeFile(m_path, bytes));
        SearchHistory history(m_path);
        history.load();
        QCOMPARE(described(history.entries()), kept);
        // Only the presence of a message is checked, not its wording.
        QCOMPARE(!history.loadProblem().isEmpty(), problem);

        history.add(entry(QStringLiteral("konservasi")));
        history.save();
        SearchHistory again(m_path);
        again.load();
        QCOMPARE(again.loadProblem(), QString());
        // The last row ends as konservasi, hutan, mangrove (frasa): what could be read survives
        // the save behind the new entry, and the file then loads without a problem.
        QCOMPARE(described(again.entries()), QStringList{"konservasi"} + kept);
    }

    // A file that is not there yet must be told apart from one that exists with no bytes in it:
    // the first is a normal first run, the second is reported.
    void missingFileIsAnEmptyHistory()
    {
        SearchHistory history(m_path);
        history.load();
        QVERIFY(history.entries().isEmpty());
        QCOMPARE(history.loadProblem(), QString());
    }

    void clearingEmptiesTheSavedHistory()
    {
        SearchHistory history(m_path);
        history.add(entry(QStringLiteral("hutan")));
        history.save();
        // The first save puts an entry on disk, so the second has to write the empty list over it;
        // leaving the old file alone would bring "hutan" back.
        history.clear();
        history.save();
        SearchHistory again(m_path);
        again.load();
        QVERIFY(again.entries().isEmpty());
    }

    void aFailedSaveIsReported_data()
    {
        QTest::addColumn<QString>("blocker"); // what stands where the file or its folder should be
        QTest::addColumn<QString>("path");
        QTest::newRow("its folder is a file") << "riwayat"
                                              << "riwayat/riwayat-pencarian.json";
        // The blocker lies one level deeper, so the history's own path becomes a folder with
        // something in it, which cannot be replaced by a file. Unlike missing permissions, both
        // obstacles also stop a test run as root.
        QTest::newRow("a folder stands where the file goes") << "riwayat/riwayat-pencarian.json/isi"
                                                             << "riwayat/riwayat-pencarian.json";
    }

    void aFailedSaveIsReported()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, path);
        QVERIFY(testing::writeFile(m_dir->filePath(blocker), "jangan dihapus"));
        SearchHistory history(m_dir->filePath(path));
        history.add(entry(QStringLiteral("hutan")));
        QVERIFY_THROWS_EXCEPTION(Failure, history.save());
        // A failed save must leave what stood in its way as it was, neither deleted nor
        // overwritten.
        QCOMPARE(testing::readFileForTest(m_dir->filePath(blocker)), QByteArray("jangan dihapus"));
    }

    void defaultPathIsPerUserOrTheGivenFolder()
    {
        QCOMPARE(SearchHistory::defaultFilePath(QStringLiteral("/tmp/x")),
                 QStringLiteral("/tmp/x/riwayat-pencarian.json"));
        // Test mode points QStandardPaths at separate test locations. It holds for the whole
        // process, so it is switched off again below.
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(SearchHistory::defaultFilePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                     .filePath(QStringLiteral("riwayat-pencarian.json")));
        QStandardPaths::setTestModeEnabled(false);
    }

private:
    // Owns the folder that m_path points into, so a path is good only until the next init().
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSearchHistory)
#include "tst_searchhistory.moc"
