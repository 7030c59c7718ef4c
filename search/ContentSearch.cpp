#include "search/ContentSearch.h"

#include "search/BlockSearch.h"
#include "search/ContentReading.h"
#include "search/FolderWatch.h"
#include "search/IndexBuilding.h"
#include "search/SearchPatterns.h"
#include "search/WordIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

#if defined(VERDALIS_POSIX_FILES)
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace verdalis::search {

namespace {

// Files per task of a worker: reading and indexing, and checking sizes and times.
constexpr qsizetype kReadGrain = 16;
// Files per task when they are indexed: more files share each task's table of distinct terms and its merge.
constexpr qsizetype kIndexGrain = 160;
constexpr qsizetype kCheckGrain = 256;

QString indexFileName()
{
    return QStringLiteral("verdalis-search.idx");
}

// The texts of one call, each prepared once for every file it is looked for in.
struct CallTexts
{
    explicit CallTexts(const QStringList &all)
        : texts(all), textPatterns(size_t(all.size())), byText(size_t(all.size()))
    {
        patterns.reserve(size_t(all.size()));
        for (size_t t = 0; t < size_t(all.size()); ++t) {
            const QString &text = all[qsizetype(t)];
            patterns.emplace_back(text);
            if (TextPattern::needed(text)) {
                byText[t] = 1;
                textPatterns[t] = TextPattern(text);
            }
        }
    }
    size_t count() const { return patterns.size(); }
    bool isEmpty(size_t t) const { return texts[qsizetype(t)].isEmpty(); }

    const QStringList &texts;
    std::vector<FoldedPattern> patterns;
    std::vector<TextPattern> textPatterns;
    std::vector<char> byText; // a text 1252 cannot hold: searched in marked files' text only
};

// What a wanted file needs: answered from the index, read (and maybe indexed), or left to the block search,
// which also raises the failure of a file that cannot be read.
enum class Route : quint8 { Index, Read, ReadAndIndex, BlockSearch };

struct Worker
{
    ReadBuffer buffer;
    QByteArray converted;
    TermCollector terms;
};

// The content folder, open for the files named relative to it; -1 where it cannot be opened that way.
class OpenFolder
{
public:
    explicit OpenFolder(const QString &path)
    {
#if defined(VERDALIS_POSIX_FILES)
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#else
        Q_UNUSED(path);
#endif
    }
    ~OpenFolder()
    {
#if defined(VERDALIS_POSIX_FILES)
        if (m_fd >= 0) {
            ::close(m_fd);
        }
#endif
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    int fd() const
    {
        return m_fd;
    }

private:
    int m_fd = -1;
};

// One call of findEach: the wanted files (by their place in the list, each a slot of the call), what each
// needs and what was found in it.
struct Call
{
    Call(const QStringList &fileList, const QStringList &skip, const QStringList &allTexts, const QString &folderPath)
        : files(fileList), texts(allTexts), folder(folderPath)
    {
        wanted.reserve(size_t(files.size()));
        const QSet<QString> skipped(skip.cbegin(), skip.cend());
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (skipped.isEmpty() || !skipped.contains(files[i])) {
                wanted.push_back(i);
            }
        }
        count = wanted.size();
        textCount = texts.count();
        route.assign(count, Route::Read);
        idOf.assign(count, -1);
        expectedSize.assign(count, -1);
        failures.resize(count);
        holdsAt.assign(count * textCount, 0);
        needsAt.assign(count * textCount, 0);
        encodedName.resize(count);
        longRun.assign(count, 0);
        markedFile.assign(count, 0);
    }

    const QString &nameOf(size_t s) const { return files[wanted[s]]; }
    char &holds(size_t s, size_t t) { return holdsAt[s * textCount + t]; }
    char &needs(size_t s, size_t t) { return needsAt[s * textCount + t]; }
    void setNeedsAll(size_t s, char value)
    {
        std::fill(needsAt.begin() + qsizetype(s * textCount), needsAt.begin() + qsizetype((s + 1) * textCount), value);
    }
    bool mayBeOpenedFromFolder(size_t s) const
    {
        const QString &name = nameOf(s);
        return !name.isEmpty() && !name.startsWith(QLatin1Char('/'));
    }
    // File names as the system takes them, made only for the files that are looked at.
    const QByteArray &encodedNameOf(size_t s)
    {
        if (encodedName[s].isEmpty()) {
            encodedName[s] = QFile::encodeName(nameOf(s));
        }
        return encodedName[s];
    }
    void encodeNames(const std::vector<size_t> &which)
    {
        for (const size_t s : which) {
            encodedNameOf(s);
        }
    }

    const QStringList &files;
    CallTexts texts;
    OpenFolder folder;
    bool useIndex = false; // the word index answers what it can; otherwise every file is read
    std::vector<qsizetype> wanted;
    size_t count = 0;
    size_t textCount = 0;
    std::vector<Route> route;
    std::vector<int> idOf;
    std::vector<qint64> expectedSize;
    std::vector<std::optional<Failure>> failures;
    std::vector<char> holdsAt; // [slot * textCount + t]
    std::vector<char> needsAt; // which texts a read must look for
    std::vector<QByteArray> encodedName;
    std::vector<std::pair<size_t, int>> fresh; // (slot, new record) of the files indexed by this call
    std::vector<char> freshUnwatched;          // beside `fresh`: the watch cannot vouch for that file
    std::vector<char> longRun;
    std::vector<char> markedFile;
    std::atomic<qsizetype> filesRead{0};
};

// What the checks of sizes and times found, by slot.
struct Checks
{
    explicit Checks(size_t count) : status(count), failed(count, 0), unwatched(count, 0) {}
    std::vector<FileStatus> status;
    std::vector<char> failed;
    // The folder watch sees what is done to the entries of the folder through the folder; a file reached
    // through a link, or with another name elsewhere, can change unseen and is checked at every search.
    std::vector<char> unwatched;
};

} // namespace

struct ContentSearch::Private
{
    QString pathContent;
    QString indexFolder;
    Mode mode = Mode::Indexed;
    QString key; // the content folder the index belongs to
    int workers = 1;
    qint64 settleNs = 1000000000;
    Report report;

    WordIndex index;
    bool loaded = false;
    bool dirty = false;
    std::vector<char> checked; // by file id: size and times seen to match since the folder watch began

    FolderWatch watch;
    qint64 watchedDevice = -1;
    qint64 watchedInode = -1;

    QStringList cachedFiles; // the last file list and the index records of its names
    std::vector<int> cachedIds;

    QStringList listedFiles; // a listing taken while the watch ran, and what it saw of each file
    std::vector<FileStatus> listedStatus;

    QString pathOf(const QString &name) const { return pathContent + QLatin1Char('/') + name; }
    void ensureLoaded();
    void save();
    void resolveIds(const QStringList &files, std::vector<int> &ids);
    void startOver();
    void blockSearch(const QString &name, const CallTexts &texts, std::vector<char> &holds,
                     std::optional<Failure> &failure) const;

    // The steps of findEach, in the order it takes them.
    void routeWithoutIndex(Call &call) const;
#if defined(VERDALIS_POSIX_FILES)
    void checkAgainstIndex(Call &call);
    void keepSequencesIfWanted(const CallTexts &texts);
    bool takeFolderChanges(int folder, QStringList &changed);
    std::vector<FileStatus> takeListing(const QStringList &files, bool everything, const QStringList &changed);
    std::vector<size_t> routeVouchedFiles(Call &call);
    void checkFiles(Call &call, const std::vector<size_t> &toCheck, const std::vector<FileStatus> &listed,
                    Checks &checks) const;
    void routeCheckedFiles(Call &call, const std::vector<size_t> &toCheck, const Checks &checks);
    void indexFreshFiles(Call &call, std::vector<Worker> &workers);
    void keepFreshRecords(Call &call);
#endif
    void readFile(Call &call, size_t s, Worker &worker, bool collect) const;
    void narrowByIndex(Call &call) const;
    void readNeededFiles(Call &call, std::vector<Worker> &workers);
    void blockSearchTheRest(Call &call) const;
    static FileAnswers answersOf(Call &call);
};

ContentSearch::ContentSearch(QString pathContent, QString indexFolder, Mode mode) : d(std::make_unique<Private>())
{
    d->pathContent = std::move(pathContent);
    d->indexFolder = std::move(indexFolder);
    d->mode = mode;
    d->key = QDir::cleanPath(QFileInfo(d->pathContent).absoluteFilePath());
    d->workers = usableProcessorCount();
}

ContentSearch::~ContentSearch() = default;

const QString &ContentSearch::pathContent() const
{
    return d->pathContent;
}

void ContentSearch::setSettleTime(qint64 milliseconds)
{
    d->settleNs = std::max<qint64>(0, milliseconds) * 1000000;
}

QString ContentSearch::indexFilePath() const
{
    if (d->indexFolder.isEmpty() || d->mode == Mode::ScanOnly) {
        return QString();
    }
    return QDir(d->indexFolder).filePath(indexFileName());
}

void ContentSearch::beginListing()
{
    d->listedFiles.clear();
    d->listedStatus.clear();
#if defined(VERDALIS_POSIX_FILES)
    if (d->mode != Mode::Indexed || d->watch.isWatching()) {
        return;
    }
    // The watch first: a change made to the folder after the status below is reported.
    const QByteArray folder = QFile::encodeName(d->pathContent);
    struct stat folderStat;
    if (d->watch.start(folder)) {
        if (::stat(folder.constData(), &folderStat) == 0 && S_ISDIR(folderStat.st_mode)) {
            d->watchedDevice = qint64(folderStat.st_dev);
            d->watchedInode = qint64(folderStat.st_ino);
        } else {
            d->watch.stop();
        }
    }
#endif
}

void ContentSearch::useListing(const QStringList &files, std::vector<FileStatus> statuses)
{
    d->listedFiles.clear();
    d->listedStatus.clear();
    if (d->mode != Mode::Indexed || !d->watch.isWatching() || size_t(files.size()) != statuses.size()) {
        return;
    }
    d->listedFiles = files;
    d->listedStatus = std::move(statuses);
}

const ContentSearch::Report &ContentSearch::lastReport() const
{
    return d->report;
}

void ContentSearch::Private::ensureLoaded()
{
    if (loaded) {
        return;
    }
    loaded = true;
    if (indexFolder.isEmpty()) {
        return;
    }
    QFile file(QDir(indexFolder).filePath(indexFileName()));
    if (!file.exists()) {
        return;
    }
    // The sequences of terms, saved last, are read only when a search needs them, from this same open file
    // even if another process has put a new index in its place since.
    auto open = std::make_shared<QFile>(file.fileName());
    bool accepted = false;
    if (open->open(QIODevice::ReadOnly)) {
        const qint64 totalSize = open->size();
        QByteArray head = open->read(WordIndex::kStartSize);
        const qint64 headSize = WordIndex::headSize(head);
        if (headSize > 0 && headSize <= totalSize) {
            head += open->read(headSize - head.size());
            accepted = index.load(
                head, key,
                [open](qint64 at, qint64 length) {
                    QByteArray rest;
                    if (open->isOpen() && open->seek(at)) {
                        rest = open->read(length);
                    }
                    open->close();
                    return rest;
                },
                totalSize);
        }
        if (!index.readsRestLater()) {
            open->close();
        }
    }
    if (accepted) {
        report.indexLoaded = true;
    } else {
        index.clear();
        report.indexRejected = true;
        dirty = true; // written again whole at the end of this search
    }
}

void ContentSearch::Private::save()
{
    if (!dirty || indexFolder.isEmpty()) {
        return;
    }
    dirty = false;
    if (index.retiredCount() * 4 > index.fileCount()) {
        index.compact();
        cachedFiles.clear();
        checked.assign(size_t(index.fileCount()), 0);
    }
    // A cache, not a record: written through a temporary file and a rename so that a reader sees a whole
    // file, but not synced; a file torn by a crash fails its checksum and is built again.
    if (!QDir().mkpath(indexFolder)) {
        return;
    }
    const QString target = QDir(indexFolder).filePath(indexFileName());
    const QString temporary = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
#if defined(VERDALIS_POSIX_FILES)
    // The temporary files of programs that were killed while they wrote: no process of that number is left.
    const QStringList stale =
        QDir(indexFolder).entryList({indexFileName() + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString &name : stale) {
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('.'), -2, -2).toLongLong(&ok);
        if (ok && pid > 0 && pid != QCoreApplication::applicationPid() && ::kill(pid_t(pid), 0) != 0 &&
            errno == ESRCH) {
            QFile::remove(QDir(indexFolder).filePath(name));
        }
    }
#endif
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        return;
    }
    const QByteArray bytes = index.save(key);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return;
    }
    report.indexSaved = true;
}

