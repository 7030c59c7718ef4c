#pragma once

#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueUpdate.h"
#include "catalogue/Database.h"
#include "catalogue/DocumentFiles.h"
#include "search/CatalogueFilter.h"
#include "search/SearchRun.h"
#include "session/Settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace verdalis::search {
class ContentSearch;
}

namespace verdalis::session {

// The shortest search text that starts a search.
inline constexpr int MinimumSearchLength = 3;

// What a search is asked for: the text, the mode and, when narrowing is on, the filters of "Pencarian Lengkap".
struct SearchSettings
{
    QString text;
    bool frasa = false;
    bool narrow = false;
    search::SearchFilter filter; // used when `narrow` is on; its search text is set from `text` when empty
    // Without narrowing, whether the whole catalogue is opened on `DataPeraturan1` once hits were found, as the
    // window shows them with it; a caller that lists the hits alone leaves it off.
    bool openCatalogueForHits = true;
    // Without narrowing, hits whose number has no catalogue record yet are left out of the combined hits (the window
    // can show no row for them) and named in the outcome's `withoutRecord`; a caller that lists files keeps them.
    bool keepHitsWithoutRecord = false;
};

// Hooks into a running search: where the window refreshes its indicator and lets pending messages through.
struct SearchHooks
{
    std::function<void()> afterFind;
    // Runs at the points where the filter statement lets messages through; it may change the filter's
    // search text (the window reads its search box there).
    std::function<void(search::SearchFilter &filter)> handleMessage;
};

// The catalogue fields of a regulation that an opening needs.
struct Regulation
{
    bool found = false;
    QString noData;
    QString jenisDokumen;
    QString noDokumen;
};

// What the opening of a regulation shows: its catalogue record and, once the record is found, where its text is read
// from: the PDF kept beside its stored text ("123.pdf" beside "123.mil"), shown as its pages, or else the viewing
// copy of its rich text.
struct RegulationDocument
{
    Regulation regulation;
    QString pageDocument; // empty: the regulation is shown from `viewingCopy`
    catalogue::ViewingCopy viewingCopy;
};

// One opened installation, without a window: the application folder and the document folders, the settings
// file, the catalogue and abbreviation connections with their queries, the content file list, and the search
// run with its narrowing. The main window and verdalis-tool both work through it.
class Session
{
public:
    // `executableFolder` is where the settings file is read from and written to.
    explicit Session(const QString &executableFolder);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Chooses the application folder, reads the settings file, sets the connection strings and lists the
    // content files. Opens no database. Throws verdalis::Failure naming what is wrong.
    void open();

    QString ExecutablePath; // the folder of the settings file, with a final separator
    QString AppPath;
    Folders folders;
    QStringList Pengaturan;         // the settings lines, addressed by the numbers of `line`
    int Kode = 0;                   // the pass count of decoding
    catalogue::Connection Koneksi1; // the catalogue
    catalogue::Connection Koneksi2; // the abbreviation list (the Kamus Pemerintahan database)
    catalogue::Query DataPeraturan1{&Koneksi1};
    catalogue::Query DataPustakaSingkatan1{&Koneksi2};
    QStringList FileList;
    // The entries of the content folder that no search can read, each once as "NAME: reason" (named pipes,
    // devices, links to nothing, files this process may not read, names the system cannot encode): `open`
    // leaves them out of `FileList`, so that the rest is searched.
    QStringList skippedFiles;
    // One warning naming every skipped file, or empty when there is none.
    QString skippedFilesWarning() const;

    // Settings by line: an absent line reads as empty; setting one past the end adds the lines between.
    QString setting(int line) const;
    void setSetting(int line, const QString &value);
    QString settingsPath() const;
    // The settings file a user keeps of the installation in `executablePath` when that user may not write
    // it: "pengaturan.mil" in the user's configuration folder for the installation for all users, in a
    // folder named by the installation for any other. Empty without a configuration folder.
    static QString ownSettingsPath(const QString &executablePath);
    // The connection string of the database a settings line names.
    QString connectionStringOf(int line) const;
    // The welcome page is shown at start-up unless its option line is "0".
    bool welcomeAtStart() const;
    void setWelcomeAtStart(bool shown);
    // Writes the settings lines to the settings file in the encoding it was read in; throws verdalis::Failure.
    void saveSettings();

