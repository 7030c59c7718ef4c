/*
 * Gives the tests their way to files outside the test program and to the command-line tool as a
 * separate process. The paths of the corpus and the tool are compiled in, and an environment
 * variable can override the corpus one. Failures come back as return values, so each test decides
 * whether to skip or fail. The line writer and the screen setup both go through the same byte
 * writer, which creates missing folders first.
 */
#include "support/TestSupport.h"

#include "base/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace verdalis::testing {

QString testDataPath(const QString &relative)
{
    // Read again on each call. A variable that is set but empty counts as unset, so the
    // compiled-in folder is used.
    QString root = qEnvironmentVariable("VERDALIS_TESTDATA");
    if (root.isEmpty()) {
        root = QString::fromUtf8(VERDALIS_TESTDATA);
    }
    return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}

bool testDataAvailable()
{
    return QFileInfo(testDataPath()).isDir();
}

QString testDataMissingMessage()
{
    return QStringLiteral("external corpus %1 not found (set VERDALIS_TESTDATA; by default ../shared/testdata "
                          "beside the clone): skipped")
        .arg(QDir::toNativeSeparators(testDataPath()));
}

QStringList ownRtfFixtures(const QString &folder)
{
    QStringList paths;
    // An empty path would make the iterator walk the current directory, so it yields no fixtures
    // instead.
    if (folder.isEmpty()) {
        return paths;
    }
    QDirIterator it(folder, {QStringLiteral("*.rtf")}, QDir::Files);
    while (it.hasNext()) {
        paths.append(it.next());
    }
    // The directory iterator promises no order; sorting keeps the order of the cases the same on
    // every machine.
    paths.sort();
    return paths;
}

QString toolPath()
{
    return QString::fromUtf8(VERDALIS_TOOL);
}

ToolRun runTool(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    if (!environment.isEmpty()) {
        process.setProcessEnvironment(environment);
    }
    process.start(toolPath(), arguments);
    ToolRun run;
    // This is also false when the tool could not be started, so that case too ends with exit code
    // -1 and this message.
    if (!process.waitForFinished(300000)) {
        process.kill();
        run.err = QStringLiteral("the tool did not finish");
        return run;
    }
    // After a crash the process's exit code means nothing, so -1 stands in for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short write counts as a failure too.
    return file.write(bytes) == bytes.size();
}

QByteArray readFileForTest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += text::encode1252(line) + "\r\n";
    }
    return writeFile(path, bytes);
}

bool useOffscreenScreens(const QString &folder, const QByteArray &screensJson)
{
    const QString config = QDir(folder).filePath(QStringLiteral("screens.json"));
    if (!writeFile(config, screensJson)) {
        return false;
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    return true;
}

} // namespace verdalis::testing