void ContentSearch::Private::resolveIds(const QStringList &files, std::vector<int> &ids)
{
    // The window passes the same shared list at every search; its records are looked up once.
    if (!cachedFiles.isEmpty() && files.size() == cachedFiles.size() && files.constData() == cachedFiles.constData()) {
        ids = cachedIds;
        return;
    }
    ids.resize(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        ids[size_t(i)] = index.idOf(files[i]);
    }
    cachedFiles = files;
    cachedIds = ids;
}

void ContentSearch::Private::startOver()
{
    index.clear();
    checked.clear();
    cachedFiles.clear();
    dirty = true;
}

void ContentSearch::Private::blockSearch(const QString &name, const CallTexts &texts, std::vector<char> &holds,
                                         std::optional<Failure> &failure) const
{
    for (size_t t = 0; t < texts.count(); ++t) {
        if (texts.isEmpty(t)) {
            continue;
        }
        try {
            holds[t] = contentFileContains(pathOf(name), texts.texts[qsizetype(t)]) ? 1 : 0;
        } catch (const Failure &f) {
            failure.emplace(f);
            return;
        }
    }
}

void ContentSearch::findFilesContaining(const QStringList &files, const QStringList &skip, const QString &text,
                                        QStringList &result)
{
    if (text.isEmpty()) {
        return;
    }
    const FileAnswers answers = findEach(files, skip, QStringList{text});
    appendHits(files, answers, 0, skip, result);
}

