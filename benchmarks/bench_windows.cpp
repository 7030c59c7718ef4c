// Start-up and opening through the real windows, on an installation written by
// `verdalis-tool sample DIR --regulations 20000` (VERDALIS_BENCH_DIR), with the offscreen platform:
// - the main window made and started on the installation, as a second start and as a first start that adds the
//   regulations awaiting the catalogue (the catalogue is put back as the sample wrote it before each one);
// - the largest regulation opened in the viewer window, beside the RTF reader alone on the same file, and the
//   viewer on the first half and the first quarter of it, to show how the time grows with the size; and the
//   same opened as a search result, with a phrase highlighted;
// - a search run through the main window as the user runs it: the text typed, "Cari" clicked, and the first
//   page of the result list with its reading aids (hit counts, contexts) shown.

#include "app/ui/TMain1.h"
#include "catalogue/DocumentFiles.h"
#include "session/Session.h"
#include "viewer/DocumentFormat.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

using namespace verdalis;
using namespace verdalis::ui;

namespace {

QString benchFolder()
{
    const char *dir = std::getenv("VERDALIS_BENCH_DIR");
    return QString::fromLocal8Bit(dir ? dir : "/tmp/verdalis-bench") + QLatin1Char('/');
}

QString catalogueFile()
{
    return benchFolder() + QStringLiteral("Database/Peraturan.mdb");
}

QString pristineCatalogue()
{
    return benchFolder() + QStringLiteral("Database/Peraturan.pristine");
}

void mainWindowStartUp(benchmark::State &state, bool first)
{
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            QFile::remove(catalogueFile());
            QFile::copy(pristineCatalogue(), catalogueFile());
            state.ResumeTiming();
        }
        TMain1 main(benchFolder());
        if (!main.startedUp()) {
            state.SkipWithError("the main window did not start");
            break;
        }
        benchmark::DoNotOptimize(main.session().FileList.size());
    }
}

void BM_MainWindowSecondStart(benchmark::State &state)
{
    mainWindowStartUp(state, false);
}

void BM_MainWindowFirstStart(benchmark::State &state)
{
    mainWindowStartUp(state, true);
}

// The working copy of the largest full document, unscrambled once; its part of `fraction` parts, cut at a
// paragraph, for the growth rows.
struct Largest
{
    QString path;
    qint64 size = 0;
};

const Largest &largest()
{
    static QTemporaryDir temp;
    static const Largest l = [] {
        Largest found;
        QString noData;
        const QFileInfoList full =
            QDir(benchFolder() + QStringLiteral("File/Full")).entryInfoList(QDir::Files, QDir::Size);
        if (!full.isEmpty()) {
            noData = full.first().completeBaseName();
        }
        const catalogue::ViewingCopy copy = catalogue::prepareViewingCopy(benchFolder() + QStringLiteral("File/Full/"),
                                                                          temp.path() + QStringLiteral("/"), noData);
        found.path = copy.path;
        found.size = QFileInfo(copy.path).size();
        return found;
    }();
    return l;
}

QString partOf(int parts)
{
    static QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("part%1.rtf").arg(parts));
    if (!QFile::exists(path)) {
        QFile in(largest().path);
        in.open(QIODevice::ReadOnly);
        QByteArray bytes = in.readAll();
        // Cut at a paragraph mark and close the groups still open.
        qsizetype cut = bytes.indexOf("\\par", bytes.size() / parts);
        if (cut < 0) {
            cut = bytes.size();
        }
        bytes.truncate(cut);
        int depth = 0;
        for (const char c : std::as_const(bytes)) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        }
        bytes.append(QByteArray(std::max(0, depth), '}'));
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    return path;
}

