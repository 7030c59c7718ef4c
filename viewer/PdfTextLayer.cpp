#include "viewer/PdfTextLayer.h"

#include "base/Failure.h"

#include <QImage>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>

#include <poppler-qt6.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace verdalis::viewer {

namespace {

// A page gets a thread of its own only with this many pages or more to read: opening the document once more costs
// about as much as reading a few pages.
constexpr int pagesPerThread = 8;
constexpr int mostThreads = 8;
// Pages are printed with at most this many dots per inch of paper.
constexpr double mostPrintingDotsPerInch = 300.0;

// What poppler writes about a damaged or locked file ("Syntax Error", "Incorrect password") would reach the user's
// terminal beside our own message, which says the same: it is dropped, once for the process.
void silencePoppler()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant()); });
}

std::unique_ptr<Poppler::Document> openDocument(const QByteArray &bytes, const QString &name)
{
    silencePoppler();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document) {
        throw Failure(
            QStringLiteral("Dokumen %1 tidak dapat dibuka: berkas PDF-nya rusak atau tidak lengkap.").arg(name));
    }
    if (document->isLocked()) {
        throw Failure(
            QStringLiteral("Dokumen %1 tidak dapat dibuka: berkas PDF-nya dikunci dengan kata sandi.").arg(name));
    }
    if (document->numPages() <= 0) {
        throw Failure(
            QStringLiteral("Dokumen %1 tidak dapat dibuka: berkas PDF-nya tidak mempunyai halaman.").arg(name));
    }
    return document;
}

std::unique_ptr<Poppler::Page> pageOf(const Poppler::Document &document, int index, const QString &name)
{
    std::unique_ptr<Poppler::Page> page = document.page(index);
    if (!page) {
        throw Failure(
            QStringLiteral("Halaman %1 dokumen %2 tidak dapat dibaca.").arg(QString::number(index + 1), name));
    }
    return page;
}

// One page's share of the layer: its lines, each ended by "\n", and a box for every position.
struct PageText
{
    QSizeF size;
    QString text;
    QVector<QRectF> boxes;
    QVector<int> lineStarts; // where each line drawn on the page starts in `text`
};

// A word as poppler found it, with one box for each of its QChar positions.
struct Word
{
    QString text;
    QVector<QRectF> boxes;
    QRectF box;
    bool spaceAfter = false;
};

bool isSecondHalf(const QString &text, int i)
{
    return i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate();
}

int codePointsIn(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        count += isSecondHalf(text, i) ? 0 : 1;
    }
    return count;
}

// The place of the "character" poppler did not draw after `box`: no width, at the height of `top`..`bottom`.
QRectF emptyBoxAfter(const QRectF &box, double top, double bottom)
{
    return QRectF(box.right(), top, 0.0, bottom - top);
}

// Poppler gives one box per Unicode character, so a character outside the Basic Multilingual Plane has one box for
// its two QChar positions: the first takes the box, the second an empty one at its end. When the boxes do not match
// the characters in any such way, the word's box is shared out in equal slices.
QVector<QRectF> characterBoxes(const Poppler::TextBox &word, const QString &text)
{
    const int characters = codePointsIn(text);
    QVector<QRectF> given;
    given.reserve(characters);
    for (int i = 0; i <= characters; ++i) {
        const QRectF box = word.charBoundingBox(i);
        if (box.isNull()) {
            break;
        }
        given.append(box);
    }
    QVector<QRectF> boxes;
    boxes.reserve(text.size());
    if (given.size() == characters) {
        int next = 0;
        for (int i = 0; i < text.size(); ++i) {
            boxes.append(isSecondHalf(text, i) ? emptyBoxAfter(boxes.last(), boxes.last().top(), boxes.last().bottom())
                                               : given.at(next++));
        }
        return boxes;
    }
    const QRectF whole = word.boundingBox();
    const double width = whole.width() / text.size();
    for (int i = 0; i < text.size(); ++i) {
        boxes.append(QRectF(whole.left() + i * width, whole.top(), width, whole.height()));
    }
    return boxes;
}

