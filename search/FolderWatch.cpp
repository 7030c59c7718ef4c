/*
 * Keeps one inotify descriptor with a single folder watch; on systems other than Linux, starting
 * fails and every poll reports everything. `start` opens the descriptor, `takeChanges` drains its
 * queued events without blocking, and `stop` closes it. All three share m_fd, where -1 means idle.
 */
#include "search/FolderWatch.h"

#include <QFile>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace verdalis::search {

FolderWatch::~FolderWatch()
{
    stop();
}

bool FolderWatch::start(const QByteArray &folder)
{
    stop();
#if defined(Q_OS_LINUX)
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        return false;
    }
    const uint32_t events = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                            IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    m_watch = inotify_add_watch(m_fd, folder.constData(), events);
    if (m_watch < 0) {
        // Closes the descriptor opened above, so `isWatching` stays false after a failed add.
        stop();
        return false;
    }
    return true;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

void FolderWatch::stop()
{
#if defined(Q_OS_LINUX)
    // Closing the descriptor also removes its watch.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
#endif
    m_fd = -1;
    m_watch = -1;
}

void FolderWatch::takeChanges(QStringList &names, bool &everything)
{
    // `names` is appended to, not cleared, and may hold duplicates.
    everything = false;
#if defined(Q_OS_LINUX)
    if (m_fd < 0) {
        everything = true;
        return;
    }
    alignas(struct inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                everything = true;
            }
            break;
        }
        for (ssize_t at = 0; at + ssize_t(sizeof(struct inotify_event)) <= got;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            // IN_IGNORED means the kernel has dropped the watch.
            if (event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
                everything = true;
            } else if (event->len > 0) {
                names.append(QFile::decodeName(QByteArray(event->name)));
            }
            // `len` counts the name's zero padding: a 16-byte header with len 16 advances 32.
            at += ssize_t(sizeof(struct inotify_event)) + ssize_t(event->len);
        }
    }
    // Later calls report everything until `start` succeeds again.
    if (everything) {
        stop();
    }
#else
    Q_UNUSED(names);
    everything = true;
#endif
}

} // namespace verdalis::search
