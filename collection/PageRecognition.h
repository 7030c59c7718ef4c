#pragma once

#include "collection/DocumentImport.h"
#include "collection/ScanPdf.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

namespace verdalis::collection {

// Reads the words of the scanned pages of one file on several threads at once and writes the pages into the scan's
// PDF: the caller hands the pages over in order (rendering them one by one, so that only a few are held at a time),
// every thread keeps an engine of its own and makes ready for the PDF the pictures it has read, and the pages go into
// the PDF in page order, with their words as its text layer, as soon as those before them are in. Tesseract's own
// threads are switched off for the process: on one page they win little, and beside the page threads they only
// contend for the processors.
class PageRecognition
{
public:
    // Throws verdalis::Failure (from the first engine) when the Indonesian data is missing. The pages go into `pdf`,
    // which outlives this.
    PageRecognition(const QString &fileName, int pageCount, const ImportProgress &progress, ScanPdfWriter &pdf);
    ~PageRecognition();
    PageRecognition(const PageRecognition &) = delete;
    PageRecognition &operator=(const PageRecognition &) = delete;

    // Hands one page over, its picture at `dotsPerInch` across and down; waits while every thread is busy. Throws the
    // first failure of any page, or the cancel ("dibatalkan") once `progress` says so.
    void add(QImage page, QPointF dotsPerInch);
    // The texts of every page added, in order, once all are read and in the PDF; throws as `add` does.
    QStringList finish();

    // How many pages are read at once: one per processor this process may use, at most 8 (each engine holds the
    // language model) and never more than the pages.
    static int threadsFor(int pageCount);

private:
    struct Shared;
    std::unique_ptr<Shared> d;
};

} // namespace verdalis::collection
