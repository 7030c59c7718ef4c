#pragma once

#include "catalogue/Database.h"

#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace verdalis::search {

// The three choices of the catalogue field that the search text must also occur in.
inline QString fieldNoDokumen()
{
    return QStringLiteral("No Dokumen");
}
inline QString fieldTentang()
{
    return QStringLiteral("Tentang");
}
inline QString fieldIsiDokumen()
{
    return QStringLiteral("Isi Dokumen");
}

// The settings of the "Pencarian Lengkap" filters, as the catalogue statement needs them.
struct SearchFilter
{
    QStringList types; // ticked document types, in list order
    QStringList years; // ticked four-digit years, in list order
    QString field = fieldIsiDokumen();
    QString searchText;
};

struct FilterStatement
{
    QStringList lines;
    QVariantList parameters;
};

// The statement on Peraturan for a filter: a type group and a year group of OR-ed tests, the field
// containment test, ordered by type and then newest first. Every type, year and the search text is a
// bound parameter. The search text matches literally: "%" and "_" in it have no wildcard meaning.
// `handleMessage` runs at the points where the window lets pending messages through.
FilterStatement buildFilterStatement(const SearchFilter &filter, const std::function<void()> &handleMessage = {});

// The years (four digits, oldest first) and the document types (alphabetical) that the catalogue holds;
// empty values are left out.
QStringList loadYears(catalogue::Connection &connection);
QStringList loadTypes(catalogue::Connection &connection);

// The catalogue numbers of the records that a filter selects.
QSet<qint64> selectedNumbers(catalogue::Connection &connection, const SearchFilter &filter);

} // namespace verdalis::search
