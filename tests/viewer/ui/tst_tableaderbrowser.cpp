/*
 * Renders short RTF texts in a TabLeaderBrowser and judges the tab leaders by the pixels they
 * leave. The lambda shown() loads, shows and grabs a browser for one leader control word, and
 * darkPixels() counts dark pixels in a region of that image. A dotted leader is compared with none
 * at all, then the other leaders are told apart by their horizontal bands.
 */
#include "viewer/RtfReader.h"
#include "viewer/ui/TabLeaderBrowser.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using verdalis::viewer::RtfReader;
using verdalis::viewer::TabLeaderBrowser;

namespace {

// QRect's right() and bottom() are the last pixels inside it, hence the <= bounds. A grey level
// under 160 counts as dark.
int darkPixels(const QImage &image, const QRect &region)
{
    int dark = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
    }
    return dark;
}

} // namespace

class TestTabLeaderBrowser : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheLeadersOfTheTabStops()
    {
        auto shown = [](const QByteArray &leader) {
            TabLeaderBrowser browser;
            browser.setObjectName(QStringLiteral("Editor"));
            browser.resize(700, 200);
            RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\tqr" + leader +
                                "\\tx9000\\f0\\fs24 Bab I\\tab 2\\par\\pard\\tx2000 Bab II\\tab 5\\par}",
                            browser.document());
            browser.show();
            QTest::qWait(20);
            return browser.viewport()->grab().toImage();
        };
        const QImage dotted = shown("\\tldot");
        const QImage plain = shown(QByteArray());
        // The first line's tab runs from after "Bab I" to the "2" at 600 pixels; the second line has no leader.
        const QRect firstTab(120, 0, 420, 24);
        // The strip covers x from 120 to 539, between the two texts, so without a leader it must
        // hold no dark pixel.
        QCOMPARE(darkPixels(plain, firstTab), 0);
        QVERIFY(darkPixels(dotted, firstTab) > 30);
        QCOMPARE(darkPixels(dotted, QRect(0, 24, 700, 60)), darkPixels(plain, QRect(0, 24, 700, 60)));
        // An equal-sign leader is two lines, a thick one a single band taller than the dots'.
        auto bandHeights = [&firstTab](const QImage &image) {
            QList<int> bands;
            bool previous = false;
            for (int y = firstTab.top(); y <= firstTab.bottom(); ++y) {
                // Each run of dark rows adds one entry holding its height, so two separate lines
                // give two entries.
                const bool dark = darkPixels(image, QRect(firstTab.left(), y, firstTab.width(), 1)) > 0;
                if (dark && !previous) {
                    bands.append(0);
                }
                if (dark) {
                    ++bands.last();
                }
                previous = dark;
            }
            return bands;
        };
        const QList<int> dots = bandHeights(dotted);
        QCOMPARE(dots.size(), 1);
        QCOMPARE(bandHeights(shown("\\tleq")).size(), 2);
        const QList<int> thick = bandHeights(shown("\\tlth"));
        QCOMPARE(thick.size(), 1);
        QVERIFY(thick.constFirst() > dots.constFirst());
    }
};

QTEST_MAIN(TestTabLeaderBrowser)
#include "tst_tableaderbrowser.moc"
