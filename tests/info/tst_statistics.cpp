// The about window's statistics: counts per document type, the catalogue total and the entries of each
// reference work, counted directly and by the job on its worker thread.
#include "base/Failure.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "info/Statistics.h"
#include "info/StatisticsJob.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace verdalis;
using namespace verdalis::info;

// Counts a small catalogue and six reference databases, first by calling countStatistics directly
// and then through StatisticsJob, and compares the reported events with the known contents. init()
// writes fresh databases for each test, and request() names them in counting order. Events come as
// row count, types, total, then reference works, and a missing database ends the run with a
// failure at that point. The job tests add what the thread brings in: delivery through the event
// loop and one run at a time.
class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void countsEveryTypeTotalAndReferenceWork_data();
    void countsEveryTypeTotalAndReferenceWork();
    void missingReferenceDatabaseStopsTheRunThere_data();
    void missingReferenceDatabaseStopsTheRunThere();
    void missingCatalogueCountsNothing();
    void jobDeliversOnTheUserInterfaceThread();
    void jobRunsOneAtATime();
    void requestTakesTheSettingsLines();

private:
    // The label is also the file name, which lets a test remove one reference work's database and
    // look for that name in the failure message.
    QString referencePath(const QString &label) const { return m_dir->path() + QLatin1Char('/') + label + ".mdb"; }
    StatisticsRequest request(const QStringList &types) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_catalogue;
};

void TestStatistics::init()
{
    // Assigning a new folder deletes the previous test's one with its databases, so no cleanup
    // slot is needed.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalogue = m_dir->path() + QStringLiteral("/peraturan.mdb");
    // A 3, B 5, Keputusan "Khusus" 1 (a quote in the type), and 2 of a type the main window does not list.
    const QList<QPair<QString, int>> groups{{QStringLiteral("A"), 3},
                                            {QStringLiteral("B"), 5},
                                            {QStringLiteral("Keputusan \"Khusus\" O'Neil"), 1},
                                            {QStringLiteral("Tidak Terdaftar"), 2}};
    // km1 1 entry, km2 2, km3 3, pt1 4, pt2 5, pt3 6.
    const QStringList labels{"km1", "km2", "km3", "pt1", "pt2", "pt3"};
    // The catalogue functions report errors by throwing Failure; it is caught here so that a
    // broken fixture fails the test with its message instead of escaping from the slot.
    try {
        catalogue::createCatalogue(m_catalogue);
        catalogue::Connection regulations;
        regulations.setConnectionString(catalogue::connectionStringFor(m_catalogue));
        // Runs on across the types, so the eleven records get the numbers 100 to 110 and no two
        // share one.
        qint64 number = 100;
        for (const auto &[type, count] : groups) {
            for (int i = 0; i < count; ++i) {
                catalogue::CatalogueRecord record;
                record.jenisDokumen = type;
                record.noData = number++;
                catalogue::insertRecord(regulations, record);
            }
        }
        for (int k = 0; k < labels.size(); ++k) {
            catalogue::createReferenceDatabase(referencePath(labels[k]));
            catalogue::Connection entries;
            entries.setConnectionString(catalogue::connectionStringFor(referencePath(labels[k])));
            // The bound is inclusive, so the work at index k gets k + 1 entries. Six different
            // counts make a mix-up of two works visible.
            for (int e = 0; e <= k; ++e) {
                catalogue::insertEntry(entries, QStringLiteral("kata%1").arg(e), QStringLiteral("penjelasan"));
            }
        }
    } catch (const Failure &failure) {
        QFAIL(qPrintable(failure.message()));
    }
}

StatisticsRequest TestStatistics::request(const QStringList &types) const
{
    StatisticsRequest r;
    r.types = types;
    r.catalogueConnectionString = catalogue::connectionStringFor(m_catalogue);
    // The order of the list is the order of counting, so it is taken from
    // referenceWorksInCountingOrder() and not from the labels in init(). Paths are formed without
    // looking at the files, so a removed database is still requested.
    for (const ReferenceWork &work : referenceWorksInCountingOrder()) {
        r.references.append({work.label, catalogue::connectionStringFor(referencePath(work.label))});
    }
    return r;
}

