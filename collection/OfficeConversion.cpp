/*
 * Turns the bytes of an office document into RTF by running LibreOffice without a window on a copy
 * in a temporary folder. convertToRtf writes a private profile and the copy there, starts the
 * program in its own process group, polls it for cancellation and the time limit, and reads the
 * result back. Failures are thrown, and cleaning up rests on destructors: ProcessGroupEnd ends a
 * program still running, then the temporary folder goes with what is in it.
 */
#include "collection/OfficeConversion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <signal.h>
#include <unistd.h>

namespace verdalis::collection {

namespace {

constexpr int defaultTimeLimitSeconds = 120;
constexpr int pollMilliseconds = 100;

// The profile LibreOffice starts with: macros are never run, whatever the document asks for.
const char profileSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

// The environment variable gives seconds and may be fractional: "0.5" becomes 500 ms. When it is
// unset, not a number, zero or negative, the default applies, 120000 ms.
qint64 timeLimitMilliseconds()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("VERDALIS_CONVERT_TIMEOUT").toDouble(&ok);
    if (ok && seconds > 0.0) {
        return qint64(seconds * 1000.0);
    }
    return qint64(defaultTimeLimitSeconds) * 1000;
}

void writeWholeFile(const QString &fileName, const QByteArray &bytes, const QString &path)
{
    QFile file(fileName);
    // QFile buffers what it writes, so without the flush a full disk could go unnoticed here and
    // LibreOffice would be given a truncated copy.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw Failure(QStringLiteral("Salinan kerja berkas %1 untuk LibreOffice tidak dapat ditulis di %2 (%3).")
                          .arg(path, QDir::toNativeSeparators(fileName), file.errorString()));
    }
}

// The last lines LibreOffice wrote, to say why it failed.
QString lastWordsOf(QProcess &process)
{
    // Reading drains the process's buffer, so a second call would return only output that arrived
    // since. Output of 1000 characters comes back as "..." and its last 400.
    QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (output.size() > 400) {
        output = QStringLiteral("...") + output.right(400);
    }
    return output;
}

// LibreOffice's launcher starts the office as a child of its own; both are in the process group made for them, and
// the whole group is ended when the conversion is given up, on whatever path that happens.
class ProcessGroupEnd
{
public:
    explicit ProcessGroupEnd(QProcess &process) : m_process(process) {}
    ~ProcessGroupEnd()
    {
        if (m_process.state() == QProcess::NotRunning) {
            return;
        }
        const qint64 id = m_process.processId();
        // The id is 0 when there is no process, and kill with 0 would signal this program's own
        // group. A negative id addresses the whole group, which setpgid in the child made equal to
        // the launcher's id.
        if (id > 0) {
            ::kill(-pid_t(id), SIGKILL);
        }
        // Reaches the launcher itself even if the group signal missed it; the wait then reaps it,
        // for at most five seconds.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    ProcessGroupEnd(const ProcessGroupEnd &) = delete;
    ProcessGroupEnd &operator=(const ProcessGroupEnd &) = delete;

private:
    QProcess &m_process;
};

} // namespace

