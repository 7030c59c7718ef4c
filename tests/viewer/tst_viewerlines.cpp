#include "viewer/ViewerText.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

namespace {

// Line and column by walking the whole document: every paragraph and every line break starts a line.
LineColumn walkedLineAndColumn(const QTextDocument &document, int position)
{
    const QString text = document.toPlainText();
    LineColumn result;
    int lineStart = 0;
    for (int i = 0; i < position && i < text.size(); ++i) {
        if (text.at(i) == QChar::ParagraphSeparator || text.at(i) == u'\n' || text.at(i) == QChar::LineSeparator) {
            ++result.line;
            lineStart = i + 1;
        }
    }
    result.column = position - lineStart + 1;
    return result;
}

void checkEveryPosition(const QTextDocument &document)
{
    const int end = document.characterCount() - 1;
    for (int position = 0; position <= end; ++position) {
        const LineColumn fast = lineAndColumnOf(document, position);
        const LineColumn walked = walkedLineAndColumn(document, position);
        QVERIFY2(fast.line == walked.line && fast.column == walked.column,
                 qPrintable(QStringLiteral("position %1: %2:%3, walked %4:%5")
                                .arg(position)
                                .arg(fast.line)
                                .arg(fast.column)
                                .arg(walked.line)
                                .arg(walked.column)));
    }
}

} // namespace

class TestViewerLines : public QObject
{
    Q_OBJECT

private slots:
    void linesFollowEveryEdit_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("laidOut"); // a viewer's document has a layout, which tells where it changed
        QTest::newRow("laid out") << 5u << true;
        QTest::newRow("laid out, another document") << 6u << true;
        QTest::newRow("without a layout") << 7u << false;
    }

    // The caret's line comes from a table of the lines before each paragraph; after inserting and removing
    // paragraphs and line breaks anywhere, undoing and clearing, it still equals a walk over the document.
    void linesFollowEveryEdit()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, laidOut);
        QRandomGenerator random(seed);
        QTextDocument document;
        if (laidOut) {
            QVERIFY(document.documentLayout());
        }
        QTextCursor cursor(&document);
        for (int i = 0; i < 40; ++i) {
            cursor.insertText(QStringLiteral("pasal %1").arg(i));
            if (random.bounded(3) == 0) {
                cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("ayat"));
            }
            cursor.insertBlock();
        }
        checkEveryPosition(document);
        for (int round = 0; round < 30; ++round) {
            QTextCursor edit(&document);
            edit.setPosition(random.bounded(document.characterCount()));
            switch (random.bounded(4)) {
            case 0:
                edit.insertBlock();
                break;
            case 1:
                edit.insertText(QString(QChar::LineSeparator));
                break;
            case 2:
                edit.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, random.bounded(1, 12));
                edit.removeSelectedText();
                break;
            default:
                document.undo();
                break;
            }
            // Ask at a late position first, as the status bar does while the caret is there.
            lineAndColumnOf(document, document.characterCount() - 1);
            checkEveryPosition(document);
        }
        document.clear();
        checkEveryPosition(document);
        cursor = QTextCursor(&document);
        cursor.insertText(QStringLiteral("baru") + QChar(QChar::LineSeparator) + QStringLiteral("lagi"));
        checkEveryPosition(document);
    }
};

QTEST_MAIN(TestViewerLines)
#include "tst_viewerlines.moc"
