#include "info/ui/OpenWithShell.h"

#include "info/HelpFiles.h"
#include "widgets/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace verdalis::ui {

namespace {

std::optional<ShellOpener> &chosenOpener()
{
    static std::optional<ShellOpener> opener;
    return opener;
}

// Starts the opener and reports, when it ends, that it could not open the target.
void startOpener(const ShellOpener &opener, const QString &target, const QString &message, QWidget *parent)
{
    auto *process = new QProcess(QCoreApplication::instance());
    QPointer<QWidget> over(parent);
    auto reported = std::make_shared<bool>(false);
    const auto fail = [over, message, reported] {
        if (!*reported) {
            *reported = true;
            Dialogs::warning(over, message);
        }
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process, [process, fail](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0) {
            fail();
        }
        process->deleteLater();
    });
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(opener.program, QStringList(opener.arguments) << target);
}

} // namespace

void setShellOpener(const ShellOpener &opener)
{
    chosenOpener() = opener;
}

ShellOpener shellOpener()
{
    if (!chosenOpener()) {
        chosenOpener() = ShellOpener{QStandardPaths::findExecutable(QStringLiteral("xdg-open")), {}};
    }
    return *chosenOpener();
}

bool OpenWithShell(const QString &target, QWidget *parent)
{
    const QString message = QStringLiteral("File %1 tidak ditemukan !!").arg(info::targetNamePart(target));
    QUrl url;
    if (info::isWebAddress(target)) {
        url = QUrl(target);
    } else if (!target.isEmpty() && QFileInfo(target).isFile()) {
        // The desktop's opener starts even for a missing file; test first.
        url = QUrl::fromLocalFile(target);
    }
    if (!url.isValid() || url.isEmpty()) {
        Dialogs::warning(parent, message);
        return false;
    }
    const ShellOpener opener = shellOpener();
    if (!opener.program.isEmpty()) {
        startOpener(opener, url.isLocalFile() ? url.toLocalFile() : url.toString(), message, parent);
        return true;
    }
    if (!QDesktopServices::openUrl(url)) {
        Dialogs::warning(parent, message);
        return false;
    }
    return true;
}

} // namespace verdalis::ui
