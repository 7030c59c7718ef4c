/*
 * Pins down the colour menu's table and the two lookups that start from a colour: its caption and
 * its index. The lookup rows expect indices (0, 6, 9, 15, 16) that are positions in the list
 * checked by the first test, so reordering the table breaks both tests.
 */
#include "viewer/ColourMenuEntries.h"

#include <QTest>

using namespace verdalis::viewer;

class TestColourMenuEntries : public QObject
{
    Q_OBJECT

private slots:
    void entries()
    {
        const QList<ColourMenuEntry> &entries = colourMenuEntries();
        QCOMPARE(entries.size(), 17);
        QStringList captions;
        for (const ColourMenuEntry &entry : entries) {
            captions.append(entry.caption);
        }
        QCOMPARE(captions, QStringList({"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver",
                                        "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White", "Automatic"}));
        QCOMPARE(entries.at(1).colour, QColor(128, 0, 0));
        QCOMPARE(entries.at(8).colour, QColor(192, 192, 192));
        QCOMPARE(entries.at(14).colour, QColor(0, 255, 255));
        QVERIFY(entries.at(AutomaticColourEntry).isAutomatic());
        QVERIFY(!entries.at(0).isAutomatic());
    }

    void captions_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("entry");
        // A default QColor is invalid and stands for the automatic entry, the last of the 17. It
        // must stay distinct from black, which is a valid colour at index 0.
        QTest::newRow("no colour") << QColor() << "Automatic" << 16;
        QTest::newRow("black is a colour of its own") << QColor(0, 0, 0) << "Black" << 0;
        QTest::newRow("white") << QColor(255, 255, 255) << "White" << 15;
        QTest::newRow("red") << QColor(255, 0, 0) << "Red" << 9;
        QTest::newRow("teal") << QColor(0, 128, 128) << "Teal" << 6;
        // A colour outside the table gets -1 and a hex caption with blue first: 166, 202, 240 is
        // A6, CA, F0, written in reverse order as $00F0CAA6.
        QTest::newRow("the highlight's sky blue") << QColor(166, 202, 240) << "$00F0CAA6" << -1;
        QTest::newRow("nearly red") << QColor(254, 0, 0) << "$000000FE" << -1;
    }

    void captions()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, caption);
        QFETCH(int, entry);
        QCOMPARE(ColorMenuCaption(colour), caption);
        QCOMPARE(colourMenuEntryOf(colour), entry);
    }
};

QTEST_GUILESS_MAIN(TestColourMenuEntries)
#include "tst_colourmenuentries.moc"
