/*
 * Reads an RTF file token by token and builds its text and formats in a QTextDocument. Each token
 * is handled according to the innermost state on m_states, which is copied at an opening brace and
 * dropped at the closing one. Bytes gather until they can be decoded, then pass through addText()
 * to whatever the current destination collects. Body text goes on to m_story, waits there while
 * the character state stays the same, and then becomes a run of the paragraph. Waiting bytes have
 * to be flushed before the state changes, because the state decides where they go.
 */
#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"

#include <QTextDocument>

namespace verdalis::viewer {

using rtf::isWord;

namespace {

// Beyond this depth groups are still counted, so the text stays in order, but share one state.
constexpr std::size_t maxGroupDepth = 4096;
// Bounds the separate formats of hidden text waiting at once; past it the text is still kept.
constexpr int maxHiddenRuns = 256;

} // namespace

// Decides both whether new text may join the waiting run and whether a cached format may be
// reused. A member that affects the format has to be compared here, or cachedCharFormatOf() would
// hand out the format of a different state.
bool RtfParser::CharState::operator==(const CharState &other) const
{
    return bold == other.bold && italic == other.italic && strike == other.strike && capitals == other.capitals &&
           hidden == other.hidden && underline == other.underline && font == other.font &&
           halfPoints == other.halfPoints && foreground == other.foreground && highlight == other.highlight &&
           patternBackground == other.patternBackground && patternForeground == other.patternForeground &&
           shading == other.shading && background == other.background && vertical == other.vertical &&
           link == other.link && pageField == other.pageField && protect == other.protect && disabled == other.disabled;
}

// Nothing is read yet. The size kept counts from the start offset, not the whole array, and the
// document is used without a null test, so it has to exist until parse() returns.
RtfParser::RtfParser(const QByteArray &data, qsizetype start, QTextDocument *document)
    : m_tokenizer(data, start), m_inputSize(data.size() - start), m_document(document)
{}

RtfParser::~RtfParser() = default;

// Neither this method nor beginDocument() clears m_started or m_finished, so each input needs a
// parser of its own.
void RtfParser::parse()
{
    beginDocument();
    // One edit block for the whole reading: a document with a layout (one shown in a view) is laid out once
    // at the end instead of once for every run inserted, which made long paragraphs cost quadratic time.
    // Nothing of the reading is kept for undo.
    const bool undo = m_document->isUndoRedoEnabled();
    m_document->setUndoRedoEnabled(false);
    QTextCursor editBlock(m_document);
    editBlock.beginEditBlock();
    m_states.reserve(64);
    while (!m_finished) {
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End) {
            break;
        }
        handleToken(token);
    }
    // The End token leaves the loop before handleToken() can flush, so bytes at the very end of a
    // truncated file are decoded here, while their group's state is still on the stack.
    flushBytes();
    // A truncated file: close what is open so the text read so far is kept.
    m_overflowDepth = 0;
    // Goes through the same closing work as real braces, so an open picture or style entry is
    // finished too, and the last pop calls finishDocument(). After a complete file the stack is
    // already empty and nothing happens.
    while (!m_states.empty()) {
        popGroup();
    }
    // Tab stops where a paragraph has none of its own every \deftab (720 twips unless the file says).
    QTextOption option = m_document->defaultTextOption();
    option.setTabStopDistance(RtfFormat::pixelsFromTwips(m_defaultTab));
    m_document->setDefaultTextOption(option);
    editBlock.endEditBlock();
    // The document's frames are known once the edit block has ended.
    editBlock.beginEditBlock();
    keepRoomAroundTables();
    editBlock.endEditBlock();
    m_document->setUndoRedoEnabled(undo);
}

// The cursor is created after clear(), so it starts in the emptied document.
void RtfParser::beginDocument()
{
    RtfFormat::clearPageTexts(m_document);
    RtfFormat::setDocumentTitle(m_document, QString());
    m_document->clear();
    m_story = Story();
    m_story.kind = StoryKind::Body;
    m_story.document = m_document;
    m_story.cursor = QTextCursor(m_document);
}

