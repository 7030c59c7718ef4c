#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace verdalis::ui {

// Opens a file or a web address with the program the desktop associates with it, without waiting for
// that program. A missing file, or a target the desktop cannot open, gives the warning
// "File NAME tidak ditemukan !!" (NAME: the text after the last separator, or after the scheme's colon of
// a web address) over the window of `parent`. False when the failure was known at once; the desktop's
// opener may also fail after it has started (no program for the file's type, no browser), and is then
// reported when it ends.
bool OpenWithShell(const QString &target, QWidget *parent = nullptr);

// The desktop's opener: a program that gets the target as its last argument and ends with a non-zero exit
// code when it cannot open it (xdg-open, when it is installed). An empty program hands the target to the
// toolkit's desktop services, which report only whether they could start an opener.
struct ShellOpener
{
    QString program;
    QStringList arguments;
};
void setShellOpener(const ShellOpener &opener);
ShellOpener shellOpener();

} // namespace verdalis::ui