    // Opens the abbreviation list, ordered by term, for every reference window to mark explanations with.
    void openAbbreviationList();

    // The document types (alphabetical) and years (oldest first) the catalogue holds, read by
    // `loadFilterLists` for the filter lists of the search and the about window's counts.
    QStringList documentTypes;
    QStringList years;
    void loadFilterLists();

    // The whole catalogue, opened on `DataPeraturan1`.
    void openWholeCatalogue();
    // The records a filter selects, opened on `DataPeraturan1`.
    void openFilteredCatalogue(search::SearchFilter filter,
                               const std::function<void(search::SearchFilter &)> &handleMessage = {});
    // The catalogue record of a regulation, found by number through the record filter of `DataPeraturan1`
    // (opened on the whole catalogue when it is not open).
    Regulation regulation(const QString &noData);
    // The record of a regulation, as `regulation` finds it, and when it is found its page document or else its
    // viewing copy, prepared in PathTemp (catalogue::prepareViewingCopy). Throws verdalis::Failure when the catalogue
    // cannot be read, or the stored text cannot be read or its copy written.
    RegulationDocument openRegulation(const QString &noData);
    // Every catalogue record, in the catalogue's order, as the citations are matched against them; read with a query
    // of its own, so that `DataPeraturan1` keeps its records and its place. Throws verdalis::Failure.
    std::vector<catalogue::CatalogueEntry> catalogueEntries();

    // Whether a text is long enough to be searched.
    static bool isSearchable(const QString &text) { return text.size() >= MinimumSearchLength; }
    // The search run: the whole text (and in phrase mode each word) over the content files, then the
    // combined hits, narrowed to the filter's records when narrowing is on. `outcome` is filled as it goes; a
    // run that could not finish keeps its verdalis::Failure in `outcome.failure`, with the hits found until then.
    void runSearch(const SearchSettings &settings, search::SearchOutcome &outcome, const SearchHooks &hooks = {});
    // The content files that hold a text, in `FileList` order.
    QStringList filesContaining(const QString &text);
    // The contract of search::findFilesContaining over this installation's content folder, answered by its
    // search engine: the names of `files` that hold `text` are appended to `result`, skipping those in `skip`
    // (which may be `result` itself).
    void findFilesContaining(const QStringList &files, const QStringList &skip, const QString &text,
                             QStringList &result);
    // The content files holding the header tag "<No_Dokumen>": the candidates of the start-up update.
    QStringList taggedFiles();

    // The full-text search over the content files (its word index and parallel reading), made by `open`.
    search::ContentSearch &contentSearch();
    // Where the word index is kept: PathTemp when the installation can be written there, else a folder of
    // this installation under the user's cache folder; empty when neither can be written (the index is then
    // kept in memory for the life of the session).
    static QString indexFolderFor(const Folders &folders);

    // The start-up update: each of the tagged content files (those holding "<No_Dokumen>") whose number is not
    // catalogued yet gets a record, all of them in one transaction. Only the catalogue's numbers are read for it;
    // `DataPeraturan1` is opened when it is first needed (a search, `regulation`).
    catalogue::UpdateOutcome updateCatalogue(const QStringList &taggedFiles,
                                             const std::function<void(const QString &status)> &status = {});

private:
    text::Encoding m_settingsEncoding = text::Encoding::Ansi;
    std::unique_ptr<search::ContentSearch> m_contentSearch;
    // What the catalogue was when `DataPeraturan1` last read all of it.
    QString catalogueVersion();
    QString m_wholeCatalogueVersion;
};

} // namespace verdalis::session