// Any token but text and hex bytes first flushes the waiting bytes, so they are decoded and stored
// under the state they were read in. Hex bytes must not flush: in codepage 932 the two tokens
// \'82\'a0 make the single character U+3042 and have to be decoded together.
void RtfParser::handleToken(const RtfTokenizer::Token &token)
{
    if (token.kind != RtfTokenizer::Kind::Text && token.kind != RtfTokenizer::Kind::HexByte) {
        flushBytes();
    }
    // The star counts just for the token that follows it: it is taken and cleared here, so in
    // "\*\b\i" the word \i is handled as an ordinary one.
    const bool starred = m_starPending;
    m_starPending = false;
    if (token.kind == RtfTokenizer::Kind::GroupStart) {
        m_skipRemaining = 0;
        openGroup();
        return;
    }
    if (token.kind == RtfTokenizer::Kind::GroupEnd) {
        m_skipRemaining = 0;
        popGroup();
        return;
    }
    if (m_states.empty()) {
        return; // nothing before the document's first group is read
    }
    switch (token.kind) {
    case RtfTokenizer::Kind::ControlWord:
        m_skipRemaining = 0;
        if (starred) {
            handleStarredWord(token);
        } else {
            handleControlWord(token);
        }
        break;
    case RtfTokenizer::Kind::ControlSymbol:
        handleSymbol(token.symbol);
        break;
    case RtfTokenizer::Kind::HexByte:
        handleHexByte(static_cast<unsigned char>(token.parameter));
        break;
    case RtfTokenizer::Kind::Text:
        handleTextBytes(token.text);
        break;
    default:
        break;
    }
}

// \*\word: a destination this reader knows, or a group it skips whole.
void RtfParser::handleStarredWord(const RtfTokenizer::Token &token)
{
    if (handleDestinationWord(token.word, true, token.parameter)) {
        return;
    }
    // Raw bytes have to leave the input even in a group that is skipped; a brace among them would
    // otherwise be read as the start or end of a group.
    if (isWord(token.word, "bin")) {
        m_tokenizer.takeBinary(token.parameter);
    }
    // Groups opened inside copy this state and so start out skipped as well; the closing brace
    // brings back the outer destination.
    state().destination = Destination::Skip;
}

// ---------------------------------------------------------------------------------------------------------
// Groups

void RtfParser::openGroup()
{
    // The first group has no outer state to copy and starts from the defaults. Later ones do have
    // one, since parse() stops once the outermost group closes.
    if (!m_started) {
        m_started = true;
        m_states.emplace_back();
    } else {
        pushGroup();
    }
}

void RtfParser::pushGroup()
{
    // With 4096 states on the stack, the next opening brace only raises the count to 1. Its
    // closing brace lowers it to 0, and the one after that pops a state again, so braces still
    // pair up.
    if (m_states.size() >= maxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    // The inner group inherits the formats and the destination but not the ownership. If the
    // ownership were copied, the first nested closing brace would finish the picture, field or
    // list of the outer group too early.
    State inner = m_states.back();
    inner.ownsPicture = false;
    inner.ownsField = false;
    inner.owner = Owner::None;
    if (inner.destination == Destination::StyleSheet) {
        // Each group of the style sheet is one style.
        inner.destination = Destination::StyleEntry;
        inner.owner = Owner::StyleEntry;
        startStyleEntry();
    }
    m_states.push_back(inner);
}

void RtfParser::popGroup()
{
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_states.empty()) {
        return;
    }
    // Runs before the last state is popped, so state() can still be used while the document is
    // finished.
    if (m_states.size() == 1) {
        finishDocument();
    }
    // A copy, because the closing work below runs after the pop: state() then means the enclosing
    // group, while this holds what the closed group gathered. A picture is finished even if no
    // group encloses it; fields and owned groups are finished only if one does.
    const State closing = m_states.back();
    if (closing.destination == Destination::FontTable && !m_fontName.isEmpty()) {
        commitFontName();
    }
    m_states.pop_back();
    if (closing.ownsPicture) {
        finishPicture(closing);
    }
    if (closing.ownsField && !m_states.empty()) {
        finishField(closing);
    }
    if (closing.owner != Owner::None && !m_states.empty()) {
        closeOwnedGroup(closing);
    }
    if (m_states.empty()) {
        // The document's outermost group is closed: whatever follows is not part of it.
        m_finished = true;
    }
}

