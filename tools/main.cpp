#include "tools/ToolRegistry.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

using namespace verdalis::tool;

namespace {

int printUsage(QTextStream &out)
{
    out << "Usage: verdalis-tool COMMAND [ARGUMENTS]\n\nCommands:\n";
    auto list = commands();
    std::sort(list.begin(), list.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &command : list) {
        out << "  " << command.usage << "\n";
    }
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Rich text needs a GUI application; the tool never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verdalis-tool"));
    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help")) {
        QTextStream out(stdout);
        return args.isEmpty() ? printUsage(err) : (printUsage(out), 0);
    }
    const QString name = args.takeFirst();
    for (const Command &command : commands()) {
        if (command.name == name) {
            return command.run(args);
        }
    }
    err << "verdalis-tool: unknown command \"" << name << "\"\n";
    return printUsage(err);
}
