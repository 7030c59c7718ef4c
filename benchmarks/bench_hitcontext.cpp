// The hit context of one page of results (twenty hits), read from their content files after a search: what the
// result list adds to every page it shows. Runs on an installation written by
// `verdalis-tool sample DIR --regulations 20000`, named by VERDALIS_BENCH_DIR.

#include "search/HitContext.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "session/Settings.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace verdalis;

namespace {

constexpr int kPage = 20;

struct Installation
{
    session::Folders folders;
    QStringList files;
};

// Built on the first call and kept for the whole run, so the content folder is listed once,
// however many benchmarks ask for it.
const Installation &installation()
{
    static const Installation i = [] {
        Installation inst;
        const char *dir = std::getenv("VERDALIS_BENCH_DIR");
        // Without the variable the folder under /tmp is used. The slash is added in both cases, so
        // the variable may be given without one.
        inst.folders =
            session::foldersFor(QString::fromLocal8Bit(dir ? dir : "/tmp/verdalis-bench") + QLatin1Char('/'));
        search::ListFiles(inst.folders.pathContent, inst.files);
        return inst;
    }();
    return i;
}

// Searches the whole installation and returns the merged hit list. runPage() calls it ahead of its
// timed loop, so the search is not part of the figure.
QStringList hitsOf(const QString &text, bool frasa)
{
    search::SearchRequest request;
    request.fileList = installation().files;
    request.pathContent = installation().folders.pathContent;
    request.text = text;
    request.frasa = frasa;
    search::SearchOutcome outcome;
    search::runSearch(request, outcome);
    return outcome.fileGabungan;
}

// `largest`: the page of the twenty largest files among the hits, the worst page the list can show.
void runPage(benchmark::State &state, const QString &text, bool frasa, bool largest)
{
    QStringList hits = hitsOf(text, frasa);
    if (largest) {
        const QString folder = installation().folders.pathContent + QLatin1Char('/');
        // Each size is read once and kept beside its name; asking for it in the comparison would
        // go to the file system again for every pair compared.
        std::vector<std::pair<qint64, QString>> sized;
        for (const QString &hit : hits) {
            sized.emplace_back(QFileInfo(folder + hit).size(), hit);
        }
        std::sort(sized.begin(), sized.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        hits.clear();
        for (const auto &s : sized) {
            hits.append(s.second);
        }
    }
    const QStringList patterns = search::searchPatterns(text, frasa);
    qint64 bytes = 0;
    // A search with fewer than twenty hits gives a shorter page, and one without hits leaves the
    // sum at 0.
    for (int p = 0; p < kPage && p < hits.size(); ++p) {
        bytes += QFileInfo(installation().folders.pathContent + QLatin1Char('/') + hits[p]).size();
    }
    int counted = 0;
    for (auto _ : state) {
        const std::vector<search::HitContext> page =
            search::hitContextsOf(installation().folders.pathContent, hits, 0, kPage, patterns);
        // Starts again in each round, so page_hits tells the hits of one page and does not grow
        // with the number of rounds.
        counted = 0;
        for (const search::HitContext &c : page) {
            counted += c.hitCount;
        }
        benchmark::DoNotOptimize(counted);
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["page_kB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["page_hits"] = counted;
}

void BM_FirstPage_HutanLindung(benchmark::State &s)
{
    runPage(s, QStringLiteral("hutan lindung"), false, false);
}
void BM_FirstPage_HutanLindungFrasa(benchmark::State &s)
{
    // The same words as above with only frasa changed, so the two results show what that flag
    // costs.
    runPage(s, QStringLiteral("hutan lindung"), true, false);
}
void BM_FirstPage_Rare(benchmark::State &s)
{
    runPage(s, QStringLiteral("rusa bawean"), false, false);
}
void BM_LargestPage_Hutan(benchmark::State &s)
{
    // Here the hits are sorted by file size first, so the page holds the twenty largest.
    runPage(s, QStringLiteral("hutan"), false, true);
}
void BM_LargestPage_HutanLindungFrasa(benchmark::State &s)
{
    runPage(s, QStringLiteral("hutan lindung"), true, true);
}

BENCHMARK(BM_FirstPage_HutanLindung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage_HutanLindungFrasa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage_Rare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPage_Hutan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestPage_HutanLindungFrasa)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
