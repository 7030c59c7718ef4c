#include "collection/CollectionFolder.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "session/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace verdalis::collection {

namespace {

bool holdsAnything(const QString &folder)
{
    return !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void removeIfThere(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        throw Failure(QStringLiteral("%1 tidak dapat dihapus").arg(path));
    }
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path)) {
        throw Failure(QStringLiteral("folder %1 tidak dapat dibuat").arg(path));
    }
}

// What a collection holds is never thrown away by making a new one over it: regulations in the document folders
// or the catalogue stop `init --force` until the data keeper has moved them away.
void refuseToReplaceRegulations(const CollectionLayout &layout)
{
    for (const QString &folder : layout.documentFolders().mid(0, 2)) {
        if (QFileInfo(folder).isDir() && holdsAnything(folder)) {
            throw Failure(
                QStringLiteral("folder %1 sudah memuat dokumen peraturan; koleksi baru tidak dibuat di atasnya. "
                               "Pindahkan atau hapus dokumen itu lebih dulu.")
                    .arg(folder));
        }
    }
    if (QFileInfo(layout.catalogueDatabase()).size() > 0) {
        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(layout.catalogueDatabase()));
        qint64 records = 0;
        try {
            catalogue::Query query(&connection);
            query.setStatement(catalogue::catalogueNumbersStatement());
            query.open();
            records = query.recordCount();
        } catch (const Failure &) {
            // Not a catalogue this program can read: replaced like any other leftover.
        }
        if (records > 0) {
            throw Failure(QStringLiteral("katalog %1 sudah memuat %2 peraturan; koleksi baru tidak dibuat di atasnya. "
                                         "Pindahkan atau hapus katalog itu lebih dulu.")
                              .arg(layout.catalogueDatabase())
                              .arg(records));
        }
    }
}

} // namespace

CollectionLayout::CollectionLayout(const QString &folderPath)
{
    folder = QDir::cleanPath(QDir(folderPath).absolutePath());
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
}

QString CollectionLayout::settingsFile() const
{
    return folder + session::settingsFileName();
}

QString CollectionLayout::catalogueDatabase() const
{
    return folder + QStringLiteral("Database/Peraturan.mdb");
}

QString CollectionLayout::abbreviationDatabase() const
{
    return folder + QStringLiteral("Database/KamusPemerintahan.mdb");
}

QStringList CollectionLayout::documentFolders() const
{
    return {folder + QStringLiteral("File/Content/"), folder + QStringLiteral("File/Full/"),
            folder + QStringLiteral("File/Temp/")};
}

QStringList newCollectionSettings(const CollectionLayout &layout)
{
    QStringList lines;
    for (int i = 0; i < session::line::Count; ++i) {
        lines.append(QString());
    }
    lines[session::line::Peraturan] = layout.catalogueDatabase();
    lines[session::line::WelcomeOption] = QStringLiteral("0");
    lines[session::line::KamusPemerintahan] = layout.abbreviationDatabase();
    return lines;
}

void initCollection(const QString &folderPath, bool force)
{
    const QFileInfo info(folderPath);
    if (info.exists() && !info.isDir()) {
        throw Failure(QStringLiteral("%1 adalah berkas, bukan folder").arg(folderPath));
    }
    const CollectionLayout layout(folderPath);
    if (info.exists() && holdsAnything(layout.folder) && !force) {
        throw Failure(QStringLiteral("folder %1 tidak kosong; tidak ada yang ditulis. Berikan --force untuk membuat "
                                     "koleksi kosong di dalamnya (berkas pengaturan dan basis datanya diganti, "
                                     "berkas lain tetap).")
                          .arg(layout.folder));
    }
    if (force) {
        refuseToReplaceRegulations(layout);
    }
    // The settings file goes first and comes back last: until it is there again the folder is no collection.
    removeIfThere(layout.settingsFile());
    makeFolder(layout.folder + QStringLiteral("Database/"));
    for (const QString &folder : layout.documentFolders()) {
        makeFolder(folder);
    }
    removeIfThere(layout.catalogueDatabase());
    removeIfThere(layout.abbreviationDatabase());
    catalogue::createCatalogue(layout.catalogueDatabase());
    catalogue::createReferenceDatabase(layout.abbreviationDatabase());

    session::SettingsFile settings;
    settings.lines = newCollectionSettings(layout);
    settings.encoding =
        text::representableIn1252(settings.lines.join(QString())) ? text::Encoding::Ansi : text::Encoding::Utf8;
    settings.write(layout.settingsFile());
}

} // namespace verdalis::collection
