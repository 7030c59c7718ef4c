#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::collection {

// Where the parts of a collection made by `initCollection` lie, for a folder given with or without its final
// '/': the settings file in the folder itself, the databases in "Database/", the documents in "File/".
struct CollectionLayout
{
    explicit CollectionLayout(const QString &folder);

    QString folder; // absolute, with a final '/'
    QString settingsFile() const;
    QString catalogueDatabase() const;    // "Database/Peraturan.mdb"
    QString abbreviationDatabase() const; // "Database/KamusPemerintahan.mdb": the abbreviation list
    QStringList documentFolders() const;  // "File/Content/", "File/Full/", "File/Temp/"
};

// The 18 settings lines of a new collection: the catalogue (line 0) and the abbreviation database (line 6) by
// their absolute paths, the welcome page off; every other line empty, for the reference works to be named later in
// the settings dialog.
QStringList newCollectionSettings(const CollectionLayout &layout);

// Makes an empty, working collection in `folder` (made when missing): the settings file, the document folders, an
// empty catalogue with the program's schema and an empty abbreviation database. A folder that holds anything is
// refused unless `force`; with `force` the files of an empty collection there (its settings file and databases) are
// replaced and everything else is left alone, but regulations (documents, catalogue records) are never thrown away:
// a folder that holds any is refused even then. Throws verdalis::Failure; a failure leaves no settings file behind, so
// the folder is never a half-made collection that the program would start on.
void initCollection(const QString &folder, bool force);

} // namespace verdalis::collection
