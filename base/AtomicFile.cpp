#include "base/AtomicFile.h"

#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verdalis::base {

namespace {

const QString kTemporaryInfix = QStringLiteral(".tmp-");
constexpr int kSuffixLength = 6;
// A temporary file is left alone while a write holds its lock, and for this long after its last write, which
// covers the moment between its creation and its lock.
constexpr time_t kStaleSeconds = 60;

QString reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disk penuh");
    case EDQUOT:
        return QStringLiteral("kuota disk habis");
    case EFBIG:
        return QStringLiteral("berkas melampaui ukuran yang diizinkan");
    case EACCES:
    case EPERM:
        return QStringLiteral("tidak ada izin menulis");
    case EROFS:
        return QStringLiteral("media hanya dapat dibaca");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("folder tidak ditemukan");
    case EISDIR:
        return QStringLiteral("berkas itu sebuah folder");
    case EIO:
        return QStringLiteral("kesalahan masukan/keluaran");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString &path, int error)
{
    throw Failure(QStringLiteral("Tidak dapat menulis berkas \"%1\": %2").arg(path, reasonOf(error)));
}

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i) {
        suffix += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    }
    return suffix;
}

// The file a write replaces: the final target of a symbolic link, else the path itself.
QString finalTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty()) {
            return target;
        }
        return info.symLinkTarget();
    }
    return path;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // The rename is done; a folder that cannot be synced (some file systems refuse) changes nothing.
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool isTemporaryNameOf(const QString &candidate, const QString &fileName)
{
    const QString prefix = fileName + kTemporaryInfix;
    if (fileName.isEmpty() || candidate.size() != prefix.size() + kSuffixLength || !candidate.startsWith(prefix)) {
        return false;
    }
    for (qsizetype i = prefix.size(); i < candidate.size(); ++i) {
        const char16_t c = candidate.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}

int removeStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QString fileName = info.fileName();
    DIR *dir = ::opendir(folder.constData());
    if (dir == nullptr) {
        return 0;
    }
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isTemporaryNameOf(name, fileName)) {
            continue;
        }
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened = {};
        struct stat named = {};
        // Only a regular file of ours that no write holds, still under that name, and not written lately.
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
                           std::time(nullptr) - opened.st_mtime > kStaleSeconds;
        if (stale && ::unlinkat(dirFd, entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString target = finalTarget(path);
    const QFileInfo targetInfo(target);
    const QByteArray nativeTarget = QFile::encodeName(target);
    if (targetInfo.isDir()) {
        fail(path, EISDIR);
    }
    removeStaleTemporaries(target);

    struct stat old = {};
    const bool replacing = ::stat(nativeTarget.constData(), &old) == 0;
    // A file the user may not write stays as it is, although the folder would let a rename replace it.
    if (replacing && ::access(nativeTarget.constData(), W_OK) != 0) {
        fail(path, errno);
    }

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = QFile::encodeName(target + kTemporaryInfix + randomSuffix());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) {
            fail(path, errno);
        }
    }
    // Held until the file has its final name, so that no other program takes it for one left behind.
    (void)::flock(fd, LOCK_EX);

    int error = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (replacing && ::geteuid() == 0) {
        // An administrator's save leaves the file its owner's.
        (void)::fchown(fd, old.st_uid, old.st_gid);
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (error == 0 && left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno != EINTR) {
                error = errno;
            }
            continue;
        }
        if (written == 0) {
            error = EIO;
            break;
        }
        data += written;
        left -= written;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.constData(), nativeTarget.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        ::close(fd);
        fail(path, error);
    }
    ::close(fd);
    syncFolder(QFile::encodeName(targetInfo.absolutePath()));
}

} // namespace verdalis::base
