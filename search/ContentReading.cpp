/*
 * Finds how many threads can work, decides from a file's status whether to read it directly, and
 * reads it whole. checkEntry() or checkListed() comes first; the size it finds can be passed to
 * readWhole(), which then notices a file that has since grown or shrunk. The pointers readWhole()
 * returns lead into the caller's buffer and `converted`, so they hold only until either is changed
 * or reused.
 */
#include "search/ContentReading.h"

#include "search/SearchPatterns.h"

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif
#if defined(VERDALIS_POSIX_FILES)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace verdalis::search {

int usableProcessorCount()
{
#if defined(Q_OS_LINUX)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return qMax(1, CPU_COUNT(&set));
    }
#endif
    // hardware_concurrency() may return 0 when the number is unknown.
    return qMax(1, static_cast<int>(std::thread::hardware_concurrency()));
}

#if defined(VERDALIS_POSIX_FILES)
bool plainlyReadable(mode_t mode, uid_t owner, gid_t group, qint64 size)
{
    if (!S_ISREG(mode) || size > kWholeFileLimit) {
        return false;
    }
    static const uid_t uid = geteuid();
    if (uid == 0) {
        return true;
    }
    // As in Unix permission checks, the first class that matches decides: an owner with mode 0044
    // is refused although others may read.
    if (owner == uid) {
        return mode & S_IRUSR;
    }
    static const gid_t gid = getegid();
    if (group == gid) {
        return mode & S_IRGRP;
    }
    return mode & S_IROTH;
}

bool plainlyReadable(const struct stat &st)
{
    return plainlyReadable(st.st_mode, st.st_uid, st.st_gid, qint64(st.st_size));
}

bool checkEntry(int folder, const QByteArray &name, FileStatus &status, bool &unwatched)
{
    struct stat st;
    int got = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW);
    if (got == 0 && S_ISLNK(st.st_mode)) {
        unwatched = true;
        // The second call follows the link, so the size, times and permissions are those of its
        // target; a link that leads nowhere fails here.
        got = ::fstatat(folder, name.constData(), &st, 0);
    }
    if (got != 0 || !plainlyReadable(st)) {
        return false;
    }
    status = fileStatusOf(st);
    unwatched = unwatched || st.st_nlink > 1;
    return true;
}

bool checkListed(const FileStatus &listed, FileStatus &status, bool &unwatched)
{
    if (!plainlyReadable(mode_t(listed.mode), uid_t(listed.owner), gid_t(listed.group), listed.size)) {
        return false;
    }
    status = listed;
    unwatched = listed.links > 1;
    return true;
}

namespace {

// Reads up to `want` bytes; a short read at `size` bytes is the end of the file. -1 on a read error.
qsizetype readUpTo(int fd, char *buffer, qint64 size, qsizetype want)
{
    qsizetype got = 0;
    while (got < want) {
        const ssize_t r = ::read(fd, buffer + got, size_t(want - got));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (r == 0) {
            break;
        }
        got += qsizetype(r);
        // Saves the extra read that would only return 0. With size 100 and want 101, a read of 100
        // ends the loop at once, while a file that grew fills all 101.
        if (got >= size && got < want) {
            break;
        }
    }
    return got;
}

} // namespace

bool readWhole(int folder, const QByteArray &name, qint64 expectedSize, ReadBuffer &buffer, QByteArray &converted,
               ReadBytes &bytes)
{
    // Without waiting: a named pipe put in the place of a file must not hold the search.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    qint64 size = expectedSize;
    if (size < 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kWholeFileLimit) {
            ::close(fd);
            // A negative expected size means no earlier check is relied on, so the file type and
            // the size limit are tested on the open file itself.
            return false;
        }
        size = qint64(st.st_size);
    }
    // One byte more than expected tells a file that grew since it was looked at from one that did not.
    const qsizetype want = qsizetype(size) + 1;
    char *data = buffer.reserve(want);
    const qsizetype got = readUpTo(fd, data, size, want);
    ::close(fd);
    // Fewer bytes mean the file shrank, one more that it grew; a read error gives -1 and also ends
    // here.
    if (got != size) {
        return false;
    }
    bytes.raw = data;
    bytes.rawLength = got;
    bytes.search = data;
    bytes.searchLength = got;
    if (startsWithByteOrderMark(data, got)) {
        converted = searchBytesOfMarkedFile(data, got);
        bytes.search = converted.constData();
        bytes.searchLength = converted.size();
    }
    return true;
}
#endif

} // namespace verdalis::search
