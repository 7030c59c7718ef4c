#include "viewer/RtfParser.h"

#include "viewer/CharacterProperties.h"
#include "viewer/RtfFormat.h"
#include "viewer/TabStops.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace verdalis::viewer {

namespace {

// Control words are compared by length first: most comparisons then end without touching the bytes.
template <std::size_t N>
bool isWord(const QByteArray &word, const char (&name)[N])
{
    return word.size() == qsizetype(N - 1) && std::memcmp(word.constData(), name, N - 1) == 0;
}

// Beyond this depth groups are still counted, so the text stays in order, but share one state.
constexpr std::size_t maxGroupDepth = 4096;
// Bounds that keep damaged input from costing more than its size: tables nested deeper than this read as
// the deepest level, and each style, list level and marker text keeps at most so many words or characters.
constexpr int maxNesting = 16;
constexpr int maxStyleWords = 128;
constexpr int maxResolvedStyleWords = 256;
constexpr int maxUnits = 64;
constexpr int maxTabs = 256;
constexpr int maxHiddenRuns = 256;
// Lengths (twips) beyond this are damage: ten times the widest page Word allows.
constexpr int maxTwips = 316800;
constexpr int maxCount = 1 << 20; // list and note numbers

int twipsOf(int parameter)
{
    return qBound(-maxTwips, parameter, maxTwips);
}
constexpr int maxCellDefinitions = 256;
// Tables whose rows place their cells on more distinct edges than this are laid out cell after cell.
constexpr int maxEdgeColumns = 64;
// Cell edges closer than this (twips) are one edge: rows drawn by hand rarely line up exactly.
constexpr int edgeTolerance = 10;

// Destinations whose content is never body text.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> words = {
        "annotation",
        "atnid",
        "atnauthor",
        "nonshppict",
        "shprslt",
        "themedata",
        "colorschememapping",
        "datastore",
        "latentstyles",
        "xmlnstbl",
        "generator",
        "revtbl",
        "rsidtbl",
        "pgdsctbl",
        "nonesttables",
        "ftnsep",
        "ftnsepc",
        "ftncn",
        "aftnsep",
        "aftnsepc",
        "aftncn",
        "template",
        "userprops",
        "docvar",
        "mmathPr",
        "private",
        "xe",
        "tc",
        "file",
        "filetbl",
        "objdata",
        "objclass",
        "objname",
        "title",
        "subject",
        "author",
        "operator",
        "keywords",
        "comment",
        "doccomm",
        "company",
        "category",
        "manager",
        "hlinkbase",
        "buptim",
        "creatim",
        "printim",
        "revtim",
        "bkmkstart",
        "bkmkend",
        "fldtype",
        "datafield",
        "formfield",
        "listpicture",
        "protusertbl",
        "wgrffmtfilter",
        "passwordhash",
        "password",
        "blipuid",
        "levelnumbers",
        "listname",
        "liststylename",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "pn",
        "pnseclvl",
        "listtable",
        "listoverridetable",
        "stylesheet",
    };
    return words;
}

// Words of a style sheet entry that name or file the style rather than format text, and the table words a
// style must not replay (a paragraph's own \intbl and \itap say where it stands).
const QSet<QByteArray> &notStyleFormatting()
{
    static const QSet<QByteArray> words = {
        "s",        "cs",        "ds",          "ts",        "sbasedon", "snext",  "slink",   "additive",
        "sautoupd", "shidden",   "slocked",     "spersonal", "scompose", "sreply", "styrsid", "ssemihidden",
        "sqformat", "spriority", "sunhideused", "intbl",     "itap",     "pard",   "plain",   "rtlch",
        "ltrch",    "fcs",       "insrsid",     "charrsid",  "pararsid",
    };
    return words;
}

QString hyperlinkTarget(const QString &instruction)
{
    static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\b(.*)$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    if (!match.hasMatch()) {
        return QString();
    }
    // HYPERLINK "url" \l "bookmark" \o "tip": the first argument not belonging to a switch is the
    // address, \l names a place inside it.
    static const QRegularExpression argument(QStringLiteral("\\\\([a-zA-Z])|\"([^\"]*)\"|([^\\s\"]+)"));
    QString url;
    QString bookmark;
    QChar pendingSwitch;
    auto it = argument.globalMatch(match.captured(1));
    while (it.hasNext()) {
        const QRegularExpressionMatch part = it.next();
        if (part.capturedLength(1) > 0) {
            pendingSwitch = part.captured(1).at(0).toLower();
            continue;
        }
        const QString value =
            part.capturedLength(2) > 0 || part.capturedStart(2) >= 0 ? part.captured(2) : part.captured(3);
        if (pendingSwitch == QLatin1Char('l')) {
            bookmark = value;
        } else if (pendingSwitch.isNull() && url.isEmpty()) {
            url = value;
        }
        pendingSwitch = QChar();
    }
    url.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (!bookmark.isEmpty()) {
        url += QLatin1Char('#') + bookmark;
    }
    return url;
}

