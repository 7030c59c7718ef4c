#pragma once

#include "viewer/RtfCodepages.h"
#include "viewer/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <QVariantList>

#include <vector>

class QTextDocument;

namespace verdalis::viewer {

// Reads one RTF stream into a QTextDocument: the work behind RtfReader::read. One pass over the tokens,
// group state on an explicit, capped stack, so damaged or hostile input costs time and memory in
// proportion to its size and never overflows the call stack.
class RtfParser
{
public:
    RtfParser(const QByteArray &data, qsizetype start, QTextDocument *document);
    ~RtfParser();
    RtfParser(const RtfParser &) = delete;
    RtfParser &operator=(const RtfParser &) = delete;

    void parse();

private:
    enum class Destination {
        Text,
        Skip,
        FontTable,
        ColorTable,
        FieldInstruction,
        Picture,
        ShapeInstruction,  // \shpinst: only its picture property and text box are read
        ShapePropertyName, // \sn
        ShapePicture,      // \sv of the picture property: pictures only
    };

    struct CharState
    {
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool hidden = false;
        int underline = 0; // QTextCharFormat::UnderlineStyle
        int font = -1;     // -1: the document's default font
        int halfPoints = 24;
        int foreground = 0;
        int highlight = 0;
        int patternBackground = 0;
        int patternForeground = 0;
        int shading = 0; // hundredths of a percent of the pattern foreground over the background
        int background = 0;
        int vertical = 0; // QTextCharFormat::VerticalAlignment
        int link = -1;    // index of the HYPERLINK field whose result this is

        bool operator==(const CharState &other) const;
    };

    struct ParagraphState
    {
        int alignment = 0; // 0 left, 1 centre, 2 right, 3 justified
        int leftIndent = 0;
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        int lineSpacing = 0;
        bool lineMultiple = false;
        bool pageBreakBefore = false;
        bool inTable = false;
        int nesting = 0;
        QList<QTextOption::Tab> tabs;
        QVariantList tabLeaders;
        int pendingTabType = QTextOption::LeftTab;
        int pendingLeader = 0;
    };

    struct State
    {
        Destination destination = Destination::Text;
        Destination beforeUnicodePair = Destination::Text;
        CharState chars;
        ParagraphState paragraph;
        int unicodeSkip = 1;
        int field = -1;
        int fieldResult = -1;
        bool ownsPicture = false;
        bool ownsField = false;
        bool inUnicodePair = false;
        bool inNestedRowProperties = false;
    };

    struct Run
    {
        QString text;
        QTextCharFormat format;
        bool image = false;
    };

    struct Paragraph
    {
        QTextBlockFormat format;
        QList<Run> runs;
    };

    struct Font
    {
        QString name;
        int codepage = 0;
        bool symbolGlyphs = false; // the Symbol font itself, not Wingdings and the like
    };

    struct Field
    {
        QString instruction;
        QString href;
        bool hadPicture = false;
        bool hadResult = false;
    };

    struct Picture
    {
        QByteArray data;
        int nibble = -1;
        bool decodable = false;
        int width = 0;
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
    };

    State &state() { return m_states.back(); }
    void pushGroup();
    void popGroup();
    void handleControlWord(const RtfTokenizer::Token &token);
    bool handleDestinationWord(const QByteArray &word, bool starred);
    void handleCharacterWord(const QByteArray &word, bool hasParameter, int parameter);
    void handleParagraphWord(const QByteArray &word, bool hasParameter, int parameter);
    void handleSymbol(char symbol);
    void handleTextBytes(const QByteArray &bytes);
    void handleHexByte(unsigned char byte);
    void addByte(unsigned char byte);
    void flushBytes();
    void addText(const QString &text);
    void addUnicode(int value);
    void addParagraphText(const QString &text);
    int currentCodepage();

    void flushRun();
    void endParagraph(bool inCell);
    void endCell();
    void endRow();
    void closeTable();
    void finishDocument();
    void commitFontName();
    void emitParagraph(const Paragraph &paragraph);
    void fillCell(QTextCursor cursor, const QList<Paragraph> &paragraphs);
    void finishPicture(const State &pictureState);
    void startFieldResult();
    void finishField(const State &fieldState);

    QTextCharFormat charFormatOf(const CharState &chars) const;
    QTextCharFormat cachedCharFormatOf(const CharState &chars);
    QTextBlockFormat blockFormatOf(const ParagraphState &paragraph) const;
    QColor colorAt(int index) const;

    RtfTokenizer m_tokenizer;
    QTextDocument *m_document;
    QTextCursor m_cursor;
    RtfCodepages m_codepages;
    std::vector<State> m_states;
    int m_overflowDepth = 0;
    bool m_starPending = false;
    bool m_finished = false;

    int m_ansiCodepage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontTableEntry = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QByteArray m_pendingBytes;
    int m_pendingCodepage = 0;
    int m_skipRemaining = 0;
    char16_t m_highSurrogate = 0;

    QString m_runText;
    CharState m_runChars;
    Paragraph m_paragraph;
    bool m_paragraphHasContent = false;
    bool m_pendingPageBreak = false;
    bool m_pendingSectionBreak = false;
    bool m_sectionBreakIsPage = true;
    bool m_blockFresh = true;

    QList<Paragraph> m_cell;
    QList<QList<Paragraph>> m_row;
    QList<int> m_cellRightEdges;
    int m_rowLeft = 0;
    QList<QList<QList<Paragraph>>> m_tableRows;
    QList<int> m_tableCellEdges;
    int m_tableLeft = 0;

    QList<Field> m_fields;
    Picture m_picture;
    int m_pictureCount = 0;
    int m_footnoteCount = 0;
    QString m_shapePropertyName;
    QList<QPair<CharState, QTextCharFormat>> m_formatCache;
};

} // namespace verdalis::viewer
