/*
 * Replaces, creates and removes a group of files through renames within each target's folder.
 * Callers stage every change first, then install, then keep; until then the old files survive
 * under temporary names. Each entry in m_files records how far its file has come: a non-empty
 * `staged` or `previous` names a temporary file still to be dealt with, and undo works from these
 * marks alone, so it can run after any step.
 */
#include "collection/StagedFiles.h"

#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace verdalis::collection {

namespace {

// A new temporary name beside `path`, free when it is returned.
QString temporaryNameBeside(const QString &path)
{
    // The name lies in the target's own folder because rename cannot cross file systems.
    QTemporaryFile file(path + QStringLiteral(".tmp-XXXXXX"));
    if (!file.open()) {
        throw Failure(QStringLiteral("%1 tidak dapat ditulis: %2").arg(path, file.errorString()));
    }
    return file.fileName(); // removed again when `file` goes; the name stays unique enough for our own use
}

void writeSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        throw Failure(QStringLiteral("%1 tidak dapat ditulis: %2").arg(path, file.errorString()));
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    // Taken before close(), which resets the file's error text.
    const QString problem = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(path);
        throw Failure(QStringLiteral("%1 tidak dapat ditulis (disk penuh?): %2").arg(path, problem));
    }
}

void syncFolderOf(const QString &path)
{
    QFile folder(QFileInfo(path).absolutePath());
    if (folder.open(QIODevice::ReadOnly)) {
        ::fsync(folder.handle());
    }
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

StagedFiles::~StagedFiles()
{
    if (!m_settled) {
        undo();
    }
}

void StagedFiles::stage(const QString &path, const QByteArray &bytes)
{
    File file;
    file.path = path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw Failure(QStringLiteral("folder %1 tidak dapat dibuat").arg(QFileInfo(path).absolutePath()));
    }
    file.staged = temporaryNameBeside(path);
    // Listed before its bytes are written, so that a failed write still leaves the entry for undo
    // to clear up.
    m_files.push_back(file);
    writeSynced(file.staged, bytes);
}

void StagedFiles::stageRemoval(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        return;
    }
    File file;
    file.path = path;
    file.remove = true;
    m_files.push_back(file);
}

void StagedFiles::install()
{
    for (File &file : m_files) {
        if (QFileInfo::exists(file.path)) {
            file.previous = temporaryNameBeside(file.path);
            if (!renameOver(file.path, file.previous)) {
                // The old file never moved, so undo must not find a name to move back.
                file.previous.clear();
                // Read before undo, whose own file calls may change errno.
                const QString problem = QString::fromLocal8Bit(strerror(errno));
                undo();
                throw Failure(QStringLiteral("%1 tidak dapat diganti: %2").arg(file.path, problem));
            }
        }
        if (!file.remove) {
            if (!renameOver(file.staged, file.path)) {
                const QString problem = QString::fromLocal8Bit(strerror(errno));
                undo();
                throw Failure(QStringLiteral("%1 tidak dapat ditulis: %2").arg(file.path, problem));
            }
            file.staged.clear();
        }
        file.installed = true;
    }
    // A rename survives a power cut only once the folder holding it is synced.
    for (const File &file : m_files) {
        syncFolderOf(file.path);
    }
}

void StagedFiles::keep()
{
    for (File &file : m_files) {
        if (!file.previous.isEmpty()) {
            QFile::remove(file.previous);
            file.previous.clear();
        }
    }
    discardStaged();
    m_settled = true;
}

void StagedFiles::undo()
{
    // Backwards, so that each file gets back exactly what it had.
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
        // For a path staged twice, the second entry's `previous` is the first entry's new file;
        // undoing the second first puts that back, then the first entry replaces it with the
        // original.
        File &file = *it;
        // A target that did not exist before has no `previous`, so removing the new file restores
        // its absence.
        if (file.installed && !file.remove) {
            QFile::remove(file.path);
        }
        if (!file.previous.isEmpty()) {
            renameOver(file.previous, file.path);
            file.previous.clear();
        }
        file.installed = false;
    }
    discardStaged();
    m_settled = true;
}

void StagedFiles::discardStaged()
{
    for (File &file : m_files) {
        if (!file.staged.isEmpty()) {
            QFile::remove(file.staged);
            file.staged.clear();
        }
    }
}

} // namespace verdalis::collection
