#pragma once

#include "viewer/RtfCodepages.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextListFormat>
#include <QTextOption>
#include <QVariantList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;
class QTextBlock;

namespace verdalis::viewer {

// Reads one RTF stream into a QTextDocument: the work behind RtfReader::read. One pass over the tokens,
// group state on an explicit, capped stack, so damaged or hostile input costs time and memory in
// proportion to its size and never overflows the call stack.
//
// Text goes to a "story": the body, the text of a note, or a page header or footer. Each story gathers
// its paragraph and the tables open at each nesting level; a table becomes a QTextTable once its last row
// is known, nested tables inside the cells of the table that holds them.
class RtfParser
{
public:
    RtfParser(const QByteArray &data, qsizetype start, QTextDocument *document);
    ~RtfParser();
    RtfParser(const RtfParser &) = delete;
    RtfParser &operator=(const RtfParser &) = delete;

    void parse();
    // Lists Qt can draw are read as QTextLists, not as text markers.
    void setQtLists(bool on) { m_qtLists = on; }

    // A run of text, or one picture, in one format.
    struct Run
    {
        QString text;
        QTextCharFormat format;
        bool image = false;
    };

private:
    enum class Destination {
        Text,
        Skip,
        FontTable,
        ColorTable,
        FieldInstruction,
        Picture,
        PictureProperties, // \picprop: only the description is read
        ShapeInstruction,  // \shpinst: only its picture, its description and its text box are read
        ShapePropertyName, // \sn
        ShapePicture,      // \sv of the picture property: pictures only
        ShapeDescription,  // \sv of the description property
        StyleSheet,
        StyleEntry,
        ListTable,
        List,
        ListLevel,
        LevelText,
        ListOverrideTable,
        ListOverride,
        PnDefinition,
        PnTextBefore,
        PnTextAfter,
        Info,      // \info: only the title is read
        InfoTitle, // \title in \info
    };

    // A group that builds something when it closes.
    enum class Owner {
        None,
        Story,
        StyleEntry,
        List,
        ListLevel,
        ListOverride,
        Pn,
        SectionPn,
        Units,
        Description,
        Title
    };

    struct Word
    {
        QByteArray word;
        bool hasParameter = false;
        int parameter = 0;
    };
    using WordList = std::vector<Word>;

    struct CharState
    {
        bool bold = false;
        bool italic = false;
        bool strike = false;
        int capitals = 0; // QFont::Capitalization: \caps, \scaps
        bool hidden = false;
        bool protect = false;  // CharacterProperty::Protected
        bool disabled = false; // CharacterProperty::Disabled
        int underline = 0;     // QTextCharFormat::UnderlineStyle
        int font = -1;         // -1: the document's default font
        int halfPoints = 24;
        int foreground = 0;
        int highlight = 0;
        int patternBackground = 0;
        int patternForeground = 0;
        int shading = 0; // hundredths of a percent of the pattern foreground over the background
        int background = 0;
        int vertical = 0;  // QTextCharFormat::VerticalAlignment
        int link = -1;     // index of the HYPERLINK field whose result this is
        int pageField = 0; // RtfFormat::PageField

        bool operator==(const CharState &other) const;
    };

    // Old-style paragraph numbering (\pn), as a paragraph or a section level defines it.
    struct Pn
    {
        int level = -1; // -1 none, 0 body, 1..9 outline levels, 10 bullet, 11 continued without a number
        int format = 0; // RtfFormat::NumberFormat
        int start = 1;
        bool hasStart = false;
        bool previousLevels = false; // \pnprev
        int font = -1;
        QList<int> before; // units as ListLevel::text holds them
        QList<int> after;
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
        int widowControl = -1;     // \widctlpar 1, \nowidctlpar 0, -1 as the document says (\widowctrl)
        bool keepWithNext = false; // \keepn
        bool keepTogether = false; // \keep
        bool inTable = false;
        int nesting = 0;
        int list = 0; // \ls: an entry of the list override table
        int listLevel = 0;
        QList<int> tabs;     // twips from the margin, in reading order
        QList<int> tabTypes; // QTextOption::TabType
        QVariantList tabLeaders;
        QList<int> barTabs; // \tb stops, twips from the margin
        int pendingTabType = QTextOption::LeftTab;
        int pendingLeader = 0;
        Pn pn;
    };