// PAGE and NUMPAGES fields: the printer puts each page's number and the page count in their place.
int pageFieldOf(const QString &instruction)
{
    static const QRegularExpression page(QStringLiteral("^\\s*(PAGE|NUMPAGES|SECTIONPAGES)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = page.match(instruction);
    if (!match.hasMatch()) {
        return RtfFormat::NoPageField;
    }
    return match.captured(1).compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ? RtfFormat::PageNumberField
                                                                                      : RtfFormat::PageCountField;
}

// The border styles of \brdrXXX, as Qt draws them; no value for words that are not border styles.
std::optional<int> borderStyleOf(const QByteArray &word)
{
    static const QHash<QByteArray, int> styles = {
        {"brdrs", QTextFrameFormat::BorderStyle_Solid},
        {"brdrth", QTextFrameFormat::BorderStyle_Solid},
        {"brdrsh", QTextFrameFormat::BorderStyle_Solid},
        {"brdrhair", QTextFrameFormat::BorderStyle_Solid},
        {"brdrwavy", QTextFrameFormat::BorderStyle_Solid},
        {"brdrwavydb", QTextFrameFormat::BorderStyle_Double},
        {"brdrdb", QTextFrameFormat::BorderStyle_Double},
        {"brdrtriple", QTextFrameFormat::BorderStyle_Double},
        {"brdrdot", QTextFrameFormat::BorderStyle_Dotted},
        {"brdrdash", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashsm", QTextFrameFormat::BorderStyle_Dashed},
        {"brdrdashd", QTextFrameFormat::BorderStyle_DotDash},
        {"brdrdashdd", QTextFrameFormat::BorderStyle_DotDotDash},
        {"brdrdashdotstr", QTextFrameFormat::BorderStyle_DotDash},
        {"brdrengrave", QTextFrameFormat::BorderStyle_Groove},
        {"brdremboss", QTextFrameFormat::BorderStyle_Ridge},
        {"brdrinset", QTextFrameFormat::BorderStyle_Inset},
        {"brdroutset", QTextFrameFormat::BorderStyle_Outset},
        {"brdrnone", QTextFrameFormat::BorderStyle_None},
        {"brdrnil", QTextFrameFormat::BorderStyle_None},
        {"brdrtbl", QTextFrameFormat::BorderStyle_None},
    };
    const auto it = styles.constFind(word);
    if (it != styles.constEnd()) {
        return it.value();
    }
    if (word.startsWith("brdrthtn") || word.startsWith("brdrtnth")) {
        return QTextFrameFormat::BorderStyle_Double; // thick-thin pairs
    }
    return std::nullopt;
}

// The value of a \leveltext or \pntxtb unit: a Unicode value, or a byte still to be decoded (stored as -1 - byte).
int unitValue(int unit)
{
    return unit < 0 ? -1 - unit : unit;
}

} // namespace

bool RtfParser::CharState::operator==(const CharState &other) const
{
    return bold == other.bold && italic == other.italic && strike == other.strike && hidden == other.hidden &&
           underline == other.underline && font == other.font && halfPoints == other.halfPoints &&
           foreground == other.foreground && highlight == other.highlight &&
           patternBackground == other.patternBackground && patternForeground == other.patternForeground &&
           shading == other.shading && background == other.background && vertical == other.vertical &&
           link == other.link && pageField == other.pageField && protect == other.protect && disabled == other.disabled;
}

RtfParser::RtfParser(const QByteArray &data, qsizetype start, QTextDocument *document)
    : m_tokenizer(data, start), m_inputSize(data.size() - start), m_document(document)
{}

RtfParser::~RtfParser() = default;

void RtfParser::parse()
{
    RtfFormat::clearPageTexts(m_document);
    RtfFormat::setDocumentTitle(m_document, QString());
    m_document->clear();
    m_story = Story();
    m_story.kind = StoryKind::Body;
    m_story.document = m_document;
    m_story.cursor = QTextCursor(m_document);
    // One edit block for the whole reading: a document with a layout (one shown in a view) is laid out once
    // at the end instead of once for every run inserted, which made long paragraphs cost quadratic time.
    // Nothing of the reading is kept for undo.
    const bool undo = m_document->isUndoRedoEnabled();
    m_document->setUndoRedoEnabled(false);
    QTextCursor editBlock(m_document);
    editBlock.beginEditBlock();
    m_states.reserve(64);
    bool started = false;
    while (!m_finished) {
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End) {
            break;
        }
        if (token.kind != RtfTokenizer::Kind::Text && token.kind != RtfTokenizer::Kind::HexByte) {
            flushBytes();
        }
        const bool starred = m_starPending;
        m_starPending = false;
        switch (token.kind) {
        case RtfTokenizer::Kind::GroupStart:
            m_skipRemaining = 0;
            if (!started) {
                started = true;
                m_states.emplace_back();
            } else {
                pushGroup();
            }
            break;
        case RtfTokenizer::Kind::GroupEnd:
            m_skipRemaining = 0;
            popGroup();
            break;
        case RtfTokenizer::Kind::ControlWord:
            if (!m_states.empty()) {
                m_skipRemaining = 0;
                if (starred && handleDestinationWord(token.word, true, token.parameter)) {
                    break;
                }
                if (starred) {
                    if (isWord(token.word, "bin")) {
                        m_tokenizer.takeBinary(token.parameter);
                    }
                    state().destination = Destination::Skip;
                    break;
                }
                handleControlWord(token);
            }
            break;
        case RtfTokenizer::Kind::ControlSymbol:
            if (!m_states.empty()) {
                handleSymbol(token.symbol);
            }
            break;
        case RtfTokenizer::Kind::HexByte:
            if (!m_states.empty()) {
                handleHexByte(static_cast<unsigned char>(token.parameter));
            }
            break;
        case RtfTokenizer::Kind::Text:
            if (!m_states.empty()) {
                handleTextBytes(token.text);
            }
            break;
        case RtfTokenizer::Kind::End:
            break;
        }
    }
    flushBytes();
    // A truncated file: close what is open so the text read so far is kept.
    m_overflowDepth = 0;
    while (!m_states.empty()) {
        popGroup();
    }
    editBlock.endEditBlock();
    m_document->setUndoRedoEnabled(undo);
}

void RtfParser::finishDocument()
{
    // A note or page text the file never closed keeps what was read of it.
    while (!m_savedStories.empty()) {
        finishStory(State());
    }
    // The last paragraph needs no \par, and a table may lack its last \row.
    if (m_story.paragraphHasContent || !m_story.runText.isEmpty() || !m_story.pendingHidden.isEmpty()) {
        endParagraph(state().paragraph, -1);
    }
    closeTablesDeeperThan(0);
    appendNotes();
    for (int kind = 0; kind < RtfFormat::PageTextCount; ++kind) {
        const bool first = kind == RtfFormat::FirstHeader || kind == RtfFormat::FirstFooter;
        const bool left = kind == RtfFormat::LeftHeader || kind == RtfFormat::LeftFooter;
        if ((first && !m_titlePage) || (left && !m_facingPages) || m_pageTexts[kind].isEmpty()) {
            continue;
        }
        RtfFormat::setPageText(m_document, RtfFormat::PageText(kind), m_pageTexts[kind]);
    }
}

void RtfParser::pushGroup()
{
    if (m_states.size() >= maxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    State inner = m_states.back();
    inner.ownsPicture = false;
    inner.ownsField = false;
    inner.owner = Owner::None;
    if (inner.destination == Destination::StyleSheet) {
        // Each group of the style sheet is one style.
        inner.destination = Destination::StyleEntry;
        inner.owner = Owner::StyleEntry;
        m_style = Style();
        m_styleNumber = 0;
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
    if (m_states.size() == 1) {
        finishDocument();
    }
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
        m_styles.insert(m_styleNumber, m_style);
        break;
    case Owner::List:
        m_lists.insert(m_list.id, m_list);
        break;
    case Owner::ListLevel:
        m_level.defined = true;
        if (state().destination == Destination::List) {
            if (m_list.levelCount < 9) {
                m_list.levels[m_list.levelCount++] = m_level;
            }
        } else if (state().destination == Destination::ListOverride && m_lfoLevel >= 0 && m_lfoLevel < 9) {
            m_override.levels[m_lfoLevel] = m_level;
        }
        break;
    case Owner::ListOverride:
        m_overrides.insert(m_overrideNumber, m_override);
        break;
    case Owner::Pn:
        state().paragraph.pn = closing.paragraph.pn;
        m_pnDefinedInParagraph = true;
        break;
    case Owner::SectionPn:
        if (m_sectionPnLevel >= 1 && m_sectionPnLevel <= 9) {
            m_sectionPn[m_sectionPnLevel] = closing.paragraph.pn;
            m_sectionPn[m_sectionPnLevel].level = m_sectionPnLevel;
        }
        break;
    case Owner::Units:
        if (closing.destination == Destination::LevelText) {
            m_level.text = m_units;
        } else if (closing.destination == Destination::PnTextBefore) {
            state().paragraph.pn.before = m_units;
        } else if (closing.destination == Destination::PnTextAfter) {
            state().paragraph.pn.after = m_units;
        }
        break;
    case Owner::Description: {
        const QString description = m_description.trimmed();
        if (state().destination == Destination::PictureProperties) {
            m_picture.description = description;
        } else if (m_shapePictureRun >= 0 && m_shapePictureRun < m_story.paragraph.runs.size() &&
                   m_story.paragraph.runs.at(m_shapePictureRun).image && !description.isEmpty()) {
            QTextCharFormat &format = m_story.paragraph.runs[m_shapePictureRun].format;
            format.setProperty(RtfFormat::PictureDescriptionProperty, description);
            format.setToolTip(description);
        }
        break;
    }
    case Owner::Title:
        RtfFormat::setDocumentTitle(m_document, m_title.simplified());
        break;
    case Owner::None:
        break;
    }
}

void RtfParser::commitFontName()
{
    Font &font = m_fonts[m_fontTableEntry];
    font.name = m_fontName.trimmed();
    m_formatCache.clear();
    font.symbolGlyphs = font.codepage == RtfCodepages::SymbolCodepage &&
                        font.name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive);
    m_fontName.clear();
}

bool RtfParser::handleDestinationWord(const QByteArray &word, bool starred, int parameter)
{
    State &s = state();
    if (isWord(word, "ud")) {
        if (s.inUnicodePair) {
            s.destination = s.beforeUnicodePair;
        }
        return true;
    }
    if (s.destination == Destination::Skip) {
        return starred;
    }
    if (isWord(word, "info")) {
        s.destination = Destination::Info;
        return true;
    }
    if (s.destination == Destination::Info) {
        if (isWord(word, "title")) {
            s.destination = Destination::InfoTitle;
            s.owner = Owner::Title;
            m_title.clear();
            return true;
        }
        if (starred || skippedDestinations().contains(word)) {
            s.destination = Destination::Skip;
            return true;
        }
        return false;
    }
    if (isWord(word, "fldinst")) {
        s.destination = Destination::FieldInstruction;
        return true;
    }
    if (isWord(word, "shppict")) {
        return true;
    }
    if (isWord(word, "nesttableprops")) {
        // Word keeps only row properties here, but some writers put the cells' text in as well.
        s.inNestedRowProperties = true;
        return true;
    }
    if (isWord(word, "shpinst")) {
        s.destination = Destination::ShapeInstruction;
        m_shapePictureRun = -1;
        return true;
    }
    if (isWord(word, "listtable")) {
        s.destination = Destination::ListTable;
        return true;
    }
    if (isWord(word, "listoverridetable")) {
        s.destination = Destination::ListOverrideTable;
        return true;
    }
    if (isWord(word, "pn")) {
        if (s.destination == Destination::Text) {
            s.destination = Destination::PnDefinition;
            s.owner = Owner::Pn;
            s.paragraph.pn = Pn();
        } else {
            s.destination = Destination::Skip;
        }
        return true;
    }
    if (isWord(word, "pnseclvl")) {
        s.destination = Destination::PnDefinition;
        s.owner = Owner::SectionPn;
        s.paragraph.pn = Pn();
        m_sectionPnLevel = parameter;
        return true;
    }
    if ((isWord(word, "pntxtb") || isWord(word, "pntxta")) && s.destination == Destination::PnDefinition) {
        s.destination = isWord(word, "pntxtb") ? Destination::PnTextBefore : Destination::PnTextAfter;
        s.owner = Owner::Units;
        m_units.clear();
        return true;
    }
    if (isWord(word, "picprop") && s.destination == Destination::Picture) {
        s.destination = Destination::PictureProperties;
        return true;
    }
    if (starred) {
        if (s.destination == Destination::StyleEntry && isWord(word, "cs")) {
            m_style.character = true;
            m_styleNumber = parameter;
            return true;
        }
        return false;
    }
    if (isWord(word, "fonttbl")) {
        s.destination = Destination::FontTable;
        return true;
    }
    if (isWord(word, "colortbl")) {
        s.destination = Destination::ColorTable;
        m_red = m_green = m_blue = -1;
        return true;
    }
    if (isWord(word, "pict")) {
        if (s.destination == Destination::Picture) {
            s.destination = Destination::Skip;
            return true;
        }
        m_picture = Picture();
        s.ownsPicture = s.destination == Destination::Text || s.destination == Destination::FieldInstruction ||
                        s.destination == Destination::ShapePicture;
        s.destination = s.ownsPicture ? Destination::Picture : Destination::Skip;
        return true;
    }
    if (isWord(word, "field")) {
        m_fields.append(Field());
        s.field = int(m_fields.size()) - 1;
        s.ownsField = true;
        return true;
    }
    if (isWord(word, "fldrslt")) {
        startFieldResult();
        return true;
    }
    if (isWord(word, "upr")) {
        s.inUnicodePair = true;
        s.beforeUnicodePair = s.destination;
        s.destination = Destination::Skip;
        return true;
    }
    if (isWord(word, "sn")) {
        s.destination = Destination::ShapePropertyName;
        m_shapePropertyName.clear();
        return true;
    }
    if (isWord(word, "sv")) {
        const QString name = m_shapePropertyName.trimmed();
        if (name == QLatin1String("pib")) {
            s.destination = Destination::ShapePicture;
        } else if (name == QLatin1String("wzDescription") && (s.destination == Destination::PictureProperties ||
                                                              s.destination == Destination::ShapeInstruction)) {
            s.destination = Destination::ShapeDescription;
            s.owner = Owner::Description;
            m_description.clear();
        } else {
            s.destination = Destination::Skip;
        }
        return true;
    }
    if (isWord(word, "shptxt")) {
        s.destination = Destination::Text;
        return true;
    }
    if (isWord(word, "stylesheet")) {
        s.destination = Destination::StyleSheet;
        return true;
    }
    if (isWord(word, "list") && s.destination == Destination::ListTable) {
        s.destination = Destination::List;
        s.owner = Owner::List;
        m_list = ListDefinition();
        return true;
    }
    if (isWord(word, "listlevel") &&
        (s.destination == Destination::List || s.destination == Destination::ListOverride)) {
        s.destination = Destination::ListLevel;
        s.owner = Owner::ListLevel;
        m_level = ListLevel();
        return true;
    }
    if (isWord(word, "leveltext") && s.destination == Destination::ListLevel) {
        s.destination = Destination::LevelText;
        s.owner = Owner::Units;
        m_units.clear();
        return true;
    }
    if (isWord(word, "listoverride") && s.destination == Destination::ListOverrideTable) {
        s.destination = Destination::ListOverride;
        s.owner = Owner::ListOverride;
        m_override = ListOverride();
        m_overrideNumber = 0;
        m_lfoLevel = -1;
        return true;
    }
    if (isWord(word, "lfolevel") && s.destination == Destination::ListOverride) {
        // The override's levels come in order, level 0 first.
        m_lfoLevel = qMin(m_lfoLevel + 1, 9);
        return true;
    }
    if ((isWord(word, "listtext") || isWord(word, "pntext")) && s.destination == Destination::Text) {
        s.listMarkerText = true;
        return true;
    }
    if (isWord(word, "footnote")) {
        if (s.destination == Destination::Text && m_story.kind == StoryKind::Body) {
            startNote();
            state().owner = Owner::Story;
        } else {
            s.destination = Destination::Skip;
        }
        return true;
    }
    static const QHash<QByteArray, int> pageTextKinds = {
        {"header", RtfFormat::Header},       {"headerr", RtfFormat::Header},      {"headerl", RtfFormat::LeftHeader},
        {"headerf", RtfFormat::FirstHeader}, {"footer", RtfFormat::Footer},       {"footerr", RtfFormat::Footer},
        {"footerl", RtfFormat::LeftFooter},  {"footerf", RtfFormat::FirstFooter},
    };
    const auto pageText = pageTextKinds.constFind(word);
    if (pageText != pageTextKinds.constEnd()) {
        if (s.destination == Destination::Text && m_story.kind == StoryKind::Body) {
            m_pageTextKind = pageText.value();
            m_pageTextDocument = std::make_unique<QTextDocument>();
            m_pageTextDocument->setDefaultFont(m_document->defaultFont());
            startStory(StoryKind::PageText, m_pageTextDocument.get());
            state().owner = Owner::Story;
        } else {
            s.destination = Destination::Skip;
        }
        return true;
    }
    if (skippedDestinations().contains(word)) {
        s.destination = Destination::Skip;
        return true;
    }
    return false;
}

void RtfParser::startFieldResult()
{
    State &s = state();
    s.destination = Destination::Text;
    if (s.field < 0 || s.field >= m_fields.size()) {
        return;
    }
    s.fieldResult = s.field;
    Field &field = m_fields[s.field];
    field.href = hyperlinkTarget(field.instruction);
    if (!field.href.isEmpty()) {
        s.chars.link = s.field;
    }
    s.chars.pageField = pageFieldOf(field.instruction);
}

void RtfParser::finishField(const State &fieldState)
{
    if (fieldState.field < 0 || fieldState.field >= m_fields.size() || m_fields[fieldState.field].hadResult) {
        return;
    }
    // SYMBOL 74 \f "Wingdings": a field that names one character and was saved without its result.
    static const QRegularExpression symbol(QStringLiteral("^\\s*SYMBOL\\s+(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = symbol.match(m_fields[fieldState.field].instruction);
    const int code = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (code >= 0x20 && code <= 0xFFFF && state().destination == Destination::Text) {
        addText(QString(QChar(char16_t(code))));
    }
}

void RtfParser::handleControlWord(const RtfTokenizer::Token &token)
{
    const QByteArray &word = token.word;
    const int parameter = token.parameter;
    const bool hasParameter = token.hasParameter;
    if (isWord(word, "bin")) {
        const QByteArray bytes = m_tokenizer.takeBinary(hasParameter ? parameter : 0);
        if (state().destination == Destination::Picture) {
            m_picture.data += bytes;
        }
        return;
    }
    if (handleDestinationWord(word, false, parameter)) {
        return;
    }
    State &s = state();
    if (isWord(word, "uc")) {
        s.unicodeSkip = qBound(0, parameter, 16);
        return;
    }
    if (isWord(word, "u")) {
        addUnicode(parameter);
        m_skipRemaining = s.unicodeSkip;
        return;
    }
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
        return;
    case Destination::FontTable:
        if (isWord(word, "f")) {
            if (!m_fontName.isEmpty()) {
                commitFontName();
            }
            m_fontTableEntry = parameter;
            m_fonts[m_fontTableEntry] = Font();
        } else if (isWord(word, "fcharset")) {
            m_fonts[m_fontTableEntry].codepage = RtfCodepages::codepageOfCharset(parameter);
        } else if (isWord(word, "cpg") && parameter > 0) {
            m_fonts[m_fontTableEntry].codepage = parameter;
        }
        return;
    case Destination::ColorTable:
        if (isWord(word, "red")) {
            m_red = qBound(0, parameter, 255);
        } else if (isWord(word, "green")) {
            m_green = qBound(0, parameter, 255);
        } else if (isWord(word, "blue")) {
            m_blue = qBound(0, parameter, 255);
        }
        return;
    case Destination::Picture:
        if (isWord(word, "pngblip") || isWord(word, "jpegblip")) {
            m_picture.decodable = true;
        } else if (isWord(word, "wmetafile") || isWord(word, "emfblip") || isWord(word, "macpict") ||
                   isWord(word, "dibitmap") || isWord(word, "wbitmap") || isWord(word, "pmmetafile")) {
            m_picture.decodable = false;
        } else if (isWord(word, "picw")) {
            m_picture.width = twipsOf(parameter);
        } else if (isWord(word, "pich")) {
            m_picture.height = twipsOf(parameter);
        } else if (isWord(word, "picwgoal")) {
            m_picture.goalWidth = twipsOf(parameter);
        } else if (isWord(word, "pichgoal")) {
            m_picture.goalHeight = twipsOf(parameter);
        } else if (isWord(word, "picscalex")) {
            m_picture.scaleX = parameter;
        } else if (isWord(word, "picscaley")) {
            m_picture.scaleY = parameter;
        }
        return;
    case Destination::StyleEntry:
        if (isWord(word, "s")) {
            m_styleNumber = parameter;
        } else if (isWord(word, "sbasedon")) {
            m_style.basedOn = parameter;
        } else if (!notStyleFormatting().contains(word) && int(m_style.words.size()) < maxStyleWords) {
            m_style.words.push_back(Word{word, hasParameter, parameter});
        }
        return;
    case Destination::List:
        if (isWord(word, "listid")) {
            m_list.id = parameter;
        } else if (isWord(word, "listsimple")) {
            m_list.simple = !hasParameter || parameter != 0;
        }
        return;
    case Destination::ListLevel:
        handleListWord(word, hasParameter, parameter);
        return;
    case Destination::ListOverride:
        if (isWord(word, "listid")) {
            m_override.listId = parameter;
        } else if (isWord(word, "ls")) {
            m_overrideNumber = parameter;
        } else if (isWord(word, "levelstartat") && m_lfoLevel >= 0 && m_lfoLevel < 9) {
            m_override.startAt[m_lfoLevel] = qBound(0, parameter, maxCount);
            m_override.hasStartAt[m_lfoLevel] = true;
        }
        return;
    case Destination::PnDefinition:
        handlePnWord(s.paragraph.pn, word, hasParameter, parameter);
        return;
    default:
        break;
    }

    // Document-wide settings.
    if (isWord(word, "ansicpg")) {
        if (parameter > 0) {
            m_ansiCodepage = parameter;
        }
        return;
    }
    if (isWord(word, "mac")) {
        m_ansiCodepage = 10000;
        return;
    }
    if (isWord(word, "pc")) {
        m_ansiCodepage = 437;
        return;
    }
    if (isWord(word, "pca")) {
        m_ansiCodepage = 850;
        return;
    }
    if (isWord(word, "deff")) {
        m_defaultFont = parameter;
        return;
    }
    if (isWord(word, "facingp")) {
        m_facingPages = true;
        return;
    }
    if (isWord(word, "titlepg")) {
        m_titlePage = true;
        return;
    }
    // Note numbering: \ftnnXXX for footnotes, \aftnnXXX for endnotes, with an "s" in front for a section.
    {
        QByteArray numbering = word;
        if (numbering.startsWith("s") && (numbering.startsWith("sftn") || numbering.startsWith("saftn"))) {
            numbering.remove(0, 1);
        }
        const bool endnote = numbering.startsWith("aftn");
        if (endnote) {
            numbering.remove(0, 1);
        }
        static const QHash<QByteArray, int> formats = {
            {"ftnnar", RtfFormat::Decimal},      {"ftnnalc", RtfFormat::LowerLetter},
            {"ftnnauc", RtfFormat::UpperLetter}, {"ftnnrlc", RtfFormat::LowerRoman},
            {"ftnnruc", RtfFormat::UpperRoman},  {"ftnnchi", RtfFormat::Chicago},
        };
        const auto format = formats.constFind(numbering);
        if (format != formats.constEnd()) {
            (endnote ? m_endnoteFormat : m_footnoteFormat) = format.value();
            return;
        }
        if (numbering == "ftnstart") {
            (endnote ? m_endnoteStart : m_footnoteStart) = qBound(0, parameter, 100000);
            return;
        }
    }

    const bool textual = s.destination == Destination::Text;
    static const QHash<QByteArray, char16_t> symbols = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"tab", u'\t'},        {"line", 0x2028},
    };
    const auto symbol = symbols.constFind(word);
    if (symbol != symbols.constEnd()) {
        addText(QString(QChar(symbol.value())));
        return;
    }
    if (isWord(word, "chftn")) {
        if (textual && !s.chars.hidden && !s.listMarkerText) {
            addNoteMark();
        }
        return;
    }
    if (isWord(word, "chpgn")) {
        if (textual) {
            const int field = s.chars.pageField;
            s.chars.pageField = RtfFormat::PageNumberField;
            addText(QStringLiteral("1"));
            state().chars.pageField = field;
        }
        return;
    }
    if (isWord(word, "ftnalt")) {
        s.endnote = true;
        return;
    }
    if (isWord(word, "s")) {
        if (textual) {
            applyStyle(parameter, false);
        }
        return;
    }
    if (isWord(word, "cs")) {
        if (textual) {
            applyStyle(parameter, true);
        }
        return;
    }
    if (isWord(word, "par")) {
        if (textual) {
            endParagraph(s.paragraph, -1);
        }
        return;
    }
    if (isWord(word, "sect")) {
        if (textual) {
            endParagraph(s.paragraph, -1);
            m_story.pendingSectionBreak = true;
            m_sectionBreakIsPage = true;
        }
        return;
    }
    if (isWord(word, "sbknone") || isWord(word, "sbkcol")) {
        m_sectionBreakIsPage = false;
        return;
    }
    if (isWord(word, "sbkpage") || isWord(word, "sbkodd") || isWord(word, "sbkeven")) {
        m_sectionBreakIsPage = true;
        return;
    }
    if (isWord(word, "page")) {
        if (textual) {
            if (m_story.paragraphHasContent || !m_story.runText.isEmpty()) {
                endParagraph(s.paragraph, -1);
            }
            m_story.pendingPageBreak = true;
        }
        return;
    }
    if (isWord(word, "cell")) {
        if (textual) {
            endCell(1);
        }
        return;
    }
    if (isWord(word, "nestcell")) {
        if (textual) {
            endCell(qMax(2, s.paragraph.nesting));
        }
        return;
    }
    if (isWord(word, "row")) {
        if (textual) {
            endRow(1);
        }
        return;
    }
    if (isWord(word, "nestrow")) {
        if (textual) {
            endRow(qMax(2, s.paragraph.nesting));
        }
        return;
    }
    if (handleTableWord(word, hasParameter, parameter)) {
        return;
    }
    handleCharacterWord(s.chars, word, hasParameter, parameter);
    handleParagraphWord(s.paragraph, word, hasParameter, parameter);
}

