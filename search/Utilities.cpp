#include "search/Utilities.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/ContentReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/vfs.h>
#endif

namespace verdalis::search {

void GetField(const QString &text, QChar delimiter, int n, QString &output)
{
    int counter = 1;
    QString accumulator;
    for (const QChar c : text) {
        if (c != delimiter) {
            accumulator.append(c);
            continue;
        }
        ++counter;
        if (counter == n) {
            output = accumulator;
        } else {
            accumulator.clear();
        }
    }
}

int CountFields(const QString &text, QChar delimiter)
{
    return 1 + static_cast<int>(text.count(delimiter));
}

namespace {

QByteArray preparePattern(const QString &pattern, bool caseSensitive)
{
    QByteArray bytes = text::encode1252(pattern);
    if (!caseSensitive) {
        text::upperCase1252(bytes);
    }
    return bytes;
}

// Scans a zero-terminated block run by run; returns the offset of the match inside the block or -1.
qsizetype scanBlock(char *block, qsizetype length, const QByteArray &pattern, bool caseSensitive)
{
    qsizetype pos = 0;
    while (pos < length) {
        const qsizetype runLength = static_cast<qsizetype>(std::strlen(block + pos));
        if (!caseSensitive) {
            text::upperCase1252(block + pos, runLength);
        }
        if (runLength >= pattern.size()) {
            const void *hit = memmem(block + pos, static_cast<size_t>(runLength), pattern.constData(),
                                     static_cast<size_t>(pattern.size()));
            if (hit) {
                return static_cast<const char *>(hit) - block;
            }
        }
        pos += runLength + 1;
    }
    return -1;
}

constexpr qsizetype kBlockSize = 32768;

} // namespace

int FindTextInFile(const QString &fileName, const QString &pattern, bool caseSensitive)
{
    if (pattern.isEmpty() || fileName.isEmpty()) {
        return -1;
    }
    QFile file(fileName);
#if defined(Q_OS_UNIX)
    // Opened without waiting, so that a named pipe or a device among the content files cannot hold the search;
    // only a regular file is read.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2")
                          .arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2")
                          .arg(fileName, folder ? QStringLiteral("berkas itu sebuah folder")
                                                : QStringLiteral("bukan berkas biasa")));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2").arg(fileName, file.errorString()));
    }
#else
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Tidak dapat membuka berkas \"%1\": %2")
                          .arg(fileName, QFileInfo(fileName).isDir() ? QStringLiteral("berkas itu sebuah folder")
                                                                     : file.errorString()));
    }
#endif
    const QByteArray needle = preparePattern(pattern, caseSensitive);
    const qsizetype overlap = needle.size();
    const qsizetype blockSize = std::max(kBlockSize, 2 * overlap);
    std::vector<char> buffer(static_cast<size_t>(blockSize) + 1);

    const qint64 size = file.size();
    qint64 remaining = size;
    while (remaining > 0) {
        const qint64 wanted = std::min<qint64>(remaining, blockSize);
        const qint64 got = file.read(buffer.data(), wanted);
        if (got < 0) {
            throw Failure(QStringLiteral("Tidak dapat membaca berkas \"%1\": %2").arg(fileName, file.errorString()));
        }
        if (got == 0) {
            break; // the file became shorter while it was read
        }
        buffer[static_cast<size_t>(got)] = '\0';
        const qsizetype at = scanBlock(buffer.data(), got, needle, caseSensitive);
        if (at >= 0) {
            return static_cast<int>((size - remaining) + at);
        }
        remaining -= got;
        if (remaining > 0) {
            file.seek(file.pos() - overlap);
            remaining += overlap;
        }
    }
    return -1;
}

int FindTextInBytes(QByteArray bytes, const QString &pattern, bool caseSensitive)
{
    if (pattern.isEmpty()) {
        return -1;
    }
    const QByteArray needle = preparePattern(pattern, caseSensitive);
    const qsizetype length = bytes.size();
    bytes.append('\0');
    return static_cast<int>(scanBlock(bytes.data(), length, needle, caseSensitive));
}