    struct State
    {
        Destination destination = Destination::Text;
        Destination beforeUnicodePair = Destination::Text;
        Owner owner = Owner::None;
        CharState chars;
        ParagraphState paragraph;
        int unicodeSkip = 1;
        int field = -1;
        int fieldResult = -1;
        bool ownsPicture = false;
        bool ownsField = false;
        bool inUnicodePair = false;
        bool inNestedRowProperties = false;
        bool listMarkerText = false; // \listtext, \pntext: the marker a reader without lists shows
        bool endnote = false;        // \ftnalt inside a note
    };

    // A list paragraph whose marker Qt draws: the format of its list and the number RTF gives it.
    struct QtListItem
    {
        bool real = false;
        int key = 0; // one for each list and level
        int number = 0;
        QTextListFormat format;
    };

    struct Paragraph
    {
        QTextBlockFormat format;
        QList<Run> runs;
        QtListItem list;
    };

    struct Table;
    // One item of a table cell: a paragraph, or a table nested in the cell.
    struct Item
    {
        Paragraph paragraph;
        std::shared_ptr<Table> table;
    };
    using Cell = QList<Item>;

    struct Border
    {
        bool set = false;
        int style = 0; // QTextFrameFormat::BorderStyle; BorderStyle_None for none
        int width = 0; // twips
        int color = 0;
    };

    // Padding words in the order RTF names them: left, top, right, bottom.
    enum PaddingSide { PadLeft = 0, PadTop, PadRight, PadBottom };
    struct Padding
    {
        std::array<int, 4> value{-1, -1, -1, -1}; // twips; -1 where the file does not say
        std::array<int, 4> unit{-1, -1, -1, -1};  // 0: none (the value is ignored), 3: twips; -1 not given
        // The side's padding in twips, or -1 when the file gives none.
        int of(int side) const { return value[side] >= 0 && unit[side] != 0 ? value[side] : -1; }
    };

    struct CellDefinition
    {
        int right = 0;
        bool mergeFirst = false;
        bool merged = false;
        bool verticalMergeFirst = false;
        bool verticalMerged = false;
        std::array<Border, 4> borders; // top, left, bottom, right
        int background = 0;
        int pattern = 0;
        int shading = 0;
        int vertical = 0; // 0 top, 1 centre, 2 bottom
        // \clpadl, \clpadt, \clpadr, \clpadb as written (twips, -1 where not given) and their units (\clpadfl ...).
        // Word, and LibreOffice after it, read \clpadl as the top padding and \clpadt as the left one.
        Padding padding;
    };

    enum BorderTarget {
        CellTop = 0,
        CellLeft,
        CellBottom,
        CellRight,
        RowTop,
        RowLeft,
        RowBottom,
        RowRight,
        RowHorizontal,
        RowVertical,
        NoBorderTarget,
    };

    struct RowDefinition
    {
        int left = 0;
        QList<CellDefinition> cells;
        CellDefinition pending;
        std::array<Border, 6> rowBorders; // top, left, bottom, right, inside horizontal, inside vertical
        int borderTarget = NoBorderTarget;
        int alignment = 0; // 0 left, 1 centre, 2 right
        int gap = 0;       // \trgaph: the left and right padding of cells that have none of their own
        Padding padding;   // \trpaddl ... \trpaddb and their units
    };

    struct Row
    {
        QList<Cell> cells;
        RowDefinition definition;
    };

    struct Table
    {
        QList<Row> rows;
    };

    // The table being read at one nesting level.
    struct TableLevel
    {
        Cell cell;
        QList<Cell> row;
        std::shared_ptr<Table> table;
    };

    enum class StoryKind { Body, Note, PageText };

