/*
 * Checks the order sortedRowOrder gives to the cells of one column, compared as numbers, dates or
 * text, in either direction. The rows of order_data() hold cells, kind, direction and expected
 * result, and order() runs one call for each. A result lists input positions in the order they are
 * shown: for 10, 9, 100, 1 it is {3, 1, 0, 2}, as the smallest value stands at position 3.
 */
#include "search/ui/ResultSorting.h"

#include <QTest>

using verdalis::ui::sortedRowOrder;
using verdalis::ui::SortKind;

// The column of kinds is stored in QVariants by QTest, which needs the type declared here.
Q_DECLARE_METATYPE(SortKind)

class TestResultSorting : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QVector<QString>>("cells");
        QTest::addColumn<SortKind>("kind");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QVector<int>>("order");

        QTest::newRow("numbers by value, not as text")
            << QVector<QString>{"10", "9", "100", "1"} << SortKind::Number << false << QVector<int>{3, 1, 0, 2};
        QTest::newRow("a count not computed comes before every number")
            << QVector<QString>{"3", "", "0"} << SortKind::Number << false << QVector<int>{1, 2, 0};
        // Descending is not the ascending result read backwards: that result is {1, 3, 0, 2}, and
        // its reverse would put position 2 before 0.
        QTest::newRow("equal numbers keep their order, reversed too")
            << QVector<QString>{"2", "1", "2", "1"} << SortKind::Number << true << QVector<int>{0, 2, 1, 3};
        QTest::newRow("dates by year, month, day") << QVector<QString>{"15/01/1999", "01/02/1998", "31/12/1998"}
                                                   << SortKind::Date << false << QVector<int>{1, 2, 0};
        QTest::newRow("a time of day after the same day without one")
            << QVector<QString>{"17/03/2004 08:30:00", "17/03/2004", "16/03/2004 23:59:59"} << SortKind::Date << false
            << QVector<int>{2, 1, 0};
        QTest::newRow("an empty date first")
            << QVector<QString>{"17/03/2004", ""} << SortKind::Date << false << QVector<int>{1, 0};
        QTest::newRow("text with case ignored")
            << QVector<QString>{"undang-undang", "Peraturan Pemerintah", "Keputusan Menteri"} << SortKind::Text << false
            << QVector<int>{2, 1, 0};
        QTest::newRow("text reversed, equal texts keep their order")
            << QVector<QString>{"Surat Edaran", "Keputusan", "surat edaran"} << SortKind::Text << true
            << QVector<int>{0, 2, 1};
        // Compared by character, "41" would come before "5"; by value 5 precedes 41, so position 1
        // leads.
        QTest::newRow("numbers inside a text by value")
            << QVector<QString>{"Nomor 41 Tahun 1999", "Nomor 5 Tahun 1990", "P.12/Menhut-II/2004"} << SortKind::Text
            << false << QVector<int>{1, 0, 2};
        QTest::newRow("no rows") << QVector<QString>{} << SortKind::Text << false << QVector<int>{};
    }

    void order()
    {
        QFETCH(QVector<QString>, cells);
        QFETCH(SortKind, kind);
        QFETCH(bool, descending);
        QFETCH(QVector<int>, order);
        QCOMPARE(sortedRowOrder(cells, kind, descending), order);
    }
};

QTEST_GUILESS_MAIN(TestResultSorting)
#include "tst_resultsorting.moc"
