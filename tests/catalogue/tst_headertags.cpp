// The value of a header tag: the text between the first two marks, where a mark is a bar of the text or an
// occurrence of the tag. Checked against the text with every occurrence replaced by a bar, on random texts full
// of bars, tags, pieces of tags and tags that overlap themselves.
#include "catalogue/HeaderTags.h"

#include <QRandomGenerator>
#include <QTest>

using namespace verdalis::catalogue;

namespace {

QString byReplacing(const QString &text, const QString &tag)
{
    if (tag.isEmpty()) {
        return {};
    }
    QString marked = text;
    marked.replace(tag, QStringLiteral("|"));
    const qsizetype first = marked.indexOf(QLatin1Char('|'));
    if (first < 0) {
        return {};
    }
    const qsizetype second = marked.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) {
        return {};
    }
    return marked.mid(first + 1, second - first - 1);
}

} // namespace

class TestHeaderTags : public QObject
{
    Q_OBJECT

private slots:
    void valueIsBetweenTheFirstTwoMarks_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("a header tag") << tag::noDokumen();
        QTest::newRow("a tag that overlaps itself") << QStringLiteral("aa");
        QTest::newRow("one character") << QStringLiteral("<");
        QTest::newRow("a tag with a bar") << QStringLiteral("a|");
        QTest::newRow("the bar itself") << QStringLiteral("|");
        QTest::newRow("no tag") << QString();
    }

    void valueIsBetweenTheFirstTwoMarks()
    {
        QFETCH(QString, tag);
        QRandomGenerator random(61);
        const QStringList pieces{tag,
                                 tag.left(tag.size() / 2),
                                 QStringLiteral("|"),
                                 QStringLiteral("a"),
                                 QStringLiteral("P.5/2005"),
                                 QStringLiteral("\\r\\n"),
                                 QStringLiteral("<"),
                                 QStringLiteral("No_"),
                                 QStringLiteral("Dokumen>"),
                                 QStringLiteral("\u0161")};
        int withValue = 0;
        for (int round = 0; round < 4000; ++round) {
            QString text;
            const int count = random.bounded(12);
            for (int k = 0; k < count; ++k) {
                text += pieces[random.bounded(int(pieces.size()))];
            }
            const QString expected = byReplacing(text, tag);
            QCOMPARE(headerTagValue(text, tag), expected);
            withValue += expected.isEmpty() ? 0 : 1;
        }
        QVERIFY(tag.isEmpty() || withValue > 100);
    }
};

QTEST_GUILESS_MAIN(TestHeaderTags)
#include "tst_headertags.moc"