void appendHits(const QStringList &files, const FileAnswers &answers, size_t t, const QStringList &skip,
                QStringList &result)
{
    const std::vector<char> &holds = answers.holds[t];
    const bool skipGrowsWithResult = &skip == &result;
    QSet<QString> skipped(skip.cbegin(), skip.cend());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &name = files[i];
        if (!holds[size_t(i)] && answers.failures.empty()) {
            continue;
        }
        if (skipped.contains(name)) {
            continue;
        }
        const auto failed = answers.failures.find(i);
        if (failed != answers.failures.end()) {
            throw failed->second;
        }
        if (holds[size_t(i)]) {
            result.append(name);
            if (skipGrowsWithResult) {
                skipped.insert(name);
            }
        }
    }
}

FileAnswers ContentSearch::findEach(const QStringList &files, const QStringList &skip, const QStringList &texts)
{
    Private &p = *d;
    p.report = Report();
    FileAnswers answers;
    answers.holds.assign(size_t(texts.size()), std::vector<char>(size_t(files.size()), 0));
    const bool anyText = std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) { return !t.isEmpty(); });
    if (files.isEmpty() || !anyText) {
        return answers;
    }
    Call call(files, skip, texts, p.pathContent);
    call.useIndex = p.mode == Mode::Indexed && call.folder.fd() >= 0;
    std::vector<Worker> workers(size_t(p.workers));
    if (!call.useIndex) {
        p.routeWithoutIndex(call);
    }
