#pragma once

#include "catalogue/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace verdalis::search {

// What a result card shows of one hit, and the regulation its "Lihat Dokumen" opens.
struct ResultCard
{
    QString catalogueNumber; // "123", the number as the file name "123.mil" gives it
    QString jenisDokumen;
    QString noData; // "[123]"
    QString noDokumen;
    QString tanggal; // "dd/MM/yyyy"
    QString perihal; // as stored, line breaks kept
    QString hint;    // "Lihat Dokumen > 123", the number as the file name gives it
};

// One row of the result list.
struct ResultRow
{
    int nomor = 0; // position of the hit in the combined hits, from 1
    QString jenisDokumen;
    QString noDokumen;
    QString tanggal; // the date, with the time only when the value has one
    QString tentang; // every CR LF replaced by one blank
};

// The record of a hit in whatever statement `catalogue` holds, through its record filter; nothing when
// the name gives no number or the number has no record.
std::optional<ResultCard> cardOf(const QString &hit, catalogue::Query &catalogue);

// The cards of one page: the hits at positions [first, end), skipping those without a record (a skipped
// hit uses up its slot).
std::vector<ResultCard> cardsOfPage(const QStringList &hits, int first, int end, catalogue::Query &catalogue);

// The rows of the result list for the first `total` hits, skipping those without a record.
std::vector<ResultRow> resultRows(const QStringList &hits, int total, catalogue::Query &catalogue);

// The widest date a row's "Tanggal" shows (a day with its time, "28/12/2007 20:58:58"), for sizing its column.
QString widestShownDate();

} // namespace verdalis::search
