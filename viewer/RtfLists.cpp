// Lists: the list table (\listtable) defines each list's levels, the list override table (\listoverridetable)
// the \lsN a paragraph names; old-style numbering (\pn, \pnseclvlN) defines a paragraph's number in place.
// Both make the marker put before the paragraph's text.

#include "viewer/RtfParser.h"
#include "viewer/RtfReader.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"

#include <QTextCursor>
#include <QTextList>

#include <algorithm>

namespace verdalis::viewer {

using rtf::isWord;
using rtf::maxCount;

namespace {

// The value of a \leveltext or \pntxtb unit: a Unicode value, or a byte still to be decoded (stored as -1 - byte).
int unitValue(int unit)
{
    return unit < 0 ? -1 - unit : unit;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The list table: {\listtable{\list\listid7{\listlevel\levelnfc0{\leveltext\'02\'00.;}}}}

bool RtfParser::startListTable(const QByteArray &, int)
{
    state().destination = Destination::ListTable;
    return true;
}

bool RtfParser::startList(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::ListTable) {
        return false;
    }
    s.destination = Destination::List;
    s.owner = Owner::List;
    m_list = ListDefinition();
    return true;
}

bool RtfParser::startListLevel(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::List && s.destination != Destination::ListOverride) {
        return false;
    }
    s.destination = Destination::ListLevel;
    s.owner = Owner::ListLevel;
    m_level = ListLevel();
    return true;
}

bool RtfParser::startLevelText(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::ListLevel) {
        return false;
    }
    s.destination = Destination::LevelText;
    s.owner = Owner::Units;
    m_units.clear();
    return true;
}

void RtfParser::handleListDefinitionWord(const QByteArray &word, bool hasParameter, int parameter)
{
    if (isWord(word, "listid")) {
        m_list.id = parameter;
    } else if (isWord(word, "listsimple")) {
        m_list.simple = !hasParameter || parameter != 0;
    }
}

// The words of one level of a list, or of a level an override replaces.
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
    } else if (int(level.charWords.size()) < rtf::maxStyleWords) {
        // The level's own character formatting: the marker's font, size, weight, colour.
        level.charWords.push_back(Word{word, hasParameter, parameter});
    }
    return true;
}

// A level closes into the list it belongs to, or into the override that replaces it.
void RtfParser::finishListLevel()
{
    m_level.defined = true;
    if (state().destination == Destination::List) {
        if (m_list.levelCount < 9) {
            m_list.levels[m_list.levelCount++] = m_level;
        }
    } else if (state().destination == Destination::ListOverride && m_lfoLevel >= 0 && m_lfoLevel < 9) {
        m_override.levels[m_lfoLevel] = m_level;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The list override table: {\listoverridetable{\listoverride\listid7\ls1{\lfolevel\levelstartat5}}}

bool RtfParser::startListOverrideTable(const QByteArray &, int)
{
    state().destination = Destination::ListOverrideTable;
    return true;
}

bool RtfParser::startListOverride(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::ListOverrideTable) {
        return false;
    }
    s.destination = Destination::ListOverride;
    s.owner = Owner::ListOverride;
    m_override = ListOverride();
    m_overrideNumber = 0;
    m_lfoLevel = -1;
    return true;
}

bool RtfParser::nextOverrideLevel(const QByteArray &, int)
{
    if (state().destination != Destination::ListOverride) {
        return false;
    }
    // The override's levels come in order, level 0 first.
    m_lfoLevel = qMin(m_lfoLevel + 1, 9);
    return true;
}

void RtfParser::handleListOverrideWord(const QByteArray &word, int parameter)
{
    if (isWord(word, "listid")) {
        m_override.listId = parameter;
    } else if (isWord(word, "ls")) {
        m_overrideNumber = parameter;
    } else if (isWord(word, "levelstartat") && m_lfoLevel >= 0 && m_lfoLevel < 9) {
        m_override.startAt[m_lfoLevel] = qBound(0, parameter, maxCount);
        m_override.hasStartAt[m_lfoLevel] = true;
    }
}

// \listtext and \pntext: the marker a reader without lists shows, kept in case the list has no definition.
bool RtfParser::startMarkerText(const QByteArray &, int)
{
    State &s = state();
    if (s.destination != Destination::Text) {
        return false;
    }
    s.listMarkerText = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Old-style numbering: {\pn\pnlvl1\pndec{\pntxta .}} in a paragraph, {\pnseclvl1\pnucrm} for a section

bool RtfParser::startPn(const QByteArray &, int)
{
    State &s = state();
    if (s.destination == Destination::Text) {
        s.destination = Destination::PnDefinition;
        s.owner = Owner::Pn;
        s.paragraph.pn = Pn();
    } else {
        s.destination = Destination::Skip;
    }
    return true;
}

bool RtfParser::startSectionPn(const QByteArray &, int parameter)
{
    State &s = state();
    s.destination = Destination::PnDefinition;
    s.owner = Owner::SectionPn;
    s.paragraph.pn = Pn();
    m_sectionPnLevel = parameter;
    return true;
}

// \pntxtb and \pntxta: the text before and after the number.
bool RtfParser::startPnText(const QByteArray &word, int)
{
    State &s = state();
    if (s.destination != Destination::PnDefinition) {
        return false;
    }
    s.destination = isWord(word, "pntxtb") ? Destination::PnTextBefore : Destination::PnTextAfter;
    s.owner = Owner::Units;
    m_units.clear();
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

void RtfParser::finishSectionPn(const State &closing)
{
    if (m_sectionPnLevel >= 1 && m_sectionPnLevel <= 9) {
        m_sectionPn[m_sectionPnLevel] = closing.paragraph.pn;
        m_sectionPn[m_sectionPnLevel].level = m_sectionPnLevel;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Marker texts: \leveltext, \pntxtb and \pntxta, read unit by unit

void RtfParser::addUnit(int unit)
{
    if (m_units.size() < rtf::maxUnits) {
        m_units.append(unit);
    }
}

void RtfParser::finishUnits(const State &closing)
{
    if (closing.destination == Destination::LevelText) {
        m_level.text = m_units;
    } else if (closing.destination == Destination::PnTextBefore) {
        state().paragraph.pn.before = m_units;
    } else if (closing.destination == Destination::PnTextAfter) {
        state().paragraph.pn.after = m_units;
    }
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

std::optional<QList<RtfParser::Run>> RtfParser::listMarker(const ParagraphState &p, QtListItem *item)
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
    const std::array<int, 9> numbers = nextListNumbers(*entry, levels, m_listCounters[entry->listId], index);
    // The marker's format: the paragraph's text with the level's own font, size and weight over it.
    CharState chars = m_story.haveFirstChars ? m_story.firstChars : state().chars;
    for (const Word &w : level.charWords) {
        handleCharacterWord(chars, w.word, w.hasParameter, w.parameter);
    }
    const QString text = levelText(level, numbers, levels, index, chars.font);
    if (text.isEmpty()) {
        return QList<Run>();
    }
    if (item != nullptr && qtListItem(p, levels, index, p.list * 16 + index, text, numbers[index], chars.font, *item)) {
        return QList<Run>();
    }
    static const char *const follows[] = {"\t", " ", ""};
    return QList<Run>{Run{text + QLatin1String(follows[qBound(0, level.follow, 2)]), markerFormat(chars), false}};
}

// Whether Qt can draw the marker of a list paragraph as RTF has it, and the format of the QTextList that does:
// a bullet Qt has (disc, circle, square) or a number in a format Qt has, with text around it that holds no
// letter or digit (so "Pasal 1" and "1.2." stay text), the text starting at the left indent after a tab
// from the hanging marker. Letters beyond z and large roman numbers Qt writes its own way.
bool RtfParser::qtListItem(const ParagraphState &p, const std::array<ListLevel, 9> &levels, int index, int key,
                           const QString &marker, int number, int font, QtListItem &item) const
{
    const ListLevel &level = levels[index];
    if (!m_qtLists || m_story.kind != StoryKind::Body || p.inTable || level.follow != 0 || level.legal ||
        p.firstIndent >= 0) {
        return false;
    }
    for (const int tab : p.tabs) {
        if (tab > p.leftIndent + p.firstIndent && tab < p.leftIndent) {
            return false; // the text would start at that stop
        }
    }
    // Qt's list indent is the level, when the left indent holds it; the block's own margin the rest.
    QTextListFormat format;
    const bool levelFits = RtfFormat::pixelsFromTwips(p.leftIndent) >= (index + 1) * m_document->indentWidth();
    format.setIndent(levelFits ? index + 1 : 0);
    format.setProperty(RtfReader::FileListLevelProperty, index);
    if (level.format == RtfFormat::Bullet) {
        static const QHash<char16_t, QTextListFormat::Style> bullets = {
            {0x2022, QTextListFormat::ListDisc},   {0x00B7, QTextListFormat::ListDisc},
            {0x25CF, QTextListFormat::ListDisc},   {0x25E6, QTextListFormat::ListCircle},
            {u'o', QTextListFormat::ListCircle},   {0x25CB, QTextListFormat::ListCircle},
            {0x25AA, QTextListFormat::ListSquare}, {0x25A0, QTextListFormat::ListSquare},
        };
        if (marker.size() != 1 || !bullets.contains(marker.at(0).unicode())) {
            return false;
        }
        format.setStyle(bullets.value(marker.at(0).unicode()));
        format.setProperty(RtfReader::FileBulletProperty, QVariantList{marker, int(format.style())});
    } else {
        static const QHash<int, QTextListFormat::Style> numbered = {
            {RtfFormat::Decimal, QTextListFormat::ListDecimal},
            {RtfFormat::LowerLetter, QTextListFormat::ListLowerAlpha},
            {RtfFormat::UpperLetter, QTextListFormat::ListUpperAlpha},
            {RtfFormat::LowerRoman, QTextListFormat::ListLowerRoman},
            {RtfFormat::UpperRoman, QTextListFormat::ListUpperRoman},
        };
        const bool letters = level.format == RtfFormat::LowerLetter || level.format == RtfFormat::UpperLetter;
        QString prefix;
        QString suffix;
        if (!numbered.contains(level.format) || number < 1 || (letters && number > 26) || number >= 4000 ||
            !splitLevelText(level, index, font, prefix, suffix)) {
            return false;
        }
        format.setStyle(numbered.value(level.format));
        format.setNumberPrefix(prefix);
        format.setNumberSuffix(suffix);
    }
    QtListItem candidate{true, key, number, format};
    // Qt numbers a list from 1: a number that neither goes on from the list's paragraphs so far nor is a
    // list's first stays text.
    if (level.format != RtfFormat::Bullet && number != 1 && !continuesQtList(candidate)) {
        return false;
    }
    item = candidate;
    return true;
}

// A level's text as the text before and after its own number; false when it holds another level's number,
// none or more than one, a letter or digit of its own, or glyphs of a picture font.
bool RtfParser::splitLevelText(const ListLevel &level, int index, int font, QString &prefix, QString &suffix) const
{
    if (level.text.isEmpty() || glyphFontKind(font) != 0) {
        return false;
    }
    const int length = qMin(unitValue(level.text.at(0)), int(level.text.size()) - 1);
    const int codepage = fontCodepage(font);
    bool seen = false;
    for (int i = 1; i <= length; ++i) {
        const int unit = level.text.at(i);
        const int value = unitValue(unit);
        if (value < 9) {
            if (value != index || seen) {
                return false;
            }
            seen = true;
            continue;
        }
        const QString text =
            unit < 0 ? m_codepages.decode(codepage, QByteArray(1, char(value))) : QString(QChar(char16_t(value)));
        (seen ? suffix : prefix) += text;
    }
    const auto plain = [](const QString &text) {
        return std::none_of(text.begin(), text.end(), [](QChar ch) {
            return ch.isLetterOrNumber() || ch.isSpace() || ch.category() == QChar::Other_Control;
        });
    };
    return seen && plain(prefix) && plain(suffix) && prefix.size() <= 8 && suffix.size() <= 8;
}

// Counts a paragraph at level index of a list: the numbers of that level and the levels above it.
std::array<int, 9> RtfParser::nextListNumbers(ListOverride &entry, const std::array<ListLevel, 9> &levels,
                                              ListCounters &counters, int index)
{
    if (!entry.started) {
        // A start-at override restarts the list where this override is first used.
        for (int i = 0; i < 9; ++i) {
            if (entry.hasStartAt[i]) {
                counters.valid[i] = false;
            }
        }
        entry.started = true;
    }
    auto startOf = [&](int i) { return entry.hasStartAt[i] ? entry.startAt[i] : levels[i].start; };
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
    return numbers;
}

std::optional<QList<RtfParser::Run>> RtfParser::pnMarker(const ParagraphState &p, QtListItem *item)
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
    const QString number = pn.level != 10 ? pnNumber(pn) : QString();
    const QString text = decode(pn.before) + number + decode(pn.after);
    if (text.isEmpty()) {
        return QList<Run>();
    }
    if (item != nullptr && !pn.previousLevels) {
        // The numbering as a list level of one number between the text before and after it.
        std::array<ListLevel, 9> levels;
        ListLevel &level = levels[0];
        level.defined = true;
        level.format = pn.level == 10 ? int(RtfFormat::Bullet) : pn.format;
        level.text.append(int(pn.before.size() + pn.after.size()) + (pn.level == 10 ? 0 : 1));
        level.text.append(pn.before);
        if (pn.level != 10) {
            level.text.append(0);
        }
        level.text.append(pn.after);
        const int value = pn.level == 10 ? 1 : m_pnCounters[pn.level];
        if (qtListItem(p, levels, 0, -1 - pn.level, text, value, font, *item)) {
            return QList<Run>();
        }
    }
    if (glyphFontKind(font) == 0) {
        chars.font = font;
    }
    return QList<Run>{Run{text + QLatin1Char('\t'), markerFormat(chars), false}};
}

// Counts a paragraph at its outline level: its number, after those of the levels above when \pnprev asks.
QString RtfParser::pnNumber(const Pn &pn)
{
    QString number;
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
    return number;
}

} // namespace verdalis::viewer
