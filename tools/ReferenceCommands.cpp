// verdalis-tool reference: builds a reference database (table Isi_Kamus) from a tab-separated file of terms
// and explanations, encoding each explanation as the reference windows decode it.

#include "base/Failure.h"
#include "base/TextFile.h"
#include "reference/ReferenceDatabase.h"
#include "tools/ToolRegistry.h"

#include <QTextStream>

namespace {

using namespace verdalis;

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
            if (!ok || passCount < 0) {
                err << "verdalis-tool reference: --passes needs a number of 0 or more\n";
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
        reference::writeReferenceDatabase(positional[1], entries, encode, passCount);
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
                   "as the list of structural officials keeps them; --passes N adds N encoding passes"),
    runReference}};

} // namespace