// A line end or a control character inside a word would break the text's lines: it reads as a blank.
QString readableText(QString text)
{
    for (QChar &c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

Word wordOf(const Poppler::TextBox &box)
{
    Word word;
    word.text = readableText(box.text());
    word.box = box.boundingBox();
    word.spaceAfter = box.hasSpaceAfter();
    if (!word.text.isEmpty()) {
        word.boxes = characterBoxes(box, word.text);
    }
    return word;
}

// Whether `next`, the word poppler reads after `previous`, stands on a line of its own: its middle is above or below
// `previous`, or it starts well left of where `previous` ends. Poppler's "space after" is no help here: it is false
// at the end of a line as well as between two pieces that touch.
bool startsNewLine(const QRectF &previous, const QRectF &next)
{
    const double middle = next.center().y();
    if (middle < previous.top() || middle > previous.bottom()) {
        return true;
    }
    return next.left() < previous.right() - 0.3 * previous.height();
}

// Two words of one line are apart by a blank unless poppler found them touching, like a word and the comma after it
// in another font. Cells of a table stand far apart without any space between them: they get a blank too.
bool blankBetween(const Word &previous, const Word &next)
{
    return previous.spaceAfter || next.box.left() - previous.box.right() > 0.2 * previous.box.height();
}

struct Line
{
    std::vector<Word> words;
    QRectF box; // all its words
};

QRectF boxOfLine(const std::vector<Word> &words)
{
    QRectF box = words.front().box;
    for (const Word &word : words) {
        box = box.united(word.box);
    }
    return box;
}

// Whether `next` goes on with the paragraph of `line`: `line` reaches the right edge of the page's text (`right`), as
// every line of a paragraph but its last does, and `next`, of about the same size, follows without the extra space
// that stands between two paragraphs. The words of such a line end and the next line's start are one text, so that
// a phrase broken over two lines is found as it is on a page of rich text.
bool continuesParagraph(const QRectF &line, const QRectF &next, double right)
{
    const double height = line.height();
    if (height <= 0 || std::abs(next.height() - height) > 0.3 * height) {
        return false;
    }
    const bool full = line.right() >= right - std::max(1.5 * height, 0.03 * right);
    const double gap = next.top() - line.bottom();
    return full && gap > -0.5 * height && gap < 0.3 * height;
}

void appendLine(PageText &page, const Line &line, QChar end)
{
    page.lineStarts.append(int(page.text.size()));
    const double top = line.box.top();
    const double bottom = line.box.bottom();
    for (size_t i = 0; i < line.words.size(); ++i) {
        if (i > 0 && blankBetween(line.words[i - 1], line.words[i])) {
            page.text.append(QLatin1Char(' '));
            page.boxes.append(emptyBoxAfter(page.boxes.last(), top, bottom));
        }
        page.text.append(line.words[i].text);
        page.boxes.append(line.words[i].boxes);
    }
    page.text.append(end);
    page.boxes.append(emptyBoxAfter(page.boxes.last(), top, bottom));
}

PageText readPage(const Poppler::Page &page)
{
    PageText result;
    result.size = page.pageSizeF();
    std::vector<Line> lines;
    std::vector<Word> words;
    const auto endLine = [&] {
        if (!words.empty()) {
            const QRectF box = boxOfLine(words);
            lines.push_back({std::move(words), box});
            words.clear();
        }
    };
    for (const std::unique_ptr<Poppler::TextBox> &box : page.textList()) {
        Word word = wordOf(*box);
        if (word.text.isEmpty()) {
            continue;
        }
        if (!words.empty() && startsNewLine(words.back().box, word.box)) {
            endLine();
        }
        words.push_back(std::move(word));
    }
    endLine();
    double right = 0;
    for (const Line &line : lines) {
        right = std::max(right, line.box.right());
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool joined = i + 1 < lines.size() && continuesParagraph(lines[i].box, lines[i + 1].box, right);
        appendLine(result, lines[i], joined ? QLatin1Char(' ') : QLatin1Char('\n'));
    }
    return result;
}

std::vector<PageText> readPages(const Poppler::Document &document, int first, int end, const QString &name)
{
    std::vector<PageText> pages;
    pages.reserve(size_t(std::max(0, end - first)));
    for (int i = first; i < end; ++i) {
        pages.push_back(readPage(*pageOf(document, i, name)));
    }
    return pages;
}

int threadsFor(int pages)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(pages / pagesPerThread, 1, std::min(cores, mostThreads));
}

// The pages in contiguous runs, one run a thread, each thread with a document of its own (a poppler document is
// not to be shared between threads); the calling thread reads the first run with `document`.
std::vector<PageText> readAllPages(const Poppler::Document &document, const QByteArray &bytes, const QString &name)
{
    const int pageCount = document.numPages();
    const int threads = threadsFor(pageCount);
    const auto runStart = [&](int run) { return int(qint64(pageCount) * run / threads); };
    std::vector<std::vector<PageText>> runs(static_cast<size_t>(threads));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads - 1));
    for (int run = 1; run < threads; ++run) {
        workers.emplace_back([&, run] {
            try {
                const std::unique_ptr<Poppler::Document> own = openDocument(bytes, name);
                runs[size_t(run)] = readPages(*own, runStart(run), runStart(run + 1), name);
            } catch (...) {
                failures[size_t(run)] = std::current_exception();
            }
        });
    }
    try {
        runs[0] = readPages(document, 0, runStart(1), name);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread &worker : workers) {
        worker.join();
    }
    for (const std::exception_ptr &failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    std::vector<PageText> pages;
    pages.reserve(size_t(pageCount));
    for (std::vector<PageText> &run : runs) {
        std::move(run.begin(), run.end(), std::back_inserter(pages));
    }
    return pages;
}

