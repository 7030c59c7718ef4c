// verdalis-tool outline: the structure, the references to other regulations and the defined terms that the viewer
// recognises in a regulation, for the data keepers to check a document before it is installed.

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "session/Session.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"
#include "viewer/Citations.h"
#include "viewer/Definitions.h"
#include "viewer/DocumentFormat.h"
#include "viewer/RegulationOutline.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

using namespace verdalis;

// The full document of a catalogued regulation, unscrambled in memory: nothing is written to the installation.
void readInstalledDocument(session::Session &session, const QString &noData, QTextDocument *document)
{
    // The stored file is scrambled as text, while the RTF reader takes bytes. So the bytes are
    // decoded as Windows-1252, unscrambled with the catalogue number, and encoded with the same
    // code page again before parsing.
    const QString path = base::documentPath(session.folders.pathFull, noData);
    const QString stored = text::decode1252(text::readFileBytes(path));
    viewer::readDocumentBytes(text::encode1252(catalogue::unscrambleText(stored, noData)), viewer::DocumentFormat::Rtf,
                              document);
}

void printOutline(QTextStream &out, const QString &text, const std::optional<viewer::CitationMatcher> &matcher)
{
    // The recognisers below all get this same `text`, so the numbers printed after "@" in the
    // different sections refer to one string and can be compared.
    const viewer::RegulationOutline outline = viewer::recogniseOutline(text);
    out << "Struktur (" << outline.headings().size() << "):\n";
    for (int i = 0; i < outline.headings().size(); ++i) {
        const viewer::OutlineHeading &h = outline.headings()[i];
        // Two spaces set the entry off from the section title and two more are added for each
        // level: a heading of depth 0 starts after 2 spaces, one of depth 2 after 6.
        out << QString(2 + 2 * outline.depthOf(i), QLatin1Char(' ')) << h.label;
        if (!h.title.isEmpty()) {
            out << " | " << h.title;
        }
        out << "  @" << h.position << "\n";
    }

    const QVector<viewer::Citation> citations = viewer::findCitations(text);
    out << "Rujukan (" << citations.size() << "):\n";
    for (const viewer::Citation &c : citations) {
        out << "  " << c.text << "  @" << c.position << "  " << c.key.toString();
        // Without a matcher the line ends after the key. "tidak ada dalam katalog" is therefore
        // printed only when a catalogue was really searched, and a reference may list several
        // catalogue numbers.
        if (matcher) {
            const QVector<qint64> found = matcher->matches(c.key);
            if (found.isEmpty()) {
                out << "  -> tidak ada dalam katalog";
            } else {
                QStringList numbers;
                for (const qint64 n : found) {
                    numbers.append(QString::number(n));
                }
                out << "  -> " << numbers.join(QStringLiteral(", "));
            }
        }
        out << "\n";
    }
    // Reduced from the list printed above rather than searched for again, so both sections rest on
    // the same recognition result.
    const QVector<viewer::Citation> basis = viewer::distinctCitations(citations);
    out << "Dasar hukum (" << basis.size() << "):\n";
    for (const viewer::Citation &c : basis) {
        out << "  " << c.text << "\n";
    }

    const QVector<viewer::Definition> definitions = viewer::findDefinitions(text);
    const QVector<viewer::TermOccurrence> uses = viewer::findTermOccurrences(text, definitions);
    out << "Definisi (" << definitions.size() << "):\n";
    for (int i = 0; i < definitions.size(); ++i) {
        const viewer::Definition &d = definitions[i];
        // An occurrence names its definition by index into `definitions`, so that vector must keep
        // its order between findTermOccurrences and this loop. A term without occurrences is still
        // listed, with a count of 0.
        const auto used = std::count_if(uses.cbegin(), uses.cend(),
                                        [i](const viewer::TermOccurrence &o) { return o.definition == i; });
        out << "  " << d.term;
        if (!d.fullTerm.isEmpty()) {
            out << " (" << d.fullTerm << ")";
        }
        out << ": " << d.definition << "  @" << d.termPosition << ", dipakai " << used << " kali\n";
    }
}

// Returns 0 after printing, 1 when a Failure stops the work, and 2 when the arguments are wrong;
// in that last case no file has been touched yet.
int runOutlineCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    for (const QString &a : args) {
        // Options are checked before the arguments are counted, so a mistyped option is reported
        // as such and not as a wrong number of arguments.
        if (tool::isUnknownOption(a, error)) {
            err << "verdalis-tool outline: " << error << "\n";
            return 2;
        }
    }
    if (args.size() != 1 && args.size() != 2) {
        err << "verdalis-tool outline: expected FILE, or DIR and NO_DATA\n";
        return 2;
    }
    // Nine digits at most keep the number within a 32-bit int (999999999). An argument such as
    // "../x" is turned away before a path is built from it.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
    if (args.size() == 2 && !number.match(args[1]).hasMatch()) {
        err << "verdalis-tool outline: the catalogue number must be a whole number of up to 9 digits, not \"" << args[1]
            << "\"\n";
        return 2;
    }
    try {
        QTextDocument document;
        // Declared outside the branches because printOutline needs the document and the matcher
        // after the session of the second branch has been destroyed. For a single file the matcher
        // stays empty.
        std::optional<viewer::CitationMatcher> matcher;
        if (args.size() == 1) {
            if (!QFileInfo(args[0]).isFile()) {
                throw Failure(QStringLiteral("no file \"%1\"").arg(args[0]));
            }
            viewer::readDocumentFile(args[0], &document);
        } else {
            session::Session session(args[0]);
            session.open();
            readInstalledDocument(session, args[1], &document);
            // The matcher is built from DataPeraturan1 after the whole catalogue has been opened,
            // so that references are looked up among all its entries.
            session.openWholeCatalogue();
            matcher.emplace(catalogue::catalogueEntriesOf(session.DataPeraturan1));
        }
        printOutline(out, document.toPlainText(), matcher);
        return 0;
    } catch (const Failure &failure) {
        err << "verdalis-tool outline: " << failure.message() << "\n";
        return 1;
    }
}

// Nothing here calls runOutlineCommand directly: it is handed over when this constant is
// initialised, together with the command name and its help text.
const verdalis::tool::CommandRegistration registration{verdalis::tool::Command{
    QStringLiteral("outline"),
    QStringLiteral("outline FILE | outline DIR NO_DATA   print the structure, references and definitions the viewer "
                   "recognises in a regulation (an RTF or text file, or a catalogued full document)"),
    runOutlineCommand}};

} // namespace
