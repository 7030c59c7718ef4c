// verdalis-tool init, add, update and check: a collection of the regulations an office holds, made empty, filled
// from the files users have, brought up to date and looked over, without a window.

#include "base/Failure.h"
#include "collection/CollectionCheck.h"
#include "collection/CollectionFolder.h"
#include "collection/RegulationAdder.h"
#include "session/Session.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

using namespace verdalis;
using collection::Field;

// Exit codes of the commands: 0 when all went well, 1 when the work failed or a check found
// problems, 2 when the command line itself was wrong.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// The collection in `dir`, opened; throws verdalis::Failure when the folder holds none. The folder's own settings
// file is the one read: a tool run never falls back on another installation.
std::unique_ptr<session::Session> openCollection(const QString &dir)
{
    // Tested before the settings file, so a mistyped path gets its own message instead of being
    // called a folder that is not a collection.
    if (!QFileInfo(dir).isDir()) {
        throw Failure(QStringLiteral("no collection folder \"%1\"").arg(dir));
    }
    const collection::CollectionLayout layout(dir);
    if (!QFileInfo::exists(layout.settingsFile())) {
        // Both values go in through one arg() call, which fills the places in a single pass. A
        // folder name that itself contains %2 is therefore printed unchanged.
        throw Failure(QStringLiteral("%1 is not a collection: it holds no %2 (make one with \"verdalis-tool init %1\")")
                          .arg(QDir::cleanPath(layout.folder), session::settingsFileName()));
    }
    auto session = std::make_unique<session::Session>(layout.folder);
    session->open();
    return session;
}

// Returns the exit code, so a caller can report the error and leave in one statement. The text
// goes to stderr and so stays out of redirected results.
int usage(const QString &command, const QString &error, const QString &usageLine)
{
    QTextStream(stderr) << "verdalis-tool " << command << ": " << error << "\nusage: verdalis-tool " << usageLine
                        << "\n";
    return kUsageError;
}

// The one collection folder of a command that takes nothing else; the exit code of a usage error, or -1.
int takeOneFolder(const QStringList &args, const QString &command, const QString &usageLine, QString &folder)
{
    QStringList positional;
    QString error;
    // An argument is offered first to the helper for the end of options, then to the test for
    // unknown options, and only then counts as a folder. The empty branch is intended: the helper
    // was given the index and the list and has dealt with the argument itself.
    for (int i = 0; i < args.size(); ++i) {
        if (tool::takeArgumentsAfterEndOfOptions(args, i, positional)) {
        } else if (tool::isUnknownOption(args[i], error)) {
            return usage(command, error, usageLine);
        } else {
            positional.append(args[i]);
        }
    }
    // Refuses both no folder and more than one, so the folder is written only when exactly one was
    // named.
    if (positional.size() != 1) {
        return usage(command, QStringLiteral("expected one collection folder DIR"), usageLine);
    }
    folder = positional.first();
    // No exit code is negative, so callers take any value from 0 up as a reason to stop and -1 as
    // leave to go on.
    return -1;
}

// Used both in usage errors and in the help text registered at the end. Objects at this level are
// initialised from top to bottom within a file, so the usage strings have to stay above the
// registrations that read them.
const QString initUsage = QStringLiteral("init DIR [--force]");

int runInit(const QStringList &args)
{
    QStringList positional;
    bool force = false;
    QString error;
    for (int i = 0; i < args.size(); ++i) {
        // Known options are compared before the test for unknown ones, which would otherwise get
        // to see --force and could refuse it.
        if (args[i] == QLatin1String("--force")) {
            force = true;
        } else if (tool::takeArgumentsAfterEndOfOptions(args, i, positional)) {
        } else if (tool::isUnknownOption(args[i], error)) {
            return usage(QStringLiteral("init"), error, initUsage);
        } else {
            positional.append(args[i]);
        }
    }
    if (positional.size() != 1) {
        return usage(QStringLiteral("init"), QStringLiteral("expected one folder DIR"), initUsage);
    }
    try {
        collection::initCollection(positional.first(), force);
    } catch (const Failure &failure) {
        QTextStream(stderr) << "verdalis-tool init: " << failure.message() << "\n";
        return kFailed;
    }
    // The layout is made again from the same folder only to name the paths in the message; the
    // collection has already been written at this point.
    const collection::CollectionLayout layout(positional.first());
    QTextStream(stdout) << "Empty collection written to " << layout.folder << ": " << layout.settingsFile()
                        << ", the catalogue " << layout.catalogueDatabase() << " and the abbreviation database "
                        << layout.abbreviationDatabase() << ". Add regulations with \"verdalis-tool add "
                        << QDir::cleanPath(layout.folder)
                        << " FILE...\"; name the reference works in the program's settings dialog.\n";
    return 0;
}

