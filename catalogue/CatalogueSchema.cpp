/*
 * Defines the layout of the regulation catalogue and of the reference table, and creates, fills
 * and trims them. The two column lists feed both the create statements and the lists of column
 * names, while the select, insert and delete statements spell out table and columns themselves and
 * must be changed along with them. New databases are made over a short-lived SQLite connection of
 * their own; inserts and deletes run on the connection the caller passes in.
 */
#include "catalogue/CatalogueSchema.h"

#include "base/Failure.h"
#include "catalogue/Database.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>
#include <vector>

namespace verdalis::catalogue {

namespace {

using ColumnList = std::vector<std::pair<const char *, const char *>>; // name, declared type

// The order here becomes the column order of a new table, and so the order in which "select *"
// returns the fields.
const ColumnList &catalogueColumnTypes()
{
    static const ColumnList columns{{"Jenis_Dokumen", "TEXT"}, {"No_Data", "INTEGER"}, {"No_Dokumen", "TEXT"},
                                    {"Tanggal", "DATETIME"},   {"Perihal", "TEXT"},    {"Tentang", "TEXT"},
                                    {"Singkatan", "TEXT"},     {"LinkFiles", "TEXT"}};
    return columns;
}

const ColumnList &referenceColumnTypes()
{
    static const ColumnList columns{{"Kata", "TEXT"}, {"Penjelasan", "TEXT"}};
    return columns;
}

QStringList namesOf(const ColumnList &columns)
{
    QStringList names;
    for (const auto &[name, type] : columns) {
        names.append(QString::fromLatin1(name));
    }
    return names;
}

// For the reference table this gives "create table Isi_Kamus (Kata TEXT, Penjelasan TEXT)". No
// keys or uniqueness are declared, so the table accepts repeated values.
QString createStatementFor(const QString &table, const ColumnList &columns)
{
    QStringList definitions;
    for (const auto &[name, type] : columns) {
        definitions.append(QString::fromLatin1(name) + QLatin1Char(' ') + QString::fromLatin1(type));
    }
    return QStringLiteral("create table %1 (%2)").arg(table, definitions.join(QStringLiteral(", ")));
}

// A null text binds as NULL whatever the driver makes of a null QString.
QVariant textOrNull(const QString &text)
{
    // Only a null text becomes NULL; an empty text that is not null is stored as an empty text.
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Gives every creation its own connection name, as Qt replaces an existing connection when a name
// is used again. Only uniqueness matters, so relaxed ordering is enough.
QAtomicInt g_creatorCounter;

// Creates the database file at `path` and runs `statement` on it; a file it could not complete is removed.
void createDatabaseWith(const QString &path, const QString &statement)
{
    // Must come before opening: SQLite would open an existing file, and when the statement then
    // failed, the clean-up below would delete a database that was there before.
    if (QFile::exists(path)) {
        throw Failure(QStringLiteral("Basis data \"%1\" tidak dibuat: berkas itu sudah ada.").arg(path));
    }
    const QString name = QStringLiteral("verdalis-schema-%1").arg(g_creatorCounter.fetchAndAddRelaxed(1));
    // Declared outside the inner block so that the error text outlives the connection. The block
    // destroys the query and the database handle before removeDatabase, which otherwise warns that
    // the connection is still in use.
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                failure = query.lastError().text();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        // The connection is closed by now, so the half-made file is no longer held open and the
        // same path can be tried again.
        QFile::remove(path);
        throw Failure(QStringLiteral("Basis data \"%1\" tidak dapat dibuat: %2").arg(path, failure));
    }
}

} // namespace

QString catalogueTable()
{
    return QStringLiteral("Peraturan");
}

QStringList catalogueColumns()
{
    return namesOf(catalogueColumnTypes());
}

QString createCatalogueStatement()
{
    return createStatementFor(catalogueTable(), catalogueColumnTypes());
}

QString catalogueNumbersStatement()
{
    return QStringLiteral("select No_Data from Peraturan");
}

QString catalogueKeysStatement()
{
    return QStringLiteral("select No_Data, Jenis_Dokumen, No_Dokumen from Peraturan");
}

QString catalogueTagValuesStatement()
{
    return QStringLiteral("select No_Data, Jenis_Dokumen, No_Dokumen, Tanggal, Tentang, Perihal from Peraturan");
}

// Deletes every record with this number, as the table does not force No_Data to be unique; a
// number that is not there deletes nothing and is no error.
void removeRecords(Connection &connection, qint64 noData)
{
    connection.execute(QStringLiteral("delete from Peraturan where No_Data = ?"), {noData});
}

QString wholeCatalogueStatement()
{
    return QStringLiteral("select * from Peraturan");
}

void insertRecord(Connection &connection, const CatalogueRecord &record)
{
    // The values are bound by position, so their order must match the column names in both insert
    // statements below.
    QVariantList values{textOrNull(record.jenisDokumen), record.noData,
                        textOrNull(record.noDokumen),    textOrNull(record.tanggal),
                        textOrNull(record.perihal),      textOrNull(record.tentang)};
    // With both texts null the two columns are left out of the statement and SQLite stores NULL in
    // them, as they have no default. If only one is null, the longer statement runs and binds that
    // one as NULL.
    if (record.singkatan.isNull() && record.linkFiles.isNull()) {
        connection.execute(QStringLiteral("insert into Peraturan (Jenis_Dokumen, No_Data, No_Dokumen, Tanggal, "
                                          "Perihal, Tentang) values (?, ?, ?, ?, ?, ?)"),
                           values);
        return;
    }
    values << textOrNull(record.singkatan) << textOrNull(record.linkFiles);
    connection.execute(QStringLiteral("insert into Peraturan (Jenis_Dokumen, No_Data, No_Dokumen, Tanggal, Perihal, "
                                      "Tentang, Singkatan, LinkFiles) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       values);
}

void createCatalogue(const QString &path)
{
    createDatabaseWith(path, createCatalogueStatement());
}

QString referenceTable()
{
    return QStringLiteral("Isi_Kamus");
}

QStringList referenceColumns()
{
    return namesOf(referenceColumnTypes());
}

QString createReferenceStatement()
{
    return createStatementFor(referenceTable(), referenceColumnTypes());
}

void insertEntry(Connection &connection, const QString &kata, const QString &penjelasan)
{
    connection.execute(QStringLiteral("insert into Isi_Kamus (Kata, Penjelasan) values (?, ?)"),
                       {textOrNull(kata), textOrNull(penjelasan)});
}

void createReferenceDatabase(const QString &path)
{
    createDatabaseWith(path, createReferenceStatement());
}

} // namespace verdalis::catalogue
