#include "collection/PdfText.h"

#include "collection/PageRecognition.h"
#include "collection/ScanPdf.h"
#include "viewer/PdfTextLayer.h"

#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace verdalis::collection {

namespace {

// A text layer with fewer letters than this per page on average is a scan with, at most, a stray page number.
constexpr qsizetype lettersPerTextPage = 20;
constexpr double scanDotsPerInch = 300.0;
// A page is drawn with at most this many pixels: a map sheet of A0 is drawn below 300 dpi rather than filling the
// memory.
constexpr double largestPagePixels = 50.0e6;

qsizetype lettersIn(const QString &text)
{
    qsizetype letters = 0;
    for (const QChar c : text) {
        if (c.isLetter()) {
            ++letters;
        }
    }
    return letters;
}

// The resolution a page of `points` (1/72 inch) is drawn at.
double renderingResolution(const QSizeF &points)
{
    const double squareInches = (points.width() / 72.0) * (points.height() / 72.0);
    if (squareInches <= 0.0) {
        return scanDotsPerInch;
    }
    return std::min(scanDotsPerInch, std::floor(std::sqrt(largestPagePixels / squareInches)));
}

std::unique_ptr<Poppler::Page> pageOf(const Poppler::Document &document, int index, const QString &path)
{
    std::unique_ptr<Poppler::Page> page = document.page(index);
    if (!page) {
        throw Failure(
            QStringLiteral("Halaman %1 berkas PDF %2 tidak dapat dibaca.").arg(QString::number(index + 1), path));
    }
    return page;
}

// Each page's text without the blank lines at its ends; pages without any text are left out.
QString joinPages(const QStringList &pages)
{
    QStringList kept;
    kept.reserve(pages.size());
    for (const QString &page : pages) {
        qsizetype begin = 0;
        qsizetype end = page.size();
        while (begin < end && page.at(begin).isSpace()) {
            ++begin;
        }
        while (end > begin && page.at(end - 1).isSpace()) {
            --end;
        }
        if (end > begin) {
            kept.append(page.mid(begin, end - begin));
        }
    }
    return kept.join(QStringLiteral("\n\n"));
}

// A page drawn in grey is held in a quarter of the memory until its words are read and it is written.
QImage compactly(QImage page)
{
    return page.format() != QImage::Format_Grayscale8 && page.allGray()
               ? page.convertToFormat(QImage::Format_Grayscale8)
               : page;
}

// Poppler's own notes about a damaged or locked file ("Error: Incorrect password") would reach the user's terminal
// beside the program's message, which says the same in the user's words: they are dropped, once for the process.
void quietenPoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant()); });
}

} // namespace

PdfText readPdfText(const QByteArray &bytes, const QString &path, const ImportProgress &progress)
{
    quietenPoppler();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document) {
        throw Failure(
            QStringLiteral("Berkas %1 bukan PDF yang dapat dibaca: isinya rusak atau tidak lengkap.").arg(path));
    }
    if (document->isLocked()) {
        throw Failure(QStringLiteral("Berkas PDF %1 dikunci dengan kata sandi, sehingga isinya tidak dapat dibaca. "
                                     "Simpan salinannya tanpa kata sandi, lalu tambahkan salinan itu.")
                          .arg(path));
    }
    const int pageCount = document->numPages();
    if (pageCount <= 0) {
        throw Failure(QStringLiteral("Berkas PDF %1 tidak mempunyai halaman.").arg(path));
    }

    PdfText result;
    result.pages = pageCount;
    // The words as the viewer reads them from the pages (a paragraph's lines joined), so that what the search finds
    // in the content file is what the viewer marks on the pages.
    progress.stopIfCancelled(path);
    const viewer::PdfTextLayer layer = viewer::PdfTextLayer::read(bytes, path);
    QStringList texts;
    texts.reserve(pageCount);
    for (int i = 0; i < layer.pageCount(); ++i) {
        texts.append(layer.text().mid(layer.pageStart(i), layer.pageStart(i + 1) - layer.pageStart(i)));
    }
    if (lettersIn(layer.text()) >= lettersPerTextPage * pageCount) {
        result.text = joinPages(texts);
        return result;
    }

    texts.clear();
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    ScanPdfWriter pdf(QFileInfo(path).completeBaseName());
    PageRecognition recognition(path, pageCount, progress, pdf);
    for (int i = 0; i < pageCount; ++i) {
        progress.stopIfCancelled(path);
        progress.report(QStringLiteral("Mengenali teks halaman %1 dari %2")
                            .arg(QString::number(i + 1), QString::number(pageCount)));
        const std::unique_ptr<Poppler::Page> page = pageOf(*document, i, path);
        const double resolution = renderingResolution(page->pageSizeF());
        QImage image = page->renderToImage(resolution, resolution);
        if (image.isNull()) {
            throw Failure(QStringLiteral("Halaman %1 berkas PDF %2 tidak dapat digambar untuk pengenalan teks.")
                              .arg(QString::number(i + 1), path));
        }
        recognition.add(compactly(std::move(image)), QPointF(resolution, resolution));
    }
    texts = recognition.finish();
    result.text = joinPages(texts);
    result.recognised = true;
    result.scanPdf = pdf.finish();
    return result;
}

} // namespace verdalis::collection
