// Lines joined by CR LF: the same text as splitting the lines and joining them, for texts made of every kind of
// line end, at the start, in a row and at the end.
#include "base/TextFile.h"

#include <QRandomGenerator>
#include <QTest>

using namespace verdalis;

class TestTextLines : public QObject
{
    Q_OBJECT

private slots:
    void joinedLinesAsSplitAndJoined()
    {
        QRandomGenerator random(71);
        const QStringList pieces{QStringLiteral("\r\n"),   QStringLiteral("\r"),    QStringLiteral("\n"),
                                 QStringLiteral("\n\r"),   QStringLiteral("hutan"), QStringLiteral("<No_Dokumen>"),
                                 QStringLiteral("\u0161"), QStringLiteral(" ")};
        int changed = 0;
        for (int round = 0; round < 5000; ++round) {
            QString text;
            const int count = random.bounded(10);
            // Half the texts end their lines with CR LF only.
            const bool crlfOnly = random.bounded(2) == 0;
            for (int k = 0; k < count; ++k) {
                const QString &piece = pieces[random.bounded(int(pieces.size()))];
                text += crlfOnly && (piece.contains(u'\r') || piece.contains(u'\n')) ? QStringLiteral("\r\n") : piece;
            }
            const QString expected = text::splitLines(text).join(QStringLiteral("\r\n"));
            QCOMPARE(text::joinedLines(text), expected);
            changed += expected == text ? 0 : 1;
        }
        QVERIFY(changed > 1000);
    }
};

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
