/*
 * Turns list and note numbers into text, and keeps what RTF knows but Qt's document model has no
 * place for, such as page texts, page setup and title, as dynamic properties on the QTextDocument.
 * Setters and getters come in pairs that must agree on property name and value layout. Setting an
 * empty or default value stores an invalid QVariant, which removes the property, and the getter
 * then yields the same empty or default value. Hidden runs are packed into a plain QVariantList
 * instead, for the caller to store.
 */
#include "viewer/RtfFormat.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace verdalis::viewer {

namespace {

// Dynamic properties of the document: Qt's resources would be asked of the viewer's text browser, which
// reports every name it cannot find.
const char *const pageTextNames[RtfFormat::PageTextCount] = {
    "verdalis.pageText.header",      "verdalis.pageText.footer",     "verdalis.pageText.firstHeader",
    "verdalis.pageText.firstFooter", "verdalis.pageText.leftHeader", "verdalis.pageText.leftFooter",
};

// Greedy: takes the largest value that still fits, with the subtractive pairs in the table as
// entries of their own, so 1994 gives m, cm, xc, iv. Both arrays must stay in step and in
// descending order. Zero or less gives an empty string, which is why the caller checks the range
// first.
QString roman(int value, bool upper)
{
    static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char *const digits[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
    QString text;
    for (int i = 0; i < 13; ++i) {
        while (value >= values[i]) {
            text += QLatin1String(digits[i]);
            value -= values[i];
        }
    }
    return upper ? text.toUpper() : text;
}

} // namespace

QString RtfFormat::formatNumber(int value, int format)
{
    switch (format) {
    case UpperRoman:
    case LowerRoman:
        // Values outside 1 to 3999 leave the switch and come out as plain decimal digits.
        if (value >= 1 && value < 4000) {
            return roman(value, format == UpperRoman);
        }
        break;
    case UpperLetter:
    case LowerLetter:
        if (value >= 1) {
            // A word processor counts a, b, ... z, aa, bb, ... zz, aaa: one letter, repeated.
            const int repeat = qMin((value - 1) / 26 + 1, 64);
            // For 28, repeat is 27 / 26 + 1 = 2 and the letter is 'a' + 1, giving "bb". The cap of
            // 64 bounds the string, so above 1664 the letters no longer tell values apart.
            const QChar letter(char16_t((format == UpperLetter ? u'A' : u'a') + (value - 1) % 26));
            return QString(repeat, letter);
        }
        break;
    case Ordinal: {
        const int lastTwo = value % 100;
        const int last = value % 10;
        const char *suffix = "th";
        // 11, 12 and 13 keep "th" in every hundred: 112 gives "112th", while 122 gives "122nd".
        if (lastTwo < 11 || lastTwo > 13) {
            suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        }
        return QString::number(value) + QLatin1String(suffix);
    }
    case DecimalLeadingZero:
        return value >= 0 && value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
    case Chicago:
        if (value >= 1) {
            static const char16_t marks[] = {u'*', 0x2020, 0x2021, 0x00A7};
            // The marks cycle and double up on each round: 6 gives index 1 and a count of 2, so
            // two daggers.
            return QString(qMin((value - 1) / 4 + 1, 64), QChar(marks[(value - 1) % 4]));
        }
        break;
    case Bullet:
    case NoNumber:
        return QString();
    default:
        break;
    }
    return QString::number(value);
}

void RtfFormat::setPageText(QTextDocument *document, PageText which, const QTextDocumentFragment &text)
{
    // The range check guards the index into pageTextNames.
    if (document != nullptr && which >= 0 && which < PageTextCount) {
        document->setProperty(pageTextNames[which], text.isEmpty() ? QVariant() : QVariant::fromValue(text));
    }
}

QTextDocumentFragment RtfFormat::pageText(const QTextDocument &document, PageText which)
{
    if (which < 0 || which >= PageTextCount) {
        return QTextDocumentFragment();
    }
    return document.property(pageTextNames[which]).value<QTextDocumentFragment>();
}

void RtfFormat::clearPageTexts(QTextDocument *document)
{
    for (int which = 0; which < PageTextCount; ++which) {
        setPageText(document, PageText(which), QTextDocumentFragment());
    }
}

void RtfFormat::setPageSetup(QTextDocument *document, const PageSetup &setup)
{
    if (document == nullptr) {
        return;
    }
    // pageSetup() reads these back by position, so a new field needs the same place in both
    // functions and a new size check there.
    const QList<int> values{setup.paperWidth, setup.paperHeight,  setup.leftMargin,     setup.rightMargin,
                            setup.topMargin,  setup.bottomMargin, setup.headerDistance, setup.footerDistance};
    document->setProperty("verdalis.pageSetup", setup == PageSetup() ? QVariant() : QVariant::fromValue(values));
}

RtfFormat::PageSetup RtfFormat::pageSetup(const QTextDocument &document)
{
    const QList<int> values = document.property("verdalis.pageSetup").value<QList<int>>();
    if (values.size() != 8) {
        return PageSetup();
    }
    return PageSetup{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
}

void RtfFormat::setSectionPageTexts(QTextDocument *document, const QList<SectionPageTexts> &sections)
{
    if (document == nullptr) {
        return;
    }
    QVariantList value;
    for (const SectionPageTexts &section : sections) {
        QVariantList texts;
        for (const QTextDocumentFragment &text : section.texts) {
            texts.append(QVariant::fromValue(text));
        }
        // The explicit QVariant keeps each section's texts as one nested entry; appending the list
        // itself would splice its elements into the outer list and lose the section boundaries.
        value.append(QVariant(texts));
    }
    document->setProperty("verdalis.sectionPageTexts", value.isEmpty() ? QVariant() : QVariant(value));
}

QList<RtfFormat::SectionPageTexts> RtfFormat::sectionPageTexts(const QTextDocument &document)
{
    QList<SectionPageTexts> sections;
    const QVariantList value = document.property("verdalis.sectionPageTexts").toList();
    for (const QVariant &entry : value) {
        const QVariantList texts = entry.toList();
        SectionPageTexts section;
        // A shorter stored list leaves the remaining texts empty, and surplus entries are ignored.
        for (int which = 0; which < PageTextCount && which < texts.size(); ++which) {
            section.texts[which] = texts.at(which).value<QTextDocumentFragment>();
        }
        sections.append(section);
    }
    return sections;
}

QString RtfFormat::listMarkerOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (list == nullptr) {
        return QString();
    }
    // Bullet styles have no number text for itemText() to build, so their characters are chosen
    // here.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QString(QChar(0x2022));
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    default:
        break;
    }
    return list->itemText(block);
}

