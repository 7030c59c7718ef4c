/*
 * Checks the numbers behind a paged result list: how many pages a hit count needs, which of twenty
 * page buttons show and which is marked, how a duration is written, and which positions a page
 * covers. Each `_data` method fills a table, and Qt Test runs the method of the same name once per
 * row. The functions get plain values and the tests share no state, so their order does not
 * matter.
 */
#include "search/Paging.h"

#include <QTest>

using namespace verdalis::search;

namespace {

// "1*" for the marked button; only the visible ones, left to right.
QStringList visible(const PageButtons &state)
{
    QStringList captions;
    for (const PageButton &b : state.buttons) {
        if (b.visible) {
            captions.append(QString::number(b.page) + (b.marked ? QStringLiteral("*") : QString()));
        }
    }
    return captions;
}

} // namespace

class TestPaging : public QObject
{
    Q_OBJECT

private slots:
    void pageCount_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("exactly two pages") << 40 << 2;
        QTest::newRow("a partial third page") << 45 << 3;
        // 401 hits fill twenty pages of 20 and leave one over, which needs a page of its own.
        QTest::newRow("twenty-one pages") << 401 << 21;
    }

    void pageCount()
    {
        QFETCH(int, hits);
        QFETCH(int, pages);
        QCOMPARE(totalPages(hits, 20), pages);
    }

    void buttons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("previous");
        QStringList twenty;
        for (int p = 1; p <= 20; ++p) {
            // Only page 1 carries the star, so this list fits only rows whose active page is 1.
            twenty.append(QString::number(p) + (p == 1 ? "*" : ""));
        }
        QTest::newRow("after start-up nothing shows") << 1 << 1 << 0 << QStringList() << false << false;
        QTest::newRow("three pages") << 1 << 1 << 3 << QStringList{"1*", "2", "3"} << false << false;
        QTest::newRow("third page marked") << 1 << 3 << 3 << QStringList{"1", "2", "3*"} << false << false;
        QTest::newRow("twenty pages: no next") << 1 << 1 << 20 << twenty << false << false;
        QTest::newRow("twenty-one pages: next") << 1 << 1 << 21 << twenty << true << false;
        QTest::newRow("second window") << 21 << 21 << 21 << QStringList{"21*"} << false << true;
        // The empty list here means "captions not compared", because the total is not 0; the row
        // is about the two flags.
        QTest::newRow("first window, later page: still no previous") << 1 << 15 << 45 << QStringList() << true << false;
    }

    void buttons()
    {
        QFETCH(int, start);
        QFETCH(int, active);
        QFETCH(int, total);
        QFETCH(QStringList, captions);
        QFETCH(bool, next);
        QFETCH(bool, previous);
        const PageButtons state = pageButtons(start, active, total);
        // An empty list is a real expectation only when the total is 0, where no button may show.
        if (!captions.isEmpty() || total == 0) {
            QCOMPARE(visible(state), captions);
        }
        QCOMPARE(state.nextEnabled, next);
        QCOMPARE(state.previousEnabled, previous);
        // Buttons keep their numbers even when hidden: with start 1 and three pages, the last one
        // still holds 20.
        QCOMPARE(state.buttons[0].page, start);
        QCOMPARE(state.buttons[19].page, start + 19);
    }

    void elapsedTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << qint64(0) << "00,000";
        QTest::newRow("under a second") << qint64(7) << "00,007";
        QTest::newRow("seconds and milliseconds") << qint64(12345) << "12,345";
        // 75,500 ms is one minute and 15.5 seconds; the minute is dropped from the text.
        QTest::newRow("past a minute keeps the seconds within it") << qint64(75500) << "15,500";
    }

    void elapsedTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        QCOMPARE(verdalis::search::elapsedText(ms), shown);
    }

    void positionsOfAPage()
    {
        // Positions count from 0 and the end is exclusive: page 3 starts at 2 * 20 = 40 and stops
        // at 45, the number of hits, instead of 60.
        QCOMPARE(positionsOfPage(3, 20, 45).first, 40);
        QCOMPARE(positionsOfPage(3, 20, 45).end, 45);
        QCOMPARE(positionsOfPage(1, 20, 45).end, 20);
        QCOMPARE(positionsOfPage(4, 20, 45).end, positionsOfPage(4, 20, 45).first); // past the end: nothing
    }
};

QTEST_GUILESS_MAIN(TestPaging)
#include "tst_paging.moc"