#if defined(VERDALIS_POSIX_FILES)
    if (call.useIndex) {
        p.checkAgainstIndex(call);
        p.indexFreshFiles(call, workers);
        p.narrowByIndex(call);
    }
#endif
    p.readNeededFiles(call, workers);
    p.blockSearchTheRest(call);
    if (call.useIndex) {
        p.save();
    }
    return Private::answersOf(call);
}

void ContentSearch::Private::routeWithoutIndex(Call &call) const
{
    for (size_t s = 0; s < call.count; ++s) {
        if (call.folder.fd() < 0) {
            call.route[s] = Route::BlockSearch;
            continue;
        }
        call.route[s] = call.mayBeOpenedFromFolder(s) ? Route::Read : Route::BlockSearch;
        call.setNeedsAll(s, 1);
    }
}

#if defined(VERDALIS_POSIX_FILES)
// Which files the index answers as it is, and which are new or changed: those get a new record and are read
// to index them.
void ContentSearch::Private::checkAgainstIndex(Call &call)
{
    ensureLoaded();
    keepSequencesIfWanted(call.texts);
    QStringList changed;
    const bool everything = takeFolderChanges(call.folder.fd(), changed);
    // What the listing saw stands for the files of that same list that the watch reports unchanged since.
    const std::vector<FileStatus> listed = takeListing(call.files, everything, changed);
    checked.resize(size_t(index.fileCount()), 0);
    const std::vector<size_t> toCheck = routeVouchedFiles(call);
    // Sizes and times of the files the watch does not vouch for, on all processors; the names of the files
    // the listing saw are made when they are read.
    Checks checks(call.count);
    checkFiles(call, toCheck, listed, checks);
    report.filesChecked = qsizetype(toCheck.size());
    routeCheckedFiles(call, toCheck, checks);
    if (!call.fresh.empty()) {
        std::vector<size_t> freshSlots;
        freshSlots.reserve(call.fresh.size());
        for (const auto &f : call.fresh) {
            freshSlots.push_back(f.first);
        }
        call.encodeNames(freshSlots);
        cachedFiles.clear();
        checked.resize(size_t(index.fileCount()), 0);
    }
    report.filesIndexed = qsizetype(call.fresh.size());
}

