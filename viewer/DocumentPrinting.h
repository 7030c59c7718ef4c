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

// Lays a document out in pages for a paint device as QTextDocument::print does (2 cm margins) and paints
// them one by one with what print leaves out: each page's header and footer (RtfFormat::pageText) in the
// margins, with PAGE and NUMPAGES fields filled in, and the tab leaders. A document without a footer gets
// the page number at the foot, as print gives it.
class DocumentPrinter
{
public:
    // `pageSize` in the device's pixels.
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

// Prints every page (or the device's page ranges) of the document; false when the device cannot be painted.
bool printDocument(const QTextDocument &document, QPagedPaintDevice *device);

} // namespace verdalis::viewer
