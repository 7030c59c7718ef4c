#include "info/ui/OpenWithShell.h"

#include "info/HelpFiles.h"
#include "widgets/Dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace verdalis::ui {

bool OpenWithShell(const QString &target, QWidget *parent)
{
    const QString message = QStringLiteral("File %1 tidak ditemukan !!").arg(info::targetNamePart(target));
    bool opened = false;
    if (info::isWebAddress(target)) {
        const QUrl url(target);
        opened = url.isValid() && QDesktopServices::openUrl(url);
    } else if (!target.isEmpty() && QFileInfo(target).isFile()) {
        // The desktop's opener starts even for a missing file and reports nothing back; test first.
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(target));
    }
    if (!opened) {
        Dialogs::warning(parent, message);
    }
    return opened;
}

} // namespace verdalis::ui
