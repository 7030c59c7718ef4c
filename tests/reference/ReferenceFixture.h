#pragma once

#include "catalogue/CatalogueSchema.h"
#include "reference/EntryCodec.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace verdalis::testing {

// One row of a fixture table; a null QVariant stores SQL null.
struct FixtureRow
{
    QVariant kata;
    QVariant penjelasan; // plain text; encoded when the database is written encoded
};

// Writes the reference table straight through Qt SQL (nulls and odd values included), encoding each explanation with
// one pass of the entry codec unless `encode` is false. Returns false when the database cannot be written.
inline bool writeFixtureDatabase(const QString &path, const std::vector<FixtureRow> &rows, bool encode = true)
{
    static int counter = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++counter);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(catalogue::createReferenceStatement());
        const QString insert = QStringLiteral("insert into %1 (%2) values (?, ?)")
                                   .arg(catalogue::referenceTable(), catalogue::referenceColumns().join(u", "));
        for (const FixtureRow &row : rows) {
            ok = ok && query.prepare(insert);
            query.addBindValue(row.kata);
            if (row.penjelasan.isNull() || !encode) {
                query.addBindValue(row.penjelasan);
            } else {
                query.addBindValue(reference::EncodeOnce(row.penjelasan.toString()));
            }
            ok = ok && query.exec();
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace verdalis::testing