namespace {

// Everything a run reported, as text in the order it came.
struct Recorder
{
    // One list for all callbacks, so a comparison covers the order between different kinds of
    // event as well as their values.
    QStringList events;
    StatisticsSink sink()
    {
        // The callbacks capture this, so the Recorder has to outlive the sink and every run that
        // uses it.
        StatisticsSink s;
        s.rowCount = [this](int rows) { events.append(QStringLiteral("rows %1").arg(rows)); };
        s.typeCounted = [this](int row, const QString &type, qint64 count) {
            events.append(QStringLiteral("type %1 %2 %3").arg(row).arg(type).arg(count));
        };
        s.totalCounted = [this](qint64 total) { events.append(QStringLiteral("total %1").arg(total)); };
        s.referenceCounted = [this](const QString &label, qint64 count) {
            events.append(QStringLiteral("%1 %2").arg(label).arg(count));
        };
        s.failed = [this](const QString &message) { events.append(QStringLiteral("failed ") + message); };
        return s;
    }
};

} // namespace

void TestStatistics::countsEveryTypeTotalAndReferenceWork_data()
{
    // Only the events up to the last type differ between rows; the total and the reference counts
    // are the same for each and are added by the test.
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("typeEvents");

    QTest::newRow("A then B") << QStringList{"A", "B"} << QStringList{"rows 2", "type 0 A 3", "type 1 B 5"};
    QTest::newRow("B then A keeps the list order")
        << QStringList{"B", "A"} << QStringList{"rows 2", "type 0 B 5", "type 1 A 3"};
    // The name holds both kinds of quote, so pasting it unescaped into SQL text would break the
    // statement whichever quote surrounds it.
    QTest::newRow("a type with quotes and an apostrophe")
        << QStringList{"Keputusan \"Khusus\" O'Neil", "A"}
        << QStringList{"rows 2", "type 0 Keputusan \"Khusus\" O'Neil 1", "type 1 A 3"};
    // A type without records keeps its row and reports 0; leaving it out would shift the rows
    // after it.
    QTest::newRow("a listed type without regulations")
        << QStringList{"A", "Kosong"} << QStringList{"rows 2", "type 0 A 3", "type 1 Kosong 0"};
    // The row count is reported even when it is 0.
    QTest::newRow("no types listed") << QStringList{} << QStringList{"rows 0"};
}

void TestStatistics::countsEveryTypeTotalAndReferenceWork()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, typeEvents);
    Recorder recorder;
    QVERIFY(countStatistics(request(types), recorder.sink()));
    // The total counts every regulation, those of unlisted types included.
    const QStringList rest{"total 11", "km1 1", "km2 2", "km3 3", "pt1 4", "pt2 5", "pt3 6"};
    // The total is 3 + 5 + 1 + 2 = 11 whatever types a row lists, which shows that it is not the
    // sum of the type counts.
    QCOMPARE(recorder.events, typeEvents + rest);
}

void TestStatistics::missingReferenceDatabaseStopsTheRunThere_data()
{
    QTest::addColumn<QString>("missing");
    // Holds the works counted before the missing one, in counting order.
    QTest::addColumn<QStringList>("counted");
    QTest::newRow("km1") << "km1" << QStringList{};
    QTest::newRow("km3") << "km3" << QStringList{"km1 1", "km2 2"};
    QTest::newRow("pt2, counted after pt1") << "pt2" << QStringList{"km1 1", "km2 2", "km3 3", "pt1 4"};
    QTest::newRow("pt3, the last") << "pt3" << QStringList{"km1 1", "km2 2", "km3 3", "pt1 4", "pt2 5"};
}

void TestStatistics::missingReferenceDatabaseStopsTheRunThere()
{
    QFETCH(QString, missing);
    QFETCH(QStringList, counted);
    QVERIFY(QFile::remove(referencePath(missing)));
    Recorder recorder;
    QVERIFY(!countStatistics(request({QStringLiteral("A")}), recorder.sink()));
    QCOMPARE(recorder.events.mid(0, 3), (QStringList{"rows 1", "type 0 A 3", "total 11"}));
    QCOMPARE(recorder.events.mid(3, counted.size()), counted);
    // Three events before the reference works, the works counted, and one failure. For km3 that is
    // 3 + 2 + 1 = 6, so anything reported after the failure would make the size wrong.
    QCOMPARE(recorder.events.size(), 3 + counted.size() + 1);
    QVERIFY(recorder.events.last().startsWith(QStringLiteral("failed ")));
    QVERIFY2(recorder.events.last().contains(missing + QStringLiteral(".mdb")), qPrintable(recorder.events.last()));
    // Nothing was created where the database was missing.
    QVERIFY(!QFile::exists(referencePath(missing)));
}

void TestStatistics::missingCatalogueCountsNothing()
{
    QVERIFY(QFile::remove(m_catalogue));
    Recorder recorder;
    QVERIFY(!countStatistics(request({QStringLiteral("A"), QStringLiteral("B")}), recorder.sink()));
    // The row count comes from the request and is reported before the catalogue is needed, so it
    // still precedes the failure. The reference databases exist here but are not counted.
    QCOMPARE(recorder.events.size(), 2);
    QCOMPARE(recorder.events.first(), QStringLiteral("rows 2"));
    QVERIFY(recorder.events.last().startsWith(QStringLiteral("failed ")));
}

