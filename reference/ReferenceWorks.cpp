/*
 * Holds the fixed descriptions of the six reference works in one table and gives the orders in
 * which other code walks through them. A work's enum value is its position in the table, so a
 * lookup is plain indexing. The two order functions return only enum values, which callers turn
 * into descriptions through that lookup.
 */
#include "reference/ReferenceWorks.h"

#include "session/Settings.h"

namespace verdalis::reference {

// The table is built on the first call and lives until the program ends, so references to its rows
// may be kept.
const std::array<ReferenceWork, 6> &referenceWorks()
{
    namespace line = session::line;
    // Rows must stand in the order of the enum Work. The three closing flags are positional:
    // decodes, tasksAndFunctions, dictionary.
    static const std::array<ReferenceWork, 6> works{{
        {Work::KamusRimbawan, QStringLiteral("TKamusRimbawan1"), QStringLiteral("Kamus Rimbawan"),
         QStringLiteral("Kamus Rimbawan"), QStringLiteral("bPustaka1"), QStringLiteral("Kamus Rimbawan"),
         QStringLiteral("km1"), line::KamusRimbawan, true, false, true},
        {Work::KamusPemerintahan, QStringLiteral("TKamusPemerintahan1"), QStringLiteral("Kamus Pemerintahan"),
         QStringLiteral("Kamus Pemerintahan"), QStringLiteral("bPustaka3"), QStringLiteral("Kamus Pemerintahan"),
         QStringLiteral("km2"), line::KamusPemerintahan, true, false, true},
        {Work::KamusKonservasi, QStringLiteral("TKamusKonservasi1"), QStringLiteral("Kamus Konservasi"),
         QStringLiteral("Kamus Konservasi"), QStringLiteral("bPustaka2"), QStringLiteral("Kamus Konservasi"),
         QStringLiteral("km3"), line::KamusKonservasi, true, false, true},
        {Work::AlamatInstansi, QStringLiteral("TAlamatInstansi1"), QStringLiteral("Alamat Instansi"),
         QStringLiteral("Alamat Instansi Kehutanan"), QStringLiteral("bPustaka4"),
         QStringLiteral("Alamat Instansi Kehutanan"), QStringLiteral("pt1"), line::AlamatInstansi, true, false, false},
        {Work::AlamatPejabat, QStringLiteral("TAlamatPejabat1"), QStringLiteral("Alamat Pejabat"),
         QStringLiteral("Alamat Pejabat Struktural"), QStringLiteral("bPustaka6"),
         QStringLiteral("Alamat Pejabat Struktural"), QStringLiteral("pt3"), line::AlamatPejabat, false, false, false},
        {Work::Tupoksi, QStringLiteral("TTupoksi1"), QStringLiteral("Tupoksi"), QStringLiteral("TUPOKSI"),
         QStringLiteral("bPustaka5"), QStringLiteral("Tugas Pokok dan Fungsi"), QStringLiteral("pt2"), line::Tupoksi,
         true, true, false},
    }};
    return works;
}

// Work::Tupoksi has the value 5 and so picks the sixth row; a new work needs its enum value and
// its row at the same position.
const ReferenceWork &referenceWork(Work work)
{
    return referenceWorks()[static_cast<size_t>(work)];
}

// Tupoksi comes before AlamatPejabat here, since their labels are pt2 and pt3.
std::array<Work, 6> countingOrder()
{
    return {Work::KamusRimbawan,  Work::KamusPemerintahan, Work::KamusKonservasi,
            Work::AlamatInstansi, Work::Tupoksi,           Work::AlamatPejabat};
}

// The last two buttons are bPustaka6 and then bPustaka5, so the order does not follow the button
// numbers.
std::array<Work, 6> launcherOrder()
{
    return {Work::KamusRimbawan,  Work::KamusKonservasi, Work::KamusPemerintahan,
            Work::AlamatInstansi, Work::AlamatPejabat,   Work::Tupoksi};
}

} // namespace verdalis::reference