// A text of three pieces of term bytes in a row is answered by the sequences of terms. An index made without
// them is made again, once, with them: this search reads every file, the next ones read none.
void ContentSearch::Private::keepSequencesIfWanted(const CallTexts &texts)
{
    bool wantsSequences = false;
    for (size_t t = 0; t < texts.count(); ++t) {
        wantsSequences = wantsSequences || (!texts.byText[t] && texts.patterns[t].canMatch() &&
                                            WordIndex::hasSequenceWindow(texts.patterns[t].bytes()));
    }
    if (wantsSequences && !index.keepsSequences()) {
        startOver();
        index.keepSequences();
    }
}

// The folder watch vouches for the files checked since it began, as long as the folder stays the same folder
// and no change was missed. Returns true when it vouches for nothing (and starts watching again); otherwise
// `changed` names the files it saw changed, which are checked again.
bool ContentSearch::Private::takeFolderChanges(int folder, QStringList &changed)
{
    struct stat folderStat;
    const bool sameFolder = ::fstat(folder, &folderStat) == 0 && qint64(folderStat.st_dev) == watchedDevice &&
                            qint64(folderStat.st_ino) == watchedInode;
    bool everything = false;
    if (sameFolder && watch.isWatching()) {
        watch.takeChanges(changed, everything);
    } else {
        everything = true;
    }
    if (everything) {
        checked.assign(checked.size(), 0);
        if (watch.start(QFile::encodeName(pathContent))) {
            watchedDevice = qint64(folderStat.st_dev);
            watchedInode = qint64(folderStat.st_ino);
        }
    }
    for (const QString &name : std::as_const(changed)) {
        const int id = index.idOf(name);
        if (id >= 0 && size_t(id) < checked.size()) {
            checked[size_t(id)] = 0;
        }
    }
    return everything;
}

