#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QVariantList>

class QTextBlock;
class QTextDocument;

namespace verdalis::viewer {

// What the RTF reader, the RTF writer, the plain-text export and the printer agree on beyond Qt's own
// formats: the unit conversion, tab leaders, hidden text, notes, picture descriptions, page-number fields
// and the page headers and footers of a document.
class RtfFormat
{
public:
    // QTextBlockFormat property: a QVariantList of TabLeader values, one for each tab position in order.
    static constexpr int TabLeadersProperty = QTextFormat::UserProperty + 0x5246;

    // Hidden text (\v) is kept out of the text flow: Qt's layout cannot skip characters, and anything in
    // the flow can be selected, copied, found, highlighted and printed. It rides instead on the format of
    // the visible character right after it, or of the paragraph when nothing visible follows it in that
    // paragraph, as a QVariantList of alternating QString text and QTextFormat (a character format).
    static constexpr int HiddenTextBeforeProperty = QTextFormat::UserProperty + 0x5247; // QTextCharFormat
    static constexpr int HiddenTextAtEndProperty = QTextFormat::UserProperty + 0x5248;  // QTextBlockFormat

    // A footnote or endnote reference mark (QTextCharFormat): the note's number in the document, counted
    // from 1 in reading order; its text sits in the paragraphs marked NoteTextProperty with that number.
    static constexpr int NoteReferenceProperty = QTextFormat::UserProperty + 0x5249;
    // NoteKind of a reference mark.
    static constexpr int NoteKindProperty = QTextFormat::UserProperty + 0x524A;
    // A mark the word processor numbered itself (\chftn): the NumberFormat it was written in and its value.
    static constexpr int NoteNumberFormatProperty = QTextFormat::UserProperty + 0x524B;
    static constexpr int NoteNumberProperty = QTextFormat::UserProperty + 0x524C;
    // QTextBlockFormat: a paragraph of a note's text, listed after the body; the value is the note's number.
    static constexpr int NoteTextProperty = QTextFormat::UserProperty + 0x524D;
    // QTextBlockFormat: the rule that separates the notes from the body.
    static constexpr int NotesSeparatorProperty = QTextFormat::UserProperty + 0x524E;

    // QTextImageFormat: the picture's description (alternative text), written instead of it as plain text.
    static constexpr int PictureDescriptionProperty = QTextFormat::UserProperty + 0x524F;

    // QTextCharFormat: the text is a field the printer fills in per page.
    static constexpr int PageFieldProperty = QTextFormat::UserProperty + 0x5250;
    enum PageField { NoPageField = 0, PageNumberField, PageCountField };

    enum TabLeader {
        NoLeader = 0,
        DotLeader,
        HyphenLeader,
        UnderlineLeader,
        ThickLineLeader,
        EqualLeader,
        MiddleDotLeader
    };
    enum NoteKind { Footnote = 0, Endnote = 1 };

    // Number formats of list levels and notes, numbered as RTF's \levelnfc numbers them.
    enum NumberFormat {
        Decimal = 0,
        UpperRoman = 1,
        LowerRoman = 2,
        UpperLetter = 3,
        LowerLetter = 4,
        Ordinal = 5,
        DecimalLeadingZero = 22,
        Bullet = 23,
        Chicago = 70, // *, †, ‡, §, then doubled: **, ††, ...
        NoNumber = 255,
    };
    // `value` (1 or more) in a number format: 4 -> "iv" (LowerRoman), 28 -> "BB" (UpperLetter), 2 -> "†".
    static QString formatNumber(int value, int format);

    // QTextBlockFormat, bool: the paragraph leaves no single line of its own alone at the foot or the top of a
    // page (RTF's \widctlpar, or \widowctrl for the whole document), as a word processor keeps its lines.
    static constexpr int WidowControlProperty = QTextFormat::UserProperty + 0x5290;
    // QTextBlockFormat, bool: the paragraph stands on the page of the next one (RTF's \keepn), as a heading
    // does.
    static constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 0x5291;
    // QTextBlockFormat, bool: the paragraph's lines stay on one page (RTF's \keep). Not Qt's
    // QTextBlockFormat::nonBreakableLines, which keeps Qt from wrapping the lines at all.
    static constexpr int KeepTogetherProperty = QTextFormat::UserProperty + 0x5292;

