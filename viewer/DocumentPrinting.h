#pragma once

#include <QSizeF>

#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QRectF;
class QTextDocument;

namespace verdalis::viewer {

// Draws the leaders (dots, hyphens, lines) of the tab stops that have one (RtfFormat::TabLeadersProperty)
// across the space each tab fills, for the blocks that meet `clip`, in the coordinates of the document's own
// layout. Qt lays the tabs out but draws no leaders. `scale` is the layout's device pixels per pixel of the
// document's lengths (1 on the screen).
void paintTabLeaders(QPainter *painter, const QTextDocument &document, const QRectF &clip, double scale = 1.0);

// Lays a document out in pages as a word processor prints it on paper and paints them one by one: the text
// within the document's margins (RtfFormat::pageSetup; LibreOffice's where it has none, see
// printPageGeometry), each length at its size on paper whatever the device's resolution, the footnotes at
// the foot of the page that refers to them, each page's header and footer (RtfFormat::pageText and the
// later sections' RtfFormat::sectionPageTexts, those of the section in force at the page's top) at the
// header and footer distances from the edges, with PAGE and NUMPAGES fields filled in, and the tab leaders.
// The layout is the printer's own: the document's on screen, its width and zoom, play no part.
class DocumentPrinter
{
public:
    // `pageSize`: the paper, in the device's pixels; the painter's origin is the paper's top left corner.
    DocumentPrinter(const QTextDocument &document, QPaintDevice *device, const QSizeF &pageSize);
    ~DocumentPrinter();
    DocumentPrinter(const DocumentPrinter &) = delete;
    DocumentPrinter &operator=(const DocumentPrinter &) = delete;

    int pageCount() const;
    // Paints page `page` (from 1) with the painter's origin at the page's top left corner.
    void paintPage(QPainter *painter, int page) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The paper a document was written for, in points: its own, else Letter as LibreOffice takes it.
QSizeF printPaperSize(const QTextDocument &document);

// Prints every page (or the device's page ranges) of the document; false when the device cannot be painted.
bool printDocument(const QTextDocument &document, QPagedPaintDevice *device);

} // namespace verdalis::viewer