// The statuses the listing handed over for `files`, the files the watch saw changed since marked unknown; none
// when they are for another list or the watch vouches for nothing. The listing is forgotten either way.
std::vector<FileStatus> ContentSearch::Private::takeListing(const QStringList &files, bool everything,
                                                            const QStringList &changed)
{
    std::vector<FileStatus> listed;
    if (!everything && !listedFiles.isEmpty() && files == listedFiles) {
        listed = std::move(listedStatus);
        if (!changed.isEmpty()) {
            const QSet<QString> touched(changed.cbegin(), changed.cend());
            for (qsizetype i = 0; i < files.size(); ++i) {
                if (touched.contains(files[i])) {
                    listed[size_t(i)].known = false;
                }
            }
        }
    }
    listedFiles.clear();
    listedStatus.clear();
    return listed;
}

// Routes the files the watch vouches for to the index and those reached by a path to the block search; returns
// the slots of the others, whose sizes and times are checked.
std::vector<size_t> ContentSearch::Private::routeVouchedFiles(Call &call)
{
    const bool watched = watch.isWatching();
    std::vector<int> listIds;
    resolveIds(call.files, listIds);
    std::vector<size_t> toCheck;
    for (size_t s = 0; s < call.count; ++s) {
        const int id = listIds[size_t(call.wanted[s])];
        call.idOf[s] = id;
        if (!call.mayBeOpenedFromFolder(s)) {
            call.route[s] = Route::BlockSearch;
        } else if (id >= 0 && watched && checked[size_t(id)] && !call.nameOf(s).contains(QLatin1Char('/'))) {
            call.route[s] = Route::Index;
        } else {
            toCheck.push_back(s);
        }
    }
    return toCheck;
}

void ContentSearch::Private::checkFiles(Call &call, const std::vector<size_t> &toCheck,
                                        const std::vector<FileStatus> &listed, Checks &checks) const
{
    runParallel(qsizetype(toCheck.size()), kCheckGrain, workers, [&](qsizetype b, qsizetype e, int) {
        for (qsizetype k = b; k < e; ++k) {
            const size_t s = toCheck[size_t(k)];
            bool unwatched = false;
            bool readable;
            if (!listed.empty() && listed[size_t(call.wanted[s])].known) {
                readable = checkListed(listed[size_t(call.wanted[s])], checks.status[s], unwatched);
            } else {
                readable = checkEntry(call.folder.fd(), call.encodedNameOf(s), checks.status[s], unwatched);
            }
            checks.failed[s] = readable ? 0 : 1;
            checks.unwatched[s] = unwatched ? 1 : 0;
        }
    });
}

// A file whose record matches what the check found is answered by the index; any other readable file gets a
// new record and is read to index it.
void ContentSearch::Private::routeCheckedFiles(Call &call, const std::vector<size_t> &toCheck, const Checks &checks)
{
    struct timespec clock;
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const qint64 settledBefore = qint64(clock.tv_sec) * 1000000000 + qint64(clock.tv_nsec) - settleNs;
    for (const size_t s : toCheck) {
        const QString &name = call.nameOf(s);
        const FileStatus &status = checks.status[s];
        int id = call.idOf[s];
        if (checks.failed[s]) {
            if (id >= 0) {
                index.retire(id); // gone, unreadable or too large: the block search answers it
                dirty = true;
            }
            call.route[s] = Route::BlockSearch;
            continue;
        }
        if (id < 0 || index.isRetired(id)) {
            id = index.idOf(name); // indexed earlier in this call under another place of the list
        }
        if (id >= 0 && index.statusOf(id).sameVersionAs(status) && !index.isUnsettled(id)) {
            call.idOf[s] = id;
            call.route[s] = Route::Index;
            if (size_t(id) < checked.size() && !checks.unwatched[s]) {
                checked[size_t(id)] = 1;
            }
            continue;
        }
        call.idOf[s] = index.addFile(name, status, WordIndex::Kind::Indexed);
        if (std::max(status.modifiedNs, status.changedNs) >= settledBefore) {
            index.setUnsettled(call.idOf[s]);
        }
        call.route[s] = Route::ReadAndIndex;
        call.expectedSize[s] = status.size;
        call.setNeedsAll(s, 1);
        call.fresh.emplace_back(s, call.idOf[s]);
        call.freshUnwatched.push_back(checks.unwatched[s]);
        dirty = true;
    }
}

