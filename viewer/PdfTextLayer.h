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
// Within a page, words on one line are apart by one blank ("\n" ends a line); the pages follow one another
// with one "\n" between two pages, so the text has as many lines as the pages have, and a line never runs
// from one page into the next. Position p of `text` is drawn at `boxes[p]`; the blanks and line ends that
// poppler did not draw have an empty box at the height of their line.
class PdfTextLayer
{
public:
    PdfTextLayer() = default;

    // Reads every page of the PDF `bytes` (pages read on several threads at once, each with a document of its
    // own). `name` names the document in the messages. Throws verdalis::Failure in Indonesian when the bytes
    // are no PDF poppler can open ("rusak atau tidak lengkap"), when it is locked with a password, or when it
    // has no pages.
    static PdfTextLayer read(const QByteArray &bytes, const QString &name);

    const QString &text() const { return m_text; }
    int pageCount() const { return int(m_pageSizes.size()); }
    // The size of page `page` in points, as it is shown (its rotation applied).
    QSizeF pageSize(int page) const;
    // The position in `text` of the first character of page `page`; `text().size()` past the last page.
    int pageStart(int page) const;
    // The page that holds text position `position` (a line end between two pages belongs to the first).
    int pageOf(int position) const;

    // Where the `length` characters from `position` stand: one area per line piece, the boxes of the characters
    // of one line on one page joined, in text order. Empty when nothing of the range is drawn.
    QVector<PageArea> areasOf(int position, int length) const;
    // The text position a point of a page is nearest to, for selecting with the mouse: the character whose box
    // holds the point, else the nearest character of the nearest line on that page; a point right of a
    // character's middle gives the position after it. The page's start for a page without text.
    int positionAt(int page, const QPointF &point) const;

private:
    QString m_text;
    QVector<QRectF> m_boxes;
    QVector<QSizeF> m_pageSizes;
    QVector<int> m_pageStarts;
};

// Prints every page (or the device's page ranges) of the PDF `bytes` as they are, not laid out again: each page
// is drawn as a picture at the device's resolution (at most 300 dots per inch), as large as fits the device's
// page and centred, one device page per PDF page. False when the PDF cannot be read or the device cannot be
// painted.
bool printPdfPages(const QByteArray &bytes, QPagedPaintDevice *device);

} // namespace verdalis::viewer
