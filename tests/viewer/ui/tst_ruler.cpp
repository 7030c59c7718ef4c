#include "viewer/ParagraphAttributes.h"
#include "viewer/RtfReader.h"
#include "viewer/RtfWriter.h"
#include "viewer/ui/Ruler.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>

using namespace verdalis::viewer;
using verdalis::ui::Ruler;

class TestRuler : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_editor = new QTextEdit(m_window.get());
        m_editor->document()->setDocumentMargin(12);
        m_editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
        m_editor->setLineWrapColumnOrWidth(600);
        m_editor->setPlainText(QStringLiteral("Pasal 1 tentang hutan lindung yang dijaga oleh negara dan masyarakat "
                                              "sekitarnya, yang garisnya cukup panjang untuk dipatahkan.\nAyat 2"));
        m_ruler = new Ruler(m_editor, m_window.get());
        m_window->setStyleSheet(QStringLiteral("QTextEdit { border-left: 7px solid gray; }"));
        layout->addWidget(m_ruler);
        layout->addWidget(m_editor);
        m_window->resize(700, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTextCursor first(m_editor->document()->firstBlock());
        ParagraphAttributes p;
        p.firstIndent = 36;
        p.leftIndent = -18;
        p.rightIndent = 27;
        applyParagraphAttributes(first, p);
        m_editor->setTextCursor(first);
        m_ruler->SelectionChange();
    }

    void cleanup() { m_window.reset(); }

    void controls()
    {
        QCOMPARE(m_ruler->height(), 26);
        for (const char *name : {"FirstInd", "LeftInd", "RightInd", "RulerLine"}) {
            QVERIFY2(m_ruler->findChild<QWidget *>(QString::fromLatin1(name)), name);
        }
        QCOMPARE(m_ruler->caption().size(), 200);
        QCOMPARE(m_ruler->RulerLine->width(), m_ruler->width() - 2 * m_ruler->RulerLine->x());
    }

    // The markers stand where the editor really draws the text: the first line's start under the first-line
    // marker, the second line's start under the left marker, the right indent from the layout's right edge.
    void markersMatchTheText()
    {
        const QTextBlock block = m_editor->document()->firstBlock();
        QVERIFY(block.layout()->lineCount() > 1);
        auto rulerXOfLine = [&](int line) {
            const qreal x = block.layout()->position().x() + block.layout()->lineAt(line).x() -
                            m_editor->horizontalScrollBar()->value();
            return m_ruler->mapFromGlobal(m_editor->viewport()->mapToGlobal(QPoint(qRound(x), 0))).x();
        };
        const int half = Ruler::MarkerWidth / 2;
        QVERIFY(qAbs(m_ruler->FirstInd->x() + half - rulerXOfLine(0)) <= 1);
        QVERIFY(qAbs(m_ruler->LeftInd->x() + half - rulerXOfLine(1)) <= 1);
        QCOMPARE(m_ruler->FirstInd->x() + half - (m_ruler->LeftInd->x() + half), 24);
        const QRect rect = m_ruler->formattingRect();
        QCOMPARE(rect.width(), 600 - 24);
        const QTextLine second = block.layout()->lineAt(1);
        const int lineRight = qRound(block.layout()->position().x() + second.x() + second.width()) -
                              m_editor->horizontalScrollBar()->value();
        const int rulerRight = m_ruler->mapFromGlobal(m_editor->viewport()->mapToGlobal(QPoint(lineRight, 0))).x();
        QVERIFY(qAbs(m_ruler->RightInd->x() + half - rulerRight) <= 1);
        // The ticks are the text's default tab stops.
        const int tab = qRound(m_editor->document()->defaultTextOption().tabStopDistance());
        const int textLeft = m_ruler->mapFromGlobal(m_editor->viewport()->mapToGlobal(QPoint(rect.left(), 0))).x();
        QCOMPARE(m_ruler->tickPositions().first(), textLeft + tab);
        QCOMPARE(m_ruler->tickPositions().at(1), textLeft + 2 * tab);
    }

    // A drag by the mouse: the guide line follows over the text, and the drop sets the indent by the ruler's
    // arithmetic.
    void draggingTheFirstLineMarker()
    {
        QWidget *marker = m_ruler->FirstInd;
        const int startCentre = marker->x() + Ruler::MarkerWidth / 2;
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        QVERIFY(m_ruler->FDragging);
        QVERIFY(m_ruler->FLineVisible);
        QVERIFY(m_ruler->guideLine()->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(Ruler::MarkerWidth / 2 + 48, 3),
                         marker->mapToGlobal(QPointF(Ruler::MarkerWidth / 2 + 48, 3)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(marker, &move);
        QCOMPARE(marker->x() + Ruler::MarkerWidth / 2, startCentre + 48);
        const QPoint guideInRuler = m_ruler->mapFromGlobal(m_ruler->guideLine()->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(guideInRuler.x(), startCentre + 48);
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        QVERIFY(!m_ruler->FDragging);
        QVERIFY(!m_ruler->guideLine()->isVisible());
        const ParagraphAttributes p = paragraphAttributesOf(m_editor->document()->firstBlock().blockFormat());
        QCOMPARE(p.firstIndent, 36 + 36); // 48 pixels are 36 points
        QCOMPARE(p.leftIndent, -18 - 36); // the following lines stay where they were
        QCOMPARE(p.rightIndent, 27);
        QCOMPARE(m_ruler->FirstInd->x() + Ruler::MarkerWidth / 2, startCentre + 48);
        QTextDocument back;
        QVERIFY(RtfReader::read(RtfWriter::write(*m_editor->document()), &back));
        QCOMPARE(paragraphAttributesOf(back.firstBlock().blockFormat()).firstIndent, 72);
    }

    void draggingTheLeftMarker()
    {
        QWidget *marker = m_ruler->LeftInd;
        QSignalSpy changed(m_ruler, &Ruler::indentsChanged);
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(Ruler::MarkerWidth / 2 + 64, 3),
                         marker->mapToGlobal(QPointF(Ruler::MarkerWidth / 2 + 64, 3)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(marker, &move);
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        const ParagraphAttributes p = paragraphAttributesOf(m_editor->document()->firstBlock().blockFormat());
        QCOMPARE(p.firstIndent, 36);
        QCOMPARE(p.leftIndent, -18 + 48); // 64 pixels are 48 points
        QCOMPARE(changed.count(), 1);
        // Dragged far left: the lines cannot start left of the margin.
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        QMouseEvent away(QEvent::MouseMove, QPointF(-500, 3), marker->mapToGlobal(QPointF(-500, 3)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(marker, &away);
        QCOMPARE(marker->x(), 0);
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(0, 3));
        QCOMPARE(paragraphAttributesOf(m_editor->document()->firstBlock().blockFormat()).leftIndent, -36);
    }

    void draggingTheRightMarker()
    {
        QWidget *marker = m_ruler->RightInd;
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(Ruler::MarkerWidth / 2 - 12, 3),
                         marker->mapToGlobal(QPointF(Ruler::MarkerWidth / 2 - 12, 3)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(marker, &move);
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(Ruler::MarkerWidth / 2, 3));
        const ParagraphAttributes p = paragraphAttributesOf(m_editor->document()->firstBlock().blockFormat());
        QCOMPARE(p.rightIndent, 27 + 9); // 12 pixels are 9 points
        QCOMPARE(p.firstIndent, 36);
    }

    // The markers follow the caret into another paragraph and a scrolled text.
    void followsTheCaret()
    {
        const int firstLeft = m_ruler->FirstInd->x();
        QTextCursor second(m_editor->document()->lastBlock());
        m_editor->setTextCursor(second);
        QCOMPARE(m_ruler->FirstInd->x(), m_ruler->geometry().IndentToMarkerX(0, false) - Ruler::MarkerWidth / 2);
        QVERIFY(m_ruler->FirstInd->x() != firstLeft);
        m_window->resize(300, 400);
        QTest::qWait(0);
        m_editor->horizontalScrollBar()->setValue(40);
        QCOMPARE(m_ruler->FirstInd->x(), m_ruler->geometry().IndentToMarkerX(0, false) - Ruler::MarkerWidth / 2);
        QCOMPARE(m_ruler->formattingRect().left(), 12 - 40);
        QCOMPARE(m_ruler->RulerLine->width(), 300 - 2 * m_ruler->RulerLine->x());
    }

private:
    std::unique_ptr<QWidget> m_window;
    QTextEdit *m_editor = nullptr;
    Ruler *m_ruler = nullptr;
};

QTEST_MAIN(TestRuler)
#include "tst_ruler.moc"