void TestStatistics::jobDeliversOnTheUserInterfaceThread()
{
    // With pt1 gone a single run passes through every signal connected below, failed included.
    QVERIFY(QFile::remove(referencePath(QStringLiteral("pt1"))));
    StatisticsJob job;
    QStringList events;
    QList<QThread *> threads;
    // Passing this as context makes Qt run the lambda in the thread this object belongs to,
    // queueing the call when the signal is emitted elsewhere. Without a context it would run in
    // the emitting thread and change the lists from there.
    connect(&job, &StatisticsJob::typeCounted, this, [&](int row, const QString &type, qint64 count) {
        threads.append(QThread::currentThread());
        events.append(QStringLiteral("type %1 %2 %3").arg(row).arg(type).arg(count));
    });
    connect(&job, &StatisticsJob::totalCounted, this, [&](qint64 total) {
        threads.append(QThread::currentThread());
        events.append(QStringLiteral("total %1").arg(total));
    });
    connect(&job, &StatisticsJob::referenceCounted, this, [&](const QString &label, qint64 count) {
        threads.append(QThread::currentThread());
        events.append(QStringLiteral("%1 %2").arg(label).arg(count));
    });
    connect(&job, &StatisticsJob::failed, this, [&](const QString &) {
        threads.append(QThread::currentThread());
        events.append(QStringLiteral("failed"));
    });
    QSignalSpy finished(&job, &StatisticsJob::finished);

    QVERIFY(job.start(request({QStringLiteral("A"), QStringLiteral("B")})));
    // Nothing reaches a receiver before the user-interface thread handles its events.
    QVERIFY(events.isEmpty());
    // QSignalSpy::wait runs the event loop, and that is what delivers the queued results.
    QVERIFY(finished.wait());
    QCOMPARE(events, (QStringList{"type 0 A 3", "type 1 B 5", "total 11", "km1 1", "km2 2", "km3 3", "failed"}));
    for (QThread *thread : threads) {
        QCOMPARE(thread, QThread::currentThread());
    }
    // The argument of finished tells whether the run succeeded; after a failure it still comes,
    // with false.
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!job.isRunning());
}

void TestStatistics::jobRunsOneAtATime()
{
    StatisticsJob job;
    QSignalSpy finished(&job, &StatisticsJob::finished);
    QSignalSpy totals(&job, &StatisticsJob::totalCounted);
    QVERIFY(job.start(request({QStringLiteral("A")})));
    QVERIFY(job.isRunning());
    // A second start while the first run is going is ignored, even once the worker is done but its
    // results are still on their way.
    job.wait();
    // The worker is done, but no events have been handled since the start, so its results are
    // still undelivered and the job counts as busy.
    QVERIFY(!job.start(request({QStringLiteral("A")})));
    // This wait succeeds only for an emission that happens during it, which confirms that finished
    // was still pending when the second start was refused.
    QVERIFY(finished.wait());
    QCOMPARE(finished.size(), 1);
    // A single total shows that the refused start was dropped and not kept for later.
    QCOMPARE(totals.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    // Once it has ended, a new run starts.
    QVERIFY(job.start(request({QStringLiteral("B")})));
    QVERIFY(finished.wait());
    QCOMPARE(totals.size(), 2);
}

void TestStatistics::requestTakesTheSettingsLines()
{
    QStringList lines;
    for (int i = 0; i < 18; ++i) {
        lines.append(QStringLiteral("/data/line%1.mdb").arg(i));
    }
    const StatisticsRequest r = statisticsRequestFor({QStringLiteral("A")}, QStringLiteral("katalog"), lines);
    QStringList got;
    for (const ReferenceSource &source : r.references) {
        got.append(source.label + QLatin1Char('=') + catalogue::dataSourceOf(source.connectionString));
    }
    QCOMPARE(got, (QStringList{"km1=/data/line5.mdb", "km2=/data/line6.mdb", "km3=/data/line12.mdb",
                               "pt1=/data/line13.mdb", "pt2=/data/line14.mdb", "pt3=/data/line17.mdb"}));
    // The catalogue's connection string is passed on as given, even when it is no real one.
    QCOMPARE(r.catalogueConnectionString, QStringLiteral("katalog"));
    QCOMPARE(r.types, QStringList{"A"});
    // A settings list too short for a line names no database there.
    const StatisticsRequest shortList = statisticsRequestFor({}, QString(), lines.mid(0, 13));
    QCOMPARE(catalogue::dataSourceOf(shortList.references.at(4).connectionString), QString());
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
