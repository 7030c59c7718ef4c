#pragma once

#include <QString>

#include <vector>

namespace verdalis::catalogue {

class Query;

// The fields of a catalogue record that tell which regulation it is: what a citation is matched against.
struct CatalogueEntry
{
    qint64 noData = 0;
    QString jenisDokumen;
    QString noDokumen;
    QString tanggal; // as the query gives it: stored "yyyy-MM-dd..." or shown "dd/MM/yyyy..."
};

// Every record of the query's open statement, in the query's order; its record filter is switched off first, so a
// filter left on by another use of the query hides nothing.
std::vector<CatalogueEntry> catalogueEntriesOf(Query &query);

} // namespace verdalis::catalogue