namespace {

inline bool isDigitUnit(char16_t c)
{
    return c < 0x80 ? (c >= u'0' && c <= u'9') : QChar::isDigit(c);
}

} // namespace

bool naturalLess(const QString &a, const QString &b)
{
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype na = a.size();
    const qsizetype nb = b.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < na && j < nb) {
        if (isDigitUnit(pa[i]) && isDigitUnit(pb[j])) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < na && isDigitUnit(pa[ie])) {
                ++ie;
            }
            while (je < nb && isDigitUnit(pb[je])) {
                ++je;
            }
            // Compare by value: strip leading zeros, then length, then digits.
            qsizetype is = i;
            qsizetype js = j;
            while (is + 1 < ie && pa[is] == u'0') {
                ++is;
            }
            while (js + 1 < je && pb[js] == u'0') {
                ++js;
            }
            if (ie - is != je - js) {
                return ie - is < je - js;
            }
            for (; is < ie; ++is, ++js) {
                if (pa[is] != pb[js]) {
                    return pa[is] < pb[js];
                }
            }
            i = ie;
            j = je;
            continue;
        }
        if (pa[i] != pb[j]) {
            return pa[i] < pb[j];
        }
        ++i;
        ++j;
    }
    if ((na - i) != (nb - j)) {
        return (na - i) < (nb - j);
    }
    return a < b;
}

namespace {

// naturalLess over a list, with the leading number of each name read once: content files are named by their
// number, and two names that start with different numbers (written without leading zeros) are ordered by
// them as naturalLess orders them; every other pair is left to naturalLess itself. `beside`, when given, holds
// one entry for each name and is put in the same order.
void sortNaturally(QStringList &names, std::vector<FileStatus> *beside = nullptr)
{
    struct Entry
    {
        quint64 number;
        bool numbered;
        qsizetype at;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(names.size()));
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString &name = names[k];
        Entry e{0, false, k};
        qsizetype i = 0;
        while (i < name.size() && i < 18 && name[i].unicode() >= u'0' && name[i].unicode() <= u'9') {
            e.number = e.number * 10 + (name[i].unicode() - u'0');
            ++i;
        }
        const bool leadingZero = i > 1 && name[0] == u'0';
        e.numbered = i > 0 && !leadingZero && (i == name.size() || !isDigitUnit(name[i].unicode()));
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry &x, const Entry &y) {
        if (x.numbered && y.numbered && x.number != y.number) {
            return x.number < y.number;
        }
        return naturalLess(names[x.at], names[y.at]);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Entry &e : entries) {
        sorted.append(std::move(names[e.at]));
    }
    names.swap(sorted);
    if (beside) {
        std::vector<FileStatus> moved;
        moved.reserve(beside->size());
        for (const Entry &e : entries) {
            moved.push_back((*beside)[size_t(e.at)]);
        }
        beside->swap(moved);
    }
}

// Why an entry of the content folder cannot be searched, or empty when it can.
enum class EntryKind { File, NotListed, Skipped };

struct Listing
{
    QStringList names;
    QStringList skipped; // "NAME: reason"
    bool wantStatuses = false;
    std::vector<FileStatus> statuses; // beside `names`, when wanted
};

