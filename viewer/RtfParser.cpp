#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <cstring>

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

// Destinations whose content is never body text.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> words = {
        "stylesheet",
        "info",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "annotation",
        "atnid",
        "atnauthor",
        "pn",
        "nonshppict",
        "shprslt",
        "themedata",
        "colorschememapping",
        "datastore",
        "latentstyles",
        "xmlnstbl",
        "generator",
        "listtable",
        "listoverridetable",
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
        "pnseclvl",
        "protusertbl",
        "wgrffmtfilter",
        "passwordhash",
        "password",
        "blipuid",
        "picprop",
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

} // namespace

bool RtfParser::CharState::operator==(const CharState &other) const
{
    return bold == other.bold && italic == other.italic && strike == other.strike && hidden == other.hidden &&
           underline == other.underline && font == other.font && halfPoints == other.halfPoints &&
           foreground == other.foreground && highlight == other.highlight &&
           patternBackground == other.patternBackground && patternForeground == other.patternForeground &&
           shading == other.shading && background == other.background && vertical == other.vertical &&
           link == other.link;
}

RtfParser::RtfParser(const QByteArray &data, qsizetype start, QTextDocument *document)
    : m_tokenizer(data, start), m_document(document), m_cursor(document)
{}

RtfParser::~RtfParser() = default;