RtfParser::RowDefinition &RtfParser::rowDefinition(int level)
{
    level = qBound(1, level, maxNesting);
    if (int(m_rowDefinitions.size()) < level) {
        m_rowDefinitions.resize(level);
    }
    return m_rowDefinitions[level - 1];
}

bool RtfParser::handleTableWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (!word.startsWith("tr") && !word.startsWith("cl") && !word.startsWith("brdr") && !isWord(word, "cellx") &&
        !isWord(word, "box") && !word.startsWith("chbrdr") && !word.startsWith("pgbrdr")) {
        return false;
    }
    const State &s = state();
    // Row properties inside \nesttableprops belong to the nested table the paragraph stands in.
    RowDefinition &row = rowDefinition(s.inNestedRowProperties ? qMax(2, s.paragraph.nesting) : 1);
    CellDefinition &cell = row.pending;
    const bool on = !hasParameter || parameter != 0;
    if (isWord(word, "trowd")) {
        row = RowDefinition();
    } else if (isWord(word, "trleft")) {
        row.left = twipsOf(parameter);
    } else if (isWord(word, "trqc")) {
        row.alignment = 1;
    } else if (isWord(word, "trqr")) {
        row.alignment = 2;
    } else if (isWord(word, "trql")) {
        row.alignment = 0;
    } else if (isWord(word, "cellx")) {
        CellDefinition defined = cell;
        defined.right = twipsOf(parameter);
        if (row.cells.size() < maxCellDefinitions) {
            row.cells.append(defined);
        }
        cell = CellDefinition();
        row.borderTarget = NoBorderTarget;
    } else if (isWord(word, "clmgf")) {
        cell.mergeFirst = on;
    } else if (isWord(word, "clmrg")) {
        cell.merged = on;
    } else if (isWord(word, "clvmgf")) {
        cell.verticalMergeFirst = on;
    } else if (isWord(word, "clvmrg")) {
        cell.verticalMerged = on;
    } else if (isWord(word, "clcbpat")) {
        cell.background = parameter;
    } else if (isWord(word, "clcfpat")) {
        cell.pattern = parameter;
    } else if (isWord(word, "clshdng")) {
        cell.shading = qBound(0, parameter, 10000);
    } else if (isWord(word, "clvertalt")) {
        cell.vertical = 0;
    } else if (isWord(word, "clvertalc")) {
        cell.vertical = 1;
    } else if (isWord(word, "clvertalb")) {
        cell.vertical = 2;
    } else if (isWord(word, "clbrdrt") || isWord(word, "clbrdrl") || isWord(word, "clbrdrb") ||
               isWord(word, "clbrdrr")) {
        const int side = isWord(word, "clbrdrt")   ? CellTop
                         : isWord(word, "clbrdrl") ? CellLeft
                         : isWord(word, "clbrdrb") ? CellBottom
                                                   : CellRight;
        cell.borders[side] = Border();
        cell.borders[side].set = true;
        row.borderTarget = side;
    } else if (word.startsWith("trbrdr") && word.size() == 7) {
        static const char sides[] = "tlbrhv";
        const char *side = std::strchr(sides, word.at(6));
        if (side != nullptr) {
            const int index = int(side - sides);
            row.rowBorders[index] = Border();
            row.rowBorders[index].set = true;
            row.borderTarget = RowTop + index;
        }
    } else if (word.startsWith("brdr") || isWord(word, "box") || word.startsWith("chbrdr") ||
               word.startsWith("pgbrdr")) {
        Border *border = nullptr;
        if (row.borderTarget >= CellTop && row.borderTarget <= CellRight) {
            border = &cell.borders[row.borderTarget];
        } else if (row.borderTarget >= RowTop && row.borderTarget <= RowVertical) {
            border = &row.rowBorders[row.borderTarget - RowTop];
        }
        if (isWord(word, "brdrt") || isWord(word, "brdrl") || isWord(word, "brdrb") || isWord(word, "brdrr") ||
            isWord(word, "brdrbtw") || isWord(word, "brdrbar") || isWord(word, "box") || word.startsWith("chbrdr") ||
            word.startsWith("pgbrdr")) {
            // Paragraph, character and page borders: not drawn.
            row.borderTarget = NoBorderTarget;
        } else if (border != nullptr) {
            if (isWord(word, "brdrw")) {
                border->width = qBound(0, parameter, 1000);
            } else if (isWord(word, "brdrcf")) {
                border->color = parameter;
            } else if (const std::optional<int> style = borderStyleOf(word)) {
                border->style = *style;
                if (isWord(word, "brdrth") && border->width > 0) {
                    border->width *= 2;
                }
            }
        }
    } else {
        return word.startsWith("tr") || word.startsWith("cl");
    }
    return true;
}

