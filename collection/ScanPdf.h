#pragma once

#include "collection/TextRecognition.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <memory>

namespace verdalis::collection {

// Writes the PDF a collection keeps of a scan, page by page. Each page is the picture of a scanned page, its size the
// picture's at its own resolution, and over it the words read from the picture as invisible text (render mode 3,
// which no reader paints), each where it stands on the picture, so that a reader finds, selects and marks the words
// there: a word spans its own letters across and its line's height (the letters' tops to the descenders), the words
// of a line standing on one baseline. Pictures of text in black and white or grey are kept without loss, others as
// JPEG when that is smaller. Makes no widget and shares nothing, so it may run on any thread.
class ScanPdfWriter
{
public:
    // `title` goes into the document's information.
    explicit ScanPdfWriter(const QString &title);
    ~ScanPdfWriter();
    ScanPdfWriter(const ScanPdfWriter &) = delete;
    ScanPdfWriter &operator=(const ScanPdfWriter &) = delete;

    // A page's picture made ready for the PDF: on white paper (where it is transparent), compressed. Making it is
    // the costly part of a page; it shares nothing, so pictures may be made on several threads at once.
    class Picture
    {
    public:
        Picture() = default;

    private:
        friend class ScanPdfWriter;
        QSize m_size;
        QByteArray m_entries;
        QByteArray m_data;
    };
    static Picture pictureOf(const QImage &picture);

    // Adds a page of `picture` (not null) at `dotsPerInch` across and down, with `words` in the picture's pixels.
    void addPage(const Picture &picture, QPointF dotsPerInch, const QList<RecognisedWord> &words);
    void addPage(const QImage &picture, QPointF dotsPerInch, const QList<RecognisedWord> &words)
    {
        addPage(pictureOf(picture), dotsPerInch, words);
    }
    // The PDF of the pages added, at least one; no page is added after it.
    QByteArray finish();

private:
    struct Writing;
    std::unique_ptr<Writing> d;
};

} // namespace verdalis::collection
