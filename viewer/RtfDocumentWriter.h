#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;

namespace verdalis::viewer {

// The work behind RtfWriter::write: the body is written first, collecting the fonts and colours it
// uses, then the font and colour tables are put in front of it.
class RtfDocumentWriter
{
public:
    explicit RtfDocumentWriter(const QTextDocument &document);

    QByteArray write();

private:
    void writeFrame(const QTextFrame *frame, bool inCell);
    void writeTable(const QTextTable *table);
    void writeCell(const QTextTableCell &cell);
    void writeBlock(const QTextBlock &block, bool inCell, bool lastInCell);
    void writeParagraphFormat(const QTextBlock &block, bool inCell);
    void writeFragments(const QTextBlock &block);
    void writeCharacterFormat(const QTextCharFormat &format);
    void writeImage(const QTextCharFormat &format);
    void writeText(const QString &text);
    QByteArray escaped(const QString &text) const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);

    const QTextDocument &m_document;
    QByteArray m_body;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace verdalis::viewer
