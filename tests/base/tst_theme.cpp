// The theme's colour pairs: every surface's text reads on its background, and the style-sheet names become the
// colours they stand for, the longer names ("@windowText") not taken for the shorter ones ("@window").

#include "base/Theme.h"

#include <QTest>

using namespace verdalis;

// Lets a Surface travel in a QVariant, which QTest::addColumn and QFETCH need for a data column of
// this type. The macro must stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(verdalis::theme::Surface)

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void contrastFollowsTheWcagFormula_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The top of the scale: white has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0
        // + 0.05) = 21.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        // 118 / 255 is about 0.463, which linearises to a luminance near 0.181, so white over it
        // gives 1.05 / 0.231 = 4.54, just above the 4.5 limit used below.
        QTest::newRow("grey 118 on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
        // The lighter colour comes first here and second in the rows above, so contrast has to put
        // the two in order itself; a plain quotient of a over b would fall below 1 in one of the
        // cases.
        QTest::newRow("either order") << QColor(Qt::white) << QColor(9, 59, 144) << 10.29;
    }

    void contrastFollowsTheWcagFormula()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance of 0.01 instead of
        // an exact comparison. A failure prints the ratio that was computed.
        QVERIFY2(qAbs(theme::contrast(a, b) - ratio) < 0.01, qPrintable(QString::number(theme::contrast(a, b))));
    }

    void everySurfaceReads_data()
    {
        QTest::addColumn<theme::Surface>("surface");
        QTest::newRow("window") << theme::WindowSurface;
        QTest::newRow("sky") << theme::SkySurface;
        QTest::newRow("deep") << theme::DeepSurface;
        QTest::newRow("page") << theme::PageSurface;
        QTest::newRow("paper") << theme::PaperSurface;
        QTest::newRow("problem") << theme::ProblemSurface;
        QTest::newRow("deep on paper") << theme::DeepOnPaper;
        QTest::newRow("deep on sky") << theme::DeepOnSky;
        // The last two rows pair colours that are put together here, background first and text
        // second, so they are held to the same limit as the named surfaces.
        QTest::newRow("white on the middle blue") << theme::Surface{theme::MiddleBlue, theme::DeepSurface.text};
        QTest::newRow("quiet grey on paper") << theme::Surface{theme::Paper, theme::QuietGrey};
    }

    void everySurfaceReads()
    {
        QFETCH(theme::Surface, surface);
        // 4.5 to 1 is the WCAG minimum at level AA for text of normal size. A changed colour that
        // drops a pair below it fails here under the name of its row.
        QVERIFY(theme::contrast(surface.text, surface.background) >= 4.5);
    }

    void styleSheetNamesBecomeTheirColours_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        // Replacing "@window" first would turn "@windowText" into "rgb(164, 192, 242)Text", so
        // this row fails if the names are replaced in the wrong order.
        QTest::newRow("window and its text") << "background: @window; color: @windowText;"
                                             << "background: rgb(164, 192, 242); color: rgb(0, 0, 0);";
        QTest::newRow("deep and its text") << "background: @deep; color: @deepText;"
                                           << "background: rgb(9, 59, 144); color: rgb(255, 255, 255);";
        QTest::newRow("page, paper and their texts")
            << "@page @pageText @paper @paperText"
            << "rgb(128, 160, 243) rgb(0, 0, 0) rgb(255, 255, 255) rgb(0, 0, 0)";
        QTest::newRow("sky and middle") << "@sky @skyText @middle"
                                        << "rgb(166, 202, 240) rgb(0, 0, 0) rgb(70, 108, 196)";
    }

    void styleSheetNamesBecomeTheirColours()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        QCOMPARE(theme::styled(sheet), expected);
    }

    void aSurfaceSetsBackgroundAndText()
    {
        // The starting palette has a dark grey window, so the deep blue checked next can only have
        // come from onSurface.
        const QPalette window = theme::onSurface(QPalette(Qt::white, Qt::darkGray), theme::DeepSurface);
        QCOMPARE(window.color(QPalette::Window), theme::DeepBlue);
        QCOMPARE(window.color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(window.color(QPalette::ButtonText), QColor(Qt::white));
        const QPalette field = theme::onBase(QPalette(Qt::white, Qt::darkGray), theme::PaperSurface);
        QCOMPARE(field.color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(field.color(QPalette::Text), QColor(Qt::black));
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
