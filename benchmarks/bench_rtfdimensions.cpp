// The RTF reader on documents that grow in one dimension at a time (runs in one paragraph, paragraphs, table
// cells, font table entries, colour table entries, nested groups), each at n and 4n: the time of 4n is about four
// times that of n when reading that dimension is linear.

#include "viewer/RtfReader.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <functional>

namespace {

using Builder = std::function<QByteArray(int)>;

// Every run sits in its own group, so its format ends at the closing brace and the text stays in
// one paragraph. Bold and italic alternate, so neighbouring runs never share a format: n = 2 gives
// one bold and one italic run.
QByteArray runs(int n)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < n; ++i) {
        rtf += i % 2 == 0 ? "{\\b hutan} " : "{\\i lindung} ";
    }
    return rtf + "}";
}

QByteArray paragraphs(int n)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < n; ++i) {
        rtf += "Pasal " + QByteArray::number(i) + "\\par ";
    }
    return rtf + "}";
}

// The row definition stands once before the loop and stays in force for all rows, since RTF keeps
// it until the next \trowd. Its four \cellx edges must agree with the i % 4 == 3 test: cells 0 to
// 3 form the first row and \row follows cell 3. An n that is a multiple of four ends on a finished
// row.
QByteArray cells(int n)
{
    QByteArray rtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000 ";
    for (int i = 0; i < n; ++i) {
        rtf += "\\pard\\intbl sel " + QByteArray::number(i) + "\\cell" + (i % 4 == 3 ? "\\row " : " ");
    }
    return rtf + "}";
}

QByteArray fonts(int n)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < n; ++i) {
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss Huruf " + QByteArray::number(i) + ";}";
    }
    rtf += "}";
    // Only every 97th font is used in the text, so the table outweighs it: n = 5000 gives 52 font
    // changes, n = 20000 gives 207.
    for (int i = 0; i < n; i += 97) {
        rtf += "\\f" + QByteArray::number(i) + " teks ";
    }
    return rtf + "}";
}

QByteArray colours(int n)
{
    // The lone semicolon fills entry 0, so colour i of the loop becomes entry i + 1 and the \cf
    // numbers below, which start at 1, all exist in the table.
    QByteArray rtf = "{\\rtf1{\\colortbl;";
    for (int i = 0; i < n; ++i) {
        // Red counts up and green takes the carry, so colours stay distinct up to 65536 entries; i
        // = 300 gives red 44, green 1.
        rtf += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256 % 256) + "\\blue7;";
    }
    rtf += "}";
    for (int i = 1; i < n; i += 97) {
        rtf += "\\cf" + QByteArray::number(i) + " teks ";
    }
    return rtf + "}";
}

QByteArray groups(int n)
{
    return "{\\rtf1 " + QByteArray("{\\b ").repeated(n) + "dalam" + QByteArray("}").repeated(n) + "}";
}

void read(benchmark::State &state, const Builder &build)
{
    // Built before the timed loop, so string building does not count. Each pass then reads into a
    // fresh document, whose construction and destruction are part of the time.
    const QByteArray rtf = build(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(verdalis::viewer::RtfReader::read(rtf, &document));
    }
    state.counters["kB"] = double(rtf.size()) / 1024.0;
}

void BM_Runs(benchmark::State &state)
{
    read(state, runs);
}
void BM_Paragraphs(benchmark::State &state)
{
    read(state, paragraphs);
}
void BM_Cells(benchmark::State &state)
{
    read(state, cells);
}
void BM_FontTable(benchmark::State &state)
{
    read(state, fonts);
}
void BM_ColourTable(benchmark::State &state)
{
    read(state, colours);
}
void BM_NestedGroups(benchmark::State &state)
{
    read(state, groups);
}

} // namespace

BENCHMARK(BM_Runs)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paragraphs)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cells)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontTable)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourTable)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedGroups)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // documents lay out text with fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
