#pragma once

#include <QString>

#include <functional>
#include <memory>

class QImage;

namespace tesseract {
class TessBaseAPI;
} // namespace tesseract

namespace verdalis::collection {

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

    // The text of one page scanned at `dotsPerInch`, as Tesseract gives it: lines ended by "\n", paragraphs apart
    // by a blank line. A transparent background counts as white paper. `cancelled` is asked while the words are
    // read; its true answer ends the page early and returns false, leaving `text` unset.
    bool recognise(const QImage &page, int dotsPerInch, const std::function<bool()> &cancelled, QString *text);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_engine;
    QString m_fileName;
};

} // namespace verdalis::collection
