#pragma once

#include "catalogue/CatalogueEntries.h"

#include <QMultiHash>
#include <QString>
#include <QVector>

#include <vector>

namespace verdalis::viewer {

// What identifies a cited regulation, the same whether it comes from the text or from a catalogue record.
// `family`: "UUD", "UU", "PERPU", "PP", "PERPRES", "KEPPRES", "INPRES", "PERMEN", "KEPMEN", "PERDA", "SE",
// "KEP" (another decision: of a director general, a head of agency, ...), "PERATURAN" (another regulation),
// "INSTRUKSI". `number` is "41" for "Nomor 41 Tahun 1999", or a whole compound number in capitals without
// blanks ("P.14/MENHUT-II/2006"); `compound` tells which. `ministry` names the minister's field for PERMEN and
// KEPMEN ("KEHUTANAN", "LINGKUNGAN HIDUP DAN KEHUTANAN") and the region for PERDA ("PROVINSI JAWA BARAT") when the
// text names one, else it is empty.
struct CitationKey
{
    QString family;
    QString ministry;
    QString number;
    int year = 0;
    bool compound = false;

    bool isValid() const { return !family.isEmpty() && year > 0; }
    // "UU|41|1999", "PERMEN|KEHUTANAN|P.14/MENHUT-II/2006": the key as one text, for lists and output.
    QString toString() const;
    bool operator==(const CitationKey &other) const
    {
        return family == other.family && ministry == other.ministry && number == other.number && year == other.year &&
               compound == other.compound;
    }
};

// A reference in the text to another regulation: "Undang-Undang Nomor 41 Tahun 1999", "PP No. 6/2007",
// "Peraturan Menteri Kehutanan Nomor P.14/Menhut-II/2006", "Keputusan Presiden Nomor 32 Tahun 1990".
struct Citation
{
    int position = 0; // in the text searched; for a document, a document position
    int length = 0;
    QString text; // the reference as it stands: from the type to the end of the number or year
    CitationKey key;
};

// Every reference in a text, in order and never overlapping. A reference lies within one line: the type
// ("Undang-Undang", "Peraturan Pemerintah", "Keputusan Menteri Kehutanan", "UU", "PP", "Perpres", "Permenhut",
// ...), the word "Nomor" or "No." (which short forms may leave out: "UU 41/1999"), and a number with its year
// ("41 Tahun 1999", "6/2007", "P.14/Menhut-II/2006"). "Undang-Undang Dasar ... Tahun 1945" is the constitution.
// A type without a number ("Undang-Undang ini", "Peraturan Menteri"), and a number without a type, are none.
QVector<Citation> findCitations(const QString &text);

// The distinct references, by key, in the order of their first occurrence: the "Dasar hukum" of a regulation.
QVector<Citation> distinctCitations(const QVector<Citation> &citations);

// The key of a catalogue record, from its type (`Jenis_Dokumen`), its document number (`No_Dokumen`, "Nomor 41
// Tahun 1999", "41", "P.14/Menhut-II/2006") and, when the number gives no year, the year of its date (`Tanggal`,
// stored "yyyy-MM-dd..." or shown "dd/MM/yyyy..."). An invalid key when the record gives no number or year.
CitationKey keyOfRecord(const QString &jenisDokumen, const QString &noDokumen, const QString &tanggal);

// Finds the catalogued regulations a reference names. A compound number matches a record with the same number
// and the same kind of instrument (a regulation, a decision, a circular, an instruction, a statute); a plain
// number matches a record of the same family with the same number and year, and for a minister's regulation or
// decision the same minister when both name one.
class CitationMatcher
{
public:
    CitationMatcher() = default;
    explicit CitationMatcher(const std::vector<catalogue::CatalogueEntry> &entries);

    // The catalogue numbers of the matching records, in the order they were given.
    QVector<qint64> matches(const CitationKey &key) const;
    // The one catalogued regulation the reference names: the first match, or 0 when there is none.
    qint64 firstMatch(const CitationKey &key) const;

private:
    struct Entry
    {
        qint64 noData;
        CitationKey key;
    };
    static QString indexKey(const CitationKey &key);
    std::vector<Entry> m_entries;
    QMultiHash<QString, int> m_index; // `indexKey` -> entry
};

} // namespace verdalis::viewer
