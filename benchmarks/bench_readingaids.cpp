// The reading aids of the viewer on the largest regulation of an installation written by
// `verdalis-tool sample DIR --regulations 20000` (named by VERDALIS_BENCH_DIR), and on that text four times over, to
// show that each grows linearly with the text: the structure, the references, the definitions with their uses, and
// the hits for navigation.

#include "base/TextFile.h"
#include "search/Utilities.h"
#include "session/Settings.h"
#include "viewer/Citations.h"
#include "viewer/Definitions.h"
#include "viewer/HitNavigation.h"
#include "viewer/RegulationOutline.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

using namespace verdalis;

namespace {

// The text of the largest content file, repeated `times` times.
const QString &largestText(int times)
{
    static const QString once = [] {
        const char *dir = std::getenv("VERDALIS_BENCH_DIR");
        const session::Folders folders =
            session::foldersFor(QString::fromLocal8Bit(dir ? dir : "/tmp/verdalis-bench") + QLatin1Char('/'));
        const QFileInfoList files = QDir(folders.pathContent).entryInfoList(QDir::Files, QDir::Size);
        return files.isEmpty() ? QString() : text::readTextFile(files.first().filePath()).text;
    }();
    static const QString four = once.repeated(4);
    return times == 1 ? once : four;
}

void setCounters(benchmark::State &state, const QString &text)
{
    state.counters["kchars"] = double(text.size()) / 1000.0;
}

void BM_Outline(benchmark::State &state)
{
    const QString &text = largestText(int(state.range(0)));
    int headings = 0;
    for (auto _ : state) {
        headings = int(viewer::recogniseOutline(text).headings().size());
    }
    setCounters(state, text);
    state.counters["headings"] = headings;
}

void BM_Citations(benchmark::State &state)
{
    const QString &text = largestText(int(state.range(0)));
    int found = 0;
    for (auto _ : state) {
        found = int(viewer::findCitations(text).size());
    }
    setCounters(state, text);
    state.counters["citations"] = found;
}

void BM_DefinitionsAndUses(benchmark::State &state)
{
    const QString &text = largestText(int(state.range(0)));
    int uses = 0;
    for (auto _ : state) {
        uses = int(viewer::findTermOccurrences(text, viewer::findDefinitions(text)).size());
    }
    setCounters(state, text);
    state.counters["uses"] = uses;
}

void BM_HitsForNavigation(benchmark::State &state)
{
    const QString &text = largestText(int(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        hits = int(viewer::navigationOrder(viewer::hitPasses(text, QStringLiteral("hutan lindung"), true)).size());
    }
    setCounters(state, text);
    state.counters["hits"] = hits;
}

BENCHMARK(BM_Outline)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Citations)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitionsAndUses)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitsForNavigation)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
