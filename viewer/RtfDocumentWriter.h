#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextFormat>

#include <array>
#include <utility>

class QImage;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextList;
class QTextTable;
class QTextTableCell;
class QTextTableCellFormat;

namespace verdalis::viewer {

// The work behind RtfWriter::write: the body is written first, collecting the fonts and colours it
// uses, then the font and colour tables are put in front of it.
//
// What the reader keeps beside Qt's own formats goes back as the RTF it came from: hidden text as \v,
// the notes listed after the body as \footnote groups at their reference marks, page headers and footers
// as their destinations, PAGE fields as fields, and tables nested in cells as nested tables. Qt's lists
// (the editor's bullets, pasted numbering) become one simple list each in the list table, with the
// marker also written as \listtext for readers without lists. Pictures are written as PNG, except a Windows
// metafile or bitmap read from RTF, which goes back as the bytes it came as while it is unchanged.
class RtfDocumentWriter
{
public:
    explicit RtfDocumentWriter(const QTextDocument &document);

    QByteArray write();

private:
    // One paragraph or table of a note's text.
    struct NoteItem
    {
        QTextBlock block;
        const QTextTable *table = nullptr;
    };

    void collectNotes();
    void writePageTexts();
    void writeFrame(const QTextFrame *frame, int level, bool root);
    void writeTable(const QTextTable *table, int level);
    QByteArray rowDefinition(const QTextTable *table, int row, const QList<int> &edges);
    QByteArray cellDefinition(const QTextTableCellFormat &format);
    void writeCell(const QTextTableCell &cell, int level);
    void writeEmptyCell(int level);
    void writeBlock(const QTextBlock &block, int level, bool lastInCell);
    void writeParagraphFormat(const QTextBlock &block, int level);
    void writeFragments(const QTextBlock &block);
    void writeHiddenRuns(const QVariant &runs);
    void writeNote(int note, int kind);
    void writeCharacterFormat(const QTextCharFormat &format);
    void writeImage(const QTextCharFormat &format);
    static QByteArray windowsPictureSource(const QTextImageFormat &format, const QImage &image, double width,
                                           double height, QByteArray *words);
    void writeText(const QString &text);
    QByteArray escaped(const QString &text) const;
    int listNumber(const QTextList *list, int leftIndent, int firstIndent);
    QByteArray listLevel(qsizetype list, int level) const;
    QByteArray listTables() const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);

    const QTextDocument &m_document;
    QByteArray m_body;
    QStringList m_fonts;
    QList<QColor> m_colors;
    // The lists in the order of their first paragraph, \ls being the index plus one, and their formats
    // (a header's list lives in a document of its own that is gone when the tables are written).
    QList<const QTextList *> m_lists;
    QList<QTextListFormat> m_listFormats;
    // The left and first-line indents (twips) of each list's first paragraph, its level's in the list table.
    QList<std::pair<int, int>> m_listIndents;

    int m_notesSeparator = -1; // position of the block the note list starts with; -1 when there is none
    QHash<int, QList<NoteItem>> m_notes;
    QList<int> m_noteOrder;
    QSet<int> m_writtenNotes;
    bool m_inNote = false;
    std::array<int, 2> m_noteFormat{{-1, -1}}; // per RtfFormat::NoteKind, from the first numbered mark
    std::array<int, 2> m_noteStart{{1, 1}};
};

} // namespace verdalis::viewer