    struct Story
    {
        StoryKind kind = StoryKind::Body;
        QTextDocument *document = nullptr;
        QTextCursor cursor;
        bool blockFresh = true;
        QString runText;
        CharState runChars;
        Paragraph paragraph;
        bool paragraphHasContent = false;
        bool pendingPageBreak = false;
        bool pendingSectionBreak = false;
        std::vector<TableLevel> levels;
        QList<RtfFormat::HiddenRun> pendingHidden; // hidden runs waiting for the next visible character
        QList<Run> markerFallback;                 // \listtext
        bool haveFirstChars = false;
        CharState firstChars;    // the format of the paragraph's first text, for the list marker
        int pendingMarkRun = -1; // a \chftn in this paragraph still waiting for its note
        QList<Item> items;       // a note's paragraphs and tables, listed after the body at the end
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
        // What the kind word says: nothing shown without one, PNG and JPEG through QImage, the Windows formats
        // through WindowsPicture (windowsKind is its WindowsPicture::Kind), \macpict and \pmmetafile not shown.
        enum class Kind { None, Loadable, Windows, Unshown };
        QByteArray data;
        int nibble = -1;
        Kind kind = Kind::None;
        int windowsKind = 0;
        int parameter = 0;    // the kind word's parameter: \wmetafileN, \dibitmapN, \wbitmapN
        int bitsPerPixel = 1; // \wbmbitspixel
        int planes = 1;       // \wbmplanes
        int widthBytes = 0;   // \wbmwidthbytes
        int width = 0;        // \picw, \pich: hundredths of a millimetre for metafiles, pixels for bitmaps
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        int scaleX = 100;
        int scaleY = 100;
        int cropLeft = 0; // \piccropl, \piccropt, \piccropr, \piccropb: twips cut off each side
        int cropTop = 0;
        int cropRight = 0;
        int cropBottom = 0;
        QString description;
    };

    struct Style
    {
        bool character = false;
        int basedOn = -1;
        WordList words;
        bool resolved = false;
        WordList resolvedWords;
    };

    struct ListLevel
    {
        int format = 0; // RtfFormat::NumberFormat
        int start = 1;
        int follow = 0; // 0 tab, 1 space, 2 nothing
        bool noRestart = false;
        bool legal = false;
        QList<int> text; // \leveltext: Unicode values, or -1 - byte for a byte still to decode
        WordList charWords;
        bool defined = false;
    };

    struct ListDefinition
    {
        int id = 0;
        bool simple = false;
        std::array<ListLevel, 9> levels;
        int levelCount = 0;
    };

    struct ListOverride
    {
        int listId = 0;
        std::array<ListLevel, 9> levels; // replaced level formats (defined)
        std::array<int, 9> startAt{};    // 0: no override
        std::array<bool, 9> hasStartAt{};
        bool started = false;
    };

    struct ListCounters
    {
        std::array<int, 9> value{};
        std::array<bool, 9> valid{};
    };

    struct Placement;
    struct TableLayout;
    struct DrawnBorder;

    State &state() { return m_states.back(); }

    // The reading itself (RtfParser.cpp): tokens, groups, the routing of control words, text and runs.
    void beginDocument();
    void handleToken(const RtfTokenizer::Token &token);
    void handleStarredWord(const RtfTokenizer::Token &token);
    void openGroup();
    void pushGroup();
    void popGroup();
    void closeOwnedGroup(const State &closing);
    void handleControlWord(const RtfTokenizer::Token &token);
    void readBinary(int length);
    bool handleUnicodeWord(const QByteArray &word, int parameter);
    bool handleWordInDestination(const QByteArray &word, bool hasParameter, int parameter);
    bool handleDocumentWord(const QByteArray &word, int parameter);
    bool handleSpecialCharacterWord(const QByteArray &word);
    bool handleBreakWord(const QByteArray &word);
    void handleSymbol(char symbol);
    void handleTextBytes(const QByteArray &bytes);
    void handleHexByte(unsigned char byte);
    void addPictureDigit(unsigned char byte);
    void addByte(unsigned char byte);
    void flushBytes();
    void addText(const QString &text);
    void addBodyText(const QString &text);
    void addUnicode(int value);
    void addParagraphText(const QString &text);
    void addMarkerFallbackText(const QString &text);
    void addHiddenText(const QString &text);
    int currentCodepage();
    int fontCodepage(int font) const;
    void flushRun();
    void keepParagraphMarkFormat();
    void appendRun(Run run);
    void attachPendingHidden(Run &run);
    QTextCharFormat cachedCharFormatOf(const CharState &chars);

    // Destinations (RtfDestinations.cpp): the router from a destination's word to the handler that starts
    // it, and the document-wide tables of fonts and colours, the document's title and Unicode pairs.
    // Whether a destination's word is read after \*, without it, or either way.
    enum class StarRule { Either, PlainOnly, StarredOnly };
    // Starts the destination its word opens, in the group the word stands in; false when the word is no
    // destination where it stands (\list outside the list table), and it is then read as any other word.
    using DestinationStart = bool (RtfParser::*)(const QByteArray &word, int parameter);
    struct DestinationEntry
    {
        DestinationStart start;
        StarRule rule;
    };
    static const QHash<QByteArray, DestinationEntry> &destinationStarts();
    bool handleDestinationWord(const QByteArray &word, bool starred, int parameter);
    bool endUnicodePair();
    bool startUnicodePair(const QByteArray &word, int parameter);
    bool handleInfoWord(const QByteArray &word, bool starred);
    bool skipDestination(const QByteArray &word, int parameter);
    bool startFontTable(const QByteArray &word, int parameter);
    void handleFontTableWord(const QByteArray &word, int parameter);
    void addFontTableText(const QString &text);
    void commitFontName();
    bool startColorTable(const QByteArray &word, int parameter);
    void handleColorTableWord(const QByteArray &word, int parameter);
    void addColorTableText(const QString &text);

