#pragma once

#include <QString>

class QWidget;

namespace verdalis::ui {

// Opens a file or a web address with the program the desktop associates with it, without waiting for
// that program. A missing file, or a target the desktop cannot open, gives the warning
// "File NAME tidak ditemukan !!" (NAME: the text after the last separator, or after the scheme's colon of
// a web address) and false.
bool OpenWithShell(const QString &target, QWidget *parent = nullptr);

} // namespace verdalis::ui
