#pragma once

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

// Writes Isi_Kamus(Kata TEXT, Penjelasan TEXT) straight through Qt SQL, encoding each explanation with one
// pass of the entry codec unless `encode` is false. Returns false when the database cannot be written.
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
        ok = ok && query.exec(QStringLiteral("create table Isi_Kamus (Kata TEXT, Penjelasan TEXT)"));
        for (const FixtureRow &row : rows) {
            ok = ok && query.prepare(QStringLiteral("insert into Isi_Kamus (Kata, Penjelasan) values (?, ?)"));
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