void RtfParser::closeOwnedGroup(const State &closing)
{
    switch (closing.owner) {
    case Owner::Story:
        if (!m_savedStories.empty()) {
            finishStory(closing);
        }
        break;
    case Owner::StyleEntry:
        finishStyleEntry();
        break;
    case Owner::List:
        m_lists.insert(m_list.id, m_list);
        break;
    case Owner::ListLevel:
        finishListLevel();
        break;
    case Owner::ListOverride:
        m_overrides.insert(m_overrideNumber, m_override);
        break;
    case Owner::Pn:
        // The numbering was read into the inner group's state, which the brace has just dropped,
        // so it is handed to the paragraph of the enclosing group.
        state().paragraph.pn = closing.paragraph.pn;
        m_pnDefinedInParagraph = true;
        break;
    case Owner::SectionPn:
        finishSectionPn(closing);
        break;
    case Owner::Units:
        finishUnits(closing);
        break;
    case Owner::Description:
        finishDescription();
        break;
    case Owner::Title:
        RtfFormat::setDocumentTitle(m_document, m_title.simplified());
        break;
    case Owner::None:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Control words: a destination's word starts it; inside a destination with words of its own, those are
// read there; elsewhere the groups below are tried in turn.

void RtfParser::handleControlWord(const RtfTokenizer::Token &token)
{
    const QByteArray &word = token.word;
    const int parameter = token.parameter;
    const bool hasParameter = token.hasParameter;
    // Comes before all else because the raw bytes must be taken out of the input in any
    // destination, whether or not they are kept.
    if (isWord(word, "bin")) {
        readBinary(hasParameter ? parameter : 0);
        return;
    }
    if (handleDestinationWord(word, false, parameter) || handleUnicodeWord(word, parameter) ||
        handleWordInDestination(word, hasParameter, parameter)) {
        return;
    }
    if (handleDocumentWord(word, parameter) || handleSectionWord(word, parameter) || handleNoteWord(word, parameter) ||
        handleSpecialCharacterWord(word) || handleStyleWord(word, parameter) || handleBreakWord(word) ||
        handleTableEndWord(word) || handleTableWord(word, hasParameter, parameter)) {
        return;
    }
    State &s = state();
    // What is left is offered to both handlers. They write into the current group's state, so the
    // closing brace ends the effect.
    handleCharacterWord(s.chars, word, hasParameter, parameter);
    handleParagraphWord(s.paragraph, word, hasParameter, parameter);
}

// \binN: N bytes of raw data, kept only inside a picture.
void RtfParser::readBinary(int length)
{
    const QByteArray bytes = m_tokenizer.takeBinary(length);
    if (state().destination == Destination::Picture) {
        m_picture.data += bytes;
    }
}

// \ucN: the number of plain characters after each \u that stand in for it; \uN: one UTF-16 unit.
bool RtfParser::handleUnicodeWord(const QByteArray &word, int parameter)
{
    State &s = state();
    if (isWord(word, "uc")) {
        s.unicodeSkip = qBound(0, parameter, 16);
        return true;
    }
    if (isWord(word, "u")) {
        addUnicode(parameter);
        m_skipRemaining = s.unicodeSkip;
        return true;
    }
    return false;
}

// The destinations that read words of their own take every word; those that read only text ignore them.
bool RtfParser::handleWordInDestination(const QByteArray &word, bool hasParameter, int parameter)
{
    State &s = state();
    switch (s.destination) {
    case Destination::Skip:
    case Destination::Info:
    case Destination::InfoTitle:
    case Destination::ShapePropertyName:
    case Destination::ShapeDescription:
    case Destination::PictureProperties:
    case Destination::StyleSheet:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::LevelText:
    case Destination::PnTextBefore:
    case Destination::PnTextAfter:
        return true;
    case Destination::FontTable:
        handleFontTableWord(word, parameter);
        return true;
    case Destination::ColorTable:
        handleColorTableWord(word, parameter);
        return true;
    case Destination::Picture:
        handlePictureWord(word, parameter);
        return true;
    case Destination::StyleEntry:
        handleStyleEntryWord(word, hasParameter, parameter);
        return true;
    case Destination::List:
        handleListDefinitionWord(word, hasParameter, parameter);
        return true;
    case Destination::ListLevel:
        handleListWord(word, hasParameter, parameter);
        return true;
    case Destination::ListOverride:
        handleListOverrideWord(word, parameter);
        return true;
    case Destination::PnDefinition:
        handlePnWord(s.paragraph.pn, word, hasParameter, parameter);
        return true;
    // Body text and field instructions end up here, so their words go on to the later handlers;
    // this is why the break words test for the Text destination themselves.
    default:
        return false;
    }
}

// Document-wide settings: the codepage of plain bytes, the default font, the page texts in use.
bool RtfParser::handleDocumentWord(const QByteArray &word, int parameter)
{
    // The codepage set here applies to bytes read from now on, and just to fonts without a
    // codepage of their own; see fontCodepage().
    if (isWord(word, "ansicpg")) {
        if (parameter > 0) {
            m_ansiCodepage = parameter;
        }
    } else if (isWord(word, "mac")) {
        m_ansiCodepage = 10000;
    } else if (isWord(word, "pc")) {
        m_ansiCodepage = 437;
    } else if (isWord(word, "pca")) {
        m_ansiCodepage = 850;
    } else if (isWord(word, "deff")) {
        m_defaultFont = parameter;
    } else if (isWord(word, "facingp")) {
        m_facingPages = true;
    } else if (isWord(word, "widowctrl")) {
        m_widowControl = true;
    } else if (isWord(word, "deftab")) {
        // Zero or a negative distance is ignored and the earlier value stays.
        if (parameter > 0) {
            m_defaultTab = rtf::twipsOf(parameter);
        }
    } else {
        return false;
    }
    return true;
}

// Characters written as words (\emdash, \tab), a note's mark (\chftn) and the page number (\chpgn).
bool RtfParser::handleSpecialCharacterWord(const QByteArray &word)
{
    static const QHash<QByteArray, char16_t> symbols = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"tab", u'\t'},        {"line", 0x2028},
    };
    // The character goes through addText(), so it lands in whatever the group is collecting, a
    // field instruction as well as the body. \line gives U+2028, which breaks the line without
    // ending the paragraph.
    const auto symbol = symbols.constFind(word);
    if (symbol != symbols.constEnd()) {
        addText(QString(QChar(symbol.value())));
        return true;
    }
    State &s = state();
    const bool textual = s.destination == Destination::Text;
    if (isWord(word, "chftn")) {
        if (textual && !s.chars.hidden && !s.listMarkerText) {
            addNoteMark();
        }
        return true;
    }
    if (isWord(word, "chpgn")) {
        if (textual) {
            // The digit 1 is added with the page field set for this one call, then the earlier
            // value returns. The differing character state keeps the digit in a run apart from the
            // text before and after it.
            const int field = s.chars.pageField;
            s.chars.pageField = RtfFormat::PageNumberField;
            addText(QStringLiteral("1"));
            state().chars.pageField = field;
        }
        return true;
    }
    return false;
}

