// verdalis-tool search: the search run of the main window, without the window, on an installation.

#include "base/Failure.h"
#include "search/CatalogueFilter.h"
#include "search/HitContext.h"
#include "search/ResultCsv.h"
#include "search/ResultRecords.h"
#include "session/Session.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"

#include <QTextStream>

#include <cstdio>

namespace {

using namespace verdalis;

// Collects the arguments of one call; the initial values describe a plain search over the document
// contents that prints file names.
struct SearchArguments
{
    // Goes both to the search settings and to the patterns that find the context shown in the CSV.
    bool frasa = false;
    // Switches narrowing on. The types, years and field are parsed without it but reach the
    // settings only when it is set.
    bool lengkap = false;
    bool csv = false; // the result list as "Ekspor Hasil" writes it, instead of the names
    QStringList types;
    QStringList years;
    QString field = search::fieldIsiDokumen();
    QString folder;
    QString text;
};

// Stops at the first wrong argument with `error` set; `out` may then be partly filled and must not
// be used.
bool parse(const QStringList &args, SearchArguments &out, QString &error)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Moves the loop's own `i` onto the value, so the loop's increment steps past it: with
        // "--jenis UU DIR TEXT", `i` goes from 0 to 1 and the next round reads DIR at 2.
        const auto value = [&](QString &target) { return tool::takeOptionValue(args, i, target, error); };
        QString v;
        // Has to come before the test for unknown options, since the marker "--" itself begins
        // with "--" and would be refused there.
        if (tool::takeArgumentsAfterEndOfOptions(args, i, positional)) {
            break;
        }
        if (a == QLatin1String("--frasa")) {
            out.frasa = true;
        } else if (a == QLatin1String("--lengkap")) {
            out.lengkap = true;
        } else if (a == QLatin1String("--csv")) {
            out.csv = true;
        } else if (a == QLatin1String("--jenis")) {
            if (!value(v)) {
                return false;
            }
            // Appending is what lets the option be given several times; each use adds one type to
            // the filter.
            out.types.append(v);
        } else if (a == QLatin1String("--tahun")) {
            if (!value(v)) {
                return false;
            }
            out.years.append(v);
        } else if (a == QLatin1String("--field")) {
            // The value replaces the default directly, so the last --field given wins.
            if (!value(out.field)) {
                return false;
            }
            if (out.field != search::fieldNoDokumen() && out.field != search::fieldTentang() &&
                out.field != search::fieldIsiDokumen()) {
                error = QStringLiteral("--field is one of \"No Dokumen\", \"Tentang\", \"Isi Dokumen\"");
                return false;
            }
        } else if (tool::isUnknownOption(a, error)) {
            return false;
        } else {
            // Only a leading "--" marks an option here, so an argument such as "-5" ends up as a
            // folder or text.
            positional.append(a);
        }
    }
    // A search text of several words must arrive as one quoted argument, or the count is wrong.
    if (positional.size() != 2) {
        error = QStringLiteral("expected DIR and TEXT");
        return false;
    }
    out.folder = positional[0];
    out.text = positional[1];
    return true;
}

// A failure ends the command with its message on standard error and exit code 1.
int reportFailure(QTextStream &err, const Failure &failure)
{
    err << "verdalis-tool search: " << failure.message() << "\n";
    return 1;
}

// Returns 2 for wrong arguments and 1 for a failure; a search that finds nothing still counts as
// done and returns 0.
int runSearchCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    SearchArguments a;
    QString error;
    if (!parse(args, a, error)) {
        err << "verdalis-tool search: " << error << "\n";
        return 2;
    }
    try {
        session::Session session(a.folder);
        session.open();
        session::SearchSettings settings;
        settings.text = a.text;
        settings.frasa = a.frasa;
        settings.narrow = a.lengkap;
        settings.openCatalogueForHits = a.csv; // else the names alone are printed
        // The names are every content file that holds the text, those awaiting the catalogue update too; the
        // result list (--csv) has the catalogued ones, as the window lists them.
        settings.keepHitsWithoutRecord = !a.csv;
        if (a.lengkap) {
            // Unticked lists on the window mean "every type" and "every year" ticked, as it starts.
            settings.filter.types = a.types.isEmpty() ? search::loadTypes(session.Koneksi1) : a.types;
            settings.filter.years = a.years.isEmpty() ? search::loadYears(session.Koneksi1) : a.years;
            settings.filter.field = a.field;
        }
        search::SearchOutcome outcome;
        // A text that cannot be searched skips the run and leaves `outcome` as constructed; the
        // code below then reports it like any other result.
        if (session::Session::isSearchable(a.text)) {
            session.runSearch(settings, outcome);
        }
        // A failed run can be recorded in the outcome as well as thrown; both ways end in the same
        // message and exit code.
        if (outcome.failure) {
            return reportFailure(err, *outcome.failure);
        }
        // The conditional yields a temporary list in both cases, and binding it to this const
        // reference keeps it alive until the block ends.
        const QStringList &hits = outcome.found ? outcome.fileGabungan : QStringList();
        if (a.csv) {
            const std::vector<search::ResultRow> rows =
                search::resultRows(hits, int(hits.size()), session.DataPeraturan1);
            const std::vector<search::HitContext> contexts = search::contextsOfRows(
                session.folders.pathContent, hits, rows, search::searchPatterns(a.text, a.frasa));
            // The CSV bytes bypass the text stream and go straight to stdout, so whatever the
            // stream holds has to leave first to keep the order.
            out.flush();
            const QByteArray bytes = search::resultCsv(rows, contexts);
            // A short count shows a failed write, but buffered data may fail only when flushed,
            // for instance on a full disk, so both are checked before reporting success.
            if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
                std::fflush(stdout) != 0) {
                throw Failure(QStringLiteral("the list could not be written"));
            }
            return 0;
        }
        for (const QString &hit : hits) {
            out << hit << "\n";
        }
        out << "Total Data : " << hits.size() << "\n";
        return 0;
    } catch (const Failure &failure) {
        return reportFailure(err, failure);
    }
}

// Constructed before main() looks up commands, which is how "search" gets into the list without
// main.cpp naming it.
const verdalis::tool::CommandRegistration registration{verdalis::tool::Command{
    QStringLiteral("search"),
    QStringLiteral("search [--frasa] [--lengkap] [--jenis TYPE]... [--tahun YEAR]... [--field FIELD] [--csv] [--] DIR "
                   "TEXT"),
    runSearchCommand}};

} // namespace
