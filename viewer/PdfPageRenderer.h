#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QVector>

#include <memory>

namespace verdalis::viewer {

// Draws the pages of one PDF on a thread of its own, so that the window that shows them never waits for a page:
// the window says which pages it wants, most wanted first, and gets each picture back through `rendered` on its
// own thread. A new wish replaces the pages still waiting (those scrolled past are not drawn at all); the page
// being drawn is finished.
class PdfPageRenderer : public QObject
{
    Q_OBJECT

public:
    explicit PdfPageRenderer(QObject *parent = nullptr);
    // Waits for the page being drawn, if any.
    ~PdfPageRenderer() override;
    PdfPageRenderer(const PdfPageRenderer &) = delete;
    PdfPageRenderer &operator=(const PdfPageRenderer &) = delete;

    // The PDF whose pages are drawn from now on; the pages still waiting are forgotten.
    void setDocument(const QByteArray &bytes);
    // Draws `pages` (from 0) in this order at `dotsPerInch`, instead of whatever still waits.
    void request(const QVector<int> &pages, double dotsPerInch);
    // The pages drawn so far, for the curious (a benchmark, a test).
    int renderedCount() const;

signals:
    // A page drawn at `dotsPerInch`; a null image when poppler could not draw it.
    void rendered(int page, double dotsPerInch, const QImage &image);

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
};

} // namespace verdalis::viewer
