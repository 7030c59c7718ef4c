// verdalis-tool search: the search run of the main window, without the window, on an installation.

#include "base/Failure.h"
#include "session/Settings.h"
#include "catalogue/Database.h"
#include "search/CatalogueFilter.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"

#include <QSet>
#include <QTextStream>

namespace {

using namespace verdalis;

struct SearchArguments
{
    bool frasa = false;
    bool lengkap = false;
    QStringList types;
    QStringList years;
    QString field = search::fieldIsiDokumen();
    QString folder;
    QString text;
};

bool parse(const QStringList &args, SearchArguments &out, QString &error)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const auto value = [&](QString &target) { return tool::takeOptionValue(args, i, target, error); };
        QString v;
        if (a == QLatin1String("--frasa")) {
            out.frasa = true;
        } else if (a == QLatin1String("--lengkap")) {
            out.lengkap = true;
        } else if (a == QLatin1String("--jenis")) {
            if (!value(v)) {
                return false;
            }
            out.types.append(v);
        } else if (a == QLatin1String("--tahun")) {
            if (!value(v)) {
                return false;
            }
            out.years.append(v);
        } else if (a == QLatin1String("--field")) {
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
            positional.append(a);
        }
    }
    if (positional.size() != 2) {
        error = QStringLiteral("expected DIR and TEXT");
        return false;
    }
    out.folder = positional[0];
    out.text = positional[1];
    return true;
}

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
        QString folder = a.folder;
        if (!folder.endsWith(QLatin1Char('/'))) {
            folder += QLatin1Char('/');
        }
        const session::SettingsFile settings = session::SettingsFile::read(folder + session::settingsFileName());
        const session::Folders folders = session::foldersFor(session::chooseAppPath(folder));

        QStringList fileList;
        search::ListFiles(folders.pathContent, fileList);

        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(settings.lines[session::line::Peraturan]));

        search::SearchRequest request;
        request.fileList = fileList;
        request.pathContent = folders.pathContent;
        request.text = a.text;
        request.frasa = a.frasa;
        request.narrow = a.lengkap;
        QSet<qint64> selected;
        request.beforeAssembly = [&] {
            if (!a.lengkap) {
                return;
            }
            search::SearchFilter filter;
            filter.types = a.types.isEmpty() ? search::loadTypes(connection) : a.types;
            filter.years = a.years.isEmpty() ? search::loadYears(connection) : a.years;
            filter.field = a.field;
            filter.searchText = a.text;
            selected = search::selectedNumbers(connection, filter);
        };
        request.isSelected = [&](const QString &number) {
            bool ok = false;
            const qint64 n = number.trimmed().toLongLong(&ok);
            return ok && selected.contains(n);
        };

        search::SearchOutcome outcome;
        if (a.text.size() >= 3) {
            search::runSearch(request, outcome);
        }
        const QStringList &hits = outcome.found ? outcome.fileGabungan : QStringList();
        for (const QString &hit : hits) {
            out << hit << "\n";
        }
        out << "Total Data : " << hits.size() << "\n";
        return 0;
    } catch (const Failure &failure) {
        err << "verdalis-tool search: " << failure.message() << "\n";
        return 1;
    }
}

const verdalis::tool::CommandRegistration registration{verdalis::tool::Command{
    QStringLiteral("search"),
    QStringLiteral("search [--frasa] [--lengkap] [--jenis TYPE]... [--tahun YEAR]... [--field FIELD] DIR TEXT"),
    runSearchCommand}};

} // namespace
