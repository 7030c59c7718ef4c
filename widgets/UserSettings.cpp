/*
 * Keeps one shared QSettings for the user's INI file, through which the last folders are read and
 * written.
 */
#include "widgets/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace verdalis::ui::userSettings {

QString fileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("verdalis/windows.ini"));
}

QSettings &store()
{
    static std::unique_ptr<QSettings> settings;
    const QString name = fileName();
    if (!settings || settings->fileName() != name) {
        // Pending changes go to the old file before its QSettings is replaced. A reference from an
        // earlier call then dangles, so callers should ask store() again rather than hold one.
        if (settings) {
            settings->sync();
        }
        settings = std::make_unique<QSettings>(name, QSettings::IniFormat);
    }
    return *settings;
}

QString lastFolder(const QString &purpose, const QString &fallback)
{
    const QString kept = store().value(QStringLiteral("folders/") + purpose).toString();
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : fallback;
}

void setLastFolder(const QString &purpose, const QString &folder)
{
    // An empty folder leaves the one kept before in place.
    if (folder.isEmpty()) {
        return;
    }
    store().setValue(QStringLiteral("folders/") + purpose, folder);
    store().sync();
}

} // namespace verdalis::ui::userSettings
