#include "session/Session.h"

#include "catalogue/CatalogueSchema.h"
#include "search/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace verdalis::session {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

} // namespace

Session::Session(const QString &executableFolder) : ExecutablePath(withSeparator(executableFolder)) {}

void Session::open()
{
    Kode = 0;
    AppPath = chooseAppPath(ExecutablePath);
    folders = foldersFor(AppPath);
    folders.pathTemp = workingCopyFolder(folders.pathTemp);
    const SettingsFile settings = SettingsFile::read(settingsPath());
    Pengaturan = settings.lines;
    m_settingsEncoding = settings.encoding;
    Koneksi1.setConnectionString(connectionStringOf(line::Peraturan));
    Koneksi2.setConnectionString(connectionStringOf(line::KamusPemerintahan));
    DataPeraturan1.setStatement(catalogue::wholeCatalogueStatement());
    FileList.clear();
    search::ListFiles(folders.pathContent, FileList);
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
    const QString own = ownSettingsPath();
    if (!own.isEmpty() && QFileInfo::exists(own) && !canReplaceFile(installed)) {
        return own;
    }
    return installed;
}

QString Session::ownSettingsPath()
{
    const QString folder = userConfigFolder();
    return folder.isEmpty() ? QString() : folder + settingsFileName();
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
    const QString own = ownSettingsPath();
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

void Session::openWholeCatalogue()
{
    DataPeraturan1.setFiltered(false);
    DataPeraturan1.setStatement(catalogue::wholeCatalogueStatement());
    DataPeraturan1.open();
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
    Regulation r;
    r.noData = noData;
    r.found = DataPeraturan1.locateRecord(noData);
    if (r.found) {
        r.jenisDokumen = DataPeraturan1.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        r.noDokumen = DataPeraturan1.fieldAsText(QStringLiteral("No_Dokumen"));
    }
    return r;
}

void Session::runSearch(const SearchSettings &settings, search::SearchOutcome &outcome, const SearchHooks &hooks)
{
    search::SearchRequest request;
    request.fileList = FileList;
    request.pathContent = folders.pathContent;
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
        } else {
            openWholeCatalogue();
        }
    };
    request.isSelected = [this](const QString &number) { return DataPeraturan1.locateRecord(number); };
    search::runSearch(request, outcome);
}

QStringList Session::filesContaining(const QString &text)
{
    QStringList hits;
    search::findFilesContaining(FileList, hits, folders.pathContent, text, hits);
    return hits;
}

catalogue::UpdateOutcome Session::updateCatalogue(const QStringList &taggedFiles,
                                                  const std::function<void(const QString &)> &status)
{
    if (!taggedFiles.isEmpty() && !canReplaceFile(Koneksi1.databasePath())) {
        // An installation only its owner may write: the owner's next start adds the new regulations.
        return {};
    }
    openWholeCatalogue();
    return catalogue::addTaggedContentFiles(taggedFiles, folders.pathContent, DataPeraturan1, Koneksi1, status);
}

} // namespace verdalis::session
