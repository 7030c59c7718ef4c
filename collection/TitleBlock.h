#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace verdalis::collection {

// The catalogue values that the title block of a regulation gives. An empty text (or a null date) is a value
// the block does not give.
struct TitleBlock
{
    QString jenisDokumen; // the type, written as the catalogue writes it: "Peraturan Pemerintah"
    QString noDokumen;    // "Nomor 41 Tahun 1999" or "P.14/MENLHK/SETJEN/KUM.1/2/2017"
    QDate tanggal;        // from "Ditetapkan di ... pada tanggal 12 Juli 2018"
    QString tentang;      // the subject after "TENTANG", one line, in title case: "Penyelenggaraan Kehutanan"
    QString singkatan;    // "PP 23/2021"
};

// The title block at the top of a regulation's text (from OCR or a Word conversion: CR LF or LF, stray blanks,
// a page header above the block). The block begins at the first line that names a type of regulation and is
// followed by its "NOMOR" or "TENTANG" line, among the first 60 non-blank lines and before the considerations
// ("Menimbang"); a text without one gives no type, number, subject or abbreviation. `knownTypes` are the types
// the catalogue holds: a found type equal to one of them, case and repeated blanks ignored, takes its spelling.
// The date is read from the whole text, where "Ditetapkan di ... pada tanggal ..." stands at the end.
TitleBlock readTitleBlock(const QString &text, const QStringList &knownTypes = {});

} // namespace verdalis::collection
