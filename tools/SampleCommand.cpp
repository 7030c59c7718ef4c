// verdalis-tool sample: writes a complete sample installation into a folder: the settings file, the catalogue,
// the content files and the document folders, then lets every registered sample step add its part (full
// documents, reference databases, help pages).

#include "base/Failure.h"
#include "base/TextFile.h"
#include "session/Settings.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleText.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace verdalis;
using namespace verdalis::tool;

constexpr int kDefaultRegulations = 300;
constexpr quint32 kDefaultSeed = 2026;
constexpr int kFewestRegulations = 30;
constexpr int kMostRegulations = 1000000;

struct SampleArguments
{
    QString folder;
    int regulations = kDefaultRegulations;
    quint32 seed = kDefaultSeed;
    bool force = false;
};

bool parse(const QStringList &args, SampleArguments &out, QString &error)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--force")) {
            out.force = true;
        } else if (a == QLatin1String("--regulations") || a == QLatin1String("--seed")) {
            QString value;
            if (!verdalis::tool::takeOptionValue(args, i, value, error)) {
                return false;
            }
            bool ok = false;
            if (a == QLatin1String("--seed")) {
                out.seed = value.toUInt(&ok);
                if (!ok) {
                    error = QStringLiteral("--seed takes a whole number from 0 to 4294967295, not \"%1\"").arg(value);
                    return false;
                }
            } else {
                out.regulations = value.toInt(&ok);
                if (!ok || out.regulations < kFewestRegulations || out.regulations > kMostRegulations) {
                    error = QStringLiteral("--regulations takes a whole number from %1 to %2, not \"%3\"")
                                .arg(kFewestRegulations)
                                .arg(kMostRegulations)
                                .arg(value);
                    return false;
                }
            }
        } else if (verdalis::tool::isUnknownOption(a, error)) {
            return false;
        } else {
            positional.append(a);
        }
    }
    if (positional.size() != 1) {
        error = QStringLiteral("expected one folder DIR");
        return false;
    }
    out.folder = positional.first();
    return true;
}

void removeFolder(const QString &path)
{
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively()) {
        throw Failure(QStringLiteral("cannot remove %1").arg(path));
    }
}

void removeFile(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        throw Failure(QStringLiteral("cannot remove %1").arg(path));
    }
}

// With --force an earlier installation makes room: its settings file, its databases and the document folders
// go; everything else in the folder stays where it is.
void clearInstallation(const QString &dir)
{
    removeFile(installationFolder(dir) + session::settingsFileName());
    for (const QString &path :
         {catalogueDatabasePath(dir), kamusRimbawanDatabasePath(dir), kamusPemerintahanDatabasePath(dir),
          kamusKonservasiDatabasePath(dir), alamatInstansiDatabasePath(dir), tupoksiDatabasePath(dir),
          alamatPejabatDatabasePath(dir)}) {
        removeFile(path);
    }
    removeFolder(contentFolder(dir));
    removeFolder(fullFolder(dir));
    removeFolder(tempFolder(dir));
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path)) {
        throw Failure(QStringLiteral("cannot create the folder %1").arg(path));
    }
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw Failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
}

// How the type stands in the header of a content file that awaits the catalogue update.
enum class TypeTag { Given, Empty, Left };

// The catalogue values as header tags, one per line above the title block:
// "<No_Dokumen>P.12/Menhut-II/2004<No_Dokumen>", "<Tanggal>17/03/2004<Tanggal>", ...
QStringList headerLines(const SampleRegulation &r, TypeTag typeTag, bool dateLast)
{
    const auto tagged = [](const QString &tag, const QString &value) { return tag + value + tag; };
    const QString date = tagged(QStringLiteral("<Tanggal>"), r.tanggal.toString(QStringLiteral("dd/MM/yyyy")));
    QStringList lines;
    lines.append(tagged(QStringLiteral("<No_Dokumen>"), r.noDokumen));
    if (typeTag == TypeTag::Given) {
        lines.append(tagged(QStringLiteral("<Jenis_Dokumen>"), r.jenisDokumen));
    } else if (typeTag == TypeTag::Empty) {
        lines.append(tagged(QStringLiteral("<Jenis_Dokumen>"), QString()));
    }
    if (!dateLast) {
        lines.append(date);
    }
    lines.append(tagged(QStringLiteral("<Tentang>"), r.tentang));
    lines.append(tagged(QStringLiteral("<Perihal>"), r.perihal));
    if (dateLast) {
        lines.append(date);
    }
    lines.append(QString());
    return lines;
}

