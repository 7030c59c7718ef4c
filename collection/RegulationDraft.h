#pragma once

#include "collection/DocumentImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::collection {

// The catalogue values of a regulation, each a text as the data keeper reads and types it.
enum class Field { NoData, JenisDokumen, NoDokumen, Tanggal, Tentang, Perihal, Singkatan };

struct RegulationFields
{
    QString noData;       // the catalogue number; empty for the next free one
    QString jenisDokumen; // "Peraturan Pemerintah"
    QString noDokumen;    // "Nomor 23 Tahun 2021"
    QString tanggal;      // "02/02/2021" (or "2021-02-02", "2 Februari 2021")
    QString tentang;
    QString perihal;
    QString singkatan; // "PP 23/2021"

    QString value(Field field) const;
    void setValue(Field field, const QString &value);
};

// Every field, in the order the catalogue lists them.
const std::vector<Field> &allFields();
// The column a field is stored in: "No_Data", "Jenis_Dokumen", ...
QString columnOf(Field field);
// Whether a regulation cannot be stored without it: the type, the document number, the date and the title.
bool isRequired(Field field);

// What is wrong with one field of a draft, in the data keeper's words.
struct FieldProblem
{
    Field field;
    QString text;
};

// One file on its way into the collection: what was read from it and the values that will be stored.
struct RegulationDraft
{
    QString sourcePath;
    QByteArray sourceDigest; // SHA-256 of the file, hex
    ImportedDocument document;
    RegulationFields found;  // what the title block of the text gives
    RegulationFields fields; // what will be stored: what was found, each field given by the data keeper instead
    QStringList givenFields; // the columns the data keeper gave

    // The fields that keep the draft from being stored: a required field left empty (found nowhere and not
    // given), a date no accepted form reads, a catalogue number that is not a whole number, a value that cannot
    // stand in a content file's header. Empty when the draft can be stored.
    std::vector<FieldProblem> problems() const;
};

// The draft of a file whose text has been read: the title block is read from the text (types spelt as
// `knownTypes` spell them), then each non-empty field of `given` replaces what was found. Values are trimmed and
// their inner runs of blanks made single spaces.
RegulationDraft draftOf(const QString &sourcePath, const QByteArray &sourceDigest, ImportedDocument document,
                        const RegulationFields &given, const QStringList &knownTypes);

} // namespace verdalis::collection