bool RtfParser::handleListWord(const QByteArray &word, bool hasParameter, int parameter)
{
    ListLevel &level = m_level;
    if (isWord(word, "levelnfc") || isWord(word, "levelnfcn")) {
        level.format = parameter;
    } else if (isWord(word, "levelstartat")) {
        level.start = qBound(0, parameter, maxCount);
    } else if (isWord(word, "levelfollow")) {
        level.follow = qBound(0, parameter, 2);
    } else if (isWord(word, "levelnorestart")) {
        level.noRestart = !hasParameter || parameter != 0;
    } else if (isWord(word, "levellegal")) {
        level.legal = !hasParameter || parameter != 0;
    } else if (word.startsWith("level") || word.startsWith("list")) {
        return false;
    } else if (int(level.charWords.size()) < maxStyleWords) {
        // The level's own character formatting: the marker's font, size, weight, colour.
        level.charWords.push_back(Word{word, hasParameter, parameter});
    }
    return true;
}

bool RtfParser::handlePnWord(Pn &pn, const QByteArray &word, bool hasParameter, int parameter)
{
    if (isWord(word, "pnlvlblt")) {
        pn.level = 10;
    } else if (isWord(word, "pnlvlbody")) {
        pn.level = 0;
    } else if (isWord(word, "pnlvlcont")) {
        pn.level = 11;
    } else if (isWord(word, "pnlvl")) {
        const int level = qBound(1, parameter, 9);
        // An outline level takes what the section defines for it; the words that follow change it.
        if (m_sectionPn[level].level == level) {
            pn = m_sectionPn[level];
        }
        pn.level = level;
    } else if (isWord(word, "pndec")) {
        pn.format = RtfFormat::Decimal;
    } else if (isWord(word, "pnucrm")) {
        pn.format = RtfFormat::UpperRoman;
    } else if (isWord(word, "pnlcrm")) {
        pn.format = RtfFormat::LowerRoman;
    } else if (isWord(word, "pnucltr")) {
        pn.format = RtfFormat::UpperLetter;
    } else if (isWord(word, "pnlcltr")) {
        pn.format = RtfFormat::LowerLetter;
    } else if (isWord(word, "pnord")) {
        pn.format = RtfFormat::Ordinal;
    } else if (isWord(word, "pncard") || isWord(word, "pnordt")) {
        pn.format = RtfFormat::Decimal;
    } else if (isWord(word, "pnstart")) {
        pn.start = qBound(0, parameter, maxCount);
        pn.hasStart = true;
    } else if (isWord(word, "pnprev")) {
        pn.previousLevels = !hasParameter || parameter != 0;
    } else if (isWord(word, "pnf")) {
        pn.font = parameter;
    } else {
        return false;
    }
    return true;
}

void RtfParser::handleCharacterWord(CharState &c, const QByteArray &word, bool hasParameter, int parameter)
{
    const bool on = !hasParameter || parameter != 0;
    if (isWord(word, "plain")) {
        const int link = c.link;
        const int pageField = c.pageField;
        c = CharState();
        c.link = link;
        c.pageField = pageField;
    } else if (isWord(word, "b")) {
        c.bold = on;
    } else if (isWord(word, "i")) {
        c.italic = on;
    } else if (isWord(word, "strike") || isWord(word, "striked")) {
        c.strike = on;
    } else if (isWord(word, "v")) {
        c.hidden = on;
    } else if (isWord(word, "protect")) {
        c.protect = on;
    } else if (isWord(word, "disabled")) {
        c.disabled = on;
    } else if (isWord(word, "ul") || isWord(word, "uldb") || isWord(word, "ulw") || isWord(word, "ulth")) {
        c.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
    } else if (isWord(word, "uld") || isWord(word, "ulthd")) {
        c.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline;
    } else if (isWord(word, "uldash") || isWord(word, "uldashd") || isWord(word, "uldashdd") ||
               isWord(word, "ulldash")) {
        c.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline;
    } else if (isWord(word, "ulwave") || isWord(word, "ulhwave") || isWord(word, "ululdbwave")) {
        c.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline;
    } else if (isWord(word, "ulnone")) {
        c.underline = QTextCharFormat::NoUnderline;
    } else if (isWord(word, "f")) {
        c.font = parameter;
    } else if (isWord(word, "fs")) {
        c.halfPoints = parameter > 0 ? qMin(parameter, 3276) : 24;
    } else if (isWord(word, "cf")) {
        c.foreground = parameter;
    } else if (isWord(word, "cb")) {
        c.background = parameter;
    } else if (isWord(word, "highlight")) {
        c.highlight = parameter;
    } else if (isWord(word, "chcbpat")) {
        c.patternBackground = parameter;
    } else if (isWord(word, "chcfpat")) {
        c.patternForeground = parameter;
    } else if (isWord(word, "chshdng")) {
        c.shading = qBound(0, parameter, 10000);
    } else if (isWord(word, "super")) {
        c.vertical = QTextCharFormat::AlignSuperScript;
    } else if (isWord(word, "sub")) {
        c.vertical = QTextCharFormat::AlignSubScript;
    } else if (isWord(word, "nosupersub")) {
        c.vertical = QTextCharFormat::AlignNormal;
    }
}

void RtfParser::handleParagraphWord(ParagraphState &p, const QByteArray &word, bool hasParameter, int parameter)
{
    if (isWord(word, "pard")) {
        p = ParagraphState();
    } else if (isWord(word, "ql")) {
        p.alignment = 0;
    } else if (isWord(word, "qc")) {
        p.alignment = 1;
    } else if (isWord(word, "qr")) {
        p.alignment = 2;
    } else if (isWord(word, "qj") || isWord(word, "qd")) {
        p.alignment = 3;
    } else if (isWord(word, "li")) {
        p.leftIndent = twipsOf(parameter);
    } else if (isWord(word, "ri")) {
        p.rightIndent = twipsOf(parameter);
    } else if (isWord(word, "fi")) {
        p.firstIndent = twipsOf(parameter);
    } else if (isWord(word, "sb")) {
        p.spaceBefore = twipsOf(parameter);
    } else if (isWord(word, "sa")) {
        p.spaceAfter = twipsOf(parameter);
    } else if (isWord(word, "sl")) {
        p.lineSpacing = twipsOf(parameter);
    } else if (isWord(word, "slmult")) {
        p.lineMultiple = !hasParameter || parameter != 0;
    } else if (isWord(word, "pagebb")) {
        p.pageBreakBefore = !hasParameter || parameter != 0;
    } else if (isWord(word, "intbl")) {
        p.inTable = true;
        p.nesting = qMax(p.nesting, 1);
    } else if (isWord(word, "itap")) {
        p.nesting = qBound(0, parameter, maxNesting);
        p.inTable = p.nesting > 0;
    } else if (isWord(word, "ls")) {
        p.list = parameter;
    } else if (isWord(word, "ilvl")) {
        p.listLevel = qBound(0, parameter, 8);
    } else if (isWord(word, "tqr")) {
        p.pendingTabType = QTextOption::RightTab;
    } else if (isWord(word, "tqc")) {
        p.pendingTabType = QTextOption::CenterTab;
    } else if (isWord(word, "tqdec")) {
        p.pendingTabType = QTextOption::DelimiterTab;
    } else if (isWord(word, "tldot")) {
        p.pendingLeader = RtfFormat::DotLeader;
    } else if (isWord(word, "tlhyph")) {
        p.pendingLeader = RtfFormat::HyphenLeader;
    } else if (isWord(word, "tlul")) {
        p.pendingLeader = RtfFormat::UnderlineLeader;
    } else if (isWord(word, "tlth")) {
        p.pendingLeader = RtfFormat::ThickLineLeader;
    } else if (isWord(word, "tleq")) {
        p.pendingLeader = RtfFormat::EqualLeader;
    } else if (isWord(word, "tlmdot")) {
        p.pendingLeader = RtfFormat::MiddleDotLeader;
    } else if (isWord(word, "tx")) {
        // A style and the paragraph often both name a stop: the later one wins.
        const int position = twipsOf(parameter);
        p.barTabs.removeOne(position);
        const qsizetype existing = p.tabs.indexOf(position);
        if (existing >= 0) {
            p.tabTypes[existing] = p.pendingTabType;
            p.tabLeaders[existing] = p.pendingLeader;
        } else if (p.tabs.size() + p.barTabs.size() < maxTabs) {
            p.tabs.append(position);
            p.tabTypes.append(p.pendingTabType);
            p.tabLeaders.append(p.pendingLeader);
        }
        p.pendingTabType = QTextOption::LeftTab;
        p.pendingLeader = RtfFormat::NoLeader;
    } else if (isWord(word, "tb")) {
        // A bar stop draws a vertical line and does not stop text; it has no alignment or leader of its own.
        const int position = twipsOf(parameter);
        if (const qsizetype existing = p.tabs.indexOf(position); existing >= 0) {
            p.tabs.removeAt(existing);
            p.tabTypes.removeAt(existing);
            p.tabLeaders.removeAt(existing);
        }
        if (!p.barTabs.contains(position) && p.tabs.size() + p.barTabs.size() < maxTabs) {
            p.barTabs.append(position);
        }
        p.pendingTabType = QTextOption::LeftTab;
        p.pendingLeader = RtfFormat::NoLeader;
    }
}

