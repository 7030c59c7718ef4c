/*
 * Draws PDF pages on a background thread and hands the pictures to the renderer's thread by queued
 * calls. setDocument and request only change the state in Worker under its lock and wake the
 * thread, whose loop opens documents and draws pages one at a time. Opening and drawing happen
 * with the lock released, so callers do not wait for them. The destructor sets the stop flag and
 * joins the thread.
 */
#include "viewer/PdfPageRenderer.h"

#include <QPointer>

#include <poppler-qt6.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace verdalis::viewer {

namespace {

// A page is never drawn with more pixels than this: a map sheet zoomed in stays within memory.
constexpr double largestPagePixels = 60.0e6;

std::unique_ptr<Poppler::Document> openDocument(const QByteArray &bytes)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    // A locked PDF counts as unopened; its pages then come back as null images.
    if (!document || document->isLocked()) {
        return nullptr;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    document->setRenderHint(Poppler::Document::TextHinting);
    return document;
}

QImage drawPage(Poppler::Document &document, int index, double dotsPerInch)
{
    const std::unique_ptr<Poppler::Page> page = document.page(index);
    if (!page) {
        return {};
    }
    const QSizeF points = page->pageSizeF();
    const double pixels = points.width() * points.height() * (dotsPerInch / 72.0) * (dotsPerInch / 72.0);
    if (pixels > largestPagePixels) {
        // Pixels grow with the square of the resolution, hence the root: a page of 2000 by 3000
        // points at 288 dots per inch would need 96 million pixels, so it is drawn at about 228.
        // The signal still reports the 288 asked for.
        dotsPerInch *= std::sqrt(largestPagePixels / pixels);
    }
    return page->renderToImage(dotsPerInch, dotsPerInch);
}

} // namespace

// What the window's thread and the drawing thread share. The thread holds it too, so that it outlives the renderer
// when the renderer goes while a page is being drawn.
struct PdfPageRenderer::Worker
{
    std::mutex lock;
    std::condition_variable changed;
    QByteArray bytes;
    bool newDocument = false;
    std::deque<int> waiting;
    double dotsPerInch = 72.0;
    bool stop = false;
    std::atomic<int> renderedCount{0};
    std::thread thread;

    void run(QPointer<PdfPageRenderer> renderer)
    {
        std::unique_ptr<Poppler::Document> document;
        for (;;) {
            int page = -1;
            double dotsPerInchNow = 72.0;
            {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [this] { return stop || newDocument || !waiting.empty(); });
                if (stop) {
                    return;
                }
                // Handled before waiting pages, so pages requested after setDocument are drawn
                // from the new PDF.
                if (newDocument) {
                    newDocument = false;
                    const QByteArray pdf = bytes;
                    guard.unlock();
                    document = openDocument(pdf);
                    continue;
                }
                page = waiting.front();
                waiting.pop_front();
                // Copied under the same lock as the page number, so a page keeps the resolution it
                // was requested with.
                dotsPerInchNow = dotsPerInch;
            }
            const QImage image = document ? drawPage(*document, page, dotsPerInchNow) : QImage();
            // Counts failed pages with a null image too.
            ++renderedCount;
            // Handed to the window's thread; dropped there when the renderer has gone meanwhile.
            if (PdfPageRenderer *target = renderer.data()) {
                QMetaObject::invokeMethod(
                    target,
                    [renderer, page, dotsPerInchNow, image] {
                        if (renderer) {
                            emit renderer->rendered(page, dotsPerInchNow, image);
                        }
                    },
                    Qt::QueuedConnection);
            }
        }
    }
};

PdfPageRenderer::PdfPageRenderer(QObject *parent) : QObject(parent), m_worker(std::make_shared<Worker>())
{
    std::shared_ptr<Worker> worker = m_worker;
    worker->thread = std::thread([worker, renderer = QPointer<PdfPageRenderer>(this)] { worker->run(renderer); });
}

PdfPageRenderer::~PdfPageRenderer()
{
    {
        std::lock_guard<std::mutex> guard(m_worker->lock);
        // Set under the lock; otherwise the thread could test its condition, miss the wake-up and
        // sleep on, and the join would never return.
        m_worker->stop = true;
        m_worker->waiting.clear();
    }
    m_worker->changed.notify_all();
    m_worker->thread.join();
}

void PdfPageRenderer::setDocument(const QByteArray &bytes)
{
    {
        std::lock_guard<std::mutex> guard(m_worker->lock);
        m_worker->bytes = bytes;
        m_worker->newDocument = true;
        // These page numbers belong to the previous PDF. A page already being drawn from it is
        // still delivered.
        m_worker->waiting.clear();
    }
    m_worker->changed.notify_all();
}

void PdfPageRenderer::request(const QVector<int> &pages, double dotsPerInch)
{
    {
        std::lock_guard<std::mutex> guard(m_worker->lock);
        // An empty list simply cancels what was waiting.
        m_worker->waiting.assign(pages.cbegin(), pages.cend());
        m_worker->dotsPerInch = dotsPerInch;
    }
    m_worker->changed.notify_all();
}

int PdfPageRenderer::renderedCount() const
{
    return m_worker->renderedCount.load();
}

} // namespace verdalis::viewer