#if defined(Q_OS_UNIX)
// Whether the file systems of the folder decide the permission to read from the mode bits and access lists
// alone, on this machine: then the owner's bits of a file are the owner's permission, access lists or not.
bool permissionFollowsMode(int dirFd)
{
#if defined(Q_OS_LINUX)
    struct statfs fs;
    if (::fstatfs(dirFd, &fs) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0x794C7630UL: // overlay
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(dirFd);
    return false;
#endif
}
#endif

#if defined(Q_OS_UNIX)
// An entry of the content folder in the order the system lists it; the plain files among them (`ask`) wait
// for the permission to read them.
struct FolderEntry
{
    QString name;
    QByteArray raw;
    QString reason; // why no search can read it, or empty
    bool ask = false;
    bool plain = false; // the folder lists it as a plain file, not a link
    FileStatus status;
};

// The kind of an entry as DT_REG, DT_DIR, DT_FIFO (for any other kind) or DT_LNK (a dangling or looping link),
// through a link when it is one.
unsigned char kindOfEntry(int dirFd, const struct dirent &entry)
{
    const unsigned char type = entry.d_type;
    if (type != DT_UNKNOWN && type != DT_LNK) {
        return type;
    }
    struct stat st;
    if (::fstatat(dirFd, entry.d_name, &st, 0) != 0) {
        return DT_LNK;
    }
    return S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_FIFO;
}

QString reasonNotSearched(const QString &name, const QByteArray &rawName, unsigned char type)
{
    if (QFile::encodeName(name) != rawName) {
        return QStringLiteral("nama berkas bukan teks UTF-8");
    }
    if (type == DT_LNK) {
        return QStringLiteral("tautan yang tidak menunjuk ke berkas");
    }
    if (type != DT_REG) {
        return QStringLiteral("bukan berkas biasa");
    }
    return QString();
}

// The entries of the folder whose names start with `prefix`, folders left out. Without `contentOnly` every other
// entry goes straight to `out.names`, as the system lists files with hidden and system ones; with it, they are
// returned to be asked about.
std::vector<FolderEntry> readEntries(DIR *dir, const QString &prefix, bool contentOnly, Listing &out)
{
    const int dirFd = ::dirfd(dir);
    std::vector<FolderEntry> listed;
    while (const struct dirent *entry = ::readdir(dir)) {
        const char *raw = entry->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0) {
            continue;
        }
        const QByteArray rawName(raw);
        const QString name = QFile::decodeName(rawName);
        if (!prefix.isEmpty() && !name.startsWith(prefix, Qt::CaseInsensitive)) {
            continue;
        }
        const unsigned char type = kindOfEntry(dirFd, *entry);
        if (type == DT_DIR) {
            continue; // folders are never listed
        }
        if (!contentOnly) {
            out.names.append(name);
            continue;
        }
        const QString reason = reasonNotSearched(name, rawName, type);
        listed.push_back({name, rawName, reason, reason.isEmpty(), entry->d_type == DT_REG, FileStatus()});
    }
    return listed;
}

// Runs ask(from, to) over [0, count) in equal shares on all processors; a share no thread can be made for is
// asked on this one.
template <typename Ask>
void askInShares(size_t count, const Ask &ask)
{
    constexpr size_t kAccessGrain = 2048;
    const size_t threads = std::min<size_t>(size_t(usableProcessorCount()), (count + kAccessGrain - 1) / kAccessGrain);
    const size_t share = threads > 1 ? (count + threads - 1) / threads : count;
    std::vector<std::thread> helpers;
    try {
        for (size_t t = 1; t < threads; ++t) {
            helpers.emplace_back(ask, std::min(count, t * share), std::min(count, (t + 1) * share));
        }
    } catch (const std::system_error &) {
        // No thread to spare: the shares no helper took are asked here.
    }
    ask(0, std::min(count, share));
    for (size_t t = helpers.size() + 1; t < threads; ++t) {
        ask(std::min(count, t * share), std::min(count, (t + 1) * share));
    }
    for (std::thread &helper : helpers) {
        helper.join();
    }
}

// The permission to read, one question to the system for each plain file, asked on all processors. With
// `statuses`, the status of the file is that question: a file of this user with the owner's permission to read
// is readable (where the mode decides), and the system is asked only about the others.
void askPermissions(int dirFd, std::vector<FolderEntry> &listed, bool statuses)
{
    const bool modeDecides = statuses && permissionFollowsMode(dirFd);
    const uid_t user = ::geteuid();
    askInShares(listed.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            FolderEntry &e = listed[i];
            if (!e.ask) {
                continue;
            }
            struct stat st;
            if (statuses && e.plain && ::fstatat(dirFd, e.raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode)) {
                e.status = fileStatusOf(st);
                if (modeDecides && st.st_uid == user && (st.st_mode & S_IRUSR)) {
                    continue;
                }
            }
            if (::faccessat(dirFd, e.raw.constData(), R_OK, AT_EACCESS) != 0) {
                e.reason = QStringLiteral("tidak ada izin membaca berkas ini");
                e.status = FileStatus();
            }
        }
    });
}