// Paragraph, section and page breaks, and the kind of break a section ends with.
bool RtfParser::handleBreakWord(const QByteArray &word)
{
    State &s = state();
    const bool textual = s.destination == Destination::Text;
    if (isWord(word, "par")) {
        if (textual) {
            // Acts only on a paragraph that is still empty, so it has to run before endParagraph()
            // closes it.
            keepParagraphMarkFormat();
            endParagraph(s.paragraph, -1);
        }
    } else if (isWord(word, "sect")) {
        if (textual) {
            keepParagraphMarkFormat();
            endParagraph(s.paragraph, -1);
            // The break stays pending and counts as a page break by default. A following \sbknone
            // or \sbkcol can still turn that off, and the next \sect sets it back.
            m_story.pendingSectionBreak = true;
            m_sectionBreakIsPage = true;
            if (m_story.kind == StoryKind::Body) {
                startSection();
            }
        }
    } else if (isWord(word, "sbknone") || isWord(word, "sbkcol")) {
        m_sectionBreakIsPage = false;
    } else if (isWord(word, "sbkpage") || isWord(word, "sbkodd") || isWord(word, "sbkeven")) {
        m_sectionBreakIsPage = true;
    } else if (isWord(word, "page")) {
        if (textual) {
            // A paragraph without content is not ended here, so "\par\page" does not leave an
            // extra empty paragraph before the break.
            if (m_story.paragraphHasContent || !m_story.runText.isEmpty()) {
                endParagraph(s.paragraph, -1);
            }
            m_story.pendingPageBreak = true;
        }
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Text: control symbols, plain and hex bytes, Unicode values, and the runs they make
void RtfParser::handleSymbol(char symbol)
{
    if (state().destination == Destination::Skip) {
        return;
    }
    if (m_skipRemaining > 0 && symbol != '*') {
        --m_skipRemaining;
        return;
    }
    switch (symbol) {
    case '*':
        m_starPending = true;
        break;
    case '~':
        addText(QString(QChar(0x00A0)));
        break;
    case '-':
        addText(QString(QChar(0x00AD)));
        break;
    case '_':
        addText(QString(QChar(0x2011)));
        break;
    case '\\':
    case '{':
    case '}':
        // Escaped characters take the same path as plain bytes, so the codepage of the current
        // font applies to them too.
        addByte(static_cast<unsigned char>(symbol));
        break;
    case '\n':
        // A backslash before a line end ends the paragraph, much as \par does.
        if (state().destination == Destination::Text) {
            endParagraph(state().paragraph, -1);
        }
        break;
    case '\t':
        addText(QStringLiteral("\t"));
        break;
    default:
        break;
    }
}

void RtfParser::handleTextBytes(const QByteArray &bytes)
{
    const Destination destination = state().destination;
    if (destination == Destination::Skip) {
        return;
    }
    const bool units = destination == Destination::LevelText || destination == Destination::PnTextBefore ||
                       destination == Destination::PnTextAfter;
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (m_skipRemaining > 0) {
            --m_skipRemaining;
            continue;
        }
        if (destination == Destination::Picture) {
            addPictureDigit(byte);
            continue;
        }
        // Line ends in the file are layout, not text; only the tab is kept.
        if (byte < 0x20 && byte != '\t') {
            continue;
        }
        if (units) {
            // Bytes are stored as negative numbers to tell them from the UTF-16 units that
            // addUnicode() stores as 0 to 65535. Byte 0 becomes -1 and byte 65 becomes -66; -1
            // minus the stored value gives the byte back.
            addUnit(-1 - int(byte));
            continue;
        }
        addByte(byte);
    }
}

// Picture data: two hex digits a byte; anything else between them is layout.
void RtfParser::addPictureDigit(unsigned char byte)
{
    int value = -1;
    if (byte >= '0' && byte <= '9') {
        value = byte - '0';
    } else if (byte >= 'a' && byte <= 'f') {
        value = byte - 'a' + 10;
    } else if (byte >= 'A' && byte <= 'F') {
        value = byte - 'A' + 10;
    }
    if (value < 0) {
        return;
    }
    // The first digit waits in the picture itself, so a pair may be split over two tokens. For
    // "4D", 4 is kept, then 4 * 16 + 13 = 77 is appended and the wait ends.
    if (m_picture.nibble < 0) {
        m_picture.nibble = value;
    } else {
        m_picture.data.append(char(m_picture.nibble * 16 + value));
        m_picture.nibble = -1;
    }
}

void RtfParser::handleHexByte(unsigned char byte)
{
    const Destination destination = state().destination;
    if (destination == Destination::Skip || destination == Destination::Picture) {
        return;
    }
    if (m_skipRemaining > 0) {
        --m_skipRemaining;
        return;
    }
    if (destination == Destination::LevelText || destination == Destination::PnTextBefore ||
        destination == Destination::PnTextAfter) {
        addUnit(-1 - int(byte));
        return;
    }
    addByte(byte);
}

// A negative number means no font was chosen and stands for the default font. A font missing from
// the table, or one with codepage 0, falls back to the document's codepage.
int RtfParser::fontCodepage(int font) const
{
    const auto it = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    const int codepage = it != m_fonts.constEnd() ? it->codepage : 0;
    return codepage == 0 ? m_ansiCodepage : codepage;
}

int RtfParser::currentCodepage()
{
    const State &s = state();
    if (s.destination == Destination::FontTable) {
        // Font names are plain text even for the Symbol font.
        const int codepage = m_fonts.value(m_fontTableEntry).codepage;
        return codepage == 0 || codepage == RtfCodepages::SymbolCodepage ? m_ansiCodepage : codepage;
    }
    return fontCodepage(s.chars.font);
}

void RtfParser::addByte(unsigned char byte)
{
    const int codepage = currentCodepage();
    // The waiting bytes are decoded under their own codepage before it is overwritten. As long as
    // it stays the same they gather, so that a character of several bytes is decoded whole.
    if (!m_pendingBytes.isEmpty() && codepage != m_pendingCodepage) {
        flushBytes();
    }
    m_pendingCodepage = codepage;
    m_pendingBytes.append(char(byte));
}

void RtfParser::flushBytes()
{
    if (m_pendingBytes.isEmpty()) {
        return;
    }
    const QByteArray bytes = m_pendingBytes;
    // Emptied before the text is passed on, so a flush reached from addText() could not add the
    // same bytes twice.
    m_pendingBytes.clear();
    addText(m_codepages.decode(m_pendingCodepage, bytes));
}

void RtfParser::addUnicode(int value)
{
    const Destination destination = state().destination;
    if (destination == Destination::Skip) {
        return;
    }
    if (value < 0) {
        value += 65536;
    }
    if (value < 0 || value > 0xFFFF) {
        return;
    }
    if (destination == Destination::LevelText || destination == Destination::PnTextBefore ||
        destination == Destination::PnTextAfter) {
        addUnit(value);
        return;
    }
    const auto unit = static_cast<char16_t>(value);
    if (QChar::isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_highSurrogate != 0) {
            const QChar pair[2] = {QChar(m_highSurrogate), QChar(unit)};
            m_highSurrogate = 0;
            addText(QString(pair, 2));
        }
        return;
    }
    m_highSurrogate = 0;
    if (unit < 0x20 && unit != u'\t') {
        return;
    }
    addText(QString(QChar(unit)));
}

