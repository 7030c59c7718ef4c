#include "collection/TextRecognition.h"

#include "base/Failure.h"

#include <QImage>
#include <QPainter>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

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
                                QString *text)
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
    *text = utf8 ? QString::fromUtf8(utf8.get()) : QString();
    m_engine->Clear();
    return true;
}

} // namespace verdalis::collection