QString joinedLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines) {
        size += line.size() + 2;
    }
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

bool holdsNonAscii(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7F; });
}

// About one content file in twenty is UTF-8 with a byte-order mark, as some editors save them; only files
// with characters beyond ASCII are chosen, so that a search for them must convert.
bool savedAsUtf8(quint32 seed, int noData, const QString &text)
{
    quint32 mixed = seed ^ (quint32(noData) * 2654435761u);
    mixed ^= mixed >> 15;
    mixed *= 2246822519u;
    mixed ^= mixed >> 13;
    return mixed % 20 == 0 && holdsNonAscii(text);
}

// How the header of one content file looks.
struct HeaderForm
{
    bool tagged = false;
    TypeTag typeTag = TypeTag::Given;
    bool dateLast = false;
};

// Every regulation left out of the catalogue carries the header tags. Of those whose number alone names the
// type, every third leaves out the type tag and every third after it gives it empty, so that the update takes
// the type from the first digit. One catalogued regulation carries tags too; the update must leave it alone.
std::vector<HeaderForm> planHeaders(const std::vector<SampleRegulation> &regulations)
{
    std::vector<HeaderForm> forms(regulations.size());
    bool catalogueTagged = false;
    int ordinal = 0;
    int namedByNumber = 0;
    for (int i = 0; i < int(regulations.size()); ++i) {
        const SampleRegulation &r = regulations[i];
        if (r.catalogued) {
            if (!catalogueTagged && r.jenisDokumen == QLatin1String("Peraturan Pemerintah") && r.tanggal.isValid()) {
                catalogueTagged = true;
                forms[i].tagged = true;
            }
            continue;
        }
        forms[i].tagged = true;
        const int digit = sampleTypeOfNumber(r.noData).firstDigit;
        if (digit != 3 && digit != 5 && digit != 7) {
            static const TypeTag cycle[] = {TypeTag::Left, TypeTag::Empty, TypeTag::Given};
            forms[i].typeTag = cycle[namedByNumber % 3];
            ++namedByNumber;
        }
        forms[i].dateLast = ordinal % 2 == 1;
        ++ordinal;
    }
    return forms;
}

struct ContentResult
{
    qint64 bytes = 0;
    int utf8Files = 0;
};

QString contentPath(const QString &dir, int noData)
{
    return contentFolder(dir) + QString::number(noData) + QStringLiteral(".mil");
}

QString contentText(const SampleRegulation &r, const HeaderForm &header)
{
    QStringList lines;
    if (header.tagged) {
        lines = headerLines(r, header.typeTag, header.dateLast);
    }
    lines.append(SampleText::contentLines(r));
    const QString text = joinedLines(lines);
    if (header.tagged && text.contains(QLatin1Char('|'))) {
        // The update reads a tag value up to the next "|", so a tagged file must hold none of its own.
        throw Failure(QStringLiteral("the tagged content file of %1 holds a \"|\"").arg(r.noData));
    }
    return text;
}

// Writes the text of every regulation and its content file, spread over the processor's cores: each
// regulation draws from its own random sequence, so the result does not depend on the order of the work.
ContentResult writeContent(const QString &dir, quint32 seed, std::vector<SampleRegulation> &regulations,
                           const std::vector<int> &sizes, const std::vector<HeaderForm> &headers)
{
    std::atomic<int> nextIndex{0};
    std::atomic<qint64> bytes{0};
    std::atomic<int> utf8Files{0};
    std::mutex errorLock;
    QString error;
    const auto work = [&] {
        for (int i = nextIndex++; i < int(regulations.size()); i = nextIndex++) {
            try {
                SampleRegulation &r = regulations[i];
                SampleText(seed, r.noData).writeRegulation(r, sizes[i]);
                const QString text = contentText(r, headers[i]);
                const bool utf8 = savedAsUtf8(seed, r.noData, text);
                const QByteArray encoded = text::encodeText(text, utf8 ? text::Encoding::Utf8 : text::Encoding::Ansi);
                writeBytes(contentPath(dir, r.noData), encoded);
                bytes += encoded.size();
                utf8Files += utf8 ? 1 : 0;
            } catch (const Failure &failure) {
                const std::lock_guard<std::mutex> guard(errorLock);
                if (error.isEmpty()) {
                    error = failure.message();
                }
                nextIndex = int(regulations.size());
            }
        }
    };
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread &t : threads) {
        t.join();
    }
    if (!error.isEmpty()) {
        throw Failure(error);
    }
    ContentResult result{bytes.load(), utf8Files.load()};
    if (result.utf8Files == 0) {
        // Small samples may draw no UTF-8 file; the first file with characters beyond ASCII becomes one.
        for (int i = 0; i < int(regulations.size()); ++i) {
            const QString text = contentText(regulations[i], headers[i]);
            if (holdsNonAscii(text)) {
                const QByteArray encoded = text::encodeText(text, text::Encoding::Utf8);
                result.bytes += encoded.size() - text::encode1252(text).size();
                writeBytes(contentPath(dir, regulations[i].noData), encoded);
                result.utf8Files = 1;
                break;
            }
        }
    }
    return result;
}

