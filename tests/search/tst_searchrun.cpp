/*
 * Runs complete searches over four small content files and checks which files land in which list
 * of the outcome. The request carries the files, the text and callbacks for the catalogue steps;
 * runSearch fills fileSF with files holding the whole text, fileSK with files holding single
 * words, and fileGabungan with the combined list. A Failure from reading a file, from
 * beforeAssembly or from hasRecord is stored in the outcome beside the hits found so far, while an
 * exception of another type reaches the caller. init() writes the files anew before each test and
 * each data row, so a test can add files without disturbing others.
 */
#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/SearchRun.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace verdalis;
using namespace verdalis::search;

class TestSearchRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Assigning the new folder destroys the old one, which removes the files of the test
        // before.
        m_dir = std::make_unique<QTemporaryDir>();
        // The slash is needed because add() joins folder and name by plain concatenation.
        m_folder = m_dir->path() + "/";
        add("1.mil", "Hutan lindung di kawasan.");
        add("2.mil", "Kehutanan dan hutan produksi; lindung.");
        add("3.mil", "Taman nasional, kawasan lindung.");
        // The two blanks keep "hutan lindung" from matching here, while each word is still found
        // alone. In 2.mil the words are likewise both present but apart.
        add("4.mil", "hutan  lindung dengan dua spasi");
        m_files = QStringList{"1.mil", "2.mil", "3.mil", "4.mil"};
    }

    void wholeTextAndWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<QStringList>("sf");
        QTest::addColumn<QStringList>("sk");
        QTest::addColumn<QStringList>("combined");
        QTest::newRow("word mode finds the whole phrase only")
            << "hutan lindung" << false << QStringList{"1.mil"} << QStringList() << QStringList{"1.mil"};
        // The word "hutan" adds 2 and 4, then "lindung" adds 2, 3 and 4; 1.mil is left out because
        // the whole text already found it. The word list keeps the repeats, and the combined list
        // keeps each file at its first place: 1, 2, 4, 3.
        QTest::newRow("phrase mode adds files per word, combined once")
            << "hutan lindung" << true << QStringList{"1.mil"}
            << QStringList{"2.mil", "4.mil", "2.mil", "3.mil", "4.mil"}
            << QStringList{"1.mil", "2.mil", "4.mil", "3.mil"};
        QTest::newRow("no word boundaries, case ignored") << "HUTAN" << false << QStringList{"1.mil", "2.mil", "4.mil"}
                                                          << QStringList() << QStringList{"1.mil", "2.mil", "4.mil"};
        // In 1.mil and 4.mil a blank follows "lindung"; in 2.mil and 3.mil a full stop does, so
        // those two come in only through the word without its blank.
        QTest::newRow("trailing blank is part of the whole text")
            << "lindung " << true << QStringList{"1.mil", "4.mil"} << QStringList{"2.mil", "3.mil"}
            << QStringList{"1.mil", "4.mil", "2.mil", "3.mil"};
        // With no hit for the whole text the combined list stays empty, although the word list has
        // two files.
        QTest::newRow("phrase nowhere: word hits are not combined")
            << "produksi taman" << true << QStringList() << QStringList{"2.mil", "3.mil"} << QStringList();
    }

    void wholeTextAndWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, frasa);
        QFETCH(QStringList, sf);
        QFETCH(QStringList, sk);
        QFETCH(QStringList, combined);
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_folder;
        request.text = text;
        request.frasa = frasa;
        int refreshes = 0;
        request.afterFind = [&] { ++refreshes; };
        SearchOutcome outcome;
        runSearch(request, outcome);
        QCOMPARE(outcome.fileSF, sf);
        QCOMPARE(outcome.fileSK, sk);
        QCOMPARE(outcome.fileGabungan, combined);
        QCOMPARE(outcome.found, !sf.isEmpty());
        QVERIFY(!outcome.failure);
        int nonEmptyWords = 0;
        for (const QString &w : (text + " ").split(' ')) {
            nonEmptyWords += w.isEmpty() ? 0 : 1;
        }
        // One call follows the search for the whole text and, in phrase mode, one follows each
        // word that is not empty. "lindung " splits into "lindung" and an empty piece, so it gives
        // 1 + 1 = 2 calls.
        QCOMPARE(refreshes, 1 + (frasa ? nonEmptyWords : 0));
    }

    void narrowingDropsHitsWithoutASelectedRecord()
    {
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_folder;
        request.text = "lindung";
        request.narrow = true;
        bool prepared = false;
        request.beforeAssembly = [&] { prepared = true; };
        // The callback gets the file name without its extension. All four files hold "lindung": 2
        // is refused and 3 throws, and the Failure drops only that hit while the run goes on to 4.
        request.isSelected = [](const QString &number) {
            if (number == "3") {
                throw Failure("lookup failed");
            }
            return number != "2";
        };
        SearchOutcome outcome;
        runSearch(request, outcome);
        QVERIFY(prepared);
        QCOMPARE(outcome.fileGabungan, (QStringList{"1.mil", "4.mil"}));
    }

    void skipListIsExactAndCaseSensitive()
    {
        add("12.MIL", "hutan");
        add("12.mil", "hutan");
        QStringList hits;
        findFilesContaining({"12.mil", "12.MIL"}, {"12.mil"}, m_folder, "hutan", hits);
        QCOMPARE(hits, QStringList{"12.MIL"});
        QStringList none;
        // An empty text finds no file at all, rather than matching every one.
        findFilesContaining(m_files, {}, m_folder, QString(), none);
        QVERIFY(none.isEmpty());
    }

    void markedFilesAreSearchedByTheirText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8") << QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("kawasan caf\u00e9").toUtf8();
        QTest::newRow("utf-16") << text::encodeText(QString::fromUtf8("kawasan caf\u00e9"), text::Encoding::Utf16LE);
        // Without a mark the bytes are read as Windows-1252, where \xE9 is é.
        QTest::newRow("windows-1252") << QByteArray("kawasan caf\xE9");
    }

    void markedFilesAreSearchedByTheirText()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(testing::writeFile(m_folder + "9.mil", bytes));
        // The é is stored as different bytes in each row and the search text has it in upper case,
        // so a match needs both decoding and case folding beyond ASCII.
        QVERIFY(contentFileContains(m_folder + "9.mil", QString::fromUtf8("CAF\u00c9")));
        QVERIFY(!contentFileContains(m_folder + "9.mil", QStringLiteral("rimba")));
    }

    void anUnreadableFileEndsTheRunKeepingEarlierHits()
    {
        SearchRequest request;
        // The missing file stands between two that match, so the result shows that the hit before
        // it is kept and the file after it is not reached.
        request.fileList = QStringList{"1.mil", "hilang.mil", "2.mil"};
        request.pathContent = m_folder;
        request.text = "hutan";
        SearchOutcome outcome;
        runSearch(request, outcome);
        QVERIFY(outcome.failure);
        // m_folder already ends in a slash, so the expected path has two in a row. Only the start
        // is compared, because the reason after the colon comes from the system.
        QVERIFY2(outcome.failure->message().startsWith(
                     QStringLiteral("Tidak dapat membuka berkas \"%1/hilang.mil\": ").arg(m_folder)),
                 qPrintable(outcome.failure->message()));
        QCOMPARE(outcome.fileSF, QStringList{"1.mil"});
        // found stays false despite the hit in fileSF, because the content search itself was cut
        // short.
        QVERIFY(!outcome.found);

        // The same outcome, given to a run that finishes, no longer tells of the failure.
        request.fileList.removeOne(QStringLiteral("hilang.mil"));
        runSearch(request, outcome);
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.fileSF, (QStringList{"1.mil", "2.mil"}));
    }

    void aFailureAfterTheContentSearchKeepsItsHits_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("the catalogue opened before the assembly") << "beforeAssembly" << false;
        QTest::newRow("a record looked up for the count") << "hasRecord" << false;
        QTest::newRow("the catalogue opened for narrowing") << "beforeAssembly" << true;
    }

    void aFailureAfterTheContentSearchKeepsItsHits()
    {
        QFETCH(QString, failingStep);
        QFETCH(bool, narrow);
        const QString message = QStringLiteral("Basis data tidak dapat dibaca");
        // Throws only in the step that the data row names, so both callbacks can be set in every
        // run.
        const auto fail = [&](const QString &step) {
            if (step == failingStep) {
                throw Failure(message);
            }
        };
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_folder;
        request.text = "hutan";
        request.narrow = narrow;
        request.beforeAssembly = [&] { fail(QStringLiteral("beforeAssembly")); };
        // Accepts every record, so narrowing cannot be what removes a hit.
        request.isSelected = [](const QString &) { return true; };
        request.hasRecord = [&](const QString &) {
            fail(QStringLiteral("hasRecord"));
            return true;
        };
        SearchOutcome outcome;
        runSearch(request, outcome);
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->message(), message);
        QCOMPARE(outcome.fileSF, (QStringList{"1.mil", "2.mil", "4.mil"}));
        // Here the content search had finished before the failure, so found is true, unlike after
        // an unreadable file.
        QVERIFY(outcome.found);
    }

    void anErrorThatIsNoFailurePassesOn()
    {
        SearchRequest request;
        request.fileList = m_files;
        request.pathContent = m_folder;
        request.text = "hutan";
        request.afterFind = [] { throw std::runtime_error("not a failure of the search"); };
        SearchOutcome outcome;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runSearch(request, outcome));
        // Only a Failure is stored in the outcome; this exception must leave the field empty.
        QVERIFY(!outcome.failure);
    }

private:
    // A failed QVERIFY returns from add() alone: the test is marked as failed, but its caller runs
    // on.
    void add(const QString &name, const QByteArray &bytes) { QVERIFY(testing::writeFile(m_folder + name, bytes)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QStringList m_files;
};

QTEST_GUILESS_MAIN(TestSearchRun)
#include "tst_searchrun.moc"
