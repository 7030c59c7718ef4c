// The operations a user waits for in a search and at start-up, on an installation written by
// `verdalis-tool sample DIR --regulations 20000`, named by VERDALIS_BENCH_DIR:
// - every search text of the measured table through the session's engine, its index hot (the running window);
// - the same texts without an index, every file read on all processors;
// - the index built from nothing, and a saved index read by a new engine (a new process);
// - the window-free start-up: opening the installation, the tag search and the update, as a second start and as
//   a first start that adds the regulations awaiting the catalogue.

#include "catalogue/Database.h"
#include "search/CatalogueFilter.h"
#include "search/ContentSearch.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "session/Session.h"
#include "session/Settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace verdalis;

namespace {

QString benchFolder()
{
    const char *dir = std::getenv("VERDALIS_BENCH_DIR");
    return QString::fromLocal8Bit(dir ? dir : "/tmp/verdalis-bench") + QLatin1Char('/');
}

// The catalogue as the sample wrote it, kept beside it so that a first start can be measured again and again.
QString pristineCatalogue()
{
    return benchFolder() + QStringLiteral("Database/Peraturan.pristine");
}

QString catalogueFile()
{
    return benchFolder() + QStringLiteral("Database/Peraturan.mdb");
}

// A session opened once, its index built and its folder watched: the state of the window after its first search.
// It goes before the application object does.
std::unique_ptr<session::Session> &warmSessionSlot()
{
    static std::unique_ptr<session::Session> s;
    return s;
}

session::Session &warmSession()
{
    std::unique_ptr<session::Session> &s = warmSessionSlot();
    if (!s) {
        s = std::make_unique<session::Session>(benchFolder());
        s->open();
        s->filesContaining(QStringLiteral("hutan"));
    }
    return *s;
}

struct Text
{
    const char *text;
    bool frasa;
};

// The rows of the table: a word in every file, in 1 % of them, in none, a phrase, digits, punctuation.
const Text kTexts[] = {{"hutan", false}, {"bengawan", false}, {"xylofon", false}, {"kawasan hutan lindung", true},
                       {"2015", false},  {"P.14", false}};

void setLabels(benchmark::State &state, const Text &t, qsizetype hits, qsizetype files)
{
    state.SetLabel(std::string(t.text) + (t.frasa ? " (frasa)" : ""));
    state.counters["hits"] = double(hits);
    state.counters["files"] = double(files);
}

// The search of the window: the content search, then the catalogue statement and the combined hits.
void BM_SessionSearch(benchmark::State &state)
{
    const Text &t = kTexts[state.range(0)];
    session::Session &s = warmSession();
    session::SearchSettings settings;
    settings.text = QString::fromUtf8(t.text);
    settings.frasa = t.frasa;
    qsizetype hits = 0;
    for (auto _ : state) {
        search::SearchOutcome outcome;
        s.runSearch(settings, outcome);
        hits = outcome.fileGabungan.size();
    }
    setLabels(state, t, hits, s.FileList.size());
}

// The content search alone, as `rg -l` answers it: the files that hold the text, in list order.
void BM_ContentSearch(benchmark::State &state)
{
    const Text &t = kTexts[state.range(0)];
    session::Session &s = warmSession();
    search::SearchRequest request;
    request.fileList = s.FileList;
    request.pathContent = s.folders.pathContent;
    request.engine = &s.contentSearch();
    request.text = QString::fromUtf8(t.text);
    request.frasa = t.frasa;
    qsizetype hits = 0;
    for (auto _ : state) {
        search::SearchOutcome outcome;
        search::runSearch(request, outcome);
        hits = outcome.fileSF.size() + outcome.fileSK.size();
    }
    setLabels(state, t, hits, request.fileList.size());
}

// The search without an index: every file read once, on all processors, for every text.
void BM_ScanSearch(benchmark::State &state)
{
    const Text &t = kTexts[state.range(0)];
    session::Session &s = warmSession();
    search::SearchRequest request;
    request.fileList = s.FileList;
    request.pathContent = s.folders.pathContent;
    request.text = QString::fromUtf8(t.text);
    request.frasa = t.frasa;
    qsizetype hits = 0;
    for (auto _ : state) {
        search::SearchOutcome outcome;
        search::runSearch(request, outcome);
        hits = outcome.fileSF.size() + outcome.fileSK.size();
    }
    setLabels(state, t, hits, request.fileList.size());
}

// The index made from nothing: every file read, split into terms, merged and saved.
void BM_BuildIndex(benchmark::State &state)
{
    session::Session &s = warmSession();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir indexFolder;
        state.ResumeTiming();
        search::ContentSearch engine(s.folders.pathContent, indexFolder.path());
        engine.setSettleTime(0);
        QStringList hits;
        engine.findFilesContaining(s.FileList, {}, QStringLiteral("xylofon"), hits);
        benchmark::DoNotOptimize(hits);
        state.counters["indexed"] = double(engine.lastReport().filesIndexed);
    }
}

// A new engine on the saved index, as a new process has it: the index read, every file's size and times checked.
void BM_SavedIndex(benchmark::State &state)
{
    session::Session &s = warmSession();
    const QString indexFolder = session::Session::indexFolderFor(s.folders);
    for (auto _ : state) {
        search::ContentSearch engine(s.folders.pathContent, indexFolder);
        QStringList hits;
        engine.findFilesContaining(s.FileList, {}, QStringLiteral("hutan"), hits);
        benchmark::DoNotOptimize(hits);
        state.counters["indexed"] = double(engine.lastReport().filesIndexed);
        state.counters["loaded"] = engine.lastReport().indexLoaded ? 1 : 0;
    }
}

void restoreCatalogue()
{
    QFile::remove(catalogueFile());
    QFile::copy(pristineCatalogue(), catalogueFile());
}

// The window-free start-up: settings, listing, the tag search through the saved index and the update.
void startUp(benchmark::State &state, bool first)
{
    int added = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            restoreCatalogue();
            state.ResumeTiming();
        }
        session::Session s(benchFolder());
        s.open();
        const catalogue::UpdateOutcome outcome = s.updateCatalogue(s.taggedFiles());
        added = outcome.added;
    }
    state.counters["added"] = added;
}

void BM_StartUpSecond(benchmark::State &state)
{
    startUp(state, false);
}

void BM_StartUpFirst(benchmark::State &state)
{
    startUp(state, true);
}

void BM_OpenCatalogue(benchmark::State &state)
{
    session::Session &s = warmSession();
    for (auto _ : state) {
        s.openWholeCatalogue();
        benchmark::DoNotOptimize(s.DataPeraturan1.recordCount());
    }
}

void BM_ListFiles(benchmark::State &state)
{
    session::Session &s = warmSession();
    for (auto _ : state) {
        QStringList files;
        search::ListFiles(s.folders.pathContent, files);
        benchmark::DoNotOptimize(files);
    }
}

} // namespace

BENCHMARK(BM_SessionSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavedIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFiles)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The first start is measured on the catalogue as the sample wrote it.
    if (!QFile::exists(pristineCatalogue())) {
        QFile::copy(catalogueFile(), pristineCatalogue());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    warmSessionSlot().reset();
    return 0;
}