const QString addUsage =
    QStringLiteral("add DIR FILE... [--no-data N] [--jenis T] [--nomor X] [--tanggal DD/MM/YYYY] [--tentang S] "
                   "[--perihal S] [--singkatan S] [--replace] [--dry-run]");

// What parseAdd found, to be used only when it returned true. The given fields apply to every file
// of the run, except that a record number is accepted with a single file only.
struct AddArguments
{
    QString folder;
    QStringList files;
    collection::RegulationFields given;
    bool replace = false;
    bool dryRun = false;
};

// The option that gives each field.
QString optionOf(Field field)
{
    // Serves in both directions: parseAdd matches arguments against it, and error messages use it
    // to name the option for a field. There is no default case, so a compiler that warns about
    // unhandled enumerators points here when a field is added.
    switch (field) {
    case Field::NoData:
        return QStringLiteral("--no-data");
    case Field::JenisDokumen:
        return QStringLiteral("--jenis");
    case Field::NoDokumen:
        return QStringLiteral("--nomor");
    case Field::Tanggal:
        return QStringLiteral("--tanggal");
    case Field::Tentang:
        return QStringLiteral("--tentang");
    case Field::Perihal:
        return QStringLiteral("--perihal");
    case Field::Singkatan:
        return QStringLiteral("--singkatan");
    }
    return QString();
}

bool parseAdd(const QStringList &args, AddArguments &out, QString &error)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        // The reference is bound once per turn, so it still names the option after takeOptionValue
        // has been handed the index.
        const QString &a = args[i];
        bool isField = false;
        for (Field field : collection::allFields()) {
            if (a == optionOf(field)) {
                QString value;
                if (!tool::takeOptionValue(args, i, value, error)) {
                    return false;
                }
                // Blank text is refused because an empty field means that the option was not
                // given, as the check of the record number below shows. Trimming is for this test
                // only; the value is stored as typed.
                if (value.trimmed().isEmpty()) {
                    error = QStringLiteral("%1 needs a value that is not empty").arg(a);
                    return false;
                }
                out.given.setValue(field, value);
                isField = true;
            }
        }
        // A field option and its value are finished here. Without this the option would go on to
        // the tests below and could be refused as unknown.
        if (isField) {
            continue;
        }
        if (a == QLatin1String("--replace")) {
            out.replace = true;
        } else if (a == QLatin1String("--dry-run")) {
            out.dryRun = true;
        } else if (tool::takeArgumentsAfterEndOfOptions(args, i, positional)) {
        } else if (tool::isUnknownOption(a, error)) {
            return false;
        } else {
            positional.append(a);
        }
    }
    // The least that makes sense is one folder and one file. Given DIR a.rtf b.rtf, the folder
    // becomes DIR and the files a.rtf and b.rtf.
    if (positional.size() < 2) {
        error = QStringLiteral("expected a collection folder DIR and at least one FILE");
        return false;
    }
    // Takes the folder out of the list, so what remains for the next statement is exactly the
    // files.
    out.folder = positional.takeFirst();
    out.files = positional;
    // One number cannot serve several records, so the whole command is refused before any file is
    // read.
    if (!out.given.noData.isEmpty() && out.files.size() > 1) {
        error = QStringLiteral("--no-data names the number of one regulation; give one FILE with it");
        return false;
    }
    return true;
}

