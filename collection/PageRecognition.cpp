#include "collection/PageRecognition.h"

#include "base/Failure.h"
#include "collection/TextRecognition.h"

#include <omp.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace verdalis::collection {

namespace {

int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// No parallel region of the engine runs more than one thread on the thread that calls this.
void switchOffEngineThreads()
{
    omp_set_max_active_levels(0);
    omp_set_num_threads(1);
}

} // namespace

struct PageRecognition::Shared
{
    QString fileName;
    const ImportProgress *progress = nullptr;
    ScanPdfWriter *pdf = nullptr;
    int threadCount = 1;

    struct Page
    {
        int index;
        QImage image;
        QPointF dotsPerInch;
    };
    // A page whose words are read and whose picture is ready, until it goes into the PDF.
    struct Read
    {
        bool done = false;
        QPointF dotsPerInch;
        ScanPdfWriter::Picture picture;
        RecognisedPage page;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Page> waiting;
    int busy = 0;
    bool closed = false;
    std::atomic<bool> stop{false};
    std::optional<Failure> failure;
    std::vector<Read> read;
    QStringList texts;
    int added = 0;
    std::vector<std::thread> threads;

    void fail(const Failure &f)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!failure) {
            failure = f;
        }
        stop = true;
        changed.notify_all();
    }

    void work(std::unique_ptr<TextRecognition> engine)
    {
        switchOffEngineThreads();
        const std::function<bool()> stopped = [this] { return stop.load(); };
        for (;;) {
            Page page;
            {
                std::unique_lock<std::mutex> guard(lock);
                changed.wait(guard, [&] { return !waiting.empty() || closed || stop; });
                if (stop || waiting.empty()) {
                    return;
                }
                page = std::move(waiting.front());
                waiting.pop_front();
                ++busy;
            }
            Read done{true, page.dotsPerInch, {}, {}};
            try {
                if (!engine->recognise(page.image, qRound(page.dotsPerInch.x()), stopped, &done.page)) {
                    std::lock_guard<std::mutex> guard(lock);
                    --busy;
                    changed.notify_all();
                    return;
                }
            } catch (const Failure &f) {
                {
                    std::lock_guard<std::mutex> guard(lock);
                    --busy;
                }
                fail(f);
                return;
            }
            if (stop) {
                std::lock_guard<std::mutex> guard(lock);
                --busy;
                changed.notify_all();
                return;
            }
            // The picture is compressed here, beside the other threads, and the page holds no more than that.
            done.picture = ScanPdfWriter::pictureOf(page.image);
            page.image = QImage();
            std::lock_guard<std::mutex> guard(lock);
            read[size_t(page.index)] = std::move(done);
            --busy;
            changed.notify_all();
        }
    }

    // Puts the pages read into the PDF as far as all pages before them are in.
    void writeReadPages()
    {
        while (texts.size() < added && read[size_t(texts.size())].done) {
            Read page = std::exchange(read[size_t(texts.size())], Read());
            pdf->addPage(page.picture, page.dotsPerInch, page.page.words);
            texts.append(page.page.text);
        }
    }

    // Waits until `done` holds and then runs `then`, both under the lock, writing the pages read meanwhile and asking
    // `progress` in between whether the user cancelled; throws what went wrong instead.
    template <typename Done, typename Then>
    void waitUntil(Done done, Then then)
    {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            if (failure) {
                throw *failure;
            }
            writeReadPages();
            if (done()) {
                then();
                changed.notify_all();
                return;
            }
            changed.wait_for(guard, std::chrono::milliseconds(50));
            if (progress->isCancelled()) {
                stop = true;
                changed.notify_all();
                throw ImportProgress::cancelledFailure(fileName);
            }
        }
    }

    void stopAndJoin()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
            closed = true;
        }
        changed.notify_all();
        for (std::thread &t : threads) {
            if (t.joinable()) {
                t.join();
            }
        }
        threads.clear();
    }
};

int PageRecognition::threadsFor(int pageCount)
{
    return std::clamp(std::min(usableProcessors(), pageCount), 1, 8);
}

PageRecognition::PageRecognition(const QString &fileName, int pageCount, const ImportProgress &progress,
                                 ScanPdfWriter &pdf)
    : d(std::make_unique<Shared>())
{
    d->fileName = fileName;
    d->progress = &progress;
    d->pdf = &pdf;
    d->threadCount = threadsFor(pageCount);
    d->read.resize(size_t(std::max(pageCount, 0)));
    // The first engine is made here, so that missing language data is told at once, before any page is drawn.
    auto first = std::make_unique<TextRecognition>(fileName);
    d->threads.emplace_back(
        [shared = d.get(), engine = std::move(first)]() mutable { shared->work(std::move(engine)); });
    for (int i = 1; i < d->threadCount; ++i) {
        d->threads.emplace_back([shared = d.get()] {
            try {
                shared->work(std::make_unique<TextRecognition>(shared->fileName));
            } catch (const Failure &f) {
                shared->fail(f);
            }
        });
    }
}

PageRecognition::~PageRecognition()
{
    d->stopAndJoin();
}

void PageRecognition::add(QImage page, QPointF dotsPerInch)
{
    // Pages wait only while every thread is busy, so at most twice as many as there are threads are held at once.
    d->waitUntil([&] { return int(d->waiting.size()) < d->threadCount; },
                 [&] {
                     if (d->added >= int(d->read.size())) {
                         d->read.resize(size_t(d->added) + 1);
                     }
                     d->waiting.push_back({d->added++, std::move(page), dotsPerInch});
                 });
}

QStringList PageRecognition::finish()
{
    QStringList texts;
    d->waitUntil([&] { return d->texts.size() == d->added; }, [&] { texts = std::move(d->texts); });
    d->stopAndJoin();
    return texts;
}

} // namespace verdalis::collection
