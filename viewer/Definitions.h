#pragma once

#include <QString>
#include <QVector>

class QTextDocument;

namespace verdalis::viewer {

// A term defined in the general provisions of a regulation.
struct Definition
{
    QString term;         // "Hutan"; for "... yang selanjutnya disebut Kementerian" the short name "Kementerian"
    QString fullTerm;     // the long name before "yang selanjutnya disebut/disingkat", else empty
    QString definition;   // what follows "adalah", without the closing ";", "." or "; dan"
    int position = 0;     // where the defining item starts
    int length = 0;       // to the end of its line
    int termPosition = 0; // where the term (the short name, when there is one) stands in the item
};

// The definitions of a regulation's general provisions: the items of its first "Pasal 1" (not one of the
// elucidation), numbered "1." or lettered "a.", of the form "Hutan adalah ...", "“Hutan” adalah ...",
// "Kesatuan Pengelolaan Hutan yang selanjutnya disingkat KPH adalah ..." or "... yang selanjutnya disebut
// Kementerian adalah ...", and within it also an unnumbered "... yang selanjutnya disebut X adalah ...". A text
// without a Pasal 1 gives only the "yang selanjutnya disebut/disingkat X adalah ..." sentences outside the
// elucidation. A term is at most twelve words; a longer head before "adalah" is a sentence, not a term.
QVector<Definition> findDefinitions(const QString &plainText);
QVector<Definition> findDefinitions(const QTextDocument &document);

// Where a defined term is used.
struct TermOccurrence
{
    int position = 0;
    int length = 0;
    int definition = 0; // index into the definitions given
    bool operator==(const TermOccurrence &other) const
    {
        return position == other.position && length == other.length && definition == other.definition;
    }
};

// Every occurrence of the terms (and the long names) as whole words, case ignored, in order and never
// overlapping: where terms overlap the longer wins ("Hutan lindung" over "Hutan"). The term where its own
// definition names it is left out.
QVector<TermOccurrence> findTermOccurrences(const QString &plainText, const QVector<Definition> &definitions);

// The definition whose term stands at the position, or -1: what a tooltip or "Definisi" shows.
int definitionAt(const QVector<TermOccurrence> &occurrences, int position);

} // namespace verdalis::viewer
