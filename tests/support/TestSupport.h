#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace verdalis::testing {

// The real-world sample files kept beside the checkout.
QString testDataPath(const QString &relative = QString());
// The data keepers' command-line tool built with the tests.
QString toolPath();

// Writes bytes to a file, creating its folder; fails the test (returns false) when that is impossible.
bool writeFile(const QString &path, const QByteArray &bytes);
// The bytes of a file, or empty when it cannot be read.
QByteArray readFileForTest(const QString &path);
// Writes lines in Windows-1252, each ended by CR LF.
bool writeFileLines(const QString &path, const QStringList &lines);

} // namespace verdalis::testing