    // Formatting (RtfFormatting.cpp): the style sheet, character and paragraph words, and the Qt formats
    // they make.
    bool startStyleSheet(const QByteArray &word, int parameter);
    bool markCharacterStyle(const QByteArray &word, int parameter);
    void startStyleEntry();
    void handleStyleEntryWord(const QByteArray &word, bool hasParameter, int parameter);
    void finishStyleEntry();
    bool handleStyleWord(const QByteArray &word, int parameter);
    void applyStyle(int number, bool characterOnly);
    const WordList &resolvedStyle(int number, int depth);
    static void handleCharacterWord(CharState &c, const QByteArray &word, bool hasParameter, int parameter);
    static void handleParagraphWord(ParagraphState &p, const QByteArray &word, bool hasParameter, int parameter);
    static void handleTabWord(ParagraphState &p, const QByteArray &word, int parameter);
    static void addTabStop(ParagraphState &p, int position);
    static void addBarTab(ParagraphState &p, int position);
    QTextCharFormat charFormatOf(const CharState &chars) const;
    QTextBlockFormat blockFormatOf(const ParagraphState &paragraph) const;
    static void setParagraphSpacing(QTextBlockFormat &format, const ParagraphState &paragraph);
    static void setTabStops(QTextBlockFormat &format, const ParagraphState &paragraph);
    static void setBarTabs(QTextBlockFormat &format, const ParagraphState &paragraph);
    QColor colorAt(int index) const;
    QColor shadedColor(int background, int pattern, int shading) const;

    // Fields (RtfFields.cpp).
    bool startField(const QByteArray &word, int parameter);
    bool startFieldInstruction(const QByteArray &word, int parameter);
    bool startFieldResultWord(const QByteArray &word, int parameter);
    void startFieldResult();
    void finishField(const State &fieldState);

    // Pictures and shapes (RtfPictures.cpp).
    bool startPicture(const QByteArray &word, int parameter);
    bool startPictureProperties(const QByteArray &word, int parameter);
    bool readShapePicture(const QByteArray &word, int parameter);
    bool startShapeInstruction(const QByteArray &word, int parameter);
    bool startShapePropertyName(const QByteArray &word, int parameter);
    bool startShapePropertyValue(const QByteArray &word, int parameter);
    bool startShapeText(const QByteArray &word, int parameter);
    void handlePictureWord(const QByteArray &word, int parameter);
    void finishDescription();
    void finishPicture(const State &pictureState);
    bool drawPicture(QImage *image, QSizeF *shown) const;
    bool cropPicture(QImage *image, QSizeF *shown) const;
    QSizeF shownPictureSize(const QSizeF &natural) const;
    void keepWindowsPicture(QTextImageFormat *format, const QImage &image, const QSizeF &shown) const;

