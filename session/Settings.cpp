#include "session/Settings.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"

#include <QFileInfo>

namespace verdalis::session {

QString installFolder()
{
    return QStringLiteral("/opt/verdalis/");
}

QString installFolderWithoutSeparator()
{
    return QStringLiteral("/opt/verdalis");
}

QString chooseAppPath(const QString &executableFolder, const QString &installFolderPath)
{
    QString folder = executableFolder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    if (QFileInfo::exists(folder + settingsFileName())) {
        return folder;
    }
    if (QFileInfo::exists(installFolderPath + settingsFileName())) {
        return installFolderPath;
    }
    QString bare = installFolderPath;
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/'))) {
        bare.chop(1);
    }
    return bare;
}

Folders foldersFor(const QString &appPath)
{
    return Folders{appPath, appPath + QStringLiteral("/File/Full/"), appPath + QStringLiteral("/File/Content/"),
                   appPath + QStringLiteral("/File/Temp/")};
}

SettingsFile SettingsFile::read(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" tidak ditemukan.\n"
                                     "Verdalis tidak dapat dijalankan tanpa berkas ini.")
                          .arg(path));
    }
    text::DecodedText decoded;
    try {
        decoded = text::readTextFile(path);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" tidak dapat dibaca.\n%2").arg(path, failure.message()));
    }
    SettingsFile settings;
    settings.encoding = decoded.encoding;
    settings.lines = text::splitLines(decoded.text);
    if (settings.lines.size() < line::Count) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" hanya berisi %2 baris; paling sedikit %3 baris "
                                     "diperlukan.\nVerdalis tidak dapat dijalankan dengan pengaturan ini.")
                          .arg(path)
                          .arg(settings.lines.size())
                          .arg(line::Count));
    }
    return settings;
}

void SettingsFile::write(const QString &path) const
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    base::writeFileAtomically(path, text::encodeText(text, encoding));
}

} // namespace verdalis::session
