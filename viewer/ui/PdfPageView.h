#pragma once

#include "viewer/PdfTextLayer.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QVector>

#include <memory>

class QTextEdit;
class QTimer;

namespace verdalis::viewer {
class PdfPageRenderer;
}

namespace verdalis::ui {

// The pages of a PDF one below the other, as on paper, scrolled continuously and zoomed. The words of the pages are
// the text of a text area kept out of sight (`textLayer`): what is marked there is marked on the pages at the
// words' places (the search words' background, the reading aids' current hit, the selection), a selection made on
// the pages with the mouse is that area's selection, and a caret moved there (find, the next hit, a heading of the
// outline) is brought into view. The pages are drawn on another thread; a page not drawn yet shows white until it
// comes, and a zoom shows the earlier picture scaled meanwhile.
class PdfPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // How the zoom follows the window's size.
    enum class Fit { None, Width, Page };

    static constexpr qreal kSmallestZoom = 0.25;
    static constexpr qreal kLargestZoom = 4.0;

    PdfPageView(QTextEdit *textLayer, QWidget *parent = nullptr);
    ~PdfPageView() override;

    // Shows the pages of the PDF `bytes`, of these sizes in points, as yet without their words.
    void setDocument(const QByteArray &bytes, const QVector<QSizeF> &pageSizes);
    // The words of the pages, once they are read; the text layer's text must be `layer->text()` from now on.
    void setLayer(std::shared_ptr<const viewer::PdfTextLayer> layer);
    const QByteArray &pdfBytes() const { return m_bytes; }
    // Null until the words have been read.
    const viewer::PdfTextLayer *layer() const { return m_layer.get(); }
    int pageCount() const { return int(m_pageSizes.size()); }

    // 1 is the paper's own size on the screen.
    qreal zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // The paper's own size (a zoom of 1), which then no longer follows the window.
    void actualSize();
    void fitWidth();
    void fitPage();

    // The page (from 0) that stands at the upper third of the view.
    int currentPage() const;
    // Scrolls so that the text position stands a quarter below the view's top, unless it is in view already.
    void ensurePositionVisible(int position);
    void scrollToPage(int page);
    // Where a text position stands in the scrolled content, from its top, and the content's height: the hit marks
    // beside the scroll bar are placed by them.
    qreal contentTopOf(int position) const;
    qreal contentHeight() const;
    // The page and the text position under a point of the view's viewport; -1 outside every page.
    int pageAt(const QPoint &viewportPoint) const;
    int positionAt(const QPoint &viewportPoint) const;
    // The rectangle of page `page` in the viewport's coordinates.
    QRect pageRect(int page) const;
    // Whether page `page` is shown drawn at the present zoom (not white, not an earlier zoom's picture).
    bool isPageDrawn(int page) const;
    // The marks drawn on the pages, text ranges with their colours, for those who check them.
    struct Mark
    {
        int position = 0;
        int length = 0;
        QColor colour;
    };
    QVector<Mark> marks() const;

signals:
    void currentPageChanged(int page, int count);
    void zoomChanged(qreal zoom);
    // A page came back drawn at the present zoom.
    void pageDrawn(int page);
    // The context menu is asked for at this place on the screen.
    void contextMenuWanted(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct DrawnPage
    {
        QImage image;
        double dotsPerInch = 0;
        quint64 used = 0;
    };

    // Pixels of the screen per point of paper at the present zoom.
    qreal pixelsPerPoint() const;
    double dotsPerInch() const;
    void layOutPages();
    void applyFit();
    void setZoomKeepingPlace(qreal zoom, const QPoint &viewportAnchor);
    QPoint contentOffset() const;
    QRectF boxOnScreen(int page, const QRectF &box) const;
    QVector<int> visiblePages() const;
    void requestPages();
    void pageRendered(int page, double dotsPerInch, const QImage &image);
    void dropPicturesOver(qsizetype budget);
    void readBackgroundMarks();
    // The marks drawn over the search words' own: the reading aids' current hit and the selection.
    QVector<Mark> overlayMarks() const;
    void paintMarks(QPainter &painter, int page, const QRect &onScreen, const QVector<Mark> &overlay);
    void caretMoved();
    void followCurrentPage();

    QPointer<QTextEdit> m_textLayer;
    QByteArray m_bytes;
    QVector<QSizeF> m_pageSizes;
    std::shared_ptr<const viewer::PdfTextLayer> m_layer;
    std::unique_ptr<viewer::PdfPageRenderer> m_renderer;
    QHash<int, DrawnPage> m_drawn;
    quint64 m_useCounter = 0;
    QVector<int> m_pageTops; // in the content's pixels
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::Width;
    QVector<Mark> m_backgroundMarks; // from the text layer's character formats, in text order
    QTimer *m_requestTimer = nullptr;
    QTimer *m_marksTimer = nullptr;
    int m_shownPage = -1;
    bool m_selecting = false;
    bool m_caretShown = false; // the caret of the opening has been brought into view
};

} // namespace verdalis::ui