void listFolderEntries(const QString &dirPath, const QString &prefix, bool contentOnly, Listing &out)
{
    DIR *dir = ::opendir(QFile::encodeName(dirPath).constData());
    if (!dir) {
        return;
    }
    std::vector<FolderEntry> listed = readEntries(dir, prefix, contentOnly, out);
    askPermissions(::dirfd(dir), listed, out.wantStatuses && prefix.isEmpty());
    for (const FolderEntry &e : listed) {
        if (e.reason.isEmpty()) {
            out.names.append(e.name);
            if (out.wantStatuses) {
                out.statuses.push_back(e.status);
            }
        } else {
            out.skipped.append(QStringLiteral("%1: %2").arg(e.name, e.reason));
        }
    }
    ::closedir(dir);
}
#else
void listFolderEntries(const QString &dirPath, const QString &prefix, bool contentOnly, Listing &out)
{
    QDir dir(dirPath);
    if (!dir.exists()) {
        return;
    }
    const QStringList filters{prefix + QLatin1Char('*')};
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &info : entries) {
        if (!contentOnly || info.isFile()) {
            out.names.append(info.fileName());
        } else {
            out.skipped.append(QStringLiteral("%1: bukan berkas biasa").arg(info.fileName()));
        }
    }
}
#endif

// The wildcard is appended to the folder text as it stands, so a folder without its final separator lists the
// entries of its parent whose names start with the folder's own name (matched without regard to case, as the
// listing of the system does).
void listFolder(const QString &folder, bool contentOnly, Listing &out)
{
    const QFileInfo pattern(folder + QStringLiteral("*.*"));
    QString prefix = pattern.fileName();
    prefix.chop(3); // "*.*" means every file, with or without a dot in its name
    listFolderEntries(pattern.path(), prefix, contentOnly, out);
    sortNaturally(out.names, out.wantStatuses ? &out.statuses : nullptr);
    sortNaturally(out.skipped);
    if (out.wantStatuses) {
        out.statuses.resize(size_t(out.names.size())); // the entries of other systems, not looked at
    }
}

} // namespace

void ListFiles(const QString &folder, QStringList &list)
{
    Listing listing;
    listFolder(folder, false, listing);
    list.append(listing.names);
}

void listContentFiles(const QString &folder, QStringList &list, QStringList &skipped)
{
    Listing listing;
    listFolder(folder, true, listing);
    list.append(listing.names);
    skipped.append(listing.skipped);
}

void listContentFiles(const QString &folder, QStringList &list, QStringList &skipped, std::vector<FileStatus> &statuses)
{
    Listing listing;
    listing.wantStatuses = true;
    listFolder(folder, true, listing);
    list.append(listing.names);
    skipped.append(listing.skipped);
    statuses.insert(statuses.end(), listing.statuses.begin(), listing.statuses.end());
}

QStringList phraseWords(const QString &text)
{
    // The same pieces as GetField(text + " ", ' ', n) for n = 2 .. CountFields(text + " ", ' '), in one pass.
    QStringList words = (text + u' ').split(u' ');
    words.removeLast();
    return words;
}

QStringList searchPatterns(const QString &searchText, bool frasa)
{
    QStringList patterns;
    if (searchText.isEmpty()) {
        return patterns;
    }
    patterns.append(searchText);
    if (frasa) {
        for (const QString &word : phraseWords(searchText)) {
            if (!word.isEmpty()) {
                patterns.append(word);
            }
        }
    }
    return patterns;
}

} // namespace verdalis::search
