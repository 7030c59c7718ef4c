/*
 * Turns hit file names into display records by way of the catalogue. A name gives a catalogue
 * number, locate moves the shared query to that record, and the fields are then read from wherever
 * the query stands. Each locate therefore has to come before the reads for its hit, and the query
 * is left repositioned for the caller.
 */
#include "search/ResultRecords.h"

#include "base/ContentFileNames.h"
#include "search/Utilities.h"

namespace verdalis::search {

namespace {

bool locate(const QString &hit, catalogue::Query &catalogue, QString *number)
{
    *number = base::catalogueNumberOf(hit);
    // A name without a number is turned away before the query is touched.
    if (number->isEmpty()) {
        return false;
    }
    return catalogue.locateRecord(*number);
}

} // namespace

std::optional<ResultCard> cardOf(const QString &hit, catalogue::Query &catalogue)
{
    QString number;
    if (!locate(hit, catalogue, &number)) {
        return std::nullopt;
    }
    ResultCard card;
    card.catalogueNumber = number;
    card.jenisDokumen = catalogue.fieldAsText(QStringLiteral("Jenis_Dokumen"));
    card.noData = QLatin1Char('[') + catalogue.fieldAsText(QStringLiteral("No_Data")) + QLatin1Char(']');
    card.noDokumen = catalogue.fieldAsText(QStringLiteral("No_Dokumen"));
    card.tanggal = catalogue::formatStoredDay(catalogue.value(QStringLiteral("Tanggal")).toString());
    card.perihal = catalogue.fieldAsText(QStringLiteral("Perihal"));
    card.hint = QStringLiteral("Lihat Dokumen > ") + number;
    return card;
}

std::vector<ResultCard> cardsOfPage(const QStringList &hits, int first, int end, catalogue::Query &catalogue)
{
    std::vector<ResultCard> cards;
    // Bounded by the hits as well as by `end`, so a range reaching past the list is cut short. A
    // skipped hit is not replaced by a later one, so a page can hold fewer cards than positions.
    for (int p = first; p < end && p < hits.size(); ++p) {
        if (auto card = cardOf(hits[p], catalogue)) {
            cards.push_back(std::move(*card));
        }
    }
    return cards;
}

std::vector<ResultRow> resultRows(const QStringList &hits, int total, catalogue::Query &catalogue)
{
    std::vector<ResultRow> rows;
    catalogue.setFiltered(false);
    for (int p = 0; p < total && p < hits.size(); ++p) {
        QString number;
        if (!locate(hits[p], catalogue, &number)) {
            continue;
        }
        ResultRow row;
        // Numbered by position in the hits, not by rows made so far: if hit 2 has no record, the
        // rows are numbered 1 and 3. contextsOfRows relies on this to get back to the file.
        row.nomor = p + 1;
        row.jenisDokumen = catalogue.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        row.noDokumen = catalogue.fieldAsText(QStringLiteral("No_Dokumen"));
        row.tanggal = catalogue.fieldAsText(QStringLiteral("Tanggal"));
        row.tentang =
            catalogue.fieldAsText(QStringLiteral("Tentang")).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString widestShownDate()
{
    // Made by the formatter from a sample with two-digit day, month and hour, so the measured text
    // follows its format.
    return catalogue::formatStoredDate(QStringLiteral("2007-12-28 20:58:58"));
}

} // namespace verdalis::search
