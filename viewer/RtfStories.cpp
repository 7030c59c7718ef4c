// Stories: the body, each note and each page text gather their paragraphs and tables apart. A note's text is
// listed after the body; the first page text of each kind is kept for the printer.

#include "viewer/RtfParser.h"

#include "viewer/RtfFormat.h"
#include "viewer/RtfParsing.h"
#include "viewer/TabStops.h"

#include <QTextDocument>
#include <QTextList>

#include <utility>

namespace verdalis::viewer {

using rtf::isWord;
using rtf::maxNesting;

namespace {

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
    finishPageTexts();
    RtfFormat::PageSetup setup = m_pageSetup;
    if (m_landscape && setup.paperWidth < setup.paperHeight) {
        // A landscape page given with the portrait sizes: the paper lies on its side.
        std::swap(setup.paperWidth, setup.paperHeight);
    }
    RtfFormat::setPageSetup(m_document, setup);
}

// ---------------------------------------------------------------------------------------------------------
// The page and the sections

namespace {

bool usesPageText(int kind, bool titlePage, bool facingPages)
{
    const bool first = kind == RtfFormat::FirstHeader || kind == RtfFormat::FirstFooter;
    const bool left = kind == RtfFormat::LeftHeader || kind == RtfFormat::LeftFooter;
    return (!first || titlePage) && (!left || facingPages);
}

} // namespace

// The document's page (\paperw, \margl, ...: twips; \landscape) and a section's own settings: whether its
// first page has page texts of its own (\titlepg), all of them reset by \sectd.
bool RtfParser::handleSectionWord(const QByteArray &word, int parameter)
{
    static const QHash<QByteArray, int RtfFormat::PageSetup::*> pageWords = {
        {"paperw", &RtfFormat::PageSetup::paperWidth},      {"paperh", &RtfFormat::PageSetup::paperHeight},
        {"margl", &RtfFormat::PageSetup::leftMargin},       {"margr", &RtfFormat::PageSetup::rightMargin},
        {"margt", &RtfFormat::PageSetup::topMargin},        {"margb", &RtfFormat::PageSetup::bottomMargin},
        {"headery", &RtfFormat::PageSetup::headerDistance}, {"footery", &RtfFormat::PageSetup::footerDistance},
    };
    if (const auto member = pageWords.constFind(word); member != pageWords.constEnd()) {
        // Twips; a page a thousand inches wide is no page.
        m_pageSetup.*member.value() = qBound(0, parameter, 1440 * 1000);
    } else if (isWord(word, "landscape")) {
        m_landscape = true;
    } else if (isWord(word, "titlepg")) {
        (m_sections.isEmpty() ? m_titlePage : m_sections.last().titlePage) = true;
    } else if (isWord(word, "sectd")) {
        m_sectionBreakIsPage = true;
        if (!m_sections.isEmpty()) {
            m_sections.last().titlePage = false;
        }
    } else {
        return false;
    }
    return true;
}

// After \sect: a new section, unless the one before it never got a paragraph (then it takes that one's
// place, as it starts where that one would have).
void RtfParser::startSection()
{
    constexpr int maxSections = 10000;
    if (!m_sections.isEmpty() && !m_sections.last().started) {
        m_sections.last() = Section();
    } else if (m_sections.size() < maxSections) {
        m_sections.append(Section());
    }
}

void RtfParser::markSectionStart(Paragraph &paragraph)
{
    if (m_story.kind != StoryKind::Body || m_sections.isEmpty() || m_sections.last().started) {
        return;
    }
    m_sections.last().started = true;
    paragraph.format.setProperty(RtfFormat::SectionStartProperty, int(m_sections.size()) - 1);
}

// The first page text of each kind in a section is kept.
void RtfParser::storePageText(int kind, const QTextDocumentFragment &text)
{
    if (kind < 0 || kind >= RtfFormat::PageTextCount || text.isEmpty()) {
        return;
    }
    QTextDocumentFragment &slot = m_sections.isEmpty() ? m_pageTexts[kind] : m_sections.last().texts.texts[kind];
    if (slot.isEmpty()) {
        slot = text;
    }
}

void RtfParser::finishPageTexts()
{
    for (int kind = 0; kind < RtfFormat::PageTextCount; ++kind) {
        if (usesPageText(kind, m_titlePage, m_facingPages) && !m_pageTexts[kind].isEmpty()) {
            RtfFormat::setPageText(m_document, RtfFormat::PageText(kind), m_pageTexts[kind]);
        }
    }
    // A section after the last paragraph starts no page.
    if (!m_sections.isEmpty() && !m_sections.last().started) {
        m_sections.removeLast();
    }
    QList<RtfFormat::SectionPageTexts> sections;
    for (const Section &section : std::as_const(m_sections)) {
        RtfFormat::SectionPageTexts texts;
        for (int kind = 0; kind < RtfFormat::PageTextCount; ++kind) {
            if (usesPageText(kind, section.titlePage, m_facingPages)) {
                texts.texts[kind] = section.texts.texts[kind];
            }
        }
        sections.append(texts);
    }
    RtfFormat::setSectionPageTexts(m_document, sections);
}

// ---------------------------------------------------------------------------------------------------------
// Notes and page texts as destinations

bool RtfParser::startFootnote(const QByteArray &, int)
{
    State &s = state();
    if (s.destination == Destination::Text && m_story.kind == StoryKind::Body) {
        startNote();
        state().owner = Owner::Story;
    } else {
        s.destination = Destination::Skip;
    }
    return true;
}

bool RtfParser::startPageText(const QByteArray &word, int)
{
    static const QHash<QByteArray, int> pageTextKinds = {
        {"header", RtfFormat::Header},       {"headerr", RtfFormat::Header},      {"headerl", RtfFormat::LeftHeader},
        {"headerf", RtfFormat::FirstHeader}, {"footer", RtfFormat::Footer},       {"footerr", RtfFormat::Footer},
        {"footerl", RtfFormat::LeftFooter},  {"footerf", RtfFormat::FirstFooter},
    };
    State &s = state();
    if (s.destination == Destination::Text && m_story.kind == StoryKind::Body) {
        m_pageTextKind = pageTextKinds.value(word);
        m_pageTextDocument = std::make_unique<QTextDocument>();
        m_pageTextDocument->setDefaultFont(m_document->defaultFont());
        startStory(StoryKind::PageText, m_pageTextDocument.get());
        state().owner = Owner::Story;
    } else {
        s.destination = Destination::Skip;
    }
    return true;
}

// Note numbering: \ftnnXXX for footnotes, \aftnnXXX for endnotes, with an "s" in front for a section; \ftnalt
// makes the note it stands in an endnote.
bool RtfParser::handleNoteWord(const QByteArray &word, int parameter)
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
        {"ftnnar", RtfFormat::Decimal},     {"ftnnalc", RtfFormat::LowerLetter}, {"ftnnauc", RtfFormat::UpperLetter},
        {"ftnnrlc", RtfFormat::LowerRoman}, {"ftnnruc", RtfFormat::UpperRoman},  {"ftnnchi", RtfFormat::Chicago},
    };
    const auto format = formats.constFind(numbering);
    if (format != formats.constEnd()) {
        (endnote ? m_endnoteFormat : m_footnoteFormat) = format.value();
        return true;
    }
    if (numbering == "ftnstart") {
        (endnote ? m_endnoteStart : m_footnoteStart) = qBound(0, parameter, 100000);
        return true;
    }
    if (isWord(word, "ftnalt")) {
        state().endnote = true;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Stories and notes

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
        if (!m_pageTextDocument->isEmpty()) {
            storePageText(m_pageTextKind, QTextDocumentFragment(m_pageTextDocument.get()));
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
// Paragraphs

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
    markSectionStart(paragraph);
    if (!m_story.pendingHidden.isEmpty()) {
        paragraph.format.setProperty(RtfFormat::HiddenTextAtEndProperty,
                                     RtfFormat::hiddenRunsValue(m_story.pendingHidden));
        m_story.pendingHidden.clear();
    }
    if (m_story.pendingMarkRun >= 0) {
        resolvePendingMark();
    }
    addListMarker(paragraph, p);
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

// The list marker: from the list table, else from the old-style numbering, else the text the file carries for
// readers without lists.
void RtfParser::addListMarker(Paragraph &paragraph, const ParagraphState &p)
{
    std::optional<QList<Run>> marker = listMarker(p, &paragraph.list);
    if (paragraph.list.real) {
        setListItemIndents(paragraph, p);
        return;
    }
    if (!marker) {
        marker = pnMarker(p, &paragraph.list);
        if (paragraph.list.real) {
            setListItemIndents(paragraph, p);
            return;
        }
    }
    const QList<Run> &markerRuns = marker ? *marker : m_story.markerFallback;
    if (!markerRuns.isEmpty()) {
        paragraph.runs = markerRuns + paragraph.runs;
    }
}

// Qt draws a list's marker before the text, which starts where the paragraph's other lines start: at the
// left indent, where RTF's text starts after the marker hanging in the first-line indent and its tab. The
// paragraph's stops count from there; the list's indent takes its share of the left indent.
void RtfParser::setListItemIndents(Paragraph &paragraph, const ParagraphState &p) const
{
    ParagraphState flat = p;
    flat.firstIndent = 0;
    const QTextBlockFormat indents = blockFormatOf(flat);
    for (const int property : {int(QTextFormat::TextIndent), int(QTextFormat::TabPositions),
                               int(RtfFormat::TabLeadersProperty), int(BarTabsProperty), int(HangingTabProperty)}) {
        if (indents.hasProperty(property)) {
            paragraph.format.setProperty(property, indents.property(property));
        } else {
            paragraph.format.clearProperty(property);
        }
    }
    paragraph.format.setLeftMargin(RtfFormat::pixelsFromTwips(p.leftIndent) -
                                   paragraph.list.format.indent() * m_document->indentWidth());
    paragraph.format.setProperty(ListMarkerIndentProperty, RtfFormat::pixelsFromTwips(p.firstIndent));
}

// A paragraph Qt draws a list marker for goes on in the QTextList of its list and level when Qt's numbering
// gives it the number RTF gives it (RtfParser::qtListItem saw to that); else a new QTextList starts there. A
// list continued after other paragraphs goes on as in RTF.
void RtfParser::attachToQtList(const QTextBlock &block, const QtListItem &item)
{
    QtListRun &run = m_qtListRuns[item.key];
    if (continuesQtList(item)) {
        run.list->add(block);
    } else {
        run.list = QTextCursor(block).createList(item.format);
    }
    run.next = item.number + 1;
}

bool RtfParser::continuesQtList(const QtListItem &item) const
{
    const auto run = m_qtListRuns.constFind(item.key);
    if (run == m_qtListRuns.constEnd() || run->list == nullptr) {
        return false;
    }
    const QTextListFormat format = run->list->format();
    const bool bullet = item.format.style() == QTextListFormat::ListDisc ||
                        item.format.style() == QTextListFormat::ListCircle ||
                        item.format.style() == QTextListFormat::ListSquare;
    return format.style() == item.format.style() && format.numberPrefix() == item.format.numberPrefix() &&
           format.numberSuffix() == item.format.numberSuffix() && (bullet || run->next == item.number);
}

// A paragraph of the body or a page text goes into its document; a note's waits in the note.
void RtfParser::emitParagraph(const Paragraph &paragraph)
{
    if (m_story.kind == StoryKind::Note) {
        m_story.items.append(Item{paragraph, nullptr});
        return;
    }
    insertParagraph(m_story.cursor, paragraph, m_story.blockFresh);
    if (paragraph.list.real) {
        attachToQtList(m_story.cursor.block(), paragraph.list);
    }
}

void RtfParser::insertParagraph(QTextCursor &cursor, const Paragraph &paragraph, bool &fresh)
{
    if (fresh) {
        cursor.setBlockFormat(paragraph.format);
        cursor.setBlockCharFormat(firstTextFormat(paragraph.runs));
        fresh = false;
    } else {
        cursor.insertBlock(paragraph.format, firstTextFormat(paragraph.runs));
    }
    insertRuns(cursor, paragraph.runs);
}

} // namespace verdalis::viewer
