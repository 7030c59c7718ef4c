#pragma once

#include "base/TextFile.h"

#include <QString>
#include <QStringList>

namespace verdalis::session {

// Where the program looks for its installation when the executable's own folder holds no settings file.
QString installFolder();                 // "/opt/verdalis/"
QString installFolderWithoutSeparator(); // "/opt/verdalis"

inline QString settingsFileName()
{
    return QStringLiteral("pengaturan.mil");
}

// The application folder: the executable's folder (with its final separator) when it holds the settings
// file, else the install folder when that holds one, else the install folder without its final separator.
QString chooseAppPath(const QString &executableFolder, const QString &installFolderPath = installFolder());

struct Folders
{
    QString appPath;
    QString pathFull;    // appPath + "/File/Full/": full documents, scrambled
    QString pathContent; // appPath + "/File/Content/": content files
    QString pathTemp;    // appPath + "/File/Temp/": working copies
};

// What a user keeps of an installation that only its owner may write (installed system-wide): the settings that
// user changed and the working copies, in the user's configuration and cache folders ($XDG_CONFIG_HOME/verdalis/,
// $XDG_CACHE_HOME/verdalis/). Empty when the user has no such folder.
QString userConfigFolder();
QString userCacheFolder();
// Whether a file at `path` can be replaced by this user: the file (when it exists) and its folder are writable.
bool canReplaceFile(const QString &path);
// The folder for working copies (and the search index beside them): the installation's own when this user can
// write there, else one of the user's cache folder for each installation ("<cache>/verdalis/<key>/Temp/", the
// key made from the content folder's path).
QString workingCopyFolder(const QString &installationTemp, const QString &pathContent);

// The document folders are the application folder and "/File/..." joined as they stand, so a folder that
// ends with a separator gives a doubled one; every file operation treats it as one.
Folders foldersFor(const QString &appPath);

// Settings lines that name databases and installed files.
namespace line {
constexpr int Peraturan = 0;
constexpr int WelcomePage = 1;
constexpr int WelcomeOption = 2;
constexpr int KamusRimbawan = 5;
constexpr int KamusPemerintahan = 6; // also the abbreviation list
constexpr int UserGuide = 7;
constexpr int KamusKonservasi = 12;
constexpr int AlamatInstansi = 13;
constexpr int Tupoksi = 14;
constexpr int AlamatPejabat = 17;
constexpr int Count = 18;
} // namespace line

// The settings file: numbered lines without keys, in Windows-1252 unless it starts with a UTF-8 or UTF-16
// byte-order mark. It is written back in the encoding of the file it replaces; a line that encoding cannot hold
// turns a Windows-1252 file into UTF-8 with a byte-order mark, so the file always holds what was typed. Lines
// that equal the line of the replaced file keep their bytes and their line end exactly; others end with CR LF.
class SettingsFile
{
public:
    // Throws verdalis::Failure, naming the file, when it is missing, unreadable or shorter than 18 lines.
    static SettingsFile read(const QString &path);
    // The lines of a settings file's bytes, however many there are.
    static SettingsFile fromBytes(const QByteArray &bytes);

    // Writes through a temporary file and a rename; throws verdalis::Failure when that fails or when a line
    // holds a line break, leaving the file as it was.
    void write(const QString &path) const;
    // The bytes that replace a file holding `previous` (empty for a new file). `encoding` counts only for a
    // new file. Throws verdalis::Failure when a line holds a line break.
    QByteArray bytesReplacing(const QByteArray &previous) const;

    QStringList lines;
    text::Encoding encoding = text::Encoding::Ansi;
};

} // namespace verdalis::session
