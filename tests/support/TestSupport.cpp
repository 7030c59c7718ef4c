#include "support/TestSupport.h"

#include "base/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace verdalis::testing {

QString testDataPath(const QString &relative)
{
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
    if (folder.isEmpty()) {
        return paths;
    }
    QDirIterator it(folder, {QStringLiteral("*.rtf")}, QDir::Files);
    while (it.hasNext()) {
        paths.append(it.next());
    }
    paths.sort();
    return paths;
}

QString toolPath()
{
    return QString::fromUtf8(VERDALIS_TOOL);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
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

} // namespace verdalis::testing
