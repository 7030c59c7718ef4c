#include "session/Session.h"

#include "catalogue/CatalogueSchema.h"
#include "search/ContentSearch.h"
#include "search/Utilities.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

namespace verdalis::session {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

// Whether files can be created in `folder`, making it when it is missing.
bool canWriteIn(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

Session::Session(const QString &executableFolder) : ExecutablePath(withSeparator(executableFolder)) {}

Session::~Session() = default;

QString Session::indexFolderFor(const Folders &folders)
{
    if (canWriteIn(folders.pathTemp)) {
        return folders.pathTemp;
    }
    // One folder per installation, named by its content folder, shared by the window and verdalis-tool.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return QString();
    }
    const QByteArray key = QDir::cleanPath(QFileInfo(folders.pathContent).absoluteFilePath()).toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString folder = cache + QStringLiteral("/verdalis/index-") + name + QLatin1Char('/');
    return canWriteIn(folder) ? folder : QString();
}

void Session::open()
{
    Kode = 0;
    AppPath = chooseAppPath(ExecutablePath);
    folders = foldersFor(AppPath);
    folders.pathTemp = workingCopyFolder(folders.pathTemp, folders.pathContent);
    const SettingsFile settings = SettingsFile::read(settingsPath());
    Pengaturan = settings.lines;
    m_settingsEncoding = settings.encoding;
    Koneksi1.setConnectionString(connectionStringOf(line::Peraturan));
    Koneksi2.setConnectionString(connectionStringOf(line::KamusPemerintahan));
    DataPeraturan1.setStatement(catalogue::wholeCatalogueStatement());
    FileList.clear();
    skippedFiles.clear();
    // The statuses the listing asks for to learn which files may be read are the checks of the first search.
    search::ContentSearch &engine = contentSearch();
    engine.beginListing();
    std::vector<search::FileStatus> statuses;
    search::listContentFiles(folders.pathContent, FileList, skippedFiles, statuses);
    engine.useListing(FileList, std::move(statuses));
}

search::ContentSearch &Session::contentSearch()
{
    // Made again when the content folder was changed since.
    if (!m_contentSearch || m_contentSearch->pathContent() != folders.pathContent) {
        m_contentSearch = std::make_unique<search::ContentSearch>(
            folders.pathContent, folders.appPath.isEmpty() ? QString() : indexFolderFor(folders));
    }
    return *m_contentSearch;
}

QString Session::setting(int line) const
{
    return Pengaturan.value(line);
}

void Session::setSetting(int line, const QString &value)
{
    while (Pengaturan.size() <= line) {
        Pengaturan.append(QString());
    }
    Pengaturan[line] = value;
}

QString Session::settingsPath() const
{
    // A user who may not write the installation's settings file reads the copy saved in the user's own
    // configuration folder once that user changed a setting.
    const QString installed = ExecutablePath + settingsFileName();
    const QString own = ownSettingsPath(ExecutablePath);
    if (!own.isEmpty() && QFileInfo::exists(own) && !canReplaceFile(installed)) {
        return own;
    }
    return installed;
}

QString Session::ownSettingsPath(const QString &executablePath)
{
    const QString folder = userConfigFolder();
    if (folder.isEmpty()) {
        return QString();
    }
    // The installation for all users keeps the plain name; any other installation a folder of its own, so
    // that the paths saved for one never reach another.
    const QString installation = QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath());
    if (installation == installFolderWithoutSeparator()) {
        return folder + settingsFileName();
    }
    const QByteArray key = QCryptographicHash::hash(installation.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QString::fromLatin1(key) + QLatin1Char('/') + settingsFileName();
}

QString Session::connectionStringOf(int line) const
{
    return catalogue::connectionStringFor(setting(line));
}

bool Session::welcomeAtStart() const
{
    return setting(line::WelcomeOption) != QLatin1String("0");
}

void Session::setWelcomeAtStart(bool shown)
{
    setSetting(line::WelcomeOption, shown ? QStringLiteral("1") : QStringLiteral("0"));
}

void Session::saveSettings()
{
    SettingsFile settings;
    settings.lines = Pengaturan;
    settings.encoding = m_settingsEncoding;
    QString target = settingsPath();
    const QString own = ownSettingsPath(ExecutablePath);
    if (target != own && !canReplaceFile(target) && !own.isEmpty() && QDir().mkpath(QFileInfo(own).absolutePath())) {
        // The user's copy starts as the installation's file, so that the lines this save leaves alone keep
        // their bytes.
        if (QFile::copy(target, own)) {
            QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
        }
        target = own;
    }
    settings.write(target);
}

void Session::openAbbreviationList()
{
    DataPustakaSingkatan1.setStatement(
        QStringList{QStringLiteral("select * from Isi_Kamus"), QStringLiteral("order by Kata")});
    DataPustakaSingkatan1.open();
}

void Session::loadFilterLists()
{
    years = search::loadYears(Koneksi1);
    documentTypes = search::loadTypes(Koneksi1);
}

QString Session::catalogueVersion()
{
    // `data_version` moves when another connection commits, `total_changes` with every change made through
    // this one: together they tell whether the rows read last are still the rows of the catalogue.
    QSqlQuery query(Koneksi1.database());
    QStringList parts;
    for (const QString &statement : {QStringLiteral("pragma data_version"), QStringLiteral("select total_changes()")}) {
        if (!query.exec(statement) || !query.next()) {
            return QString(); // unknown: read again
        }
        parts.append(query.value(0).toString());
    }
    return Koneksi1.databasePath() + QLatin1Char('|') + parts.join(QLatin1Char('|'));
}

void Session::openWholeCatalogue()
{
    DataPeraturan1.setFiltered(false);
    const QString statement = catalogue::wholeCatalogueStatement();
    // The whole catalogue is read again only when it changed since it was read: a search that finds something
    // opens it every time.
    if (DataPeraturan1.isOpen() && DataPeraturan1.statement() == statement && DataPeraturan1.parameters().isEmpty() &&
        !m_wholeCatalogueVersion.isEmpty() && catalogueVersion() == m_wholeCatalogueVersion) {
        DataPeraturan1.first();
        return;
    }
    m_wholeCatalogueVersion.clear();
    DataPeraturan1.setStatement(statement);
    DataPeraturan1.open();
    m_wholeCatalogueVersion = catalogueVersion();
}

void Session::openFilteredCatalogue(search::SearchFilter filter,
                                    const std::function<void(search::SearchFilter &)> &handleMessage)
{
    DataPeraturan1.setFiltered(false);
    DataPeraturan1.setStatement(QString());
    const auto letThrough = [&] {
        if (handleMessage) {
            handleMessage(filter);
        }
    };
    letThrough();
    const search::FilterStatement statement = search::buildFilterStatement(filter, letThrough);
    DataPeraturan1.setStatement(statement.lines, statement.parameters);
    DataPeraturan1.open();
}

Regulation Session::regulation(const QString &noData)
{
    if (!DataPeraturan1.isOpen()) {
        openWholeCatalogue(); // the start-up reads the catalogue's numbers only
    }
    Regulation r;
    r.noData = noData;
    r.found = DataPeraturan1.locateRecord(noData);
    if (r.found) {
        r.jenisDokumen = DataPeraturan1.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        r.noDokumen = DataPeraturan1.fieldAsText(QStringLiteral("No_Dokumen"));
    }
    return r;
}

RegulationDocument Session::openRegulation(const QString &noData)
{
    RegulationDocument document;
    document.regulation = regulation(noData);
    if (!document.regulation.found) {
        return document;
    }
    document.pageDocument = catalogue::pageDocumentOf(folders.pathFull, noData);
    if (document.pageDocument.isEmpty()) {
        document.viewingCopy = catalogue::prepareViewingCopy(folders.pathFull, folders.pathTemp, noData);
    }
    return document;
}

std::vector<catalogue::CatalogueEntry> Session::catalogueEntries()
{
    catalogue::Query whole(&Koneksi1);
    whole.setStatement(catalogue::wholeCatalogueStatement());
    whole.open();
    return catalogue::catalogueEntriesOf(whole);
}

void Session::runSearch(const SearchSettings &settings, search::SearchOutcome &outcome, const SearchHooks &hooks)
{
    search::SearchRequest request;
    request.fileList = FileList;
    request.pathContent = folders.pathContent;
    request.engine = &contentSearch();
    request.text = settings.text;
    request.frasa = settings.frasa;
    request.narrow = settings.narrow;
    request.afterFind = hooks.afterFind;
    request.beforeAssembly = [&] {
        if (settings.narrow) {
            search::SearchFilter filter = settings.filter;
            if (filter.searchText.isEmpty()) {
                filter.searchText = settings.text;
            }
            openFilteredCatalogue(filter, hooks.handleMessage);
        } else if (settings.openCatalogueForHits) {
            openWholeCatalogue();
        }
    };
    request.isSelected = [this](const QString &number) { return DataPeraturan1.locateRecord(number); };
    // A hit is shown only with its record, so the ones without a record are left out of the count too. Without
    // the whole catalogue open, the numbers alone tell.
    catalogue::Query numbers(&Koneksi1);
    if (!settings.keepHitsWithoutRecord) {
        request.hasRecord = [&](const QString &number) {
            if (settings.openCatalogueForHits) {
                return DataPeraturan1.locateRecord(number);
            }
            if (!numbers.isOpen()) {
                numbers.setStatement(catalogue::catalogueNumbersStatement());
                numbers.open();
            }
            return numbers.locateRecord(number);
        };
    }
    search::runSearch(request, outcome);
}

QStringList Session::filesContaining(const QString &text)
{
    QStringList hits;
    findFilesContaining(FileList, hits, text, hits);
    return hits;
}

void Session::findFilesContaining(const QStringList &files, const QStringList &skip, const QString &text,
                                  QStringList &result)
{
    contentSearch().findFilesContaining(files, skip, text, result);
}

QString Session::skippedFilesWarning() const
{
    if (skippedFiles.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1 berkas di folder isi dilewati karena tidak dapat dibaca sebagai berkas isi:\n")
               .arg(skippedFiles.size()) +
           skippedFiles.join(QLatin1Char('\n'));
}

QStringList Session::taggedFiles()
{
    return filesContaining(QStringLiteral("<No_Dokumen>"));
}

catalogue::UpdateOutcome Session::updateCatalogue(const QStringList &taggedFiles,
                                                  const std::function<void(const QString &)> &status)
{
    if (!taggedFiles.isEmpty() && !canReplaceFile(Koneksi1.databasePath())) {
        // An installation only its owner may write: the owner's next start adds the new regulations.
        return {};
    }
    // Telling a new regulation from a known one needs the numbers alone.
    catalogue::Query numbers(&Koneksi1);
    numbers.setStatement(catalogue::catalogueNumbersStatement());
    numbers.open();
    return catalogue::addTaggedContentFiles(taggedFiles, folders.pathContent, numbers, Koneksi1, status);
}

} // namespace verdalis::session
