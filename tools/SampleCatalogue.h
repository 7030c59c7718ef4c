#pragma once

#include "tools/ToolRegistry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::tool {

// Where the parts of a sample installation lie, for a folder given with or without its final '/'.
// The databases are SQLite files that keep the ".mdb" names of the settings file.
QString installationFolder(const QString &dir); // absolute, with a final '/'
QString databaseFolder(const QString &dir);     // ".../Database/"
QString contentFolder(const QString &dir);      // ".../File/Content/"
QString fullFolder(const QString &dir);         // ".../File/Full/"
QString tempFolder(const QString &dir);         // ".../File/Temp/"
QString catalogueDatabasePath(const QString &dir);
QString kamusRimbawanDatabasePath(const QString &dir);
QString kamusPemerintahanDatabasePath(const QString &dir);
QString kamusKonservasiDatabasePath(const QString &dir);
QString alamatInstansiDatabasePath(const QString &dir);
QString tupoksiDatabasePath(const QString &dir);
QString alamatPejabatDatabasePath(const QString &dir);
QString welcomePageName(); // "File/Intro/index.htm", relative to the installation folder
QString userGuideName();   // "File/Bantuan/panduan.htm"

// The 18 lines of the sample's pengaturan.mil: absolute database paths and installation-relative file names.
QStringList sampleSettingsLines(const QString &dir);
// Writes pengaturan.mil into the folder, Windows-1252 with CR LF line ends. Throws verdalis::Failure when the
// folder's path cannot be written in Windows-1252 or the file cannot be written.
void writeSettingsFile(const QString &dir);

// A document type of the sample catalogue. Each type has its own first digit of the catalogue number, the
// one the start-up update reads back when a content file gives no type.
struct SampleDocumentType
{
    QString name;          // "Undang-Undang"
    int firstDigit;        // 1
    QString heading;       // "UNDANG-UNDANG REPUBLIK INDONESIA", the first line of the title block
    QString selfReference; // "Undang-Undang ini", how the text names itself
    QString official;      // "PRESIDEN REPUBLIK INDONESIA", who signs it
    QString shortForm;     // "UU", the start of `Singkatan`
    int firstYear;
    int lastYear;
    int weight; // share of the catalogue, in percent
};

const std::vector<SampleDocumentType> &sampleDocumentTypes();
// The type whose numbers start with the first digit of `noData`; the first type when no type has that digit.
const SampleDocumentType &sampleTypeOfNumber(int noData);

// The catalogue values of `count` regulations (at least 30), ordered by catalogue number: type, number,
// document number with the year of the date, date, short form, and whether the catalogue holds the row.
// Every type has catalogued rows; about 3% (at least 3) are left out of the catalogue, the first of them
// of a type whose number alone names it; a few catalogued rows have an empty type or an empty date.
// The text fields (`tentang`, `perihal`, `bab`, `table`) are left for SampleText.
std::vector<SampleRegulation> planCatalogue(int count, quint32 seed);

// A catalogue number that no regulation of the list has, of the type with the highest first digit.
int unusedCatalogueNumber(const std::vector<SampleRegulation> &regulations);

// The stored form of the date of a catalogue row: "yyyy-MM-dd", for a few rows "yyyy-MM-dd hh:mm:ss" (a time of
// day picked from the number); empty for a regulation without a date.
QString storedDateOf(const SampleRegulation &regulation);

// Creates the catalogue database at `path` (replacing a file there) with the table Peraturan and one row per
// regulation with `catalogued`, all in one transaction. An empty type is stored as NULL for an odd catalogue
// number and as the empty text for an even one, as both occur in real catalogues. Returns the rows written;
// throws verdalis::Failure when the database cannot be written.
int writeCatalogue(const QString &path, const std::vector<SampleRegulation> &regulations);

} // namespace verdalis::tool
