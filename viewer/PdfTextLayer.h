#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPagedPaintDevice;

namespace verdalis::viewer {

// One piece of a text range on a page: the box it covers, in the page's points (1/72 inch, origin at the
// page's top left corner, y downwards).
struct PageArea
{
    int page = 0; // from 0
    QRectF box;
};

// The words of a PDF as one plain text, with the place on its page of every character. The text is what the
// viewer searches, highlights, finds in, copies and outlines; the places are where the page view marks it.
// Each page gives its lines in poppler's reading order. The lines of one paragraph are joined by a blank, as in
// rich text, so that a phrase broken over two lines is one text: a line that reaches the right edge of the page's
// text and is followed, without the extra space between two paragraphs, by a line of about its size goes on in
// that line. Every other line ends with "\n", the last line of a page (and of the text) too: the next page starts
// right after it, so one "\n" stands between two pages, and a line never runs from one page into the next. A
// page without words
// adds nothing (its start is that of the page after it). A line is what stands side by side on the page:
// poppler's next word starts a new line when its middle is above or below the word before, or when it starts
// well left of that word's end. Words on one line are apart by one blank; two pieces poppler found touching
// (a word and its comma in another font) stay joined. A line end or control character inside a word reads as a
// blank. Position p of `text` is drawn at `boxes[p]`; the blanks and line ends that poppler did not draw have an
// empty box (no width) at the end of the character before, at the height of their line; the second half of a
// character outside the Basic Multilingual Plane has one too, its first half the character's box.
class PdfTextLayer
{
public:
    PdfTextLayer() = default;

    // Reads every page of the PDF `bytes` (pages read on several threads at once, each with a document of its
    // own). `name` names the document in the messages. Throws verdalis::Failure in Indonesian when the bytes
    // are no PDF poppler can open ("rusak atau tidak lengkap"), when it is locked with a password, or when it
    // has no pages.
    static PdfTextLayer read(const QByteArray &bytes, const QString &name);

    // The sizes of the pages in points, as they are shown, without reading their words: what a page view needs
    // to lay the pages out at once. Throws the Failures of `read`.
    static QVector<QSizeF> pageSizesOf(const QByteArray &bytes, const QString &name);

    const QString &text() const { return m_text; }
    int pageCount() const { return int(m_pageSizes.size()); }
    // The size of page `page` in points, as it is shown (its rotation applied).
    QSizeF pageSize(int page) const;
    // The position in `text` of the first character of page `page`, just after the "\n" that ends the page
    // before; 0 for the first page, `text().size()` past the last page.
    int pageStart(int page) const;
    // The page that holds text position `position` (the "\n" between two pages belongs to the first); positions
    // before the text give the page of its first character, positions at or after its end that of its last
    // character; 0 when the PDF has no text at all.
    int pageOf(int position) const;

    // Where the `length` characters from `position` stand: one area per line piece, the boxes of the characters
    // of one line on one page joined, in text order. Empty when nothing of the range is drawn.
    QVector<PageArea> areasOf(int position, int length) const;
    // The text position a point of a page is nearest to, for selecting with the mouse: the character whose box
    // holds the point, else the nearest character of the nearest line on that page (nearest up or down first,
    // then across, so that of two columns side by side the one beside the point wins); a point right of a
    // character's middle gives the position after it, which right of a line's last character is the line's
    // "\n". The page's start for a page without text; a page out of range counts as the first or last page.
    int positionAt(int page, const QPointF &point) const;

private:
    // A character's box in single precision: a 500-page regulation has two million of them, and a point is far
    // coarser than a float's precision on a page.
    struct CharacterBox
    {
        CharacterBox() = default;
        explicit CharacterBox(const QRectF &box)
            : left(float(box.left())), top(float(box.top())), width(float(box.width())), height(float(box.height()))
        {}
        QRectF rect() const { return QRectF(left, top, width, height); }
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };

    QString m_text;
    QVector<CharacterBox> m_boxes;
    QVector<QSizeF> m_pageSizes;
    QVector<int> m_pageStarts;
    QVector<int> m_lineStarts; // where each line drawn on a page starts, in text order
};

// Prints every page (or the device's page ranges) of the PDF `bytes` as they are, not laid out again: each page
// is drawn as a picture at the device's resolution (at most 300 dots per inch of paper), as large as fits the
// device's page (its paint rectangle) and centred, one device page per PDF page; the device's own page layout,
// orientation included, stays as the user chose it. False when the PDF cannot be read, when the ranges name none
// of its pages, or when the device cannot be painted.
bool printPdfPages(const QByteArray &bytes, QPagedPaintDevice *device);

} // namespace verdalis::viewer