    // Lists and old-style paragraph numbering (RtfLists.cpp): their tables, and the markers they make.
    bool startListTable(const QByteArray &word, int parameter);
    bool startList(const QByteArray &word, int parameter);
    bool startListLevel(const QByteArray &word, int parameter);
    bool startLevelText(const QByteArray &word, int parameter);
    bool startListOverrideTable(const QByteArray &word, int parameter);
    bool startListOverride(const QByteArray &word, int parameter);
    bool nextOverrideLevel(const QByteArray &word, int parameter);
    bool startMarkerText(const QByteArray &word, int parameter);
    bool startPn(const QByteArray &word, int parameter);
    bool startSectionPn(const QByteArray &word, int parameter);
    bool startPnText(const QByteArray &word, int parameter);
    void handleListDefinitionWord(const QByteArray &word, bool hasParameter, int parameter);
    bool handleListWord(const QByteArray &word, bool hasParameter, int parameter);
    void handleListOverrideWord(const QByteArray &word, int parameter);
    bool handlePnWord(Pn &pn, const QByteArray &word, bool hasParameter, int parameter);
    void addUnit(int unit);
    void finishListLevel();
    void finishSectionPn(const State &closing);
    void finishUnits(const State &closing);
    std::optional<QList<Run>> listMarker(const ParagraphState &paragraph, QtListItem *item);
    bool qtListItem(const ParagraphState &paragraph, const std::array<ListLevel, 9> &levels, int index, int key,
                    const QString &marker, int number, int font, QtListItem &item) const;
    bool splitLevelText(const ListLevel &level, int index, int font, QString &prefix, QString &suffix) const;
    void attachToQtList(const QTextBlock &block, const QtListItem &item);
    bool continuesQtList(const QtListItem &item) const;
    void setListItemIndents(Paragraph &paragraph, const ParagraphState &state) const;
    static std::array<int, 9> nextListNumbers(ListOverride &entry, const std::array<ListLevel, 9> &levels,
                                              ListCounters &counters, int index);
    std::optional<QList<Run>> pnMarker(const ParagraphState &paragraph, QtListItem *item);
    QString pnNumber(const Pn &pn);
    QString levelText(const ListLevel &level, const std::array<int, 9> &numbers, const std::array<ListLevel, 9> &levels,
                      int levelIndex, int font) const;
    QString glyphText(const QString &text, int font) const;
    int glyphFontKind(int font) const;
    QTextCharFormat markerFormat(const CharState &chars) const;

    // Stories (RtfStories.cpp): the body, notes and page texts, and the paragraphs that go into them.
    bool startFootnote(const QByteArray &word, int parameter);
    bool startPageText(const QByteArray &word, int parameter);
    bool handleNoteWord(const QByteArray &word, int parameter);
    void startStory(StoryKind kind, QTextDocument *document);
    void finishStory(const State &closing);
    void startNote();
    void finishNote(const State &closing, Story &note);
    int anchorCharacterRun();
    int noteNumber(int kind);
    void addNoteMark();
    QString noteMarkText(int kind, int number) const;
    void setNoteNumberProperties(QTextCharFormat &format, int kind, int number) const;
    void resolvePendingMark();
    void appendNotes();
    void finishDocument();
    // Sections and the page (RtfStories.cpp): the page setup, section breaks and each section's page texts.
    bool handleSectionWord(const QByteArray &word, int parameter);
    void startSection();
    void markSectionStart(Paragraph &paragraph);
    void storePageText(int kind, const QTextDocumentFragment &text);
    void finishPageTexts();
    void endParagraph(const ParagraphState &paragraph, int level);
    void addListMarker(Paragraph &paragraph, const ParagraphState &state);
    void emitParagraph(const Paragraph &paragraph);
    // Writes a paragraph at the cursor: into the block the cursor stands in while that is fresh (empty and
    // still without a format of its own), else into a new block after it.
    static void insertParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool &fresh);

    // Tables (RtfTables.cpp): their row and cell words, the rows and cells as they end, and the QTextTable
    // a finished table becomes.
    bool startNestedTableProperties(const QByteArray &word, int parameter);
    bool handleTableEndWord(const QByteArray &word);
    bool handleTableWord(const QByteArray &word, bool hasParameter, int parameter);
    static bool handleRowWord(RowDefinition &row, const QByteArray &word, int parameter);
    static bool handleCellWord(CellDefinition &cell, const QByteArray &word, bool hasParameter, int parameter);
    static bool handlePaddingWord(Padding &padding, const QByteArray &word, const char *prefix, int parameter);
    static int rowLeftPadding(const RowDefinition &row);
    static std::array<int, 4> cellPadding(const RowDefinition &row, const CellDefinition *cell);
    static bool handleBorderSideWord(RowDefinition &row, const QByteArray &word);
    static bool handleBorderWord(RowDefinition &row, const QByteArray &word, int parameter);
    RowDefinition &rowDefinition(int level);
    void endCell(int level);
    void endRow(int level);
    void closeTablesDeeperThan(int level);
    void closeTable(int level);
    void insertTable(QTextCursor &cursor, const Table &table, bool afterParagraph = false);
    void keepRoomAroundTables();
    static TableLayout layoutTable(const Table &table);
    static bool collectEdges(const Table &table, std::vector<int> &edges);
    static bool placeCells(const Table &table, TableLayout &layout, bool useEdges);
    static void markMergedCells(std::vector<Placement> &placements);
    static bool hasExplicitBorders(const Table &table);
    QTextTableFormat tableFormatOf(const Table &table, const TableLayout &layout, bool explicitBorders) const;
    static QList<QTextLength> columnWidthsOf(const Table &table, const TableLayout &layout);
    void fillCells(QTextTable *built, const Table &table, const TableLayout &layout, bool explicitBorders);
    void setCellLook(QTextTableCellFormat &cellFormat, const Table &table, const Placement &placement,
                     bool explicitBorders, int rows) const;
    void setCellBorders(QTextTableCellFormat &format, const Table &table, const Placement &placement, int rows) const;
    DrawnBorder drawnBorder(const Border &border) const;
    void mergeCells(QTextTable *built, const TableLayout &layout, int rows);
    void fillCell(QTextCursor cursor, const Cell &cell);

