// Destinations: which handler starts the group a destination word opens, and the destinations that hold
// document-wide tables (fonts, colours), the document's title and the pairs of Unicode and plain text.

#include "viewer/RtfParser.h"

#include "viewer/RtfParsing.h"

#include <QSet>
#include <QTextDocument>

namespace verdalis::viewer {

using rtf::isWord;

namespace {

// Destinations whose content is never body text. Those with a handler of their own are skipped only where
// they cannot stand, such as inside \info.
const char *const skippedDestinationWords[] = {
    // What word processors keep for themselves.
    "annotation", "atnid", "atnauthor", "nonshppict", "shprslt", "themedata", "colorschememapping", "datastore",
    "latentstyles", "xmlnstbl", "generator", "revtbl", "rsidtbl", "pgdsctbl", "nonesttables", "template", "userprops",
    "docvar", "mmathPr", "private", "protusertbl", "wgrffmtfilter", "passwordhash", "password",
    // Note separators.
    "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
    // Index and contents entries, files, objects.
    "xe", "tc", "file", "filetbl", "objdata", "objclass", "objname",
    // Document information.
    "title", "subject", "author", "operator", "keywords", "comment", "doccomm", "company", "category", "manager",
    "hlinkbase", "buptim", "creatim", "printim", "revtim",
    // Bookmarks, form fields, the parts of lists and pictures not read.
    "bkmkstart", "bkmkend", "fldtype", "datafield", "formfield", "listpicture", "blipuid", "levelnumbers", "listname",
    "liststylename",
    // Destinations with a handler of their own.
    "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "pn", "pnseclvl",
    "listtable", "listoverridetable", "stylesheet"};

// Function-local static: the set is filled on the first call and shared afterwards. It serves only
// the membership test in handleInfoWord; destinationStarts walks the word array itself.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> words = [] {
        QSet<QByteArray> set;
        for (const char *word : skippedDestinationWords) {
            set.insert(QByteArray(word));
        }
        return set;
    }();
    return words;
}

} // namespace

// The handler of each destination word, and whether it is read after \*, without it, or either way. The
// destinations skipped whole share one handler.
const QHash<QByteArray, RtfParser::DestinationEntry> &RtfParser::destinationStarts()
{
    // Order matters while the table is built: QHash::insert replaces the value of an existing key.
    // Words on the skip list that have a handler too, such as "listtable" or "footnote", first get
    // skipDestination and then their own entry. With the loops swapped, those handlers would be
    // lost.
    static const QHash<QByteArray, DestinationEntry> starts = [] {
        QHash<QByteArray, DestinationEntry> table;
        for (const char *word : skippedDestinationWords) {
            table.insert(QByteArray(word), {&RtfParser::skipDestination, StarRule::PlainOnly});
        }
        const std::pair<const char *, DestinationEntry> handled[] = {
            {"fldinst", {&RtfParser::startFieldInstruction, StarRule::Either}},
            {"shppict", {&RtfParser::readShapePicture, StarRule::Either}},
            {"nesttableprops", {&RtfParser::startNestedTableProperties, StarRule::Either}},
            {"shpinst", {&RtfParser::startShapeInstruction, StarRule::Either}},
            {"listtable", {&RtfParser::startListTable, StarRule::Either}},
            {"listoverridetable", {&RtfParser::startListOverrideTable, StarRule::Either}},
            {"pn", {&RtfParser::startPn, StarRule::Either}},
            {"pnseclvl", {&RtfParser::startSectionPn, StarRule::Either}},
            {"pntxtb", {&RtfParser::startPnText, StarRule::Either}},
            {"pntxta", {&RtfParser::startPnText, StarRule::Either}},
            {"picprop", {&RtfParser::startPictureProperties, StarRule::Either}},
            {"cs", {&RtfParser::markCharacterStyle, StarRule::StarredOnly}},
            {"fonttbl", {&RtfParser::startFontTable, StarRule::PlainOnly}},
            {"colortbl", {&RtfParser::startColorTable, StarRule::PlainOnly}},
            {"pict", {&RtfParser::startPicture, StarRule::PlainOnly}},
            {"field", {&RtfParser::startField, StarRule::PlainOnly}},
            {"fldrslt", {&RtfParser::startFieldResultWord, StarRule::PlainOnly}},
            {"upr", {&RtfParser::startUnicodePair, StarRule::PlainOnly}},
            {"sn", {&RtfParser::startShapePropertyName, StarRule::PlainOnly}},
            {"sv", {&RtfParser::startShapePropertyValue, StarRule::PlainOnly}},
            {"shptxt", {&RtfParser::startShapeText, StarRule::PlainOnly}},
            {"stylesheet", {&RtfParser::startStyleSheet, StarRule::PlainOnly}},
            {"list", {&RtfParser::startList, StarRule::PlainOnly}},
            {"listlevel", {&RtfParser::startListLevel, StarRule::PlainOnly}},
            {"leveltext", {&RtfParser::startLevelText, StarRule::PlainOnly}},
            {"listoverride", {&RtfParser::startListOverride, StarRule::PlainOnly}},
            {"lfolevel", {&RtfParser::nextOverrideLevel, StarRule::PlainOnly}},
            {"listtext", {&RtfParser::startMarkerText, StarRule::PlainOnly}},
            {"pntext", {&RtfParser::startMarkerText, StarRule::PlainOnly}},
            {"footnote", {&RtfParser::startFootnote, StarRule::PlainOnly}},
        };
        for (const auto &[word, entry] : handled) {
            table.insert(QByteArray(word), entry);
        }
        // These eight also stand on the skip list, so this insert replaces their skipDestination
        // entries.
        for (const char *word :
             {"header", "headerr", "headerl", "headerf", "footer", "footerr", "footerl", "footerf"}) {
            table.insert(QByteArray(word), {&RtfParser::startPageText, StarRule::PlainOnly});
        }
        return table;
    }();
    return starts;
}