// A content file whose number has no catalogue row and no header tags: the search finds it, but it has no
// record to show.
qint64 writeContentWithoutRecord(const QString &dir, quint32 seed, const std::vector<SampleRegulation> &regulations)
{
    SampleRegulation r;
    r.noData = unusedCatalogueNumber(regulations);
    const SampleDocumentType &type = sampleTypeOfNumber(r.noData);
    r.jenisDokumen = type.name;
    r.tanggal = QDate(2023, 11, 14);
    r.noDokumen = QStringLiteral("SK.%1/IV-SET/2023").arg(r.noData % 1000);
    r.catalogued = false;
    SampleText(seed, r.noData).writeRegulation(r, 3000);
    const QByteArray encoded = text::encode1252(contentText(r, HeaderForm()));
    writeBytes(contentPath(dir, r.noData), encoded);
    return encoded.size();
}

int runSampleCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    SampleArguments a;
    QString error;
    if (!parse(args, a, error)) {
        err << "verdalis-tool sample: " << error << "\n"
            << "usage: verdalis-tool sample DIR [--regulations N] [--seed S] [--force]\n";
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        const QFileInfo info(a.folder);
        if (info.exists() && !info.isDir()) {
            err << "verdalis-tool sample: " << a.folder << " is a file, not a folder\n";
            return 1;
        }
        const QString dir = installationFolder(a.folder);
        const bool empty =
            !info.exists() || QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (!empty && !a.force) {
            err << "verdalis-tool sample: " << dir
                << " is not empty; nothing was written. Give --force to replace the sample installation in it "
                   "(its settings file, databases and document folders; other files stay).\n";
            return 1;
        }
        if (!empty) {
            clearInstallation(dir);
        }
        for (const QString &folder : {databaseFolder(dir), contentFolder(dir), fullFolder(dir), tempFolder(dir)}) {
            makeFolder(folder);
        }

        SampleInstallation installation;
        installation.folder = dir;
        installation.seed = a.seed;
        installation.regulations = planCatalogue(a.regulations, a.seed);
        const std::vector<HeaderForm> headers = planHeaders(installation.regulations);
        const std::vector<int> sizes = SampleText::bodySizes(a.regulations, a.seed);
        ContentResult content = writeContent(dir, a.seed, installation.regulations, sizes, headers);
        content.bytes += writeContentWithoutRecord(dir, a.seed, installation.regulations);
        const int rows = writeCatalogue(catalogueDatabasePath(dir), installation.regulations);
        writeSettingsFile(dir);

        const qint64 ownPart = timer.elapsed();
        std::vector<SampleStep> steps = sampleSteps();
        std::stable_sort(steps.begin(), steps.end(),
                         [](const SampleStep &x, const SampleStep &y) { return x.order < y.order; });
        for (const SampleStep &step : steps) {
            if (!step.run(installation)) {
                err << "verdalis-tool sample: the step \"" << step.name << "\" failed; the installation in " << dir
                    << " is incomplete\n";
                return 1;
            }
        }
        out << "Sample installation written to " << dir << ": " << a.regulations << " regulations, " << rows
            << " in the catalogue, " << (a.regulations - rows) << " awaiting the catalogue update, "
            << (a.regulations + 1) << " content files (" << QString::number(content.bytes / 1048576.0, 'f', 1)
            << " MB, " << content.utf8Files << " in UTF-8), " << steps.size() << " further steps, seed " << a.seed
            << "; " << QString::number(ownPart / 1000.0, 'f', 2) << " s for the catalogue and content files, "
            << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s in all\n";
        return 0;
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: " << failure.message() << "\n";
        return 1;
    }
}

const CommandRegistration registration{Command{
    QStringLiteral("sample"), QStringLiteral("sample DIR [--regulations N] [--seed S] [--force]"), runSampleCommand}};

} // namespace