// Reads the files to index, every text of the call looked for in them, their terms merged into the index in
// file order as tasks finish.
void ContentSearch::Private::indexFreshFiles(Call &call, std::vector<Worker> &workerList)
{
    if (call.fresh.empty()) {
        return;
    }
    const qsizetype tasks = (qsizetype(call.fresh.size()) + kIndexGrain - 1) / kIndexGrain;
    OrderedMerge merge(index, tasks);
    try {
        runParallel(qsizetype(call.fresh.size()), kIndexGrain, workers, [&](qsizetype b, qsizetype e, int w) {
            Worker &worker = workerList[size_t(w)];
            worker.terms.begin(index.keepsSequences());
            for (qsizetype k = b; k < e; ++k) {
                readFile(call, call.fresh[size_t(k)].first, worker, true);
            }
            merge.finish(b / kIndexGrain, worker.terms.take());
        });
    } catch (...) {
        // Records without all their terms must not answer anything: the index starts again.
        startOver();
        throw;
    }
    keepFreshRecords(call);
}

// The records of the files just indexed: retired for those that could not be read after all, otherwise with
// what the reading learnt of them.
void ContentSearch::Private::keepFreshRecords(Call &call)
{
    for (size_t f = 0; f < call.fresh.size(); ++f) {
        const size_t s = call.fresh[f].first;
        const int id = call.fresh[f].second;
        if (call.route[s] == Route::BlockSearch) {
            index.retire(id);
            continue;
        }
        call.route[s] = Route::Read; // answered by the reading above
        call.setNeedsAll(s, 0);
        if (call.longRun[s]) {
            index.setKind(id, WordIndex::Kind::ReadAlways);
        }
        if (call.markedFile[s]) {
            index.setMarked(id);
        }
        checked[size_t(id)] = call.freshUnwatched[f] ? 0 : 1;
    }
}
#endif

// Reads one file and looks for the texts it needs; with `collect`, its terms go to the worker's collector.
// A file that cannot be read here goes to the block search.
void ContentSearch::Private::readFile(Call &call, size_t s, Worker &worker, bool collect) const
{
#if defined(VERDALIS_POSIX_FILES)
    ReadBytes bytes;
    if (!readWhole(call.folder.fd(), call.encodedName[s], call.expectedSize[s], worker.buffer, worker.converted,
                   bytes)) {
        call.route[s] = Route::BlockSearch;
        return;
    }
    call.filesRead.fetch_add(1, std::memory_order_relaxed);
    call.markedFile[s] = startsWithByteOrderMark(bytes.raw, bytes.rawLength) ? 1 : 0;
    const CallTexts &texts = call.texts;
    for (size_t t = 0; t < call.textCount; ++t) {
        if (!call.needs(s, t)) {
            continue;
        }
        if (texts.byText[t]) {
            call.holds(s, t) = texts.textPatterns[t].occursInFile(bytes.raw, bytes.rawLength) ? 1 : 0;
        } else if (texts.patterns[t].canMatch()) {
            call.holds(s, t) = texts.patterns[t].occursIn(bytes.search, bytes.searchLength) ? 1 : 0;
        }
    }
    if (collect && !worker.terms.addFile(quint32(call.idOf[s]), reinterpret_cast<const unsigned char *>(bytes.search),
                                         bytes.searchLength)) {
        call.longRun[s] = 1;
    }
#else
    Q_UNUSED(worker);
    Q_UNUSED(collect);
    call.route[s] = Route::BlockSearch;
#endif
}

