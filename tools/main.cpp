// verdalis-tool: the data keepers' command line. Exit codes that scripts can rely on: 0 done, 1 failed (a file
// that cannot be read or written, a database the command cannot use), 2 wrong usage (unknown command or option,
// missing arguments).

#include "base/Version.h"
#include "tools/ToolRegistry.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

using namespace verdalis::tool;

namespace {

constexpr int kUsageError = 2;

std::vector<Command> sortedCommands()
{
    auto list = commands();
    std::sort(list.begin(), list.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    return list;
}

const Command *findCommand(const QString &name)
{
    for (const Command &command : commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

void printUsage(QTextStream &out)
{
    out << "Usage: verdalis-tool COMMAND [ARGUMENTS]\n"
           "       verdalis-tool help COMMAND\n"
           "       verdalis-tool --help | --version\n\n"
           "Commands:\n";
    for (const Command &command : sortedCommands()) {
        out << "  " << command.usage << "\n";
    }
    out << "\n\"--\" ends the options of a command: an argument after it that begins with \"--\" is a text, not an "
           "option.\nExit codes: 0 done, 1 failed, 2 wrong usage.\n";
}

void printCommandHelp(QTextStream &out, const Command &command)
{
    out << "Usage: verdalis-tool " << command.usage << "\n";
}

int unknownCommand(QTextStream &err, const QString &name)
{
    err << "verdalis-tool: unknown command \"" << name << "\"; \"verdalis-tool --help\" lists the commands\n";
    return kUsageError;
}

// "help", "help COMMAND", "--help" and "--version" are answered without starting Qt. Returns -1 when the
// arguments ask for a command to run.
int answerWithoutRunning(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        printUsage(err);
        return kUsageError;
    }
    const QString &first = args.first();
    if (first == QLatin1String("--version")) {
        if (args.size() != 1) {
            err << "verdalis-tool: --version takes no arguments\n";
            return kUsageError;
        }
        out << "verdalis-tool " << verdalis::base::versionText() << "\n";
        return 0;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        if (args.size() == 1) {
            printUsage(out);
            return 0;
        }
        if (args.size() > 2 || first != QLatin1String("help")) {
            err << "verdalis-tool: help takes one command name\n";
            return kUsageError;
        }
        const Command *command = findCommand(args.at(1));
        if (!command) {
            return unknownCommand(err, args.at(1));
        }
        printCommandHelp(out, *command);
        return 0;
    }
    if (first.startsWith(QLatin1Char('-'))) {
        err << "verdalis-tool: unknown option " << first << "\n";
        printUsage(err);
        return kUsageError;
    }
    const Command *command = findCommand(first);
    if (!command) {
        return unknownCommand(err, first);
    }
    // "COMMAND --help" right after the command name is the command's help; a text "--help" goes after "--".
    if (args.size() >= 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        printCommandHelp(out, *command);
        return 0;
    }
    return -1;
}

// The offscreen platform asks for the runtime folder while it starts, and Qt warns when XDG_RUNTIME_DIR is not set
// (a cron job, a container, sudo). The tool writes nothing there, so that one warning is noise on every run; every
// other message still goes out.
QtMessageHandler g_defaultHandler = nullptr;

void dropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args.append(QString::fromLocal8Bit(argv[i]));
    }
    const int answered = answerWithoutRunning(args);
    if (answered >= 0) {
        return answered;
    }
    // Rich text needs a GUI application; the tool never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    g_defaultHandler = qInstallMessageHandler(dropRuntimeFolderWarning);
    // Qt sees only the program name: a command's argument such as a search text "-style" is never taken as one of
    // Qt's own options.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verdalis-tool"));
    QCoreApplication::setApplicationVersion(verdalis::base::versionText());
    const Command *command = findCommand(args.takeFirst());
    return command->run(args);
}
