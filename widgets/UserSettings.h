#pragma once

#include <QString>

class QSettings;

namespace verdalis::ui {

// What the program keeps for each user between runs, apart from the installation's settings file: where the
// windows stood and the folder last used in a save dialog. An INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/verdalis/, by default ~/.config/verdalis/), which a normal user can always write.
namespace userSettings {

// The file's path, read from the environment each time.
QString fileName();
// The settings of the file named by `fileName()`; opened anew when that name has changed.
QSettings &store();

// The folder the user last chose a file in for `purpose` ("export", ...); `fallback` when none was kept or
// the kept one no longer exists.
QString lastFolder(const QString &purpose, const QString &fallback);
void setLastFolder(const QString &purpose, const QString &folder);

} // namespace userSettings

} // namespace verdalis::ui