void BM_OpenInViewer(benchmark::State &state)
{
    const QString path = state.range(0) == 1 ? largest().path : partOf(int(state.range(0)));
    TDisplayIsiDokumen1 viewer(nullptr);
    viewer.resize(900, 700);
    viewer.show();
    for (auto _ : state) {
        viewer.loadDocument(path);
        QApplication::processEvents();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["paragraphs"] = double(viewer.Editor->document()->blockCount());
}

// Opening as a search result does it: the text read, then the words of a phrase search highlighted and the
// caret put on the first hit.
void BM_OpenHighlighted(benchmark::State &state)
{
    const QString path = state.range(0) == 1 ? largest().path : partOf(int(state.range(0)));
    TDisplayIsiDokumen1 viewer(nullptr);
    viewer.resize(900, 700);
    viewer.show();
    for (auto _ : state) {
        viewer.loadDocument(path);
        viewer.SetForm(0, QStringLiteral("kawasan hutan lindung"), true);
        QApplication::processEvents();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_RtfReaderAlone(benchmark::State &state)
{
    const QString path = state.range(0) == 1 ? largest().path : partOf(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        viewer::readDocumentFile(path, &document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// What opening costs when the reader fills a document that no view lays out yet, and the view then lays it
// out once: the bound for the viewer window's own opening.
void BM_ReadThenShow(benchmark::State &state)
{
    const QString path = state.range(0) == 1 ? largest().path : partOf(int(state.range(0)));
    QTextBrowser browser;
    browser.resize(900, 700);
    browser.show();
    for (auto _ : state) {
        auto *document = new QTextDocument(&browser);
        viewer::readDocumentFile(path, document);
        document->setDocumentMargin(12);
        QTextDocument *old = browser.document();
        const bool ours = old->parent() == &browser; // the view deletes its own first document itself
        browser.setDocument(document);
        if (ours) {
            delete old;
        }
        QApplication::processEvents();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// The reader filling the view's own document inside one edit block: the layout follows once, at its end.
void BM_ReadInOneEditBlock(benchmark::State &state)
{
    const QString path = state.range(0) == 1 ? largest().path : partOf(int(state.range(0)));
    QTextBrowser browser;
    browser.resize(900, 700);
    browser.show();
    for (auto _ : state) {
        QTextDocument *document = browser.document();
        QTextCursor block(document);
        block.beginEditBlock();
        viewer::readDocumentFile(path, document);
        document->setDocumentMargin(12);
        block.endEditBlock();
        QApplication::processEvents();
    }
    state.counters["paragraphs"] = double(browser.document()->blockCount());
}

// The texts of the window search rows: a common word, a phrase in phrase mode, a word with a number.
struct WindowSearch
{
    const char *text;
    bool frasa;
};
constexpr WindowSearch windowSearches[] = {{"hutan", false}, {"kawasan hutan lindung", true}, {"Pasal 5", false}};

void BM_SearchThroughWindow(benchmark::State &state)
{
    const WindowSearch &search = windowSearches[state.range(0)];
    TMain1 main(benchFolder());
    if (!main.startedUp()) {
        state.SkipWithError("the main window did not start");
        return;
    }
    main.resize(1280, 900);
    main.show();
    auto *box = main.findChild<QLineEdit *>(QStringLiteral("eCari"));
    auto *button = main.findChild<QPushButton *>(QStringLiteral("bCari"));
    auto *frasa = main.findChild<QRadioButton *>(QStringLiteral("rbFrasa"));
    auto *kata = main.findChild<QRadioButton *>(QStringLiteral("rbKata"));
    if (!box || !button || !frasa || !kata) {
        state.SkipWithError("the search page's controls are not there");
        return;
    }
    (search.frasa ? frasa : kata)->setChecked(true);
    box->setText(QString::fromLatin1(search.text));
    button->click(); // the first run builds or reads the word index
    QApplication::processEvents();
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
    }
    state.SetLabel(search.text);
}

} // namespace

BENCHMARK(BM_ReadInOneEditBlock)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadThenShow)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MainWindowSecondStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainWindowFirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RtfReaderAlone)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenInViewer)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenHighlighted)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchThroughWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialogs::setScripted(true); // a warning at start-up is recorded, not shown and waited for
    if (!QFile::exists(pristineCatalogue())) {
        QFile::copy(catalogueFile(), pristineCatalogue());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
