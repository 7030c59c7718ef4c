// The operations a user waits for in a search: reading every content file for a word or a phrase,
// assembling the hits, and opening the catalogue statement. Runs on an installation written by
// `verdalis-tool sample DIR --regulations 20000`, named by VERDALIS_BENCH_DIR.

#include "catalogue/Database.h"
#include "search/CatalogueFilter.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "session/Settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>

using namespace verdalis;

namespace {

struct Installation
{
    QString folder;
    session::Folders folders;
    QStringList files;
    QString catalogue;
};

const Installation &installation()
{
    static const Installation i = [] {
        Installation inst;
        const char *dir = std::getenv("VERDALIS_BENCH_DIR");
        inst.folder = QString::fromLocal8Bit(dir ? dir : "/tmp/verdalis-bench") + QLatin1Char('/');
        inst.folders = session::foldersFor(inst.folder);
        search::ListFiles(inst.folders.pathContent, inst.files);
        inst.catalogue =
            session::SettingsFile::read(inst.folder + session::settingsFileName()).lines[session::line::Peraturan];
        return inst;
    }();
    return i;
}

void runText(benchmark::State &state, const QString &text, bool frasa)
{
    const Installation &inst = installation();
    search::SearchRequest request;
    request.fileList = inst.files;
    request.pathContent = inst.folders.pathContent;
    request.text = text;
    request.frasa = frasa;
    qsizetype hits = 0;
    for (auto _ : state) {
        search::SearchOutcome outcome;
        search::runSearch(request, outcome);
        hits = outcome.fileGabungan.size();
    }
    state.counters["files"] = static_cast<double>(inst.files.size());
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_WordSearch(benchmark::State &state)
{
    runText(state, QStringLiteral("hutan lindung"), false);
}

void BM_PhraseSearch(benchmark::State &state)
{
    runText(state, QStringLiteral("kawasan hutan lindung"), true);
}

void BM_WordNotFound(benchmark::State &state)
{
    runText(state, QStringLiteral("xylofon"), false);
}

void BM_CombineTwentyThousandHits(benchmark::State &state)
{
    QStringList sf;
    QStringList sk;
    for (int i = 0; i < 20000; ++i) {
        sf.append(QStringLiteral("%1.mil").arg(i));
        sk.append(QStringLiteral("%1.mil").arg(i * 2));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(search::combineHits(sf, sk));
    }
}

void BM_OpenCatalogue(benchmark::State &state)
{
    const Installation &inst = installation();
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(inst.catalogue));
    catalogue::Query query(&connection);
    search::SearchFilter filter;
    filter.types = search::loadTypes(connection);
    filter.years = search::loadYears(connection);
    const search::FilterStatement statement = search::buildFilterStatement(filter);
    for (auto _ : state) {
        query.setStatement(statement.lines, statement.parameters);
        query.open();
        query.locate(QStringLiteral("1001"));
        benchmark::DoNotOptimize(query.fieldAsText(QStringLiteral("No_Data")));
    }
    query.setFiltered(false);
    state.counters["records"] = static_cast<double>(query.recordCount());
}

} // namespace

BENCHMARK(BM_WordSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhraseSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineTwentyThousandHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCatalogue)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