void RtfParser::applyStyle(int number, bool characterOnly)
{
    // Word repeats a style's formatting in each paragraph; other writers rely on the style sheet alone.
    // Either way the style comes first and the paragraph's own words after it.
    const WordList &words = resolvedStyle(number, 0);
    State &s = state();
    for (const Word &w : words) {
        if (!characterOnly) {
            handleParagraphWord(s.paragraph, w.word, w.hasParameter, w.parameter);
        }
        handleCharacterWord(s.chars, w.word, w.hasParameter, w.parameter);
    }
}

const RtfParser::WordList &RtfParser::resolvedStyle(int number, int depth)
{
    static const WordList none;
    const auto it = m_styles.find(number);
    if (it == m_styles.end()) {
        return none;
    }
    Style &style = it.value();
    if (style.resolved) {
        return style.resolvedWords;
    }
    style.resolved = true; // a style based on itself, directly or not, stops here
    WordList words;
    if (style.basedOn >= 0 && style.basedOn != number && depth < 8) {
        words = resolvedStyle(style.basedOn, depth + 1);
    }
    Style &again = m_styles[number];
    words.insert(words.end(), again.words.begin(), again.words.end());
    if (int(words.size()) > maxResolvedStyleWords) {
        words.erase(words.begin(), words.end() - maxResolvedStyleWords);
    }
    again.resolvedWords = std::move(words);
    return again.resolvedWords;
}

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
        addByte(static_cast<unsigned char>(symbol));
        break;
    case '\n':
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
            int value = -1;
            if (byte >= '0' && byte <= '9') {
                value = byte - '0';
            } else if (byte >= 'a' && byte <= 'f') {
                value = byte - 'a' + 10;
            } else if (byte >= 'A' && byte <= 'F') {
                value = byte - 'A' + 10;
            }
            if (value >= 0) {
                if (m_picture.nibble < 0) {
                    m_picture.nibble = value;
                } else {
                    m_picture.data.append(char(m_picture.nibble * 16 + value));
                    m_picture.nibble = -1;
                }
            }
            continue;
        }
        if (byte < 0x20 && byte != '\t') {
            continue;
        }
        if (units) {
            if (m_units.size() < maxUnits) {
                m_units.append(-1 - int(byte));
            }
            continue;
        }
        addByte(byte);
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
        if (m_units.size() < maxUnits) {
            m_units.append(-1 - int(byte));
        }
        return;
    }
    addByte(byte);
}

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
        if (m_units.size() < maxUnits) {
            m_units.append(value);
        }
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
        if (s.fieldResult >= 0 && s.fieldResult < m_fields.size()) {
            m_fields[s.fieldResult].hadResult = true;
        }
        {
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
        break;
    case Destination::FieldInstruction:
        if (s.field >= 0 && s.field < m_fields.size()) {
            m_fields[s.field].instruction += text;
        }
        break;
    case Destination::FontTable:
        for (QChar ch : text) {
            if (ch == QLatin1Char(';')) {
                commitFontName();
            } else if (m_fontName.size() < 256) {
                m_fontName.append(ch);
            }
        }
        break;
    case Destination::ColorTable:
        for (QChar ch : text) {
            if (ch == QLatin1Char(';')) {
                const bool automatic = m_red < 0 && m_green < 0 && m_blue < 0;
                m_colors.append(automatic ? QColor() : QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)));
                m_formatCache.clear();
                m_red = m_green = m_blue = -1;
            }
        }
        break;
    case Destination::ShapePropertyName:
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

void RtfParser::addParagraphText(const QString &text)
{
    const State &s = state();
    if (s.listMarkerText) {
        // The marker a reader without lists shows; used only when the paragraph's list has no definition.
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
        return;
    }
    if (s.chars.hidden) {
        // Hidden text waits for the next visible character, which carries it.
        CharState shown = s.chars;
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
        return;
    }
    if (!m_story.haveFirstChars) {
        m_story.firstChars = s.chars;
        m_story.haveFirstChars = true;
    }
    QString rest = text;
    if (!m_story.pendingHidden.isEmpty() && !rest.isEmpty()) {
        const int carrier = rest.size() >= 2 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate() ? 2 : 1;
        appendRun(Run{rest.left(carrier), cachedCharFormatOf(s.chars), false});
        rest = rest.mid(carrier);
        if (rest.isEmpty()) {
            return;
        }
    }
    if (!m_story.runText.isEmpty() && !(m_story.runChars == s.chars)) {
        flushRun();
    }
    if (m_story.runText.isEmpty()) {
        m_story.runChars = s.chars;
    }
    m_story.runText += rest;
    m_story.paragraphHasContent = true;
}

void RtfParser::flushRun()
{
    if (m_story.runText.isEmpty()) {
        return;
    }
    m_story.paragraph.runs.append(Run{m_story.runText, cachedCharFormatOf(m_story.runChars), false});
    m_story.runText.clear();
}

void RtfParser::attachPendingHidden(Run &run)
{
    if (m_story.pendingHidden.isEmpty()) {
        return;
    }
    run.format.setProperty(RtfFormat::HiddenTextBeforeProperty, RtfFormat::hiddenRunsValue(m_story.pendingHidden));
    m_story.pendingHidden.clear();
}

void RtfParser::appendRun(Run run)
{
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
    if (m_formatCache.size() >= 16) {
        m_formatCache.removeFirst();
    }
    m_formatCache.append({chars, format});
    return format;
}

QColor RtfParser::colorAt(int index) const
{
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

QColor RtfParser::shadedColor(int backgroundIndex, int patternIndex, int shading) const
{
    const QColor background = colorAt(backgroundIndex);
    const QColor pattern = colorAt(patternIndex);
    if (shading > 0 && pattern.isValid()) {
        // Shading lays the pattern colour over the background at the given share.
        const QColor base = background.isValid() ? background : QColor(Qt::white);
        const double share = shading / 10000.0;
        return QColor::fromRgbF(base.redF() * (1 - share) + pattern.redF() * share,
                                base.greenF() * (1 - share) + pattern.greenF() * share,
                                base.blueF() * (1 - share) + pattern.blueF() * share);
    }
    return background;
}

QTextCharFormat RtfParser::charFormatOf(const CharState &c) const
{
    QTextCharFormat format;
    if (c.bold) {
        format.setFontWeight(QFont::Bold);
    }
    if (c.italic) {
        format.setFontItalic(true);
    }
    if (c.underline != QTextCharFormat::NoUnderline) {
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(c.underline));
    }
    if (c.strike) {
        format.setFontStrikeOut(true);
    }
    format.setFontPointSize(c.halfPoints / 2.0);
    const auto font = m_fonts.constFind(c.font < 0 ? m_defaultFont : c.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty()) {
        format.setFontFamilies(QStringList{font->name});
    }
    const QColor foreground = colorAt(c.foreground);
    if (foreground.isValid()) {
        format.setForeground(foreground);
    }
    QColor background = colorAt(c.highlight);
    if (!background.isValid()) {
        background = shadedColor(c.patternBackground, c.patternForeground, c.shading);
    }
    if (!background.isValid()) {
        background = colorAt(c.background);
    }
    if (background.isValid()) {
        format.setBackground(background);
    }
    if (c.vertical != QTextCharFormat::AlignNormal) {
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(c.vertical));
    }
    if (c.link >= 0 && c.link < m_fields.size()) {
        format.setAnchor(true);
        format.setAnchorHref(m_fields.at(c.link).href);
    }
    if (c.pageField != RtfFormat::NoPageField) {
        format.setProperty(RtfFormat::PageFieldProperty, c.pageField);
    }
    if (c.protect) {
        format.setProperty(CharacterProperty::Protected, true);
    }
    if (c.disabled) {
        format.setProperty(CharacterProperty::Disabled, true);
    }
    return format;
}

