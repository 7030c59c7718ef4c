#pragma once

#include "catalogue/HeaderTags.h"

#include <QByteArray>
#include <QString>

namespace verdalis::collection {

// A content file as the catalogue update reads it: the five header tags, one per line, each value between two
// copies of its tag, then a blank line and the words of the regulation; every line ended by CR LF.
// "<No_Dokumen>Nomor 41 Tahun 1999<No_Dokumen>\r\n<Jenis_Dokumen>Undang-Undang<Jenis_Dokumen>\r\n..."
// The values must pass `headerValueProblem`.
QString contentFileText(const catalogue::HeaderValues &values, const QString &body);

// Why a value cannot stand in a header, or empty when it can: a "|" ends a value early, a tag inside it makes
// another tag read the wrong text, a line break does not belong in a catalogue field.
QString headerValueProblem(const QString &value);

// The bytes of a content file: Windows-1252 when it holds every character of the text, else UTF-8 with a
// byte-order mark (the search reads both).
QByteArray encodeContentFile(const QString &text);

} // namespace verdalis::collection