// The record number is passed separately because a draft may have none before it is stored; it is
// also the one field printed without a note on its origin.
void printFields(QTextStream &out, const collection::RegulationDraft &draft, const QString &noData)
{
    for (Field field : collection::allFields()) {
        QString value = field == Field::NoData ? noData : draft.fields.value(field);
        QString origin;
        if (field != Field::NoData) {
            // The given fields are tested first, since a given value is not empty either and would
            // otherwise be labelled as found. An empty field counts as missing only when it is
            // required.
            if (draft.givenFields.contains(collection::columnOf(field))) {
                origin = QStringLiteral(" (given)");
            } else if (!value.isEmpty()) {
                origin = QStringLiteral(" (found)");
            } else {
                origin = collection::isRequired(field) ? QStringLiteral(" (missing)") : QStringLiteral(" (empty)");
            }
        }
        out << "    " << collection::columnOf(field) << ": " << value << origin << "\n";
    }
}

QString formatName(collection::SourceFormat format, bool recognised)
{
    switch (format) {
    case collection::SourceFormat::Rtf:
        return QStringLiteral("RTF");
    case collection::SourceFormat::Office:
        return QStringLiteral("Word/OpenDocument via LibreOffice");
    case collection::SourceFormat::Pdf:
        // Only for a PDF does the flag change the name, because a PDF may carry its own text or
        // need recognition. An image is always described as recognised.
        return recognised ? QStringLiteral("scanned PDF, OCR") : QStringLiteral("PDF");
    case collection::SourceFormat::Image:
        return QStringLiteral("scanned image, OCR");
    case collection::SourceFormat::PlainText:
        return QStringLiteral("plain text");
    }
    return QString();
}

// The problems of a draft as one failure, each naming the option that gives its field.
void throwIfAnyProblem(const std::vector<collection::FieldProblem> &problems)
{
    if (problems.empty()) {
        return;
    }
    QStringList texts;
    for (const collection::FieldProblem &problem : problems) {
        // Gathers all problems before throwing, so one run shows every option to add. Two problems
        // read as "first text (give --jenis); second text (give --tanggal)".
        texts.append(QStringLiteral("%1 (give %2)").arg(problem.text, optionOf(problem.field)));
    }
    throw Failure(texts.join(QStringLiteral("; ")));
}