QTextBlockFormat RtfParser::blockFormatOf(const ParagraphState &p) const
{
    QTextBlockFormat format;
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    format.setAlignment(alignments[qBound(0, p.alignment, 3)]);
    if (p.leftIndent != 0) {
        format.setLeftMargin(RtfFormat::pixelsFromTwips(p.leftIndent));
    }
    if (p.rightIndent != 0) {
        format.setRightMargin(RtfFormat::pixelsFromTwips(p.rightIndent));
    }
    if (p.firstIndent != 0) {
        format.setTextIndent(RtfFormat::pixelsFromTwips(p.firstIndent));
    }
    if (p.spaceBefore != 0) {
        format.setTopMargin(RtfFormat::pixelsFromTwips(p.spaceBefore));
    }
    if (p.spaceAfter != 0) {
        format.setBottomMargin(RtfFormat::pixelsFromTwips(p.spaceAfter));
    }
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0) {
            format.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        } else if (p.lineSpacing < 0) {
            format.setLineHeight(RtfFormat::pixelsFromTwips(-p.lineSpacing), QTextBlockFormat::FixedHeight);
        } else {
            format.setLineHeight(RtfFormat::pixelsFromTwips(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        }
    }
    // RTF measures tab stops from the margin, Qt from the start of the line: the first line starts after
    // the left and first-line indents. A hanging indent stops the first tab at the left indent unless a
    // stop comes before it, as word processors do.
    struct Stop
    {
        int position;
        int type;
        QVariant leader;
    };
    std::vector<Stop> stops;
    const int lineStart = p.leftIndent + p.firstIndent;
    bool hangingCovered = p.firstIndent >= 0;
    for (qsizetype i = 0; i < p.tabs.size(); ++i) {
        const int position = p.tabs.at(i) - lineStart;
        if (position <= 0) {
            continue;
        }
        if (position <= -p.firstIndent) {
            hangingCovered = true;
        }
        stops.push_back(Stop{position, p.tabTypes.at(i), p.tabLeaders.at(i)});
    }
    if (!hangingCovered) {
        stops.push_back(Stop{-p.firstIndent, QTextOption::LeftTab, RtfFormat::NoLeader});
    }
    QList<double> bars;
    for (const int bar : p.barTabs) {
        if (bar - lineStart >= 0) {
            bars.append(RtfFormat::pixelsFromTwips(bar - lineStart));
        }
    }
    if (!bars.isEmpty()) {
        std::sort(bars.begin(), bars.end());
        QVariantList values;
        for (const double bar : bars) {
            values.append(bar);
        }
        format.setProperty(BarTabsProperty, values);
    }
    if (!stops.empty()) {
        std::stable_sort(stops.begin(), stops.end(),
                         [](const Stop &a, const Stop &b) { return a.position < b.position; });
        QList<QTextOption::Tab> tabs;
        QVariantList leaders;
        for (const Stop &stop : stops) {
            QTextOption::Tab tab;
            tab.position = RtfFormat::pixelsFromTwips(stop.position);
            tab.type = QTextOption::TabType(stop.type);
            if (tab.type == QTextOption::DelimiterTab) {
                tab.delimiter = QLatin1Char('.');
            }
            tabs.append(tab);
            leaders.append(stop.leader);
        }
        format.setTabPositions(tabs);
        format.setProperty(RtfFormat::TabLeadersProperty, leaders);
    }
    if (p.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    return format;
}

// ---------------------------------------------------------------------------------------------------------
// List markers

int RtfParser::glyphFontKind(int font) const
{
    const auto it = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    if (it == m_fonts.constEnd()) {
        return 0;
    }
    if (it->name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive)) {
        return 1;
    }
    if (it->name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0) {
        return 2;
    }
    return it->codepage == RtfCodepages::SymbolCodepage ? 3 : 0;
}

QString RtfParser::glyphText(const QString &text, int font) const
{
    const int kind = glyphFontKind(font);
    if (kind == 0) {
        return text;
    }
    QString shown = text;
    for (QChar &ch : shown) {
        const char16_t code = ch.unicode();
        const bool glyph = code >= 0xF020 && code <= 0xF0FF;
        if (kind == 1 && glyph) {
            ch = RtfCodepages::unicodeOfSymbolGlyph(ch);
        } else if (kind == 2 && (glyph || (code >= 0x20 && code <= 0xFF))) {
            const QChar mapped = RtfCodepages::unicodeOfWingdingsGlyph(ch);
            ch = mapped.isNull() ? QChar(0x2022) : mapped;
        } else if (kind == 3 && glyph) {
            ch = QChar(0x2022); // a picture font with no table here: a marker still shows as a bullet
        }
    }
    return shown;
}

QTextCharFormat RtfParser::markerFormat(const CharState &chars) const
{
    CharState marker = chars;
    marker.hidden = false;
    marker.link = -1;
    marker.pageField = RtfFormat::NoPageField;
    QTextCharFormat format = charFormatOf(marker);
    if (glyphFontKind(chars.font) != 0) {
        // The glyph is now a Unicode character: the picture font would show something else for it.
        format.clearProperty(QTextFormat::FontFamilies);
        const CharState base = m_story.haveFirstChars ? m_story.firstChars : CharState();
        const auto font = m_fonts.constFind(base.font < 0 ? m_defaultFont : base.font);
        if (font != m_fonts.constEnd() && !font->name.isEmpty() && glyphFontKind(base.font) == 0) {
            format.setFontFamilies(QStringList{font->name});
        }
    }
    return format;
}

QString RtfParser::levelText(const ListLevel &level, const std::array<int, 9> &numbers,
                             const std::array<ListLevel, 9> &levels, int levelIndex, int font) const
{
    if (level.text.isEmpty()) {
        return QString();
    }
    // The first unit is the length; units 0..8 stand for the number of that level.
    const int length = qMin(unitValue(level.text.at(0)), int(level.text.size()) - 1);
    const int codepage = fontCodepage(font);
    const int kind = glyphFontKind(font);
    QString text;
    for (int i = 1; i <= length; ++i) {
        const int unit = level.text.at(i);
        const int value = unitValue(unit);
        if (value < 9) {
            if (value <= levelIndex) {
                const int format = level.legal && value < levelIndex ? int(RtfFormat::Decimal) : levels[value].format;
                text += RtfFormat::formatNumber(numbers[value], format);
            }
            continue;
        }
        if (unit < 0 && kind == 0) {
            text += m_codepages.decode(codepage, QByteArray(1, char(value)));
        } else if (unit < 0) {
            text += QChar(char16_t(0xF000 + value));
        } else {
            text += QChar(char16_t(value));
        }
    }
    return glyphText(text, font);
}

std::optional<QList<RtfParser::Run>> RtfParser::listMarker(const ParagraphState &p)
{
    if (p.list <= 0) {
        return std::nullopt;
    }
    const auto entry = m_overrides.find(p.list);
    if (entry == m_overrides.end()) {
        return std::nullopt;
    }
    const auto list = m_lists.constFind(entry->listId);
    if (list == m_lists.constEnd()) {
        return std::nullopt;
    }
    const int index = list->simple ? 0 : p.listLevel;
    std::array<ListLevel, 9> levels;
    for (int i = 0; i < 9; ++i) {
        levels[i] = entry->levels[i].defined ? entry->levels[i] : list->levels[i];
    }
    const ListLevel &level = levels[index];
    if (!level.defined) {
        return std::nullopt;
    }
    ListCounters &counters = m_listCounters[entry->listId];
    if (!entry->started) {
        // A start-at override restarts the list where this override is first used.
        for (int i = 0; i < 9; ++i) {
            if (entry->hasStartAt[i]) {
                counters.valid[i] = false;
            }
        }
        entry->started = true;
    }
    auto startOf = [&](int i) { return entry->hasStartAt[i] ? entry->startAt[i] : levels[i].start; };
    if (counters.valid[index]) {
        ++counters.value[index];
    } else {
        counters.value[index] = startOf(index);
        counters.valid[index] = true;
    }
    for (int deeper = index + 1; deeper < 9; ++deeper) {
        if (!levels[deeper].noRestart) {
            counters.valid[deeper] = false;
        }
    }
    std::array<int, 9> numbers{};
    for (int i = 0; i <= index; ++i) {
        numbers[i] = counters.valid[i] ? counters.value[i] : startOf(i);
    }
    // The marker's format: the paragraph's text with the level's own font, size and weight over it.
    CharState chars = m_story.haveFirstChars ? m_story.firstChars : state().chars;
    for (const Word &w : level.charWords) {
        handleCharacterWord(chars, w.word, w.hasParameter, w.parameter);
    }
    const QString text = levelText(level, numbers, levels, index, chars.font);
    if (text.isEmpty()) {
        return QList<Run>();
    }
    static const char *const follows[] = {"\t", " ", ""};
    return QList<Run>{Run{text + QLatin1String(follows[qBound(0, level.follow, 2)]), markerFormat(chars), false}};
}

std::optional<QList<RtfParser::Run>> RtfParser::pnMarker(const ParagraphState &p)
{
    const Pn &pn = p.pn;
    if (pn.level < 0) {
        return std::nullopt;
    }
    if (pn.level == 11) {
        return QList<Run>();
    }
    CharState chars = m_story.haveFirstChars ? m_story.firstChars : state().chars;
    const int font = pn.font >= 0 ? pn.font : chars.font;
    auto decode = [&](const QList<int> &units) {
        ListLevel level;
        level.text.append(int(units.size()));
        level.text.append(units);
        return levelText(level, {}, {}, -1, font);
    };
    QString number;
    if (pn.level != 10) {
        const int index = pn.level;
        // A paragraph with its own \pn group and \pnstart restarts; the paragraphs that follow it count on.
        if ((m_pnDefinedInParagraph && pn.hasStart) || !m_pnValid[index]) {
            m_pnCounters[index] = pn.start;
        } else {
            ++m_pnCounters[index];
        }
        m_pnValid[index] = true;
        if (index >= 1 && index <= 9) {
            for (int deeper = index + 1; deeper <= 9; ++deeper) {
                m_pnValid[deeper] = false;
            }
            if (pn.previousLevels) {
                for (int outer = 1; outer < index; ++outer) {
                    number +=
                        RtfFormat::formatNumber(m_pnValid[outer] ? m_pnCounters[outer] : 1, m_sectionPn[outer].format) +
                        QLatin1Char('.');
                }
            }
        }
        number += RtfFormat::formatNumber(m_pnCounters[index], pn.format);
    }
    const QString text = decode(pn.before) + number + decode(pn.after);
    if (text.isEmpty()) {
        return QList<Run>();
    }
    if (glyphFontKind(font) == 0) {
        chars.font = font;
    }
    return QList<Run>{Run{text + QLatin1Char('\t'), markerFormat(chars), false}};
}

// ---------------------------------------------------------------------------------------------------------
// Stories: the body, notes and page texts

void RtfParser::startStory(StoryKind kind, QTextDocument *document)
{
    m_savedStories.push_back(std::move(m_story));
    m_story = Story();
    m_story.kind = kind;
    m_story.document = document;
    if (document != nullptr) {
        m_story.cursor = QTextCursor(document);
    }
}

void RtfParser::finishStory(const State &closing)
{
    if (m_story.paragraphHasContent || !m_story.runText.isEmpty() || !m_story.pendingHidden.isEmpty()) {
        endParagraph(closing.paragraph, -1);
    }
    closeTablesDeeperThan(0);
    Story finished = std::move(m_story);
    m_story = std::move(m_savedStories.back());
    m_savedStories.pop_back();
    if (finished.kind == StoryKind::Note) {
        finishNote(closing, finished);
    } else if (finished.kind == StoryKind::PageText && m_pageTextDocument) {
        if (m_pageTextKind >= 0 && m_pageTextKind < RtfFormat::PageTextCount && m_pageTexts[m_pageTextKind].isEmpty() &&
            !m_pageTextDocument->isEmpty()) {
            m_pageTexts[m_pageTextKind] = QTextDocumentFragment(m_pageTextDocument.get());
        }
        m_pageTextDocument.reset();
    }
}

void RtfParser::startNote()
{
    int markRun = m_story.pendingMarkRun;
    m_story.pendingMarkRun = -1;
    m_currentNoteHasMark = markRun >= 0;
    if (!m_currentNoteHasMark) {
        // A mark of the author's own (*, a letter): its last character is the note's anchor.
        markRun = anchorCharacterRun();
    }
    m_currentNote = ++m_noteCount;
    m_currentNoteNumber = 0;
    m_currentNoteNumbered = false;
    m_currentNoteMarkRun = markRun;
    startStory(StoryKind::Note, nullptr);
}

