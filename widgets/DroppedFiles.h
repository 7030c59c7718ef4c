#pragma once

#include <QStringList>

class QMimeData;

namespace verdalis::ui {

// The regular files among the local files of a drag; folders and remote addresses are left out.
QStringList localFilesOf(const QMimeData *mime);

} // namespace verdalis::ui