// How far `point` is from the span `low`..`high` along one axis: 0 inside it.
double distance(double point, double low, double high)
{
    return point < low ? low - point : (point > high ? point - high : 0.0);
}

// A line of one page in the text: [begin, end) without its "\n", and the space its boxes take.
struct TextLine
{
    int begin = 0;
    int end = 0;
    QRectF extent;
};

} // namespace

PdfTextLayer PdfTextLayer::read(const QByteArray &bytes, const QString &name)
{
    const std::unique_ptr<Poppler::Document> document = openDocument(bytes, name);
    const std::vector<PageText> pages = readAllPages(*document, bytes, name);
    PdfTextLayer layer;
    qsizetype length = 0;
    for (const PageText &page : pages) {
        length += page.text.size();
    }
    layer.m_text.reserve(length);
    layer.m_boxes.reserve(length);
    layer.m_pageSizes.reserve(qsizetype(pages.size()));
    layer.m_pageStarts.reserve(qsizetype(pages.size()));
    qsizetype lines = 0;
    for (const PageText &page : pages) {
        lines += page.lineStarts.size();
    }
    layer.m_lineStarts.reserve(lines);
    for (const PageText &page : pages) {
        const int start = int(layer.m_text.size());
        layer.m_pageStarts.append(start);
        for (const int line : page.lineStarts) {
            layer.m_lineStarts.append(start + line);
        }
        layer.m_pageSizes.append(page.size);
        layer.m_text.append(page.text);
        for (const QRectF &box : page.boxes) {
            layer.m_boxes.append(CharacterBox(box));
        }
    }
    return layer;
}

QVector<QSizeF> PdfTextLayer::pageSizesOf(const QByteArray &bytes, const QString &name)
{
    const std::unique_ptr<Poppler::Document> document = openDocument(bytes, name);
    QVector<QSizeF> sizes;
    sizes.reserve(document->numPages());
    for (int i = 0; i < document->numPages(); ++i) {
        sizes.append(verdalis::viewer::pageOf(*document, i, name)->pageSizeF());
    }
    return sizes;
}

QSizeF PdfTextLayer::pageSize(int page) const
{
    return page >= 0 && page < pageCount() ? m_pageSizes.at(page) : QSizeF();
}

int PdfTextLayer::pageStart(int page) const
{
    if (page <= 0) {
        return 0;
    }
    return page < pageCount() ? m_pageStarts.at(page) : int(m_text.size());
}

int PdfTextLayer::pageOf(int position) const
{
    if (m_text.isEmpty()) {
        return 0;
    }
    const int at = std::clamp(position, 0, int(m_text.size()) - 1);
    const auto after = std::upper_bound(m_pageStarts.cbegin(), m_pageStarts.cend(), at);
    return int(after - m_pageStarts.cbegin()) - 1;
}

QVector<PageArea> PdfTextLayer::areasOf(int position, int length) const
{
    QVector<PageArea> areas;
    const qint64 begin = std::max<qint64>(0, position);
    const qint64 end = std::min<qint64>(m_text.size(), qint64(position) + std::max(0, length));
    int pieceStart = -1;
    QRectF piece;
    const auto closePiece = [&] {
        if (pieceStart >= 0) {
            areas.append(PageArea{pageOf(pieceStart), piece});
        }
        pieceStart = -1;
    };
    auto nextLine = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), int(begin));
    for (qint64 p = begin; p < end; ++p) {
        if (nextLine != m_lineStarts.cend() && p == *nextLine) {
            closePiece(); // the range goes on in the next line drawn, which may be the same paragraph's
            ++nextLine;
        }
        if (m_text.at(p) == QLatin1Char('\n')) {
            closePiece();
            continue;
        }
        const QRectF box = m_boxes.at(p).rect();
        if (box.width() <= 0.0) {
            continue; // a blank or line end poppler did not draw: inside a piece, the boxes around it cover it
        }
        if (pieceStart < 0) {
            pieceStart = int(p);
            piece = box;
        } else {
            piece = piece.united(box);
        }
    }
    closePiece();
    return areas;
}