// Parses the arguments, opens the collection and tests once that it can be written, and only then
// goes through the files. Up to that point an error ends the command; from then on a Failure
// concerns a single file, which is noted while the loop continues. The exit code is 1 as soon as
// one file was not added.
int runAdd(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    AddArguments a;
    QString error;
    if (!parseAdd(args, a, error)) {
        return usage(QStringLiteral("add"), error, addUsage);
    }
    std::unique_ptr<session::Session> session;
    try {
        session = openCollection(a.folder);
    } catch (const Failure &failure) {
        err << "verdalis-tool add: " << failure.message() << "\n";
        return kFailed;
    }
    collection::RegulationAdder adder(*session);
    // Asked before any file is read, so no conversion or recognition is spent on a collection that
    // cannot take the result. A dry run stops here too.
    const QString why = adder.whyNotWritable();
    if (!why.isEmpty()) {
        err << "verdalis-tool add: regulations cannot be added: " << why << "\n";
        return kFailed;
    }
    QStringList knownTypes;
    qint64 nextNumber = 0;
    try {
        knownTypes = adder.knownTypes();
        // Serves only the numbers shown by a dry run. In a real run the number printed is the one
        // that store() returns.
        nextNumber = adder.nextFreeNumber();
    } catch (const Failure &failure) {
        err << "verdalis-tool add: " << failure.message() << "\n";
        return kFailed;
    }

    int added = 0;
    int replaced = 0;
    QStringList failed;
    const int n = int(a.files.size());
    for (int i = 0; i < n; ++i) {
        const QString &file = a.files[i];
        out << "[" << (i + 1) << "/" << n << "] " << file << "\n";
        // Flushed so that the name is visible while the file is being read.
        out.flush();
        try {
            collection::ImportProgress progress;
            // Called during prepare() below. It writes through a reference to the output stream
            // and is made anew for each file.
            progress.status = [&](const QString &status) {
                out << "    " << status << "\n";
                out.flush();
            };
            const collection::RegulationDraft draft =
                collection::RegulationAdder::prepare(file, a.given, knownTypes, progress);
            out << "    read as " << formatName(draft.document.format, draft.document.recognised);
            // A page count of zero is left out of the line.
            if (draft.document.pages > 0) {
                out << ", " << draft.document.pages << " page(s)";
            }
            out << "\n";
            const std::vector<collection::FieldProblem> problems = draft.problems();
            if (a.dryRun) {
                // What the store would find, looked at now without the catalogue's lock.
                const collection::RegulationAdder::Existing existing = adder.existingFor(draft);
                // The number shown is the draft's own, else that of the record it matches, else
                // the next free one. The counter moves only in the last case: starting at 1301,
                // with the second of three files matching record 950, the run shows 1301, 950 and
                // 1302.
                const QString number = !draft.fields.noData.isEmpty() ? draft.fields.noData
                                       : !existing.isEmpty()          ? QString::number(existing.noData)
                                                                      : QString::number(nextNumber++);
                // Printed before the problems are thrown, so the user also sees what was read from
                // a file that is then refused.
                printFields(out, draft, number);
                throwIfAnyProblem(problems);
                // Mirrors the refusal a real run would meet, so that a dry run lists the file as
                // not added and ends with the same exit code.
                if (!existing.isEmpty() && !a.replace) {
                    throw Failure(existing.reason + QStringLiteral("; give --replace to replace it"));
                }
                out << "    would be " << (existing.isEmpty() ? "added" : "stored in place of it")
                    << "; nothing written (--dry-run)\n";
                // Leaves before store() and before the counters, so the summary of a dry run
                // reports 0 added and 0 replaced.
                continue;
            }
            // An incomplete draft stops here and never reaches store().
            throwIfAnyProblem(problems);
            const collection::RegulationAdder::Stored stored = adder.store(draft, a.replace);
            (stored.replaced ? replaced : added) += 1;
            out << "    " << (stored.replaced ? "replaced" : "added") << " as No_Data " << stored.noData << ": "
                << draft.fields.jenisDokumen << " " << draft.fields.noDokumen << "\n";
        } catch (const collection::AlreadyInCollection &already) {
            // This handler stands before the one for Failure so that a duplicate gets the hint
            // about --replace.
            failed.append(file);
            out << "    not added\n";
            out.flush();
            err << "verdalis-tool add: " << file << ": " << already.message() << " (give --replace to replace it)\n";
            err.flush();
        } catch (const Failure &failure) {
            failed.append(file);
            out << "    not added\n";
            // The two streams buffer separately. Flushing this one before writing to the other
            // keeps the lines in order when both go to the same terminal.
            out.flush();
            err << "verdalis-tool add: " << file << ": " << failure.message() << "\n";
            err.flush();
        }
    }
    // Skipped when nothing was stored, since the index then has nothing new to learn.
    if (!a.dryRun && added + replaced > 0) {
        // The word index learns the new files now, not at the first search of the window.
        try {
            // Called for its effect on the index, so the result is not used. A Failure is dropped
            // below because the files are already stored and counted; neither the summary nor the
            // exit code changes.
            session->taggedFiles();
        } catch (const Failure &) {
        }
    }
    out << (a.dryRun ? "Dry run: " : "") << added << " added, " << replaced << " replaced, " << failed.size()
        << " not added, of " << n << " file(s)\n";
    return failed.isEmpty() ? 0 : kFailed;
}

const QString updateUsage = QStringLiteral("update DIR");

