#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::catalogue {

class Connection;

// The regulation catalogue: the table Peraturan, one row per regulation, with its columns in this order:
// Jenis_Dokumen TEXT, No_Data INTEGER, No_Dokumen TEXT, Tanggal DATETIME, Perihal TEXT, Tentang TEXT,
// Singkatan TEXT, LinkFiles TEXT.
QString catalogueTable();              // "Peraturan"
QStringList catalogueColumns();        // "Jenis_Dokumen", "No_Data", ..., "LinkFiles"
QString createCatalogueStatement();    // "create table Peraturan (Jenis_Dokumen TEXT, No_Data INTEGER, ...)"
QString wholeCatalogueStatement();     // "select * from Peraturan": every record, every column
QString catalogueNumbersStatement();   // "select No_Data from Peraturan": every record's number alone
QString catalogueKeysStatement();      // every record's number, type and document number: what tells regulations apart
QString catalogueTagValuesStatement(); // every record's number and the five values a content file's header tags give

// One catalogue row as it is stored. A null text is stored as NULL, an empty one as the empty text; the
// program reads both as empty. `tanggal` is the stored date text, "2004-03-17" or "2004-03-17 08:30:00",
// handed to the database as text.
struct CatalogueRecord
{
    QString jenisDokumen;
    qint64 noData = 0;
    QString noDokumen;
    QString tanggal;
    QString perihal;
    QString tentang;
    QString singkatan;
    QString linkFiles;
};

// Inserts `record` as one row of Peraturan, every value a bound parameter and No_Data an integer. The
// statement names Jenis_Dokumen, No_Data, No_Dokumen, Tanggal, Perihal and Tentang in this order, the
// columns the catalogue update writes, and Singkatan and LinkFiles only when the record gives one of
// them: a record without them leaves both null. Throws verdalis::Failure with the database's text when
// the database cannot be opened or rejects the row.
void insertRecord(Connection &connection, const CatalogueRecord &record);

// Removes every record of the regulation `noData` (a number bound as a parameter); throws verdalis::Failure like
// `insertRecord`. Only the data keepers' replacing of a regulation removes records; the program never does.
void removeRecords(Connection &connection, qint64 noData);

// Creates a new database file at `path` holding the empty table Peraturan. Catalogues are built by the
// data tool and by tests; the program reads the catalogue it is installed with and creates no table.
// Throws verdalis::Failure when a file is already at `path` or the database cannot be written; then no
// new file is left behind.
void createCatalogue(const QString &path);

// A reference work: the table Isi_Kamus, one row per term: Kata TEXT, Penjelasan TEXT.
QString referenceTable();           // "Isi_Kamus"
QStringList referenceColumns();     // "Kata", "Penjelasan"
QString createReferenceStatement(); // "create table Isi_Kamus (Kata TEXT, Penjelasan TEXT)"

// Inserts one entry, both values bound as parameters; the explanation is stored as given (the caller
// decides whether it is encoded), a null text as NULL. Throws verdalis::Failure like `insertRecord`.
void insertEntry(Connection &connection, const QString &kata, const QString &penjelasan);

// Creates a new database file at `path` holding the empty table Isi_Kamus; made by the data tool and
// tests only, as `createCatalogue`. Throws verdalis::Failure as `createCatalogue` does.
void createReferenceDatabase(const QString &path);

} // namespace verdalis::catalogue
