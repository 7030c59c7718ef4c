#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace verdalis::search {

// Tells which entries of one folder may have changed since it was last asked: every write, truncation,
// attribute or time change, creation, deletion and rename of an entry. A content folder whose files were all
// checked once need not be checked again while its watch reports nothing. Where the system cannot watch a
// folder, `start` fails and the caller checks every file every time.
class FolderWatch
{
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // Watches `folder` (its encoded path), replacing an earlier watch. False when it cannot be watched.
    bool start(const QByteArray &folder);
    void stop();
    bool isWatching() const { return m_fd >= 0; }

    // The names of the entries that changed since the last call. `everything` is set when changes may have
    // been missed (too many of them, or the folder itself was moved or deleted); the watch then stops.
    void takeChanges(QStringList &names, bool &everything);

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace verdalis::search
