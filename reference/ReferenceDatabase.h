#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace verdalis::reference {

// A term and its explanation in readable form, as the people who prepare a reference work write them.
struct PlainEntry
{
    QString kata;
    QString penjelasan; // line ends as CR LF
};

// Reads a tab-separated UTF-8 file (a byte-order mark is allowed): one entry a line, the term, a tab, the
// explanation. In the explanation "\n" stands for a line break, "\t" for a tab and "\\" for a backslash.
// Empty lines and lines starting with '#' are skipped. Throws verdalis::Failure naming the line of a term
// without a tab or an empty term.
std::vector<PlainEntry> parseReferenceTsv(const QByteArray &bytes);

// Writes a new SQLite database with the table Isi_Kamus(Kata TEXT, Penjelasan TEXT), replacing the file whole
// only once it is complete. Explanations are encoded with `passCount` + 1 passes, or stored as they stand
// when `encode` is false (the list of structural officials shows its explanations as stored).
// Throws verdalis::Failure when the file cannot be written.
void writeReferenceDatabase(const QString &path, const std::vector<PlainEntry> &entries, bool encode = true,
                            int passCount = 0);

} // namespace verdalis::reference