void RtfFormat::setDocumentTitle(QTextDocument *document, const QString &title)
{
    if (document != nullptr) {
        document->setProperty("verdalis.documentTitle", title.isEmpty() ? QVariant() : QVariant(title));
    }
}

QString RtfFormat::documentTitle(const QTextDocument &document)
{
    return document.property("verdalis.documentTitle").toString();
}

QVariantList RtfFormat::hiddenRunsValue(const QList<HiddenRun> &runs)
{
    QVariantList value;
    value.reserve(runs.size() * 2);
    for (const HiddenRun &run : runs) {
        value.append(run.text);
        // Each run takes two entries, text then format. Storing it as a QTextFormat keeps the
        // character properties, and hiddenRuns() turns it back with toCharFormat().
        value.append(QVariant::fromValue(QTextFormat(run.format)));
    }
    return value;
}

QList<RtfFormat::HiddenRun> RtfFormat::hiddenRuns(const QVariant &value)
{
    QList<HiddenRun> runs;
    const QVariantList list = value.toList();
    // Reads whole pairs only: with five entries, two runs result and the unpaired last text is
    // dropped.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        runs.append(HiddenRun{list.at(i).toString(), list.at(i + 1).value<QTextFormat>().toCharFormat()});
    }
    return runs;
}

} // namespace verdalis::viewer
