#pragma once

#include "tools/SampleRandom.h"
#include "tools/ToolRegistry.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace verdalis::tool {

struct SampleTopic;

// Writes the Indonesian text of sample regulations: a title and a subject, and a body of chapters ("BAB I",
// "KETENTUAN UMUM") holding articles ("Pasal 1") with numbered paragraphs ("(1) ..."), lists ("a. ...") and
// sometimes a small table. The text is our own, put together from a forestry vocabulary (hutan lindung,
// kawasan konservasi, rehabilitasi, reboisasi, hasil hutan bukan kayu, daerah aliran sungai, masyarakat
// hukum adat, ...), with a few Windows-1252 characters beyond ASCII ("café", "José", “ ”, "–").
// The content file and the full document show the same text: both are made from the lines given here.
class SampleText
{
public:
    // The text of a regulation draws from a sequence of its own, chosen by the seed and its catalogue number,
    // so it does not depend on the other regulations of the sample.
    SampleText(quint32 seed, int noData);

    // Fills `tentang`, `perihal`, `bab` and `table` of a regulation whose catalogue values are set, with a body
    // of about `bodyCharacters` characters.
    void writeRegulation(SampleRegulation &regulation, int bodyCharacters);

    // The lines of a content file (without header tags): title block, body, appendix table, signature.
    static QStringList contentLines(const SampleRegulation &regulation);
    // "UNDANG-UNDANG REPUBLIK INDONESIA", "NOMOR 5 TAHUN 1990", "TENTANG", the title in capitals, ...
    static QStringList titleBlockLines(const SampleRegulation &regulation);
    // "BAB I", "KETENTUAN UMUM", "Pasal 1", "(1) ...", "a. ...", ...
    static QStringList bodyLines(const SampleRegulation &regulation);
    // "LAMPIRAN" and one line per table row, the cells separated by tabs; nothing without a table.
    static QStringList tableLines(const SampleRegulation &regulation);
    // "Ditetapkan di Jakarta", "pada tanggal 17 Maret 2004", the official, "ttd.", the signer.
    static QStringList closingLines(const SampleRegulation &regulation);
    // The person who signed the regulation, picked from its catalogue number: "Ir. José Hartono, M.Sc."
    static QString signerOf(int noData);

    static QString romanNumeral(int n);               // 14 -> "XIV"
    static QString indonesianDate(const QDate &date); // "17 Maret 2004"
    static QString numberInWords(int n);              // 30 -> "tiga puluh"

    // The body sizes of a sample of `count` regulations, in characters: most of 2,000 to 8,000, some up to
    // 40,000, a few up to 160,000, and at least two (one in a thousand) from 400,000 to 1,000,000.
    static std::vector<int> bodySizes(int count, quint32 seed);

private:
    struct Context
    {
        int pasal = 0;     // number of the article being written
        int paragraph = 0; // 1-based number of its paragraph being written
    };

    QString pickTitle();
    QString reference(const Context &context);
    QString activity();
    QString area();
    QString party();
    QString actor();
    QString sentence(const Context &context);
    QString paragraphText(const Context &context);
    SampleRegulation::Pasal definitions(int pasal);
    SampleRegulation::Pasal article(int pasal);
    SampleRegulation::Pasal finalArticle(int pasal);
    QStringList listItems(bool actions);
    std::vector<QStringList> table();
    QStringList chapterHeadings(int wanted);

    SampleRandom m_random;
    const SampleTopic *m_topic = nullptr;
    QString m_selfReference; // "Peraturan Menteri ini"
    bool m_criminalLaw = false;
    bool m_quotedTerms = false;
    QStringList m_flavoursUsed; // the sentences with characters beyond ASCII written so far
};

// The regulations a sample regulation rests on, listed between its title block and its first chapter as real
// regulations list them: "Mengingat:", numbered references ("1. Undang-Undang Nomor 41 Tahun 1999 tentang
// Kehutanan;"), then "MEMUTUSKAN:". Each reference names a catalogued regulation (with a type and a date) of a higher
// type issued before it, a statute also earlier statutes, in the form its type is numbered in ("Nomor 41 Tahun 1999",
// "Nomor P.14/Menhut-II/2006"); statutes and government regulations rest on the constitution first. The choice
// draws from a sequence of the regulation's own, so it depends only on the seed and the catalogue.
class SampleLegalBasis
{
public:
    // `regulations` must outlive the object.
    SampleLegalBasis(const std::vector<SampleRegulation> &regulations, quint32 seed);

    // The lines to put before "BAB I"; none when there is nothing to cite.
    QStringList lines(const SampleRegulation &regulation) const;

    // "Undang-Undang Nomor 41 Tahun 1999", "Peraturan Menteri Kehutanan Nomor P.14/Menhut-II/2006".
    static QString referenceTo(const SampleRegulation &cited);

private:
    const std::vector<SampleRegulation> &m_regulations;
    quint32 m_seed;
    std::map<int, std::vector<int>>
        m_byDigit; // the citable regulations by the first digit of their number, oldest first
};

} // namespace verdalis::tool
