#pragma once

#include <QString>

namespace verdalis::info {

// The program's own web address (shown as the hint of "Situs Pengembang") and the developer's web site
// (what that button opens).
QString programWebAddress();
QString developerSiteAddress();

// An installed file named by a settings line (the welcome page, the user guide), relative to the
// application folder: the folder followed directly by the name when a file is there, otherwise the
// folder, a separator and the name, whether a file is there or not. So "/opt/verdalis" and
// "File/Intro/index.htm" still give "/opt/verdalis/File/Intro/index.htm".
QString installedFilePath(const QString &appPath, const QString &lineText);

// Whether a target is a web address ("https://...", "mailto:...") rather than a file path.
bool isWebAddress(const QString &target);

// The name part of a target for the message "File %s tidak ditemukan !!": for a file path the text after
// its last separator ("/opt/verdalis/File/Bantuan/panduan.htm" -> "panduan.htm"), for a web address the
// text after the colon of its scheme ("https://verdalis.id" -> "//verdalis.id").
QString targetNamePart(const QString &target);

} // namespace verdalis::info