    RtfTokenizer m_tokenizer;
    qsizetype m_inputSize = 0;
    QTextDocument *m_document;
    mutable RtfCodepages m_codepages;
    std::vector<State> m_states;
    int m_overflowDepth = 0;
    bool m_starPending = false;
    bool m_started = false; // the document's outermost group has opened
    bool m_finished = false;

    int m_ansiCodepage = 1252;
    bool m_widowControl = false; // \widowctrl
    int m_defaultTab = 720;      // \deftab, twips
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

    Story m_story;
    std::vector<Story> m_savedStories;
    bool m_sectionBreakIsPage = true;
    std::vector<RowDefinition> m_rowDefinitions; // per nesting level, 1 first
    qint64 m_mergeWork = 0;

    QList<Field> m_fields;
    Picture m_picture;
    int m_pictureCount = 0;
    QString m_shapePropertyName;
    QString m_description;
    QString m_title;
    int m_shapePictureRun = -1; // the run of the picture of the shape being read, for its description
    QList<QPair<CharState, QTextCharFormat>> m_formatCache;

    QHash<int, Style> m_styles;
    int m_styleNumber = 0;
    Style m_style;

    QHash<int, ListDefinition> m_lists;
    ListDefinition m_list;
    ListLevel m_level;
    QHash<int, ListOverride> m_overrides;
    ListOverride m_override;
    int m_overrideNumber = 0;
    int m_lfoLevel = -1;
    bool m_lfoFormat = false;
    QHash<int, ListCounters> m_listCounters;

    // Lists read as QTextLists: for each list and level, the one its paragraphs go on in and the number
    // its next paragraph must have to go on in it.
    struct QtListRun
    {
        QTextList *list = nullptr;
        int next = 0;
    };
    bool m_qtLists = false;
    QHash<int, QtListRun> m_qtListRuns;

    std::array<Pn, 10> m_sectionPn; // \pnseclvl1..9 at 1..9
    int m_sectionPnLevel = 0;
    bool m_pnDefinedInParagraph = false; // the paragraph has its own \pn group: a \pnstart there restarts
    QList<int> m_units;                  // \leveltext, \pntxtb, \pntxta being read
    std::array<int, 12> m_pnCounters{};
    std::array<bool, 12> m_pnValid{};

    // Notes: their text is kept aside and listed after the body.
    QList<Item> m_footnoteItems;
    QList<Item> m_endnoteItems;
    int m_noteCount = 0;
    int m_footnoteNumber = 0;
    int m_endnoteNumber = 0;
    int m_footnoteFormat = 0;
    int m_endnoteFormat = 2;
    int m_footnoteStart = 1;
    int m_endnoteStart = 1;
    int m_currentNote = 0;       // the note being read
    int m_currentNoteNumber = 0; // its number when the word processor numbers it
    bool m_currentNoteNumbered = false;
    int m_currentNoteMarkRun = -1;
    bool m_currentNoteHasMark = false;

    // Page texts: the first of each kind is kept.
    std::unique_ptr<QTextDocument> m_pageTextDocument;
    int m_pageTextKind = -1;
    bool m_titlePage = false;
    bool m_facingPages = false;
    std::array<QTextDocumentFragment, 6> m_pageTexts;

    // The page the document was written for (\paperw ... \footery) and its orientation (\landscape).
    RtfFormat::PageSetup m_pageSetup;
    bool m_landscape = false;

    // Sections after the first (\sect): their own page texts, and whether the one being read has its first
    // paragraph yet; page texts read in a later section go to its entry, not to m_pageTexts.
    struct Section
    {
        RtfFormat::SectionPageTexts texts;
        bool titlePage = false;
        bool started = false;
    };
    QList<Section> m_sections;
};

} // namespace verdalis::viewer
