// A regulation kept as a 500-page PDF, opened in the real viewer window (offscreen) as a reader meets it, with the
// reading aids on: until its first page is drawn (the words still being read), and until the words of every page
// are read, the search words of a phrase highlighted and the page of the first hit drawn with its marks. Beside
// them: the words of the pages alone, and a jump to page 250 until it is drawn. The PDF (50 lines of about ten words a
// page) is written by this program to VERDALIS_BENCH_PDF
// (/tmp/verdalis-bench-500.pdf), so that scripts/bench_pdf.sh can put `pdftoppm -f 1 -l 1` on the same file beside it.
// `bench_pdfwindows --write-only` writes the file and ends.

#include "viewer/PdfTextLayer.h"
#include "viewer/ui/PdfPageView.h"
#include "viewer/ui/PdfViewing.h"
#include "viewer/ui/ReadingAids.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"
#include "widgets/ReadingAidSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBrowser>
#include <QTimer>

#include <cstdlib>
#include <cstring>

using namespace verdalis;
using namespace verdalis::ui;

namespace {

constexpr int kPages = 500;

QString pdfPath()
{
    const char *path = std::getenv("VERDALIS_BENCH_PDF");
    return QString::fromLocal8Bit(path ? path : "/tmp/verdalis-bench-500.pdf");
}

void writePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.drawText(QPointF(72, 60), QStringLiteral("Pasal %1").arg(page + 1));
        for (int line = 0; line < 50; ++line) {
            // The phrase searched for stands on the first page once, then on every tenth page.
            const bool phrase = line == 20 && (page == 0 || page % 10 == 9);
            painter.drawText(QPointF(72, 80 + line * 14),
                             phrase ? QStringLiteral("Pemanfaatan kawasan hutan lindung dilakukan dengan izin.")
                                    : QStringLiteral("(%1) Setiap pemegang izin wajib menjaga batas areal kerja "
                                                     "dan melaporkan kegiatannya baris %2.")
                                          .arg(page + 1)
                                          .arg(line + 1));
        }
    }
}

const QString &benchPdf()
{
    static const QString path = [] {
        const QString p = pdfPath();
        if (!QFile::exists(p)) {
            writePdf(p);
        }
        return p;
    }();
    return path;
}

// Waits as the program's event loop does, asleep between events (a timer wakes it to look), so that the waiting
// takes no processor from the threads that read and draw.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(2);
    while (!done()) {
        if (clock.elapsed() > 20000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The PDF opened in a viewer with its reading aids, as a search result for a phrase is opened.
void openAsSearchHit(TDisplayIsiDokumen1 &viewer, const QString &path)
{
    ReadingAids::attach(&viewer);
    viewer.resize(1000, 760);
    viewer.show();
    viewer.loadPdfDocument(path);
    viewer.SetForm(0, QStringLiteral("kawasan hutan lindung"), true);
}

// What the reader sees first: the file read, the pages laid out, the first page drawn (the words still coming).
void BM_OpenPdfFirstPage(benchmark::State &state)
{
    const QString path = benchPdf();
    for (auto _ : state) {
        TDisplayIsiDokumen1 viewer(nullptr);
        openAsSearchHit(viewer, path);
        PdfPageView *pages = PdfViewing::of(&viewer)->pages();
        if (!waitFor([pages] { return pages->isPageDrawn(0); })) {
            state.SkipWithError("the page was not drawn");
            return;
        }
        state.PauseTiming(); // the words are read to the end before the viewer goes, unmeasured
        PdfViewing::of(&viewer)->waitForWords();
        state.ResumeTiming();
    }
}

// The whole path: read, words, highlighting, reading aids, the first hit's page drawn with its marks.
void BM_OpenPdfFirstHighlightedPage(benchmark::State &state)
{
    const QString path = benchPdf();
    for (auto _ : state) {
        TDisplayIsiDokumen1 viewer(nullptr);
        openAsSearchHit(viewer, path);
        PdfViewing *pdf = PdfViewing::of(&viewer);
        PdfPageView *pages = pdf->pages();
        ReadingAids *aids = ReadingAids::of(&viewer);
        if (!waitFor([pdf, pages, aids] {
                return pdf->hasWords() && aids->navigator().currentIndex() >= 0 &&
                       pages->isPageDrawn(pages->currentPage());
            })) {
            state.SkipWithError("the first hit's page was not drawn");
            return;
        }
        state.counters["hits"] = double(aids->navigator().count());
    }
}

// The words of the 500 pages alone, with their places.
void BM_PdfWordsOfAllPages(benchmark::State &state)
{
    QFile file(benchPdf());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        const viewer::PdfTextLayer layer = viewer::PdfTextLayer::read(bytes, QStringLiteral("bench"));
        benchmark::DoNotOptimize(layer.text().size());
    }
}

// Scrolled to the middle of the document: how long page 250 stays white.
void BM_PdfJumpToPage250(benchmark::State &state)
{
    TDisplayIsiDokumen1 viewer(nullptr);
    viewer.resize(1000, 760);
    viewer.show();
    viewer.loadPdfDocument(benchPdf());
    PdfPageView *pages = PdfViewing::of(&viewer)->pages();
    waitFor([pages] { return pages->isPageDrawn(0); });
    int page = 249;
    for (auto _ : state) {
        pages->scrollToPage(page);
        if (!waitFor([pages, page] { return pages->isPageDrawn(page); })) {
            state.SkipWithError("the page was not drawn");
            return;
        }
        page = page == 249 ? 251 : 249; // never a page kept from the last round
        state.PauseTiming();
        pages->scrollToPage(0);
        waitFor([pages] { return pages->isPageDrawn(0); });
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenPdfFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenPdfFirstHighlightedPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PdfWordsOfAllPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PdfJumpToPage250)->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialogs::setScripted(true);
    if (argc > 1 && std::strcmp(argv[1], "--write-only") == 0) {
        QFile::remove(pdfPath());
        benchPdf();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