int RtfParser::anchorCharacterRun()
{
    flushRun();
    QList<Run> &runs = m_story.paragraph.runs;
    if (runs.isEmpty() || runs.constLast().image || runs.constLast().text.isEmpty()) {
        return -1;
    }
    Run &last = runs.last();
    const qsizetype size = last.text.size();
    const int length =
        size >= 2 && last.text.at(size - 1).isLowSurrogate() && last.text.at(size - 2).isHighSurrogate() ? 2 : 1;
    if (size == length) {
        return int(runs.size()) - 1;
    }
    // The hidden text before the run stays before its first character.
    Run anchor{last.text.right(length), last.format, false};
    last.text.chop(length);
    anchor.format.clearProperty(RtfFormat::HiddenTextBeforeProperty);
    runs.append(anchor);
    return int(runs.size()) - 1;
}

int RtfParser::noteNumber(int kind)
{
    if (!m_currentNoteHasMark) {
        return 0;
    }
    if (!m_currentNoteNumbered) {
        m_currentNoteNumber =
            kind == RtfFormat::Endnote ? m_endnoteStart + m_endnoteNumber++ : m_footnoteStart + m_footnoteNumber++;
        m_currentNoteNumbered = true;
    }
    return m_currentNoteNumber;
}

QString RtfParser::noteMarkText(int kind, int number) const
{
    return RtfFormat::formatNumber(number, kind == RtfFormat::Endnote ? m_endnoteFormat : m_footnoteFormat);
}

void RtfParser::setNoteNumberProperties(QTextCharFormat &format, int kind, int number) const
{
    format.setProperty(RtfFormat::NoteKindProperty, kind);
    format.setProperty(RtfFormat::NoteNumberFormatProperty,
                       kind == RtfFormat::Endnote ? m_endnoteFormat : m_footnoteFormat);
    format.setProperty(RtfFormat::NoteNumberProperty, number);
}

void RtfParser::addNoteMark()
{
    const int kind = state().endnote ? RtfFormat::Endnote : RtfFormat::Footnote;
    if (m_story.kind == StoryKind::Note) {
        // The note's own copy of its mark.
        const int number = noteNumber(kind);
        Run mark{noteMarkText(kind, number), cachedCharFormatOf(state().chars), false};
        if (m_currentNoteHasMark) {
            setNoteNumberProperties(mark.format, kind, number);
        }
        if (!m_story.haveFirstChars) {
            m_story.firstChars = state().chars;
            m_story.haveFirstChars = true;
        }
        appendRun(mark);
        return;
    }
    if (m_story.pendingMarkRun >= 0) {
        resolvePendingMark();
    }
    // The mark's number depends on the kind of note that follows it (\ftnalt sits inside the note).
    appendRun(Run{QString(), cachedCharFormatOf(state().chars), false});
    m_story.pendingMarkRun = int(m_story.paragraph.runs.size()) - 1;
}

void RtfParser::resolvePendingMark()
{
    // A numbered mark no note followed: it still takes its footnote number.
    const int index = m_story.pendingMarkRun;
    m_story.pendingMarkRun = -1;
    if (index < 0 || index >= m_story.paragraph.runs.size()) {
        return;
    }
    const int number = m_footnoteStart + m_footnoteNumber++;
    Run &mark = m_story.paragraph.runs[index];
    mark.text = noteMarkText(RtfFormat::Footnote, number);
    setNoteNumberProperties(mark.format, RtfFormat::Footnote, number);
}

void RtfParser::finishNote(const State &closing, Story &note)
{
    const int kind = closing.endnote ? RtfFormat::Endnote : RtfFormat::Footnote;
    const int number = noteNumber(kind);
    if (m_currentNoteMarkRun >= 0 && m_currentNoteMarkRun < m_story.paragraph.runs.size()) {
        Run &mark = m_story.paragraph.runs[m_currentNoteMarkRun];
        mark.format.setProperty(RtfFormat::NoteReferenceProperty, m_currentNote);
        mark.format.setProperty(RtfFormat::NoteKindProperty, kind);
        if (m_currentNoteHasMark) {
            mark.text = noteMarkText(kind, number);
            setNoteNumberProperties(mark.format, kind, number);
        }
    }
    QList<Item> &notes = kind == RtfFormat::Endnote ? m_endnoteItems : m_footnoteItems;
    for (Item &item : note.items) {
        if (!item.table) {
            item.paragraph.format.setProperty(RtfFormat::NoteTextProperty, m_currentNote);
        }
        notes.append(std::move(item));
    }
    m_currentNote = 0;
    m_currentNoteMarkRun = -1;
    m_currentNoteHasMark = false;
}

void RtfParser::appendNotes()
{
    if (m_footnoteItems.isEmpty() && m_endnoteItems.isEmpty()) {
        return;
    }
    // The notes follow the body, footnotes first, under a short rule, as a printed page shows them.
    Paragraph separator;
    separator.format.setProperty(RtfFormat::NotesSeparatorProperty, true);
    separator.format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                 QTextLength(QTextLength::PercentageLength, 30));
    emitParagraph(separator);
    for (const QList<Item> *items : {&m_footnoteItems, &m_endnoteItems}) {
        for (const Item &item : *items) {
            if (item.table) {
                insertTable(m_story.cursor, *item.table);
                m_story.blockFresh = true;
            } else {
                emitParagraph(item.paragraph);
            }
        }
    }
    m_footnoteItems.clear();
    m_endnoteItems.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Paragraphs and tables