int PdfTextLayer::positionAt(int page, const QPointF &point) const
{
    if (m_pageSizes.isEmpty()) {
        return 0;
    }
    page = std::clamp(page, 0, pageCount() - 1);
    const int begin = pageStart(page);
    const int end = pageStart(page + 1);
    const auto settled = [&](int position) { return isSecondHalf(m_text, position) ? position + 1 : position; };
    const auto beforeOrAfter = [&](int position) {
        return settled(point.x() > m_boxes.at(position).rect().center().x() ? position + 1 : position);
    };

    std::vector<TextLine> lines;
    TextLine line{begin, begin, QRectF()};
    for (int p = begin; p < end; ++p) {
        const QRectF box = m_boxes.at(p).rect();
        if (box.width() > 0.0 && box.contains(point)) {
            return beforeOrAfter(p);
        }
        line.extent = line.extent.isNull() ? box : line.extent.united(box);
        // A line drawn on the page ends at its "\n", or at the blank that joins it to the next line of its paragraph.
        const bool lineEnds =
            m_text.at(p) == QLatin1Char('\n') || std::binary_search(m_lineStarts.cbegin(), m_lineStarts.cend(), p + 1);
        if (lineEnds) {
            line.end = p;
            lines.push_back(line);
            line = TextLine{p + 1, p + 1, QRectF()};
        }
    }
    if (lines.empty()) {
        return begin;
    }

    const TextLine *nearest = nullptr;
    double nearestUpDown = 0.0;
    double nearestAcross = 0.0;
    for (const TextLine &candidate : lines) {
        const double upDown = distance(point.y(), candidate.extent.top(), candidate.extent.bottom());
        const double across = distance(point.x(), candidate.extent.left(), candidate.extent.right());
        if (nearest == nullptr || upDown < nearestUpDown || (upDown == nearestUpDown && across < nearestAcross)) {
            nearest = &candidate;
            nearestUpDown = upDown;
            nearestAcross = across;
        }
    }
    int closest = nearest->begin;
    double closestAcross = -1.0;
    for (int p = nearest->begin; p < nearest->end; ++p) {
        const QRectF box = m_boxes.at(p).rect();
        const double across = distance(point.x(), box.left(), box.right());
        if (closestAcross < 0.0 || across < closestAcross) {
            closest = p;
            closestAcross = across;
        }
    }
    if (closestAcross < 0.0) {
        return nearest->begin; // a line of nothing but its end
    }
    return beforeOrAfter(closest);
}

bool printPdfPages(const QByteArray &bytes, QPagedPaintDevice *device)
{
    if (device == nullptr) {
        return false;
    }
    std::unique_ptr<Poppler::Document> document;
    try {
        document = openDocument(bytes, QString());
    } catch (const Failure &) {
        return false;
    }
    const QPageRanges ranges = device->pageRanges();
    const auto printed = [&](int number) { return ranges.isEmpty() || ranges.contains(number); };
    int chosen = 0;
    for (int number = 1; number <= document->numPages(); ++number) {
        chosen += printed(number) ? 1 : 0;
    }
    if (chosen == 0) {
        return false; // the ranges name no page of this PDF: not even an empty page is printed
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QPainter painter;
    if (!painter.begin(device)) {
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF area(device->width(), device->height());
    const double deviceDpi = std::max(device->logicalDpiX(), device->logicalDpiY());
    const double paperShare = deviceDpi > mostPrintingDotsPerInch ? mostPrintingDotsPerInch / deviceDpi : 1.0;
    bool first = true;
    for (int number = 1; number <= document->numPages(); ++number) {
        if (!printed(number)) {
            continue;
        }
        const std::unique_ptr<Poppler::Page> page = document->page(number - 1);
        const QSizeF points = page ? page->pageSizeF() : QSizeF();
        if (points.isEmpty() || (!first && !device->newPage())) {
            painter.end();
            return false;
        }
        first = false;
        // Device pixels per point, so that the page is as large as fits; the picture has as many pixels as the
        // device gives it on paper, at most 300 to an inch.
        const double scale = std::min(area.width() / points.width(), area.height() / points.height());
        const QSizeF drawn = points * scale;
        const QRectF target(QPointF((area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2), drawn);
        const double resolution = 72.0 * scale * paperShare;
        const QImage image = page->renderToImage(resolution, resolution);
        if (image.isNull()) {
            painter.end();
            return false;
        }
        painter.drawImage(target, image);
    }
    return painter.end();
}

} // namespace verdalis::viewer