// Returns true when the word was taken as a destination and false when it was not. The order of
// the tests decides the result: the Unicode half of a pair first, then skipped groups, then
// document information, and the general table last.
bool RtfParser::handleDestinationWord(const QByteArray &word, bool starred, int parameter)
{
    if (isWord(word, "ud")) {
        return endUnicodePair();
    }
    const Destination destination = state().destination;
    // Nothing inside a skipped group may start its own handler. A starred word such as \*\shppict
    // is reported as taken with the destination still Skip; a plain word is reported as not taken.
    if (destination == Destination::Skip) {
        return starred;
    }
    // While the destination is Info, words bypass the general table, so a \header found there is
    // skipped rather than started as page text.
    if (destination == Destination::Info || isWord(word, "info")) {
        return handleInfoWord(word, starred);
    }
    const auto entry = destinationStarts().constFind(word);
    if (entry == destinationStarts().constEnd()) {
        return false;
    }
    const StarRule rule = entry->rule;
    // A word in the wrong form counts as unknown: \*\fonttbl and a plain \cs both return false
    // here, while \fonttbl and \*\cs go on to their handlers.
    if ((rule == StarRule::PlainOnly && starred) || (rule == StarRule::StarredOnly && !starred)) {
        return false;
    }
    // Handlers are member function pointers with one signature. The word is passed along because
    // several words can share a handler, as "pntxtb" and "pntxta" do.
    return (this->*entry->start)(word, parameter);
}

