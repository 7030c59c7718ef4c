/*
 * Turns result rows and their hit contexts into CSV bytes and writes them to a file.
 * contextsOfRows builds the list that runs beside the rows, and resultCsv pairs the two by index,
 * passing every field through csvField. The document is complete in memory before the write
 * begins.
 */
#include "search/ResultCsv.h"

#include "base/AtomicFile.h"

namespace verdalis::search {

QStringList resultCsvHeader()
{
    return {QStringLiteral("Nomor"),       QStringLiteral("Jenis Dokumen"), QStringLiteral("Nomor Dokumen"),
            QStringLiteral("Tanggal"),     QStringLiteral("Tentang"),       QStringLiteral("Konteks"),
            QStringLiteral("Jumlah Hasil")};
}

QString csvField(const QString &text)
{
    QString field = text;
    if (!field.isEmpty()) {
        // The apostrophe goes in before the quoting below, so it ends up inside the quotes: -5,"a"
        // becomes "'-5,""a""".
        const QChar first = field.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r') {
            field.prepend(QLatin1Char('\''));
        }
    }
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!quoted) {
        return field;
    }
    // Inner quotes are doubled before the outer pair is added; the other way round the enclosing
    // quotes would be doubled too.
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

namespace {

void appendLine(QString &out, const QStringList &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += QLatin1Char(',');
        }
        out += csvField(fields[i]);
    }
    out += QStringLiteral("\r\n");
}

} // namespace

QByteArray resultCsv(const std::vector<ResultRow> &rows, const std::vector<HitContext> &contexts)
{
    QString out;
    appendLine(out, resultCsvHeader());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ResultRow &row = rows[i];
        QString context;
        QString count;
        // A failed context leaves both fields empty, so it can be told from a context with a count
        // of 0. The bounds check lets `contexts` be shorter than `rows`.
        if (i < contexts.size() && contexts[i].failure.isEmpty()) {
            context = contexts[i].text;
            count = QString::number(contexts[i].hitCount);
        }
        appendLine(out, {QString::number(row.nomor), row.jenisDokumen, row.noDokumen, row.tanggal, row.tentang, context,
                         count});
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

std::vector<HitContext> contextsOfRows(const QString &pathContent, const QStringList &hits,
                                       const std::vector<ResultRow> &rows, const QStringList &patterns,
                                       const HitContextOptions &options)
{
    std::vector<HitContext> contexts;
    contexts.reserve(rows.size());
    for (const ResultRow &row : rows) {
        // The hit is found through the row's own number, not its index, because resultRows skips
        // hits without a record: the second row may be hit 3.
        const int p = row.nomor - 1;
        if (p < 0 || p >= hits.size()) {
            HitContext missing;
            // A failed placeholder is pushed instead of skipping the row, since a gap would shift
            // every later context onto the wrong row.
            missing.failure = QStringLiteral("Hasil nomor %1 tidak ada dalam daftar hasil.").arg(row.nomor);
            contexts.push_back(missing);
            continue;
        }
        contexts.push_back(hitContextOfFile(pathContent + QLatin1Char('/') + hits[p], patterns, options));
    }
    return contexts;
}

void writeResultCsv(const QString &path, const std::vector<ResultRow> &rows, const std::vector<HitContext> &contexts)
{
    base::writeFileAtomically(path, resultCsv(rows, contexts));
}

} // namespace verdalis::search
