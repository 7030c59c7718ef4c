#pragma once

#include <QtGlobal>

struct stat;

namespace verdalis::search {

// What the system told of one content file, from one status: its size, times and place, which tell whether it
// changed since (a listing hands them to the search that follows, the word index keeps them for each record),
// and its kind, owner and links, which tell whether this process may read it and whether the folder watch can
// vouch for it. `known` is false for a status that was not taken (a link a listing did not follow, an entry of
// a kind the folder did not tell).
struct FileStatus
{
    bool known = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // status change time: also moves when a copy keeps the old modification time
    qint64 inode = 0;
    qint64 device = 0;
    quint32 mode = 0;
    quint32 owner = 0;
    quint32 group = 0;
    quint32 links = 0;

    // The same version of the same file: size, times and place all alike. A file whose record differs has
    // changed.
    bool sameVersionAs(const FileStatus &o) const
    {
        return size == o.size && modifiedNs == o.modifiedNs && changedNs == o.changedNs && inode == o.inode &&
               device == o.device;
    }
};

#if defined(Q_OS_UNIX)
// The status the system gave, as a known FileStatus.
FileStatus fileStatusOf(const struct ::stat &st);
#endif

} // namespace verdalis::search