bool RtfParser::skipDestination(const QByteArray &, int)
{
    state().destination = Destination::Skip;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Unicode pairs: \upr{plain text}{\*\ud{Unicode text}} reads the Unicode text only.

bool RtfParser::startUnicodePair(const QByteArray &, int)
{
    State &s = state();
    s.inUnicodePair = true;
    s.beforeUnicodePair = s.destination;
    s.destination = Destination::Skip;
    return true;
}

bool RtfParser::endUnicodePair()
{
    State &s = state();
    if (s.inUnicodePair) {
        s.destination = s.beforeUnicodePair;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Document information: only the title is read.

bool RtfParser::handleInfoWord(const QByteArray &word, bool starred)
{
    State &s = state();
    if (isWord(word, "info")) {
        s.destination = Destination::Info;
        return true;
    }
    // Tested before the skip list, which also contains "title" and would discard it. Clearing
    // m_title means a later title replaces an earlier one instead of being joined to it.
    if (isWord(word, "title")) {
        s.destination = Destination::InfoTitle;
        s.owner = Owner::Title;
        m_title.clear();
        return true;
    }
    // Unknown starred words are skipped along with the listed ones such as "author"; an unknown
    // plain word returns false and leaves the destination as it is.
    if (starred || skippedDestinations().contains(word)) {
        s.destination = Destination::Skip;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// The font table: {\f1\fcharset0 Arial;} names font 1 and says how its bytes are decoded.

bool RtfParser::startFontTable(const QByteArray &, int)
{
    state().destination = Destination::FontTable;
    return true;
}

void RtfParser::handleFontTableWord(const QByteArray &word, int parameter)
{
    if (isWord(word, "f")) {
        // A name not closed by a semicolon is still pending here. It has to be committed before
        // the entry number changes: in {\f0 Arial}{\f1 Courier;} the \f1 stores Arial under font
        // 0.
        if (!m_fontName.isEmpty()) {
            commitFontName();
        }
        m_fontTableEntry = parameter;
        // Starts from a default Font, so a number defined twice keeps no code page from its first
        // definition.
        m_fonts[m_fontTableEntry] = Font();
    } else if (isWord(word, "fcharset")) {
        m_fonts[m_fontTableEntry].codepage = RtfCodepages::codepageOfCharset(parameter);
    } else if (isWord(word, "cpg") && parameter > 0) {
        // Writes the same field as \fcharset, so whichever comes last wins; zero or a negative
        // number is ignored.
        m_fonts[m_fontTableEntry].codepage = parameter;
    }
}

// The name builds up in m_fontName across calls, so it may arrive in pieces. Beyond 256 UTF-16
// units further characters are dropped, but a semicolon still ends the name.
void RtfParser::addFontTableText(const QString &text)
{
    for (QChar ch : text) {
        if (ch == QLatin1Char(';')) {
            commitFontName();
        } else if (m_fontName.size() < 256) {
            m_fontName.append(ch);
        }
    }
}

void RtfParser::commitFontName()
{
    Font &font = m_fonts[m_fontTableEntry];
    font.name = m_fontName.trimmed();
    // Formats cached earlier may rest on this entry's former name, so they are dropped.
    m_formatCache.clear();
    // Worked out only now because it needs both the code page and the full name, so the charset
    // word has to precede the semicolon. Both conditions must hold: a font with the symbol code
    // page but another name, such as Wingdings, does not get the flag.
    font.symbolGlyphs = font.codepage == RtfCodepages::SymbolCodepage &&
                        font.name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive);
    m_fontName.clear();
}

// ---------------------------------------------------------------------------------------------------------
// The colour table: \red0\green128\blue0; is one colour, a bare ; the automatic colour.

bool RtfParser::startColorTable(const QByteArray &, int)
{
    state().destination = Destination::ColorTable;
    // -1 marks a component not given, which must stay distinct from a given 0.
    m_red = m_green = m_blue = -1;
    return true;
}

void RtfParser::handleColorTableWord(const QByteArray &word, int parameter)
{
    if (isWord(word, "red")) {
        // Clamping also keeps a given component from looking unset: \red-1 becomes 0 and \red300
        // becomes 255.
        m_red = qBound(0, parameter, 255);
    } else if (isWord(word, "green")) {
        m_green = qBound(0, parameter, 255);
    } else if (isWord(word, "blue")) {
        m_blue = qBound(0, parameter, 255);
    }
}

void RtfParser::addColorTableText(const QString &text)
{
    for (QChar ch : text) {
        if (ch == QLatin1Char(';')) {
            // Automatic only when no component was given. \red0\green0\blue0; is therefore real
            // black, and \green128; alone gives 0,128,0.
            const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
            // The automatic colour is stored as an invalid QColor rather than left out, since
            // colours are numbered by position: in ;\red255\green0\blue0; red has to be entry 1,
            // not 0.
            m_colors.append(automatic ? QColor() : QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
            m_formatCache.clear();
            // Without this reset a bare semicolon would repeat the previous colour instead of
            // meaning automatic.
            m_red = m_green = m_blue = -1;
        }
    }
}

} // namespace verdalis::viewer
