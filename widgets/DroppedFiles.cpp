/*
 * Reduces a drag's URLs to paths of files that exist when asked, in drag order with duplicates
 * kept; null data gives an empty list.
 */
#include "widgets/DroppedFiles.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace verdalis::ui {

QStringList localFilesOf(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls()) {
        return files;
    }
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

} // namespace verdalis::ui
