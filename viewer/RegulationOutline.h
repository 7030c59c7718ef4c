#pragma once

#include "viewer/HitNavigation.h"

#include <QString>
#include <QVector>

class QTextDocument;

namespace verdalis::viewer {

// The parts a regulation is divided into, outermost first. "PENJELASAN" (the elucidation, which repeats the
// articles) and "LAMPIRAN" (an appendix) stand beside the chapters at the top level.
enum class HeadingKind { Bab, Bagian, Paragraf, Pasal, Penjelasan, Lampiran };

// 0 for chapters, elucidation and appendix; 1 Bagian; 2 Paragraf; 3 Pasal.
int levelOf(HeadingKind kind);

struct OutlineHeading
{
    HeadingKind kind = HeadingKind::Pasal;
    QString label;    // the heading line as the document has it, blanks tidied: "BAB IV", "Bagian Kedua", "Pasal 12A"
    QString number;   // "IV", "Kedua", "3", "12A"; empty for "PENJELASAN" and "LAMPIRAN"
    QString title;    // the name under a chapter, part or paragraph: "KETENTUAN UMUM", "Hak dan Kewajiban"
    int position = 0; // where the heading line starts
    int end = 0;      // where its section ends: the next heading of the same or an outer level, or the text's end
    int parent = -1;  // index of the enclosing heading, -1 at the top
    int hits = 0;     // hits that start within [position, end), set by `countHits`
};

// The headings of a regulation in document order, with their nesting.
class RegulationOutline
{
public:
    RegulationOutline() = default;
    explicit RegulationOutline(QVector<OutlineHeading> headings) : m_headings(std::move(headings)) {}

    const QVector<OutlineHeading> &headings() const { return m_headings; }
    bool isEmpty() const { return m_headings.isEmpty(); }
    int depthOf(int index) const;

    // The index of the Pasal whose section holds the position, or -1 (before the first Pasal, in a chapter
    // heading, or in a text without articles).
    int pasalAt(int position) const;
    // The index of the innermost heading whose section holds the position, or -1 before the first heading.
    int headingAt(int position) const;

    // Sets `hits` of every heading to the number of hits that start in its section (a chapter counts the hits
    // of all its articles).
    void countHits(const QVector<HitRange> &hits);

private:
    QVector<OutlineHeading> m_headings;
};

// Recognises the headings of a plain text (lines end at LF, CR, or the paragraph and line separators): a line
// that holds nothing but a heading, such as "BAB IV", "BAB 4", "BAB I KETENTUAN UMUM", "Bagian Kedua",
// "Paragraf 3", "Pasal 12" or "Pasal 12A". A mention in running text ("sebagaimana dimaksud dalam Pasal 12"),
// a line that goes on after the number ("Pasal 12 ayat (1) berbunyi ..."), lower-case "bab" and a word that
// merely contains it are no headings.
RegulationOutline recogniseOutline(const QString &plainText);
// The same for a document; positions are document positions.
RegulationOutline recogniseOutline(const QTextDocument &document);

QString headingKindName(HeadingKind kind); // "BAB", "Bagian", "Paragraf", "Pasal", "PENJELASAN", "LAMPIRAN"

} // namespace verdalis::viewer