void RtfParser::addText(const QString &text)
{
    State &s = state();
    switch (s.destination) {
    case Destination::Text:
        addBodyText(text);
        break;
    case Destination::FieldInstruction:
        // States hold the field's index, so groups nested in the instruction add to the same
        // entry. The range test covers states outside any field.
        if (s.field >= 0 && s.field < m_fields.size()) {
            m_fields[s.field].instruction += text;
        }
        break;
    case Destination::FontTable:
        addFontTableText(text);
        break;
    case Destination::ColorTable:
        addColorTableText(text);
        break;
    case Destination::ShapePropertyName:
        // The length is tested before adding, so the piece that crosses the bound is kept whole
        // and later ones are dropped.
        if (m_shapePropertyName.size() < 64) {
            m_shapePropertyName += text;
        }
        break;
    case Destination::ShapeDescription:
        if (m_description.size() < 1000) {
            m_description += text;
        }
        break;
    case Destination::InfoTitle:
        if (m_title.size() < 1000) {
            m_title += text;
        }
        break;
    default:
        break;
    }
}

// Text of a story: a field's result marks the field as having one; the Symbol font's glyphs become the
// characters they show.
void RtfParser::addBodyText(const QString &text)
{
    const State &s = state();
    if (s.fieldResult >= 0 && s.fieldResult < m_fields.size()) {
        m_fields[s.fieldResult].hadResult = true;
    }
    const auto font = m_fonts.constFind(s.chars.font < 0 ? m_defaultFont : s.chars.font);
    if (font != m_fonts.constEnd() && font->symbolGlyphs) {
        QString glyphs = text;
        for (QChar &ch : glyphs) {
            ch = RtfCodepages::unicodeOfSymbolGlyph(ch);
        }
        addParagraphText(glyphs);
    } else {
        addParagraphText(text);
    }
}

