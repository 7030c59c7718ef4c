// Character and paragraph formatting: their control words, the style sheet that names sets of them, and the
// Qt formats a run of text and a paragraph take from them.

#include "viewer/RtfParser.h"

#include "viewer/CharacterProperties.h"
#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"
#include "viewer/TabStops.h"

#include <QSet>

#include <algorithm>

namespace verdalis::viewer {

using rtf::isWord;
using rtf::twipsOf;

namespace {

constexpr int maxResolvedStyleWords = 256;
constexpr int maxTabs = 256;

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

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The style sheet: {\stylesheet{\s1\sbasedon0 \b\fs28 Judul;}{\*\cs10 \i Penekanan;}}

bool RtfParser::startStyleSheet(const QByteArray &, int)
{
    state().destination = Destination::StyleSheet;
    return true;
}

// \*\csN in a style sheet entry: the entry is the character style N.
bool RtfParser::markCharacterStyle(const QByteArray &, int parameter)
{
    if (state().destination != Destination::StyleEntry) {
        return false;
    }
    m_style.character = true;
    m_styleNumber = parameter;
    return true;
}

void RtfParser::startStyleEntry()
{
    m_style = Style();
    m_styleNumber = 0;
}

void RtfParser::handleStyleEntryWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (isWord(word, "s")) {
        m_styleNumber = parameter;
    } else if (isWord(word, "sbasedon")) {
        m_style.basedOn = parameter;
    } else if (!notStyleFormatting().contains(word) && int(m_style.words.size()) < rtf::maxStyleWords) {
        m_style.words.push_back(Word{word, hasParameter, parameter});
    }
}

void RtfParser::finishStyleEntry()
{
    m_styles.insert(m_styleNumber, m_style);
}

// \sN and \csN in the text: the paragraph or character style N applies from here.
bool RtfParser::handleStyleWord(const QByteArray &word, int parameter)
{
    const bool paragraphStyle = isWord(word, "s");
    if (!paragraphStyle && !isWord(word, "cs")) {
        return false;
    }
    if (state().destination == Destination::Text) {
        applyStyle(parameter, !paragraphStyle);
    }
    return true;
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

// ---------------------------------------------------------------------------------------------------------
// Character and paragraph words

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
    } else if (isWord(word, "caps")) {
        c.capitals = on ? QFont::AllUppercase : QFont::MixedCase;
    } else if (isWord(word, "scaps")) {
        c.capitals = on ? QFont::SmallCaps : QFont::MixedCase;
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
    } else if (isWord(word, "widctlpar")) {
        p.widowControl = 1;
    } else if (isWord(word, "nowidctlpar")) {
        p.widowControl = 0;
    } else if (isWord(word, "keepn")) {
        p.keepWithNext = !hasParameter || parameter != 0;
    } else if (isWord(word, "keep")) {
        p.keepTogether = !hasParameter || parameter != 0;
    } else if (isWord(word, "intbl")) {
        p.inTable = true;
        p.nesting = qMax(p.nesting, 1);
    } else if (isWord(word, "itap")) {
        p.nesting = qBound(0, parameter, rtf::maxNesting);
        p.inTable = p.nesting > 0;
    } else if (isWord(word, "ls")) {
        p.list = parameter;
    } else if (isWord(word, "ilvl")) {
        p.listLevel = qBound(0, parameter, 8);
    } else {
        handleTabWord(p, word, parameter);
    }
}

// Tab stops: \tqr\tldot\tx5000 is a right-aligned stop with a dotted leader; the kind and leader words come
// before the position they apply to.
void RtfParser::handleTabWord(ParagraphState &p, const QByteArray &word, int parameter)
{
    if (isWord(word, "tqr")) {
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
        addTabStop(p, twipsOf(parameter));
    } else if (isWord(word, "tb")) {
        addBarTab(p, twipsOf(parameter));
    }
}

// A style and the paragraph often both name a stop: the later one wins.
void RtfParser::addTabStop(ParagraphState &p, int position)
{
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
}

// A bar stop draws a vertical line and does not stop text; it has no alignment or leader of its own.
void RtfParser::addBarTab(ParagraphState &p, int position)
{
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

// ---------------------------------------------------------------------------------------------------------
// The formats of runs and paragraphs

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
    if (c.capitals != QFont::MixedCase) {
        format.setFontCapitalization(QFont::Capitalization(c.capitals));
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
    setParagraphSpacing(format, p);
    setTabStops(format, p);
    setBarTabs(format, p);
    if (p.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    // How the printer may cut the paragraph between pages; LibreOffice keeps widows and orphans away under
    // the paragraph's \widctlpar or the document's \widowctrl alike.
    if (p.widowControl == 1 || (p.widowControl < 0 && m_widowControl)) {
        format.setProperty(RtfFormat::WidowControlProperty, true);
    }
    if (p.keepWithNext) {
        format.setProperty(RtfFormat::KeepWithNextProperty, true);
    }
    if (p.keepTogether) {
        format.setProperty(RtfFormat::KeepTogetherProperty, true);
    }
    return format;
}

// Indents, the space around the paragraph and between its lines.
void RtfParser::setParagraphSpacing(QTextBlockFormat &format, const ParagraphState &p)
{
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
}

void RtfParser::setTabStops(QTextBlockFormat &format, const ParagraphState &p)
{
    // RTF measures tab stops from the margin, Qt from the start of the line: the first line starts after
    // the left and first-line indents. A stop before that start is kept, though no text reaches it, so the
    // paragraph keeps every stop the file gives. A hanging indent stops the first tab at the left indent
    // unless a stop comes before it, as word processors do; that stop is marked as none of the file's.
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
        if (position > 0 && position <= -p.firstIndent) {
            hangingCovered = true;
        }
        stops.push_back(Stop{position, p.tabTypes.at(i), p.tabLeaders.at(i)});
    }
    if (!hangingCovered) {
        stops.push_back(Stop{-p.firstIndent, QTextOption::LeftTab, RtfFormat::NoLeader});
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
    if (!hangingCovered) {
        format.setProperty(HangingTabProperty, RtfFormat::pixelsFromTwips(-p.firstIndent));
    }
}

// Bar stops, measured from the start of the first line as the tab stops are; one before it is still drawn.
void RtfParser::setBarTabs(QTextBlockFormat &format, const ParagraphState &p)
{
    const int lineStart = p.leftIndent + p.firstIndent;
    QList<double> bars;
    for (const int bar : p.barTabs) {
        bars.append(RtfFormat::pixelsFromTwips(bar - lineStart));
    }
    if (!bars.isEmpty()) {
        std::sort(bars.begin(), bars.end());
        QVariantList values;
        for (const double bar : bars) {
            values.append(bar);
        }
        format.setProperty(BarTabsProperty, values);
    }
}

} // namespace verdalis::viewer