void RtfParser::endParagraph(const ParagraphState &p, int level)
{
    flushRun();
    Paragraph &paragraph = m_story.paragraph;
    paragraph.format = blockFormatOf(p);
    if (m_story.pendingPageBreak || (m_story.pendingSectionBreak && m_sectionBreakIsPage)) {
        paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    m_story.pendingPageBreak = false;
    m_story.pendingSectionBreak = false;
    if (!m_story.pendingHidden.isEmpty()) {
        paragraph.format.setProperty(RtfFormat::HiddenTextAtEndProperty,
                                     RtfFormat::hiddenRunsValue(m_story.pendingHidden));
        m_story.pendingHidden.clear();
    }
    if (m_story.pendingMarkRun >= 0) {
        resolvePendingMark();
    }
    // The list marker: from the list table, else from the old-style numbering, else the text the file
    // carries for readers without lists.
    std::optional<QList<Run>> marker = listMarker(p);
    if (!marker) {
        marker = pnMarker(p);
    }
    const QList<Run> &markerRuns = marker ? *marker : m_story.markerFallback;
    if (!markerRuns.isEmpty()) {
        paragraph.runs = markerRuns + paragraph.runs;
    }
    m_story.markerFallback.clear();
    m_story.haveFirstChars = false;
    m_pnDefinedInParagraph = false;
    m_shapePictureRun = -1;

    if (level < 0) {
        level = p.inTable ? qMax(1, p.nesting) : 0;
    }
    level = qMin(level, maxNesting);
    if (level == 0) {
        closeTablesDeeperThan(0);
        emitParagraph(paragraph);
    } else {
        if (int(m_story.levels.size()) < level) {
            m_story.levels.resize(level);
        }
        closeTablesDeeperThan(level);
        m_story.levels[level - 1].cell.append(Item{paragraph, nullptr});
    }
    m_story.paragraph = Paragraph();
    m_story.paragraphHasContent = false;
}

void RtfParser::endCell(int level)
{
    level = qBound(1, level, maxNesting);
    endParagraph(state().paragraph, level);
    TableLevel &table = m_story.levels[level - 1];
    table.row.append(table.cell);
    table.cell.clear();
}

void RtfParser::endRow(int level)
{
    level = qBound(1, level, maxNesting);
    closeTablesDeeperThan(level);
    if (int(m_story.levels.size()) < level) {
        m_story.levels.resize(level);
    }
    if (m_story.paragraphHasContent || !m_story.runText.isEmpty() || !m_story.levels[level - 1].cell.isEmpty()) {
        endCell(level);
    }
    TableLevel &table = m_story.levels[level - 1];
    if (table.row.isEmpty()) {
        return;
    }
    if (!table.table) {
        table.table = std::make_shared<Table>();
    }
    table.table->rows.append(Row{table.row, rowDefinition(level)});
    table.row.clear();
}

void RtfParser::closeTablesDeeperThan(int level)
{
    while (int(m_story.levels.size()) > level) {
        closeTable(int(m_story.levels.size()));
    }
}

void RtfParser::closeTable(int level)
{
    TableLevel &open = m_story.levels[level - 1];
    if (!open.cell.isEmpty()) {
        open.row.append(open.cell);
        open.cell.clear();
    }
    if (!open.row.isEmpty()) {
        if (!open.table) {
            open.table = std::make_shared<Table>();
        }
        open.table->rows.append(Row{open.row, rowDefinition(level)});
        open.row.clear();
    }
    const std::shared_ptr<Table> table = open.table;
    m_story.levels.pop_back();
    if (!table || table->rows.isEmpty()) {
        return;
    }
    if (level > 1) {
        m_story.levels[level - 2].cell.append(Item{Paragraph(), table});
    } else if (m_story.kind == StoryKind::Note) {
        m_story.items.append(Item{Paragraph(), table});
    } else {
        insertTable(m_story.cursor, *table);
        m_story.blockFresh = true;
    }
}

namespace {

bool hasText(const QList<RtfParser::Run> &runs)
{
    for (const RtfParser::Run &run : runs) {
        if (run.image || !run.text.isEmpty()) {
            return true;
        }
    }
    return false;
}

template <typename Cell>
bool cellHasText(const Cell &cell)
{
    for (const auto &item : cell) {
        if (item.table || hasText(item.paragraph.runs)) {
            return true;
        }
    }
    return false;
}

QTextCharFormat firstTextFormat(const QList<RtfParser::Run> &runs)
{
    return runs.isEmpty() ? QTextCharFormat() : runs.constFirst().format;
}

void insertRuns(QTextCursor &cursor, const QList<RtfParser::Run> &runs)
{
    for (const RtfParser::Run &run : runs) {
        if (run.image) {
            cursor.insertImage(run.format.toImageFormat());
        } else if (!run.text.isEmpty()) {
            cursor.insertText(run.text, run.format);
        }
    }
}

} // namespace

void RtfParser::fillCell(QTextCursor cursor, const Cell &cell)
{
    bool fresh = true;
    for (const Item &item : cell) {
        if (item.table) {
            insertTable(cursor, *item.table);
            fresh = true;
            continue;
        }
        const Paragraph &paragraph = item.paragraph;
        if (fresh) {
            cursor.setBlockFormat(paragraph.format);
            cursor.setBlockCharFormat(firstTextFormat(paragraph.runs));
            fresh = false;
        } else {
            cursor.insertBlock(paragraph.format, firstTextFormat(paragraph.runs));
        }
        insertRuns(cursor, paragraph.runs);
    }
}

void RtfParser::insertTable(QTextCursor &cursor, const Table &table)
{
    // Where each cell of each row goes: the cells' right edges, over all rows, are the column boundaries,
    // so a cell as wide as two of another row's spans two columns. Rows without usable edges put their
    // cells one per column.
    struct Placement
    {
        int row = 0;
        int column = 0;
        int span = 1;
        int rowSpan = 1;
        const Cell *cell = nullptr;
        const CellDefinition *definition = nullptr;
        bool absorbed = false; // merged into the cell before it or above it
        bool firstInRow = false;
        bool lastInRow = false;
    };
    std::vector<int> edges;
    auto edgeFor = [&edges](int position) {
        const auto it = std::lower_bound(edges.begin(), edges.end(), position - edgeTolerance);
        return it != edges.end() && *it <= position + edgeTolerance ? int(it - edges.begin()) : -1;
    };
    bool byEdges = true;
    for (const Row &row : table.rows) {
        if (row.definition.cells.size() < row.cells.size()) {
            byEdges = false;
            break;
        }
        for (qsizetype i = -1; i < row.cells.size() && byEdges; ++i) {
            const int edge = i < 0 ? row.definition.left : row.definition.cells.at(i).right;
            if (edgeFor(edge) < 0) {
                edges.insert(std::upper_bound(edges.begin(), edges.end(), edge), edge);
                byEdges = int(edges.size()) <= maxEdgeColumns + 1;
            }
        }
        if (!byEdges) {
            break;
        }
    }
    std::vector<Placement> placements;
    int columns = 0;
    auto place = [&](bool useEdges) {
        placements.clear();
        columns = 0;
        for (int r = 0; r < table.rows.size(); ++r) {
            const Row &row = table.rows.at(r);
            int column = useEdges ? edgeFor(row.definition.left) : 0;
            if (column < 0) {
                return false;
            }
            for (qsizetype i = 0; i < row.cells.size(); ++i) {
                Placement placement;
                placement.row = r;
                placement.column = column;
                placement.cell = &row.cells.at(i);
                placement.definition = i < row.definition.cells.size() ? &row.definition.cells.at(i) : nullptr;
                placement.firstInRow = i == 0;
                placement.lastInRow = i == row.cells.size() - 1;
                if (useEdges) {
                    const int end = edgeFor(row.definition.cells.at(i).right);
                    placement.span = end - column;
                    if (end < 0 || placement.span <= 0) {
                        return false; // edges out of order
                    }
                }
                column += placement.span;
                placements.push_back(placement);
            }
            columns = qMax(columns, column);
        }
        return true;
    };
    if (!byEdges || !place(true)) {
        byEdges = false;
        place(false);
    }
    if (placements.empty() || columns <= 0) {
        return;
    }
    if (byEdges) {
        columns = int(edges.size()) - 1;
    }

    // Merged cells: \clmrg joins a cell to the one before it, \clvmrg to the one above it.
    std::map<int, std::size_t> verticalOpen; // column -> placement of the cell a vertical merge started at
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Placement &placement = placements[i];
        const CellDefinition *definition = placement.definition;
        if (definition != nullptr && definition->merged && i > 0 && !placement.firstInRow) {
            std::size_t owner = i - 1;
            while (owner > 0 && placements[owner].absorbed && placements[owner].row == placement.row) {
                --owner;
            }
            placements[owner].span += placement.span;
            placement.absorbed = true;
            continue;
        }
        const auto open = verticalOpen.find(placement.column);
        if (definition != nullptr && definition->verticalMerged && open != verticalOpen.end()) {
            Placement &top = placements[open->second];
            if (top.span == placement.span && top.row + top.rowSpan == placement.row) {
                ++top.rowSpan;
                placement.absorbed = true;
                continue;
            }
        }
        if (open != verticalOpen.end()) {
            verticalOpen.erase(open);
        }
        if (definition != nullptr && definition->verticalMergeFirst) {
            verticalOpen[placement.column] = i;
        }
    }

    bool explicitBorders = false;
    for (const Row &row : table.rows) {
        for (const Border &border : row.definition.rowBorders) {
            explicitBorders = explicitBorders || border.set;
        }
        for (const CellDefinition &cell : row.definition.cells) {
            for (const Border &border : cell.borders) {
                explicitBorders = explicitBorders || border.set;
            }
        }
    }

    QTextTableFormat format;
    format.setBorder(explicitBorders ? 0 : 1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    const RowDefinition &first = table.rows.constFirst().definition;
    if (first.alignment == 1) {
        format.setAlignment(Qt::AlignHCenter);
    } else if (first.alignment == 2) {
        format.setAlignment(Qt::AlignRight);
    }
    QList<QTextLength> widths;
    if (byEdges) {
        for (int c = 0; c < columns; ++c) {
            widths.append(QTextLength(QTextLength::FixedLength, RtfFormat::pixelsFromTwips(edges[c + 1] - edges[c])));
        }
    } else if (first.cells.size() == columns) {
        int left = first.left;
        for (const CellDefinition &cell : first.cells) {
            widths.append(
                QTextLength(QTextLength::FixedLength, RtfFormat::pixelsFromTwips(qMax(0, cell.right - left))));
            left = cell.right;
        }
    }
    if (!widths.isEmpty()) {
        format.setColumnWidthConstraints(widths);
    }

    const int rows = int(table.rows.size());
    QTextTable *built = cursor.insertTable(rows, columns, format);
    auto qtBorder = [this](const Border &border) {
        struct Drawn
        {
            double width;
            QTextFrameFormat::BorderStyle style;
            QBrush brush;
        };
        if (!border.set || border.style == QTextFrameFormat::BorderStyle_None) {
            return Drawn{0, QTextFrameFormat::BorderStyle_None, QBrush(Qt::black)};
        }
        double width = qMax(1.0, RtfFormat::pixelsFromTwips(border.width));
        if (border.style == QTextFrameFormat::BorderStyle_Double) {
            width = qMax(3.0, width);
        }
        const QColor color = colorAt(border.color);
        return Drawn{width, QTextFrameFormat::BorderStyle(border.style),
                     QBrush(color.isValid() ? color : QColor(Qt::black))};
    };
    for (const Placement &placement : placements) {
        const QTextTableCell cell = built->cellAt(placement.row, placement.column);
        // A cell merged into another keeps its text only when it has some: Qt moves it into that cell.
        if (!placement.absorbed || cellHasText(*placement.cell)) {
            fillCell(cell.firstCursorPosition(), *placement.cell);
        }
        const CellDefinition *definition = placement.definition;
        if (placement.absorbed || definition == nullptr) {
            continue;
        }
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        bool changed = false;
        if (explicitBorders) {
            const RowDefinition &row = table.rows.at(placement.row).definition;
            const int lastRow = placement.row + placement.rowSpan - 1;
            auto side = [&](int which) {
                const Border &own = definition->borders[which];
                if (own.set) {
                    return own;
                }
                switch (which) {
                case CellTop:
                    return row.rowBorders[placement.row == 0 ? 0 : 4];
                case CellBottom:
                    return row.rowBorders[lastRow == rows - 1 ? 2 : 4];
                case CellLeft:
                    return row.rowBorders[placement.firstInRow ? 1 : 5];
                default:
                    return row.rowBorders[placement.lastInRow ? 3 : 5];
                }
            };
            const auto top = qtBorder(side(CellTop));
            const auto left = qtBorder(side(CellLeft));
            const auto bottom = qtBorder(side(CellBottom));
            const auto right = qtBorder(side(CellRight));
            cellFormat.setTopBorder(top.width);
            cellFormat.setTopBorderStyle(top.style);
            cellFormat.setTopBorderBrush(top.brush);
            cellFormat.setLeftBorder(left.width);
            cellFormat.setLeftBorderStyle(left.style);
            cellFormat.setLeftBorderBrush(left.brush);
            cellFormat.setBottomBorder(bottom.width);
            cellFormat.setBottomBorderStyle(bottom.style);
            cellFormat.setBottomBorderBrush(bottom.brush);
            cellFormat.setRightBorder(right.width);
            cellFormat.setRightBorderStyle(right.style);
            cellFormat.setRightBorderBrush(right.brush);
            changed = true;
        }
        const QColor background = shadedColor(definition->background, definition->pattern, definition->shading);
        if (background.isValid()) {
            cellFormat.setBackground(background);
            changed = true;
        }
        if (definition->vertical != 0) {
            cellFormat.setVerticalAlignment(definition->vertical == 1 ? QTextCharFormat::AlignMiddle
                                                                      : QTextCharFormat::AlignBottom);
            changed = true;
        }
        if (changed) {
            built->cellAt(placement.row, placement.column).setFormat(cellFormat);
        }
    }
    // Each merge costs Qt time in proportion to the table's size: beyond a budget in proportion to the
    // input, the cells stay apart (their text is kept either way).
    const qint64 budget = 64 * qint64(m_inputSize) + 4000000;
    const qint64 cost = qint64(rows) * columns;
    for (const Placement &placement : placements) {
        if (placement.absorbed || (placement.span <= 1 && placement.rowSpan <= 1)) {
            continue;
        }
        if (m_mergeWork + cost > budget) {
            break;
        }
        m_mergeWork += cost;
        built->mergeCells(placement.row, placement.column, placement.rowSpan, placement.span);
    }
    cursor = built->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void RtfParser::emitParagraph(const Paragraph &paragraph)
{
    if (m_story.kind == StoryKind::Note) {
        m_story.items.append(Item{paragraph, nullptr});
        return;
    }
    QTextCursor &cursor = m_story.cursor;
    if (m_story.blockFresh) {
        cursor.setBlockFormat(paragraph.format);
        cursor.setBlockCharFormat(firstTextFormat(paragraph.runs));
        m_story.blockFresh = false;
    } else {
        cursor.insertBlock(paragraph.format, firstTextFormat(paragraph.runs));
    }
    insertRuns(cursor, paragraph.runs);
}

void RtfParser::finishPicture(const State &pictureState)
{
    if (m_states.empty() || !m_picture.decodable || m_picture.data.isEmpty() || pictureState.chars.hidden) {
        return;
    }
    State &outer = state();
    if (outer.fieldResult >= 0 && outer.fieldResult < m_fields.size() && m_fields[outer.fieldResult].hadPicture) {
        return;
    }
    QImage image;
    if (!image.loadFromData(m_picture.data)) {
        return;
    }
    if (outer.destination == Destination::FieldInstruction && outer.field >= 0 && outer.field < m_fields.size()) {
        m_fields[outer.field].hadPicture = true;
    }
    const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_pictureCount));
    m_document->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.merge(charFormatOf(pictureState.chars));
    format.setName(name.toString());
    double width = m_picture.goalWidth > 0 ? RtfFormat::pixelsFromTwips(m_picture.goalWidth) : image.width();
    double height = m_picture.goalHeight > 0 ? RtfFormat::pixelsFromTwips(m_picture.goalHeight) : image.height();
    width *= qBound(1, m_picture.scaleX, 10000) / 100.0;
    height *= qBound(1, m_picture.scaleY, 10000) / 100.0;
    format.setWidth(width);
    format.setHeight(height);
    if (!m_picture.description.isEmpty()) {
        format.setProperty(RtfFormat::PictureDescriptionProperty, m_picture.description);
        format.setToolTip(m_picture.description);
    }
    appendRun(Run{QString(QChar::ObjectReplacementCharacter), format, true});
    if (outer.destination == Destination::ShapePicture) {
        m_shapePictureRun = int(m_story.paragraph.runs.size()) - 1;
    }
    m_picture = Picture();
}

} // namespace verdalis::viewer
