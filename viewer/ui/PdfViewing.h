#pragma once

#include <QByteArray>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPagedPaintDevice;
class QToolBar;
class QToolButton;

namespace verdalis::viewer {
class PdfTextLayer;
}

namespace verdalis::ui {

class PdfPageView;
class TDisplayIsiDokumen1;

// A regulation kept as a PDF, shown in its viewer as its pages: the page view takes the text area's place, the
// PDF's words become the text area's text (out of sight: what the viewer highlights, finds, copies and outlines),
// the tool bar gains the zoom (Ctrl++ / Ctrl+-, Ctrl+2 fits the width, Ctrl+0 the whole page, Ctrl+wheel), the
// status bar shows the page and the count, export offers the PDF itself or its text, and print prints the pages as
// they are. The editing mode is switched off while the pages are shown.
class PdfViewing : public QObject
{
    Q_OBJECT

public:
    // The pages a viewer shows; null while it shows rich text.
    static PdfViewing *of(const TDisplayIsiDokumen1 *viewer);
    // Shows the PDF file `fileName` in the viewer as its pages, with `name` in the messages. Throws
    // verdalis::Failure when the file cannot be read or is no PDF that can be shown (damaged, locked); the viewer
    // then stays as it was.
    static PdfViewing *show(TDisplayIsiDokumen1 *viewer, const QString &fileName, const QString &name);
    // Back to rich text: the page view and the zoom go, the text area returns.
    static void close(TDisplayIsiDokumen1 *viewer);
    // Whether a file holds a PDF, by its first bytes.
    static bool isPdfFile(const QString &fileName);

    PdfPageView *pages() const;
    // Whether the words of the pages have been read (or found unreadable); until then the text area is empty.
    bool hasWords() const { return m_hasWords; }
    // Waits for the words; false when they cannot be read.
    bool waitForWords();
    const QByteArray &pdfBytes() const;
    // "Halaman 3 dari 120".
    QString pageText() const;
    QLabel *zoomLabel() const { return m_zoomLabel; }
    QAction *zoomInItem() const { return m_zoomIn; }
    QAction *zoomOutItem() const { return m_zoomOut; }
    QAction *fitWidthItem() const { return m_fitWidth; }
    QAction *fitPageItem() const { return m_fitPage; }
    QAction *actualSizeItem() const { return m_actualSize; }

    // The export's file types: the PDF as it is kept, and its text.
    static QString exportFilter();
    // Writes the PDF (a name ending in ".pdf", without regard to case) or its text as UTF-8 (any other name) to
    // `fileName`, whole or not at all. Throws verdalis::Failure when it cannot be written.
    void exportTo(const QString &fileName);
    // Prints the pages as they are onto a printer or a PDF writer; false when nothing could be printed.
    bool printOn(QPagedPaintDevice *device) const;

    ~PdfViewing() override;

signals:
    // The words have come and are highlighted.
    void wordsReady();

private:
    PdfViewing(TDisplayIsiDokumen1 *viewer, QByteArray bytes);
    struct WordsRead
    {
        std::shared_ptr<const viewer::PdfTextLayer> layer;
        QString failure;
    };

    void createZoomControls();
    void showZoom();
    void readWords();
    void wordsRead();

    TDisplayIsiDokumen1 *m_viewer;
    // The viewer's tool bar: gone already when the viewer itself is being destroyed.
    QPointer<QToolBar> m_bar;
    QByteArray m_bytes;
    QString m_name;
    QPointer<PdfPageView> m_pages;
    QFuture<WordsRead> m_words;
    QFutureWatcher<WordsRead> m_wordsWatcher;
    std::shared_ptr<const viewer::PdfTextLayer> m_layer;
    bool m_hasWords = false;
    QSizeF m_textPageSize; // the text area's page, given back when rich text returns
    QLabel *m_zoomLabel = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_fitWidth = nullptr;
    QAction *m_fitPage = nullptr;
    QAction *m_actualSize = nullptr;
    QList<QPointer<QAction>> m_barPlaces; // the tool bar's places of the zoom controls
};

} // namespace verdalis::ui