    // QTextBlockFormat, bool: the block Qt keeps after a table until a paragraph of the file goes into it; it
    // stays on a block that holds none (after a table at the end of a cell or of the document).
    static constexpr int AfterTableProperty = QTextFormat::UserProperty + 0x5293;

    // QTextTableFormat, double: where the table's left edge lies from the margin on paper, in pixels; below 0
    // in the margin, as Word's tables (\trleft-108) stand. The table's own left margin is never further into
    // the margin than the document's margin on the screen, so its border stays in view; the printer takes
    // this one.
    static constexpr int TableLeftProperty = QTextFormat::UserProperty + 0x5294;

    // The page texts printed on every page. First-page texts replace the others on the first page when the
    // document has them; left-page texts replace them on even pages.
    enum PageText { Header = 0, Footer, FirstHeader, FirstFooter, LeftHeader, LeftFooter, PageTextCount };
    static void setPageText(QTextDocument *document, PageText which, const QTextDocumentFragment &text);
    static QTextDocumentFragment pageText(const QTextDocument &document, PageText which);
    static void clearPageTexts(QTextDocument *document);

    // The page the document was written for, in twips (\paperw, \paperh, \margl, \margr, \margt,
    // \margb, \headery, \footery); 0 where the file does not say.
    struct PageSetup
    {
        int paperWidth = 0;
        int paperHeight = 0;
        int leftMargin = 0;
        int rightMargin = 0;
        int topMargin = 0;
        int bottomMargin = 0;
        int headerDistance = 0;
        int footerDistance = 0;

        bool operator==(const PageSetup &other) const
        {
            return paperWidth == other.paperWidth && paperHeight == other.paperHeight &&
                   leftMargin == other.leftMargin && rightMargin == other.rightMargin && topMargin == other.topMargin &&
                   bottomMargin == other.bottomMargin && headerDistance == other.headerDistance &&
                   footerDistance == other.footerDistance;
        }
    };
    static void setPageSetup(QTextDocument *document, const PageSetup &setup);
    static PageSetup pageSetup(const QTextDocument &document);

    // A later section's own page texts. The section starts at the paragraph whose QTextBlockFormat carries
    // SectionStartProperty (its index in sectionPageTexts, from 0); an empty text is the one of the section
    // before, and its first-page texts replace the others on the section's first page when it has them.
    static constexpr int SectionStartProperty = QTextFormat::UserProperty + 0x5251;
    struct SectionPageTexts
    {
        QTextDocumentFragment texts[PageTextCount];
    };
    static void setSectionPageTexts(QTextDocument *document, const QList<SectionPageTexts> &sections);
    static QList<SectionPageTexts> sectionPageTexts(const QTextDocument &document);

    // The marker Qt draws before a paragraph of a QTextList ("1.", "(a)", "iv)", "\u2022"); empty outside a
    // list. The plain text of a list paragraph is its marker, a tab and its text.
    static QString listMarkerOf(const QTextBlock &block);

    // The document's own title (an RTF file's \\info \\title), empty when it has none.
    static void setDocumentTitle(QTextDocument *document, const QString &title);
    static QString documentTitle(const QTextDocument &document);

    // Hidden runs as the properties hold them.
    struct HiddenRun
    {
        QString text;
        QTextCharFormat format;

        bool operator==(const HiddenRun &other) const { return text == other.text && format == other.format; }
    };
    static QVariantList hiddenRunsValue(const QList<HiddenRun> &runs);
    static QList<HiddenRun> hiddenRuns(const QVariant &value);

    // The document's lengths are pixels at 96 per inch; RTF counts twips, 1440 per inch.
    static constexpr double twipsPerPixel = 15.0;

    static double pixelsFromTwips(int twips) { return twips / twipsPerPixel; }
    static int twipsFromPixels(double pixels)
    {
        return static_cast<int>(pixels * twipsPerPixel + (pixels < 0 ? -0.5 : 0.5));
    }
};

} // namespace verdalis::viewer

Q_DECLARE_METATYPE(QTextDocumentFragment)
