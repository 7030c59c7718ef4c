#pragma once

#include "base/Failure.h"
#include "search/Utilities.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace verdalis::search {

// For several texts at once, which files of a list hold each of them.
struct FileAnswers
{
    // holds[t][i] != 0: file i of the list holds text t. Files of the skip list hold nothing.
    std::vector<std::vector<char>> holds;
    // The files that could not be read, by their place in the list, each with the failure that a search of
    // that file raises. A search that reaches such a file stops there.
    std::map<qsizetype, Failure> failures;
};

// The hits of text `t` of `answers` (found for `files`), as findFilesContaining appends them: in list order,
// skipping the names of `skip` (and, when `skip` is `result`, the names found earlier), stopping with the
// failure of the first unreadable file it reaches.
void appendHits(const QStringList &files, const FileAnswers &answers, size_t t, const QStringList &skip,
                QStringList &result);

// The full-text search over the content files of one installation. Its answers are exactly those of the block
// search of FindTextInFile (case ignored through the Windows-1252 table, files with a byte-order mark searched
// by their converted text, nothing found across a zero byte); how it finds them is its own:
// - an exact word index of the folder, kept in `indexFolder` and checked file by file (size, times, inode);
//   files that are new or changed are indexed again while they are read for a search, and an index that is
//   missing, stale or damaged only costs time: those files are read;
// - files that must be read are read once each, whole, by all processors, and every text of the call is
//   looked for in that one read.
// Hits keep the order of the file list. One object per installation; it is used from one thread at a time.
class ContentSearch
{
public:
    enum class Mode {
        Indexed,
        ScanOnly, // no index: every file is read at every search
    };

    // `pathContent` as the settings give it (it ends with a separator); `indexFolder` is where the index may be
    // kept (PathTemp, or the user's cache folder when the installation cannot be written); empty keeps it in
    // memory only.
    ContentSearch(QString pathContent, QString indexFolder, Mode mode = Mode::Indexed);
    ~ContentSearch();
    ContentSearch(const ContentSearch &) = delete;
    ContentSearch &operator=(const ContentSearch &) = delete;

    const QString &pathContent() const;

    // How long after its last change a file must have been left alone before the index record made from reading
    // it is trusted without reading it again (unless the folder watch of this object vouches for it): a second
    // change within one tick of the file system's clock can leave size and times as they were. One second by
    // default.
    void setSettleTime(qint64 milliseconds);
    // A listing of the content folder can stand for the checks of the search that follows it: `beginListing`
    // starts watching the folder for changes (call it before listing), and `useListing` hands over what the
    // listing saw of each file of `files` (listContentFiles with statuses, taken after `beginListing`). The next
    // search of that same list takes each file's size, times and kind from there instead of asking the system
    // again, except for the files the watch reports changed since; after that search the listing is forgotten.
    // Where the folder cannot be watched the listing is not used.
    void beginListing();
    void useListing(const QStringList &files, std::vector<FileStatus> statuses);
    // The index file, or empty when the index is kept in memory only.
    QString indexFilePath() const;

    // The contract of the free findFilesContaining over this installation's content folder: appends the names
    // of `files` (in order) that hold `text`, skipping every name in `skip`; `skip` may be `result` itself.
    // An empty text searches nothing. Throws verdalis::Failure at the first file that cannot be read, after
    // appending the hits before it.
    void findFilesContaining(const QStringList &files, const QStringList &skip, const QString &text,
                             QStringList &result);

    // Every text against every file not in `skip`, reading each file at most once (the phrase search asks for
    // the whole text and its words in one call). Empty texts hold nowhere.
    FileAnswers findEach(const QStringList &files, const QStringList &skip, const QStringList &texts);

    // What the last call did, for tests and measurements.
    struct Report
    {
        qsizetype filesChecked = 0; // files whose size and times were looked at
        qsizetype filesRead = 0;    // files opened and read
        qsizetype filesIndexed = 0; // files (re)indexed from that reading
        bool indexLoaded = false;   // a saved index was read and accepted
        bool indexRejected = false; // a saved index was there but damaged or not this folder's
        bool indexSaved = false;
    };
    const Report &lastReport() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace verdalis::search
