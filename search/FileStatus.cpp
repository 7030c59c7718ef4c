/*
 * Flattens a Unix stat result into a FileStatus; on other systems nothing is compiled here.
 */
#include "search/FileStatus.h"

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace verdalis::search {

#if defined(Q_OS_UNIX)
FileStatus fileStatusOf(const struct ::stat &st)
{
    FileStatus s;
    s.known = true;
    s.size = qint64(st.st_size);
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 5 s and 20 ns give
    // 5000000020.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
    s.inode = qint64(st.st_ino);
    s.device = qint64(st.st_dev);
    s.mode = quint32(st.st_mode);
    s.owner = quint32(st.st_uid);
    s.group = quint32(st.st_gid);
    s.links = quint32(st.st_nlink);
    return s;
}
#endif

} // namespace verdalis::search