QByteArray convertToRtf(const QByteArray &bytes, const QString &path, const QString &extension,
                        const ImportProgress &progress)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty()) {
        throw Failure(QStringLiteral("Berkas %1 tidak dapat diubah menjadi RTF: LibreOffice (soffice) tidak "
                                     "ditemukan. Pasang paket Debian libreoffice-writer-nogui.")
                          .arg(path));
    }
    // Declared before the process and its guard, so it is destroyed after them: the folder is
    // removed once the program using it has been ended.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/verdalis-libreoffice-XXXXXX"));
    if (!work.isValid()) {
        throw Failure(QStringLiteral("Folder kerja untuk mengubah berkas %1 tidak dapat dibuat di %2 (%3).")
                          .arg(path, QDir::toNativeSeparators(QDir::tempPath()), work.errorString()));
    }
    const QDir folder(work.path());
    const QString profile = folder.filePath(QStringLiteral("profil"));
    const QString output = folder.filePath(QStringLiteral("keluaran"));
    if (!folder.mkpath(QStringLiteral("profil/user")) || !folder.mkpath(QStringLiteral("keluaran"))) {
        throw Failure(QStringLiteral("Folder kerja untuk mengubah berkas %1 tidak dapat dibuat di %2.")
                          .arg(path, QDir::toNativeSeparators(work.path())));
    }
    // Has to be in place before the start, since LibreOffice reads its profile while starting;
    // -env:UserInstallation below points to this profile instead of the user's own.
    writeWholeFile(profile + QStringLiteral("/user/registrymodifications.xcu"), QByteArray(profileSettings), path);
    // A plain name: a file called "-p laporan.docx" cannot become an option of LibreOffice's.
    const QString input = folder.filePath(QStringLiteral("dokumen.") + extension);
    writeWholeFile(input, bytes, path);

    QProcess process;
    process.setProgram(program);
    process.setArguments(
        {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
         QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
         QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
         QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"), output, input});
    process.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), work.path());
    process.setProcessEnvironment(environment);
    // lastWordsOf reads standard output only, so error messages must be merged into it to reach
    // the user.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before LibreOffice is executed and makes it the leader of a new group.
    // Without this, ProcessGroupEnd would have no group to signal and the office started by the
    // launcher could live on.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    progress.report(QStringLiteral("Mengubah %1 dengan LibreOffice").arg(QFileInfo(path).fileName()));
    const qint64 limit = timeLimitMilliseconds();
    QElapsedTimer clock;
    clock.start();
    process.start();
    // Stands after the start and before the first throw that follows it, so each way out from here
    // passes through its destructor.
    const ProcessGroupEnd groupEnd(process);
    // Starting is allowed at least one second, even under a limit of 500 ms. The clock is already
    // running, so this time counts towards the limit checked below.
    if (!process.waitForStarted(int(std::max<qint64>(limit, 1000)))) {
        throw Failure(QStringLiteral("LibreOffice (%1) tidak dapat dijalankan untuk mengubah berkas %2 (%3).")
                          .arg(program, path, process.errorString()));
    }
    // Each wait lasts at most 100 ms, so a cancellation or an expired limit is noticed soon after.
    // Both throws leave the process running for groupEnd to kill.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(pollMilliseconds)) {
        if (progress.isCancelled()) {
            throw ImportProgress::cancelledFailure(path);
        }
        if (clock.elapsed() > limit) {
            throw Failure(QStringLiteral("LibreOffice tidak selesai mengubah berkas %1 dalam %2 detik; pengubahan "
                                         "dihentikan.")
                              .arg(path, QString::number(double(limit) / 1000.0)));
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = lastWordsOf(process);
        throw Failure(QStringLiteral("LibreOffice gagal mengubah berkas %1 menjadi RTF (kode keluar %2)%3")
                          .arg(path, QString::number(process.exitCode()),
                               said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said));
    }
    // LibreOffice keeps the base name of its input, "dokumen", and changes the extension. An exit
    // code of 0 does not prove that a file was written, hence the separate check for it.
    QFile converted(output + QStringLiteral("/dokumen.rtf"));
    if (!converted.open(QIODevice::ReadOnly)) {
        const QString said = lastWordsOf(process);
        throw Failure(
            QStringLiteral("LibreOffice tidak menghasilkan RTF dari berkas %1; mungkin berkas itu rusak "
                           "atau bukan dokumen pengolah kata%2")
                .arg(path, said.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (") + said + QStringLiteral(").")));
    }
    const QByteArray rtf = converted.readAll();
    // Only emptiness is checked here; importDocument tests whether the bytes look like RTF.
    if (rtf.isEmpty()) {
        throw Failure(QStringLiteral("LibreOffice menghasilkan RTF kosong dari berkas %1.").arg(path));
    }
    return rtf;
}

} // namespace verdalis::collection