// Files the index answers, and those it only narrows down and which are read to verify.
void ContentSearch::Private::narrowByIndex(Call &call) const
{
    const CallTexts &texts = call.texts;
    FileBits bits;
    for (size_t t = 0; t < call.textCount; ++t) {
        if (texts.byText[t]) {
            // Only the files with a byte-order mark are read for it.
            for (size_t s = 0; s < call.count; ++s) {
                if (call.route[s] == Route::Index && index.isMarked(call.idOf[s])) {
                    call.needs(s, t) = 1;
                }
            }
            continue;
        }
        if (texts.isEmpty(t) || !texts.patterns[t].canMatch()) {
            continue;
        }
        bool exact = false;
        const bool narrows = index.filesThatMayHold(texts.patterns[t].bytes(), bits, exact);
        for (size_t s = 0; s < call.count; ++s) {
            if (call.route[s] != Route::Index) {
                continue;
            }
            const auto id = quint32(call.idOf[s]);
            if (index.kindOf(int(id)) == WordIndex::Kind::ReadAlways || !narrows) {
                call.needs(s, t) = 1;
            } else if (hasBit(bits, id)) {
                (exact ? call.holds(s, t) : call.needs(s, t)) = 1;
            }
        }
    }
}

// Reads, on all processors, every file still to be read for a text.
void ContentSearch::Private::readNeededFiles(Call &call, std::vector<Worker> &workerList)
{
    std::vector<size_t> toRead;
    for (size_t s = 0; s < call.count; ++s) {
        if (call.route[s] == Route::ReadAndIndex || call.route[s] == Route::BlockSearch) {
            continue;
        }
        for (size_t t = 0; t < call.textCount; ++t) {
            if (call.needs(s, t) && !call.texts.isEmpty(t)) {
                toRead.push_back(s);
                break;
            }
        }
    }
    if (call.useIndex) {
        for (const size_t s : toRead) {
            call.expectedSize[s] = index.statusOf(call.idOf[s]).size;
        }
    }
    call.encodeNames(toRead);
    runParallel(qsizetype(toRead.size()), kReadGrain, workers, [&](qsizetype b, qsizetype e, int w) {
        for (qsizetype k = b; k < e; ++k) {
            readFile(call, toRead[size_t(k)], workerList[size_t(w)], false);
        }
    });
    report.filesRead = call.filesRead.load();
}

// The block search answers what could not be read here, one file after the other.
void ContentSearch::Private::blockSearchTheRest(Call &call) const
{
    std::vector<char> one(call.textCount, 0);
    for (size_t s = 0; s < call.count; ++s) {
        if (call.route[s] != Route::BlockSearch) {
            continue;
        }
        std::fill(one.begin(), one.end(), 0);
        blockSearch(call.nameOf(s), call.texts, one, call.failures[s]);
        for (size_t t = 0; t < call.textCount; ++t) {
            call.holds(s, t) = one[t];
        }
    }
}

FileAnswers ContentSearch::Private::answersOf(Call &call)
{
    FileAnswers answers;
    answers.holds.assign(call.textCount, std::vector<char>(size_t(call.files.size()), 0));
    for (size_t s = 0; s < call.count; ++s) {
        const qsizetype i = call.wanted[s];
        if (call.failures[s]) {
            answers.failures.emplace(i, *call.failures[s]);
        }
        for (size_t t = 0; t < call.textCount; ++t) {
            answers.holds[t][size_t(i)] = call.texts.isEmpty(t) ? 0 : call.holds(s, t);
        }
    }
    return answers;
}

} // namespace verdalis::search