void RtfParser::addParagraphText(const QString &text)
{
    const State &s = state();
    if (s.listMarkerText) {
        addMarkerFallbackText(text);
        return;
    }
    if (s.chars.hidden) {
        addHiddenText(text);
        return;
    }
    if (!m_story.haveFirstChars) {
        m_story.firstChars = s.chars;
        m_story.haveFirstChars = true;
    }
    QString rest = text;
    // The first visible character becomes a run of its own to carry the waiting hidden text, so
    // the property does not spread over the rest. After hidden "x", the text "abc" gives a run "a"
    // with the property, and "bc" goes on as usual. A surrogate pair is taken as two units, so it
    // is not cut in half.
    if (!m_story.pendingHidden.isEmpty() && !rest.isEmpty()) {
        const int carrier = rest.size() >= 2 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate() ? 2 : 1;
        appendRun(Run{rest.left(carrier), cachedCharFormatOf(s.chars), false});
        rest = rest.mid(carrier);
        if (rest.isEmpty()) {
            return;
        }
    }
    // A run has one format, so a change of state closes it: "ab{\b c}d" gives the three runs "ab",
    // "c" and "d".
    if (!m_story.runText.isEmpty() && !(m_story.runChars == s.chars)) {
        flushRun();
    }
    if (m_story.runText.isEmpty()) {
        m_story.runChars = s.chars;
    }
    m_story.runText += rest;
    m_story.paragraphHasContent = true;
}

