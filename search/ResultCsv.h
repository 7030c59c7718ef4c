#pragma once

#include "search/HitContext.h"
#include "search/ResultRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::search {

// The title row of the exported result list: the five columns of the result list, then the context and the
// number of hits.
QStringList resultCsvHeader();

// One field of a CSV line (RFC 4180): a field holding a comma, a double quote, a CR or a LF is put in double
// quotes, each double quote in it doubled. A text that a spreadsheet would run as a formula (its first character
// "=", "+", "-", "@", a tab or a CR) is given a leading apostrophe first, so that opening the file runs nothing.
QString csvField(const QString &text);

// The result list as CSV: UTF-8 with a byte-order mark (so that spreadsheets read it as UTF-8), the title row,
// then one line per row, every line ended by CR LF. `contexts` runs beside `rows` (context i belongs to row i);
// a row without a context, or whose context failed, gets empty context and hit-count fields.
QByteArray resultCsv(const std::vector<ResultRow> &rows, const std::vector<HitContext> &contexts);

// The contexts of the hits that `rows` show, one per row: row n shows hit n - 1 of `hits` (its "Nomor"). Only
// those content files are read.
std::vector<HitContext> contextsOfRows(const QString &pathContent, const QStringList &hits,
                                       const std::vector<ResultRow> &rows, const QStringList &patterns,
                                       const HitContextOptions &options = {});

// Writes `resultCsv` to the file atomically; throws verdalis::Failure naming the file when it cannot.
void writeResultCsv(const QString &path, const std::vector<ResultRow> &rows, const std::vector<HitContext> &contexts);

} // namespace verdalis::search