int runUpdate(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString folder;
    // A value from 0 up means that the usage error has already been printed.
    if (const int code = takeOneFolder(args, QStringLiteral("update"), updateUsage, folder); code >= 0) {
        return code;
    }
    try {
        const std::unique_ptr<session::Session> session = openCollection(folder);
        // Tested before the tagged files are gathered, so a catalogue that cannot be written costs
        // no work and nothing is added.
        if (!session::canReplaceFile(session->Koneksi1.databasePath())) {
            err << "verdalis-tool update: the catalogue " << session->Koneksi1.databasePath()
                << " cannot be written by this user; nothing was added\n";
            return kFailed;
        }
        // The same list feeds the update and the total in the last line, so the counts refer to
        // one set of files.
        const QStringList tagged = session->taggedFiles();
        const catalogue::UpdateOutcome outcome =
            session->updateCatalogue(tagged, [&](const QString &status) { out << status << "\n"; });
        for (const QString &name : outcome.addedFiles) {
            out << "added: " << name << "\n";
        }
        for (const QString &name : outcome.passedOver) {
            out << "skipped: " << name << ": no document type, and a number beginning with 3, 5 or 7 names none\n";
        }
        for (const QString &line : outcome.notAdded) {
            out << "not added: " << line << "\n";
        }
        out << outcome.added << " added, " << outcome.passedOver.size() << " skipped, " << outcome.notAdded.size()
            << " not added, of " << tagged.size() << " tagged content file(s)\n";
        // Skipped files do not count as a failure; only those that could not be added make the
        // exit code 1.
        return outcome.notAdded.isEmpty() ? 0 : kFailed;
    } catch (const Failure &failure) {
        err << "verdalis-tool update: " << failure.message() << "\n";
        return kFailed;
    }
}

const QString checkUsage = QStringLiteral("check DIR");

// Prints one line per problem and then the totals, which also appear when nothing is wrong.
// Findings go to stdout, while a collection that cannot be opened is reported on stderr; both end
// with exit code 1, so a script tells them apart by the stream.
int runCheck(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString folder;
    if (const int code = takeOneFolder(args, QStringLiteral("check"), checkUsage, folder); code >= 0) {
        return code;
    }
    try {
        const std::unique_ptr<session::Session> session = openCollection(folder);
        const collection::CollectionHealth health = collection::checkCollection(*session);
        for (const collection::CollectionProblem &problem : health.problems) {
            out << collection::kindName(problem.kind) << ": " << problem.name << ": " << problem.detail << "\n";
        }
        out << health.records << " record(s), " << health.contentFiles << " content file(s): "
            << (health.problems.empty() ? QStringLiteral("no problems")
                                        : QStringLiteral("%1 problem(s)").arg(health.problems.size()))
            << "\n";
        return health.problems.empty() ? 0 : kFailed;
    } catch (const Failure &failure) {
        err << "verdalis-tool check: " << failure.message() << "\n";
        return kFailed;
    }
}

// Ties the command name and its help to the function that runs it. The help begins with the same
// usage string that the command prints on an error, so the two cannot drift apart.
const tool::CommandRegistration initRegistration{tool::Command{
    QStringLiteral("init"),
    initUsage +
        QStringLiteral("   make an empty collection in DIR: the settings file, the folders, an empty catalogue and "
                       "abbreviation database; a folder that is not empty needs --force, and one that holds "
                       "regulations is refused"),
    runInit}};
// The text promises that a duplicate is refused unless --replace is given. In runAdd that holds in
// two places, the check of a dry run and the handler around store(), which have to stay in
// agreement.
const tool::CommandRegistration addRegistration{tool::Command{
    QStringLiteral("add"),
    addUsage + QStringLiteral("   add each FILE (RTF; DOC, DOCX, ODT, WPS through LibreOffice; PDF; scans as PDF, PNG, "
                              "JPEG or TIFF through OCR; plain text) as a regulation, all or nothing per file: its "
                              "content file, full document and catalogue record. Type, number, title and date are read "
                              "from the title block; each option gives its field instead. The same type and number, "
                              "or the same file, twice is refused unless --replace; --dry-run prints what would be "
                              "stored"),
    runAdd}};
const tool::CommandRegistration updateRegistration{tool::Command{
    QStringLiteral("update"),
    updateUsage +
        QStringLiteral("   the program's start-up catalogue update: a record for each tagged content file not "
                       "yet catalogued; prints what it added and skipped, and why"),
    runUpdate}};
// The exit code promised here is what runCheck returns when its list of problems is not empty.
const tool::CommandRegistration checkRegistration{tool::Command{
    QStringLiteral("check"),
    checkUsage + QStringLiteral("   list what is wrong with a collection: content files without a record, records "
                                "without a content file or full document, mis-encoded or unreadable files, tags that "
                                "disagree with the record, leftovers of interrupted writes; exit 1 when anything is"),
    runCheck}};

} // namespace