void RtfParser::parse()
{
    m_document->clear();
    m_cursor = QTextCursor(m_document);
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
                if (starred && handleDestinationWord(token.word, true)) {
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
}

void RtfParser::finishDocument()
{
    // The last paragraph needs no \par, and a table may lack its last \row.
    if (m_paragraphHasContent || !m_runText.isEmpty()) {
        endParagraph(false);
    }
    if (!m_cell.isEmpty() || !m_row.isEmpty()) {
        endRow();
    }
    closeTable();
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
    if (m_states.empty()) {
        // The document's outermost group is closed: whatever follows is not part of it.
        m_finished = true;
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

bool RtfParser::handleDestinationWord(const QByteArray &word, bool starred)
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
        return true;
    }
    if (starred) {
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
        s.destination =
            m_shapePropertyName.trimmed() == QLatin1String("pib") ? Destination::ShapePicture : Destination::Skip;
        return true;
    }
    if (isWord(word, "shptxt")) {
        s.destination = Destination::Text;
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
    if (isWord(word, "bin")) {
        const QByteArray bytes = m_tokenizer.takeBinary(token.hasParameter ? parameter : 0);
        if (state().destination == Destination::Picture) {
            m_picture.data += bytes;
        }
        return;
    }
    if (handleDestinationWord(word, false)) {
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
    case Destination::ShapePropertyName:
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
            m_picture.width = parameter;
        } else if (isWord(word, "pich")) {
            m_picture.height = parameter;
        } else if (isWord(word, "picwgoal")) {
            m_picture.goalWidth = parameter;
        } else if (isWord(word, "pichgoal")) {
            m_picture.goalHeight = parameter;
        } else if (isWord(word, "picscalex")) {
            m_picture.scaleX = parameter;
        } else if (isWord(word, "picscaley")) {
            m_picture.scaleY = parameter;
        }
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
        // The reference mark of an automatically numbered footnote; the note itself is not shown.
        if (textual) {
            addText(QString::number(++m_footnoteCount));
        }
        return;
    }
    if (isWord(word, "par")) {
        if (textual) {
            endParagraph(false);
        }
        return;
    }
    if (isWord(word, "sect")) {
        if (textual) {
            endParagraph(false);
            m_pendingSectionBreak = true;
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
            if (m_paragraphHasContent || !m_runText.isEmpty()) {
                endParagraph(false);
            }
            m_pendingPageBreak = true;
        }
        return;
    }
    if (isWord(word, "cell")) {
        if (textual) {
            endCell();
        }
        return;
    }
    if (isWord(word, "nestcell")) {
        // A cell of a table inside a cell: its text becomes a paragraph of the outer cell.
        if (textual) {
            endParagraph(true);
        }
        return;
    }
    if (isWord(word, "row")) {
        if (textual) {
            endRow();
        }
        return;
    }
    if (s.inNestedRowProperties || s.paragraph.nesting > 1) {
        if (isWord(word, "trowd") || isWord(word, "trleft") || isWord(word, "cellx")) {
            return;
        }
    }
    if (isWord(word, "trowd")) {
        m_cellRightEdges.clear();
        m_rowLeft = 0;
        return;
    }
    if (isWord(word, "trleft")) {
        m_rowLeft = parameter;
        return;
    }
    if (isWord(word, "cellx")) {
        m_cellRightEdges.append(parameter);
        return;
    }
    handleCharacterWord(word, token.hasParameter, parameter);
    handleParagraphWord(word, token.hasParameter, parameter);
}

void RtfParser::handleCharacterWord(const QByteArray &word, bool hasParameter, int parameter)
{
    CharState &c = state().chars;
    const bool on = !hasParameter || parameter != 0;
    if (isWord(word, "plain")) {
        const int link = c.link;
        c = CharState();
        c.link = link;
    } else if (isWord(word, "b")) {
        c.bold = on;
    } else if (isWord(word, "i")) {
        c.italic = on;
    } else if (isWord(word, "strike") || isWord(word, "striked")) {
        c.strike = on;
    } else if (isWord(word, "v")) {
        c.hidden = on;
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

void RtfParser::handleParagraphWord(const QByteArray &word, bool hasParameter, int parameter)
{
    ParagraphState &p = state().paragraph;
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
        p.leftIndent = parameter;
    } else if (isWord(word, "ri")) {
        p.rightIndent = parameter;
    } else if (isWord(word, "fi")) {
        p.firstIndent = parameter;
    } else if (isWord(word, "sb")) {
        p.spaceBefore = parameter;
    } else if (isWord(word, "sa")) {
        p.spaceAfter = parameter;
    } else if (isWord(word, "sl")) {
        p.lineSpacing = parameter;
    } else if (isWord(word, "slmult")) {
        p.lineMultiple = !hasParameter || parameter != 0;
    } else if (isWord(word, "pagebb")) {
        p.pageBreakBefore = !hasParameter || parameter != 0;
    } else if (isWord(word, "intbl")) {
        p.inTable = true;
        p.nesting = qMax(p.nesting, 1);
    } else if (isWord(word, "itap")) {
        p.nesting = parameter;
        p.inTable = parameter > 0;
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
    } else if (isWord(word, "tx") || isWord(word, "tb")) {
        QTextOption::Tab tab;
        tab.position = RtfFormat::pixelsFromTwips(parameter);
        tab.type = isWord(word, "tb") ? QTextOption::LeftTab : QTextOption::TabType(p.pendingTabType);
        if (tab.type == QTextOption::DelimiterTab) {
            tab.delimiter = QLatin1Char('.');
        }
        if (p.tabs.size() < 256) {
            p.tabs.append(tab);
            p.tabLeaders.append(p.pendingLeader);
        }
        p.pendingTabType = QTextOption::LeftTab;
        p.pendingLeader = RtfFormat::NoLeader;
    }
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
            endParagraph(false);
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
        addByte(byte);
    }
}

void RtfParser::handleHexByte(unsigned char byte)
{
    if (state().destination == Destination::Skip || state().destination == Destination::Picture) {
        return;
    }
    if (m_skipRemaining > 0) {
        --m_skipRemaining;
        return;
    }
    addByte(byte);
}

int RtfParser::currentCodepage()
{
    const State &s = state();
    int codepage = 0;
    if (s.destination == Destination::FontTable) {
        // Font names are plain text even for the Symbol font.
        codepage = m_fonts.value(m_fontTableEntry).codepage;
        if (codepage == RtfCodepages::SymbolCodepage) {
            codepage = 0;
        }
    } else {
        const auto font = m_fonts.constFind(s.chars.font < 0 ? m_defaultFont : s.chars.font);
        if (font != m_fonts.constEnd()) {
            codepage = font->codepage;
        }
    }
    if (codepage == 0) {
        return m_ansiCodepage;
    }
    return codepage;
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
    if (state().destination == Destination::Skip) {
        return;
    }
    if (value < 0) {
        value += 65536;
    }
    if (value < 0 || value > 0xFFFF) {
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
        if (!s.chars.hidden) {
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
    default:
        break;
    }
}

void RtfParser::addParagraphText(const QString &text)
{
    if (!m_runText.isEmpty() && !(m_runChars == state().chars)) {
        flushRun();
    }
    if (m_runText.isEmpty()) {
        m_runChars = state().chars;
    }
    m_runText += text;
    m_paragraphHasContent = true;
}

void RtfParser::flushRun()
{
    if (m_runText.isEmpty()) {
        return;
    }
    m_paragraph.runs.append(Run{m_runText, cachedCharFormatOf(m_runChars), false});
    m_runText.clear();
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
        background = colorAt(c.patternBackground);
        const QColor pattern = colorAt(c.patternForeground);
        if (c.shading > 0 && pattern.isValid()) {
            // Shading lays the pattern colour over the background at the given share.
            const QColor base = background.isValid() ? background : QColor(Qt::white);
            const double share = c.shading / 10000.0;
            background = QColor::fromRgbF(base.redF() * (1 - share) + pattern.redF() * share,
                                          base.greenF() * (1 - share) + pattern.greenF() * share,
                                          base.blueF() * (1 - share) + pattern.blueF() * share);
        }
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
    if (!p.tabs.isEmpty()) {
        format.setTabPositions(p.tabs);
        format.setProperty(RtfFormat::TabLeadersProperty, p.tabLeaders);
    }
    if (p.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    return format;
}

void RtfParser::endParagraph(bool inCell)
{
    flushRun();
    const ParagraphState &p = state().paragraph;
    m_paragraph.format = blockFormatOf(p);
    if (m_pendingPageBreak || (m_pendingSectionBreak && m_sectionBreakIsPage)) {
        m_paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    m_pendingPageBreak = false;
    m_pendingSectionBreak = false;
    if (inCell || p.inTable) {
        m_cell.append(m_paragraph);
    } else {
        if (!m_cell.isEmpty() || !m_row.isEmpty()) {
            endRow();
        }
        closeTable();
        emitParagraph(m_paragraph);
    }
    m_paragraph = Paragraph();
    m_paragraphHasContent = false;
}

void RtfParser::endCell()
{
    endParagraph(true);
    m_row.append(m_cell);
    m_cell.clear();
}

void RtfParser::endRow()
{
    if (m_paragraphHasContent || !m_runText.isEmpty() || !m_cell.isEmpty()) {
        endCell();
    }
    if (m_row.isEmpty()) {
        return;
    }
    if (m_tableRows.isEmpty()) {
        m_tableCellEdges = m_cellRightEdges;
        m_tableLeft = m_rowLeft;
    }
    m_tableRows.append(m_row);
    m_row.clear();
}

void RtfParser::fillCell(QTextCursor cursor, const QList<Paragraph> &paragraphs)
{
    bool first = true;
    for (const Paragraph &paragraph : paragraphs) {
        if (first) {
            cursor.setBlockFormat(paragraph.format);
            first = false;
        } else {
            cursor.insertBlock(paragraph.format);
        }
        for (const Run &run : paragraph.runs) {
            if (run.image) {
                cursor.insertImage(run.format.toImageFormat());
            } else {
                cursor.insertText(run.text, run.format);
            }
        }
    }
}

void RtfParser::closeTable()
{
    if (m_tableRows.isEmpty()) {
        return;
    }
    // The table is built once its last row is known: growing a QTextTable row by row costs time in
    // proportion to its size for every row added.
    int columns = 0;
    for (const auto &row : std::as_const(m_tableRows)) {
        columns = qMax(columns, int(row.size()));
    }
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    if (m_tableCellEdges.size() == columns) {
        QList<QTextLength> widths;
        int left = m_tableLeft;
        for (int edge : std::as_const(m_tableCellEdges)) {
            widths.append(QTextLength(QTextLength::FixedLength, RtfFormat::pixelsFromTwips(qMax(0, edge - left))));
            left = edge;
        }
        format.setColumnWidthConstraints(widths);
    }
    // At the end of the last paragraph: the table follows it, and a fresh block follows the table.
    QTextTable *table = m_cursor.insertTable(int(m_tableRows.size()), columns, format);
    for (int row = 0; row < m_tableRows.size(); ++row) {
        const QList<QList<Paragraph>> &cells = m_tableRows.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            fillCell(table->cellAt(row, column).firstCursorPosition(), cells.at(column));
        }
    }
    m_tableRows.clear();
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_blockFresh = true;
}

void RtfParser::emitParagraph(const Paragraph &paragraph)
{
    if (m_blockFresh) {
        m_cursor.setBlockFormat(paragraph.format);
        if (!paragraph.runs.isEmpty()) {
            m_cursor.setBlockCharFormat(paragraph.runs.first().format);
        }
        m_blockFresh = false;
    } else {
        m_cursor.insertBlock(paragraph.format,
                             paragraph.runs.isEmpty() ? QTextCharFormat() : paragraph.runs.first().format);
    }
    for (const Run &run : paragraph.runs) {
        if (run.image) {
            m_cursor.insertImage(run.format.toImageFormat());
        } else {
            m_cursor.insertText(run.text, run.format);
        }
    }
}

void RtfParser::finishPicture(const State &pictureState)
{
    if (m_states.empty() || !m_picture.decodable || m_picture.data.isEmpty()) {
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
    flushRun();
    m_paragraph.runs.append(Run{QString(QChar::ObjectReplacementCharacter), format, true});
    m_paragraphHasContent = true;
    m_picture = Picture();
}

} // namespace verdalis::viewer
