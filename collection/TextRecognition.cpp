#include "collection/TextRecognition.h"

#include "base/Failure.h"

#include <QImage>
#include <QPainter>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <climits>

namespace verdalis::collection {

namespace {

// Black text on a transparent background would turn into a black page when the alpha is dropped.
QImage grayscaleOnPaper(const QImage &page)
{
    if (!page.hasAlphaChannel()) {
        return page.convertToFormat(QImage::Format_Grayscale8);
    }
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.drawImage(0, 0, page);
    }
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

bool askCancelled(void *question, int /*wordsFound*/)
{
    const auto *cancelled = static_cast<const std::function<bool()> *>(question);
    return *cancelled && (*cancelled)();
}

// Tesseract's black-and-white picture of the page it read: a set bit is ink.
class InkMap
{
public:
    explicit InkMap(tesseract::TessBaseAPI &engine) : m_pix(engine.GetThresholdedImage()) {}
    ~InkMap() { pixDestroy(&m_pix); }
    InkMap(const InkMap &) = delete;
    InkMap &operator=(const InkMap &) = delete;

    // The part of `box` that holds ink; `box` itself when none of it does or the picture is not the page's.
    QRect inkWithin(const QRect &box, const QSize &page) const
    {
        if (!m_pix || pixGetDepth(m_pix) != 1 || pixGetWidth(m_pix) != page.width() ||
            pixGetHeight(m_pix) != page.height()) {
            return box;
        }
        const QRect area = box & QRect(QPoint(0, 0), page);
        const l_uint32 *data = pixGetData(m_pix);
        const int wordsPerRow = pixGetWpl(m_pix);
        int left = INT_MAX;
        int right = -1;
        int top = INT_MAX;
        int bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const l_uint32 *row = data + qsizetype(y) * wordsPerRow;
            for (int x = area.left(); x <= area.right(); ++x) {
                if ((row[x >> 5] >> (31 - (x & 31))) & 1u) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = y;
                }
            }
        }
        return right < 0 ? box : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    Pix *m_pix;
};

// The words of the page the engine has just read, in its reading order. Tesseract's box of a word may reach over
// the space into the next word of its line (the "Pasal" of "Pasal 1" takes in the "1"): a box ends where the next
// one starts, and then shrinks to the ink inside it.
QList<RecognisedWord> wordsRead(tesseract::TessBaseAPI &engine, const QSize &page)
{
    QList<RecognisedWord> words;
    const std::unique_ptr<tesseract::ResultIterator> at(engine.GetIterator());
    if (!at) {
        return words;
    }
    int line = -1;
    do {
        if (at->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            ++line;
        }
        const std::unique_ptr<char[]> utf8(at->GetUTF8Text(tesseract::RIL_WORD));
        const QString text = utf8 ? QString::fromUtf8(utf8.get()).trimmed() : QString();
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        if (text.isEmpty() || !at->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom) || right <= left ||
            bottom <= top) {
            continue;
        }
        RecognisedWord word{text, QRect(left, top, right - left, bottom - top), line, double(bottom)};
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        if ((at->Baseline(tesseract::RIL_WORD, &x1, &y1, &x2, &y2) ||
             at->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) &&
            x2 != x1) {
            const double middle = (left + right) / 2.0;
            word.baseline = y1 + (y2 - y1) * (middle - x1) / double(x2 - x1);
        }
        words.append(word);
    } while (at->Next(tesseract::RIL_WORD));
    if (words.isEmpty()) {
        return words;
    }

    const InkMap ink(engine);
    for (qsizetype i = 0; i < words.size(); ++i) {
        RecognisedWord &word = words[i];
        if (i + 1 < words.size() && words.at(i + 1).line == word.line) {
            const int next = words.at(i + 1).box.left();
            if (next > word.box.left() && next <= word.box.right()) {
                word.box.setRight(next - 1);
            }
        }
        word.box = ink.inkWithin(word.box, page);
        // A baseline over the letters or far below them is none: the letters stand on the bottom of their ink.
        if (word.baseline < word.box.top() || word.baseline > word.box.bottom() + 1 + word.box.height()) {
            word.baseline = word.box.bottom() + 1;
        }
    }
    return words;
}

} // namespace

TextRecognition::TextRecognition(const QString &fileName)
    : m_engine(std::make_unique<tesseract::TessBaseAPI>()), m_fileName(fileName)
{
    // Tesseract's own notes about each page go nowhere; its failures reach the user through our messages.
    m_engine->SetVariable("debug_file", "/dev/null");
    if (m_engine->Init(nullptr, "ind") != 0) {
        throw Failure(QStringLiteral("Teks hasil pindaian %1 tidak dapat dikenali: data pengenalan teks bahasa "
                                     "Indonesia untuk Tesseract tidak ditemukan. Pasang paket Debian "
                                     "tesseract-ocr-ind.")
                          .arg(fileName));
    }
}

TextRecognition::~TextRecognition()
{
    m_engine->End();
}

bool TextRecognition::recognise(const QImage &page, int dotsPerInch, const std::function<bool()> &cancelled,
                                RecognisedPage *read)
{
    const QImage gray = grayscaleOnPaper(page);
    if (gray.isNull()) {
        throw Failure(
            QStringLiteral("Gambar halaman berkas %1 tidak dapat disiapkan untuk pengenalan teks.").arg(m_fileName));
    }
    // Rows of a QImage are padded to four bytes: Tesseract is told the real row length.
    m_engine->SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    m_engine->SetSourceResolution(dotsPerInch);

    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &askCancelled;
    monitor.cancel_this = const_cast<std::function<bool()> *>(&cancelled);
    const int result = m_engine->Recognize(&monitor);
    if (cancelled && cancelled()) {
        m_engine->Clear();
        return false;
    }
    if (result != 0) {
        m_engine->Clear();
        throw Failure(QStringLiteral("Tesseract gagal mengenali teks sebuah halaman berkas %1.").arg(m_fileName));
    }
    std::unique_ptr<char[]> utf8(m_engine->GetUTF8Text());
    read->text = utf8 ? QString::fromUtf8(utf8.get()) : QString();
    read->words = wordsRead(*m_engine, gray.size());
    m_engine->Clear();
    return true;
}

} // namespace verdalis::collection
