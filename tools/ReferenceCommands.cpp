// verdalis-tool reference: builds a reference database (table Isi_Kamus) from a tab-separated file of terms
// and explanations, encoding each explanation as the reference windows decode it.

#include "base/Failure.h"
#include "base/TextFile.h"
#include "reference/ReferenceDatabase.h"
#include "tools/ToolRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace verdalis;

// Each pass makes an explanation a third longer, so the count is bounded well before memory runs out; the
// program itself reads every database with one pass.
constexpr int kMaxPasses = 10;

// Writes the database, which is built beside `path` under a name of its own and renamed over it in one step, so
// that `path` is at every moment the old database or the new one, never missing or partial; the folder is synced
// so that the rename itself lasts. What a killed build left beside it is removed by the next one.
void replaceReferenceDatabase(const QString &path, const std::vector<reference::PlainEntry> &entries, bool encode,
                              int passCount)
{
    reference::writeReferenceDatabase(path, entries, encode, passCount);
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

int runReference(const QStringList &args)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    bool encode = true;
    int passCount = 0;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--plain")) {
            encode = false;
        } else if (a == QLatin1String("--passes")) {
            bool ok = false;
            passCount = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || passCount < 0 || passCount > kMaxPasses) {
                err << "verdalis-tool reference: --passes needs a number from 0 to " << kMaxPasses << "\n";
                return 2;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "verdalis-tool reference: unknown option " << a << "\n";
            return 2;
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2) {
        err << "Usage: verdalis-tool reference TSV DATABASE [--plain] [--passes N]\n";
        return 2;
    }
    try {
        const std::vector<reference::PlainEntry> entries =
            reference::parseReferenceTsv(text::readFileBytes(positional[0]));
        replaceReferenceDatabase(positional[1], entries, encode, passCount);
        out << entries.size() << " entries written to " << positional[1] << "\n";
        return 0;
    } catch (const Failure &failure) {
        err << "verdalis-tool reference: " << failure.message() << "\n";
        return 1;
    }
}

const tool::CommandRegistration registration{tool::Command{
    QStringLiteral("reference"),
    QStringLiteral("reference TSV DATABASE [--plain] [--passes N]   build Isi_Kamus from \"term<TAB>explanation\" "
                   "lines (UTF-8; \\n in an explanation is a line break); --plain stores explanations unencoded, "
                   "as the list of structural officials keeps them; --passes N (0 to 10) adds N encoding passes"),
    runReference}};

} // namespace