// The marker a reader without lists shows; used only when the paragraph's list has no definition.
void RtfParser::addMarkerFallbackText(const QString &text)
{
    const State &s = state();
    if (s.chars.hidden) {
        return;
    }
    const QString shown = glyphText(text, s.chars.font);
    const QTextCharFormat format = markerFormat(s.chars);
    if (!m_story.markerFallback.isEmpty() && m_story.markerFallback.constLast().format == format) {
        m_story.markerFallback.last().text += shown;
    } else {
        m_story.markerFallback.append(Run{shown, format, false});
    }
}

// Hidden text waits for the next visible character, which carries it.
void RtfParser::addHiddenText(const QString &text)
{
    CharState shown = state().chars;
    // The stored format is the one the text would have if shown, so it is built with the hidden
    // flag off.
    shown.hidden = false;
    const QTextCharFormat format = cachedCharFormatOf(shown);
    QList<RtfFormat::HiddenRun> &pending = m_story.pendingHidden;
    if (!pending.isEmpty() && pending.constLast().format == format) {
        pending.last().text += text;
    } else if (pending.size() < maxHiddenRuns) {
        pending.append(RtfFormat::HiddenRun{text, format});
    } else {
        pending.last().text += text; // beyond the bound, in the last run's format
    }
}

// Has to run before a finished run is appended directly, or the waiting text would end up behind
// it.
void RtfParser::flushRun()
{
    if (m_story.runText.isEmpty()) {
        return;
    }
    m_story.paragraph.runs.append(Run{m_story.runText, cachedCharFormatOf(m_story.runChars), false});
    m_story.runText.clear();
}

// An empty paragraph is as tall as the characters of its mark, as a word processor lays it out: it keeps
// their format in a run without text, which gives its block that character format.
void RtfParser::keepParagraphMarkFormat()
{
    if (m_story.runText.isEmpty() && m_story.paragraph.runs.isEmpty()) {
        m_story.paragraph.runs.append(Run{QString(), cachedCharFormatOf(state().chars), false});
    }
}

void RtfParser::attachPendingHidden(Run &run)
{
    if (m_story.pendingHidden.isEmpty()) {
        return;
    }
    // Changes the run's own copy of the format; the one in m_formatCache stays without hidden text
    // and can be shared by later runs.
    run.format.setProperty(RtfFormat::HiddenTextBeforeProperty, RtfFormat::hiddenRunsValue(m_story.pendingHidden));
    m_story.pendingHidden.clear();
}

void RtfParser::appendRun(Run run)
{
    // The waiting text is older than this run, so it is stored first; only then is the hidden text
    // attached, to the new run.
    flushRun();
    attachPendingHidden(run);
    m_story.paragraph.runs.append(run);
    m_story.paragraphHasContent = true;
}

QTextCharFormat RtfParser::cachedCharFormatOf(const CharState &chars)
{
    // Runs mostly repeat a handful of formats; sharing one QTextCharFormat saves building and hashing it.
    for (const auto &entry : m_formatCache) {
        if (entry.first == chars) {
            return entry.second;
        }
    }
    const QTextCharFormat format = charFormatOf(chars);
    // The list is searched from end to end, so it is kept to 16 entries. A hit does not move an
    // entry, so the one built earliest is dropped first, and the format is returned by value so
    // that this cannot affect a caller.
    if (m_formatCache.size() >= 16) {
        m_formatCache.removeFirst();
    }
    m_formatCache.append({chars, format});
    return format;
}

} // namespace verdalis::viewer
