#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QImage;

namespace tesseract {
class TessBaseAPI;
} // namespace tesseract

namespace verdalis::collection {

// One word recognition read on a page, in the pixels of the page's picture.
struct RecognisedWord
{
    QString text;
    // Where its letters stand: the ink of the word, never reaching into the next word of its line.
    QRect box;
    // Its line on the page, counted from 0 in reading order: the words of one line get one height in a text layer.
    int line = 0;
    // The height of its line's baseline under the middle of the word (the lines of a skewed scan slope): most
    // letters stand on it, descenders reach below it, a dash or a quotation mark stands above it.
    double baseline = 0.0;
};

// What recognition read on one page.
struct RecognisedPage
{
    // As Tesseract gives it: lines ended by "\n", paragraphs apart by a blank line.
    QString text;
    // The words of `text` in the same order.
    QList<RecognisedWord> words;
};

// Reads the words of scanned pages with Tesseract and its Indonesian data. Each import makes its own, so imports on
// several threads share nothing; one instance reads the pages of one file one after another.
class TextRecognition
{
public:
    // Loads the Indonesian data. Throws verdalis::Failure naming `fileName` and the Debian package
    // tesseract-ocr-ind when it is missing.
    explicit TextRecognition(const QString &fileName);
    ~TextRecognition();
    TextRecognition(const TextRecognition &) = delete;
    TextRecognition &operator=(const TextRecognition &) = delete;

    // The text and the words of one page scanned at `dotsPerInch`. A transparent background counts as white
    // paper. `cancelled` is asked while the words are read; its true answer ends the page early and returns false,
    // leaving `read` unset.
    bool recognise(const QImage &page, int dotsPerInch, const std::function<bool()> &cancelled, RecognisedPage *read);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_engine;
    QString m_fileName;
};

} // namespace verdalis::collection
