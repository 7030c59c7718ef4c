// Decoding and abbreviation marking with long explanations and large abbreviation lists.

#include "reference/AbbreviationIndex.h"
#include "reference/AbbreviationMarking.h"
#include "reference/DocumentAbbreviationView.h"
#include "reference/EntryCodec.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace verdalis::reference;

// Abbreviations as the government dictionary has them: mostly capitals, many sharing prefixes ("BKSDA",
// "BKSDA-II", ...), in term order.
QStringList makeAbbreviations(int count)
{
    // The fixed seed gives the same terms in every run, so timings can be compared. Plain
    // remainders are used because the results of the standard distributions differ between
    // libraries.
    std::mt19937 random(7);
    const QString letters = QStringLiteral("ABDHKLMPRSTU");
    QStringList terms;
    while (terms.size() < count) {
        QString term;
        // Two to seven letters; about a quarter of the terms also get a suffix from "-0" to "-19",
        // so the longest has ten characters.
        const int length = 2 + int(random() % 6);
        for (int i = 0; i < length; ++i) {
            term += letters.at(int(random() % letters.size()));
        }
        if (random() % 4 == 0) {
            term += QStringLiteral("-") + QString::number(random() % 20);
        }
        terms << term;
    }
    // Fewer than `count` terms can remain: twelve letters make only 144 two-letter pairs, and
    // about a sixth of the draws have that length. BM_IndexBuild therefore reports the real number
    // as a counter.
    terms.sort();
    terms.removeDuplicates();
    return terms;
}

// An explanation of about `length` characters: lower-case words, a few abbreviations, line ends.
QString makeExplanation(int length, const QStringList &abbreviations)
{
    // `abbreviations` must not be empty, since its size is the divisor when a term is picked.
    std::mt19937 random(11);
    static const QStringList words{"hutan",  "kawasan", "pengelolaan", "rehabilitasi", "lahan",
                                   "daerah", "aliran",  "sungai",      "konservasi",   "dilaksanakan",
                                   "oleh",   "dan",     "sesuai",      "rencana"};
    QString text;
    // The length is checked before a word is added, so the text can run past it by part of the
    // last word and its separator.
    while (text.size() < length) {
        if (random() % 12 == 0) {
            text += abbreviations.at(int(random() % abbreviations.size()));
        } else {
            text += words.at(int(random() % words.size()));
        }
        text += (random() % 40 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return text;
}

void BM_IndexBuild(benchmark::State &state)
{
    const QStringList terms = makeAbbreviations(int(state.range(0)));
    for (auto _ : state) {
        // Built and destroyed in every round, so the time covers both.
        AbbreviationIndex index(terms);
        benchmark::DoNotOptimize(index);
    }
    state.counters["terms"] = double(terms.size());
}

void BM_FirstOccurrences(benchmark::State &state)
{
    const QStringList terms = makeAbbreviations(int(state.range(0)));
    const AbbreviationIndex index(terms);
    // The text is prepared ahead of the loop, so only the lookup is measured.
    const QString text = abbreviationSearchText(makeExplanation(int(state.range(1)), terms));
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.firstOccurrences(text));
    }
    // A QString holds UTF-16, two bytes for each unit.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

// The plain way, one search of the whole text per term, for comparison.
void BM_FirstOccurrencesIndexOf(benchmark::State &state)
{
    const QStringList terms = makeAbbreviations(int(state.range(0)));
    const QString text = abbreviationSearchText(makeExplanation(int(state.range(1)), terms));
    for (auto _ : state) {
        std::vector<int> first(terms.size());
        for (int i = 0; i < terms.size(); ++i) {
            // A term that does not occur gives -1 after the whole text has been read, so the cost
            // grows with the number of terms times the length of the text.
            first[i] = int(text.indexOf(terms.at(i)));
        }
        benchmark::DoNotOptimize(first);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

// What a display step costs: put the text into a document and mark it.
void BM_MarkDocument(benchmark::State &state)
{
    const QStringList terms = makeAbbreviations(int(state.range(0)));
    const AbbreviationIndex index(terms);
    const QString text = makeExplanation(int(state.range(1)), terms);
    int marks = 0;
    for (auto _ : state) {
        // A new document in every round, so none starts with the marks of the round before;
        // setting its text is part of the time.
        QTextDocument document;
        setExplanationText(&document, text);
        DocumentAbbreviationView view(&document);
        MarkAbbreviations(index, view);
        marks = int(abbreviationMarks(index, text).size());
    }
    state.counters["marks"] = marks;
}

void BM_DecodeText(benchmark::State &state)
{
    // Encoded once, ahead of the loop, so that only decoding is timed.
    const QString stored = EncodeOnce(makeExplanation(int(state.range(0)), makeAbbreviations(100)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeText(stored, 0));
    }
    state.SetBytesProcessed(state.iterations() * stored.size());
}

BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
// The first number is the count of terms asked for, the second the length of the explanation in
// characters.
BENCHMARK(BM_FirstOccurrences)
    ->Args({1000, 2000})
    ->Args({5000, 2000})
    ->Args({5000, 20000})
    ->Args({20000, 20000})
    ->Args({5000, 200000})
    ->Unit(benchmark::kMicrosecond);
// The same pairs as for BM_FirstOccurrences, so the two can be compared row by row.
BENCHMARK(BM_FirstOccurrencesIndexOf)
    ->Args({1000, 2000})
    ->Args({5000, 2000})
    ->Args({5000, 20000})
    ->Args({20000, 20000})
    ->Args({5000, 200000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkDocument)
    ->Args({5000, 2000})
    ->Args({5000, 20000})
    ->Args({20000, 20000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeText)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Text documents need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Must come before the application object, which picks its platform when it is
        // constructed. A platform already named in the environment is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Takes the benchmark library's own options out of the arguments, such as a filter that runs
    // only some of the benchmarks.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
