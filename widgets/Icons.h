#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace verdalis::ui {

// The program's own icon `name`, drawn as widgets/icons/<name>.svg ("print", "zoom-in", "text-bold"): sharp at
// every size asked, greyed by the style when disabled. Each name is read once and shared by every window that
// shows it. A name that has no drawing gives a null icon.
QIcon icon(const QString &name);

// The names of every drawing, in alphabetical order.
QStringList iconNames();

} // namespace verdalis::ui
