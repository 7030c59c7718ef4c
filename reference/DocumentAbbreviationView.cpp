/*
 * Connects abbreviation marking to a QTextDocument and reads the resulting links back.
 * setSelection stores the range in m_cursor and applyMark formats whatever that cursor holds, so
 * the two are called in that order. linkRunAt works on the document alone, recognising a mark by
 * its anchor format.
 */
#include "reference/DocumentAbbreviationView.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace verdalis::reference {

namespace {

// The format of the character that starts at `position`; the cursor reports the one before it.
QTextCharFormat formatOfCharacterAt(const QTextDocument *document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

bool isLinkedCharacter(const QTextDocument *document, int position)
{
    // characterCount includes the closing block separator: for "KL" it is 3, so only positions 0
    // and 1 pass.
    if (position < 0 || position >= document->characterCount() - 1) {
        return false;
    }
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid() || position >= block.position() + block.length() - 1) {
        return false; // a line end is never part of a link
    }
    return formatOfCharacterAt(document, position).isAnchor();
}

} // namespace

DocumentAbbreviationView::DocumentAbbreviationView(QTextDocument *document) : m_document(document), m_cursor(document)
{}

QString DocumentAbbreviationView::text() const
{
    QString text;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block != m_document->begin()) {
            text += QLatin1String("\r\n");
        }
        text += block.text();
    }
    return text;
}

void DocumentAbbreviationView::setSelection(int start, int length)
{
    // Clamping keeps the cursor inside the document: in "KLH", start 2 and length 5 give the end
    // min(7, 3) = 3 and select only H. A start beyond the end gives an empty selection.
    const int end = qMin(start + length, m_document->characterCount() - 1);
    m_cursor.setPosition(qBound(0, start, end));
    m_cursor.setPosition(end, QTextCursor::KeepAnchor);
}

void DocumentAbbreviationView::applyMark()
{
    QTextCharFormat mark;
    mark.setBackground(markColour());
    mark.setFontUnderline(true);
    mark.setAnchor(true);
    mark.setAnchorHref(m_cursor.selectedText());
    // Merging changes just the properties set above and keeps others, such as the font size.
    m_cursor.mergeCharFormat(mark);
}

QString textForView(const QString &text)
{
    QString result = text;
    // Pairs are replaced first; otherwise the lone-CR step would turn each pair into two line
    // ends.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void setExplanationText(QTextDocument *document, const QString &text)
{
    document->setPlainText(textForView(text));
}

LinkRun linkRunAt(const QTextDocument *document, int position)
{
    LinkRun run;
    if (position < 0 || !isLinkedCharacter(document, position)) {
        return run;
    }
    // The run grows in both directions while the neighbours are anchors, without comparing their
    // targets. Since a line end never counts as linked, the run stays within one line and both
    // loops stop at the text's edges.
    int start = position;
    while (start > 0 && isLinkedCharacter(document, start - 1)) {
        --start;
    }
    int end = position + 1;
    while (isLinkedCharacter(document, end)) {
        ++end;
    }
    // QTextCursor accepts only a non-const document; the cursor is used here just to read the
    // selected text.
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    run.start = start;
    run.length = end - start;
    run.text = cursor.selectedText();
    return run;
}

} // namespace verdalis::reference
