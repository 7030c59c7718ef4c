/*
 * Copies the identifying fields of each record into plain entries, moving the query itself from
 * position 1 to its record count, so the caller's position is lost.
 */
#include "catalogue/CatalogueEntries.h"

#include "catalogue/Database.h"

namespace verdalis::catalogue {

std::vector<CatalogueEntry> catalogueEntriesOf(Query &query)
{
    std::vector<CatalogueEntry> entries;
    query.setFiltered(false);
    const int count = query.recordCount();
    entries.reserve(size_t(count));
    for (int n = 1; n <= count; ++n) {
        query.moveTo(n);
        // A number that does not parse becomes 0.
        entries.push_back({query.fieldAsText(QStringLiteral("No_Data")).toLongLong(),
                           query.fieldAsText(QStringLiteral("Jenis_Dokumen")),
                           query.fieldAsText(QStringLiteral("No_Dokumen")),
                           query.fieldAsText(QStringLiteral("Tanggal"))});
    }
    return entries;
}

} // namespace verdalis::catalogue
