#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace verdalis::testing {

// The external corpus of real-world files written by other programs: the folder named by the environment
// variable VERDALIS_TESTDATA when it is set, else ../shared/testdata beside the checkout. It is never part
// of the repository, so a clone alone does not have it.
QString testDataPath(const QString &relative = QString());
// Whether the external corpus folder is there.
bool testDataAvailable();
// Why a corpus case does not run, naming the folder it looked for.
QString testDataMissingMessage();
// Our own RTF fixtures in `folder` (tests/<sub>/data/), sorted by name.
QStringList ownRtfFixtures(const QString &folder);
// The data keepers' command-line tool built with the tests.
QString toolPath();

// What a run of the tool gave: its exit code (-1 when it crashed or did not finish) and what it wrote.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};
// Runs the tool with `arguments` in `environment` (the test's own when empty), waiting up to five minutes.
ToolRun runTool(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment());

// Writes bytes to a file, creating its folder; fails the test (returns false) when that is impossible.
bool writeFile(const QString &path, const QByteArray &bytes);
// The bytes of a file, or empty when it cannot be read.
QByteArray readFileForTest(const QString &path);
// Writes lines in Windows-1252, each ended by CR LF.
bool writeFileLines(const QString &path, const QStringList &lines);

// Before the application is made: the offscreen platform with the screens `screensJson` describes (its
// "screens" list), written into `folder`. False when the description cannot be written.
bool useOffscreenScreens(const QString &folder, const QByteArray &screensJson);

} // namespace verdalis::testing

// Opens every case that reads the external corpus (in a _data function it skips the whole table): without the
// corpus the case is skipped with a message naming the folder, never passed with nothing checked.
#define VERDALIS_SKIP_WITHOUT_TESTDATA()                                                                               \
    do {                                                                                                               \
        if (!verdalis::testing::testDataAvailable()) {                                                                 \
            QSKIP(qPrintable(verdalis::testing::testDataMissingMessage()));                                            \
        }                                                                                                              \
    } while (false)
