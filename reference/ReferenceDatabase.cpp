/*
 * Turns a prepared term list into a SQLite reference database in two separate steps. The text is
 * first parsed into plain entries in memory, with escapes resolved and the first bad line ending
 * the parse. The entries are then written, encoded or plain, to a neighbouring file that takes the
 * place of the old one only after the commit. Both steps report trouble by throwing Failure, and
 * entries keep the order and the duplicates of their source.
 */
#include "reference/ReferenceDatabase.h"

#include "base/Failure.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "reference/EntryCodec.h"

#include <QFile>

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace verdalis::reference {

namespace {

// Scans left to right and consumes each known escape as a pair, so a doubled backslash followed by
// n gives a backslash and the letter n, not a line break.
QString unescapeExplanation(const QString &field)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash at the very end, or before any other character, falls through and is kept as
        // it stands.
        if (c == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar n = field.at(i + 1);
            if (n == QLatin1Char('n')) {
                text += QLatin1String("\r\n");
                ++i;
                continue;
            }
            if (n == QLatin1Char('t')) {
                text += QLatin1Char('\t');
                ++i;
                continue;
            }
            if (n == QLatin1Char('\\')) {
                text += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace

std::vector<PlainEntry> parseReferenceTsv(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Checked before the text is used, because the decoder puts replacement characters where the
    // bytes are bad.
    if (utf8.hasError()) {
        throw Failure(QStringLiteral("Berkas istilah bukan teks UTF-8."));
    }
    // Left in place, the mark would become part of the first term or hide a '#' that opens the
    // file.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    std::vector<PlainEntry> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // Only a '#' in the first column marks a comment. Skipped lines still count, so i + 1 in
        // the messages is the line number an editor shows.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            throw Failure(QStringLiteral("Baris %1: istilah tanpa tab sebelum penjelasannya.").arg(i + 1));
        }
        const QString kata = line.left(tab).trimmed();
        if (kata.isEmpty()) {
            throw Failure(QStringLiteral("Baris %1: istilahnya kosong.").arg(i + 1));
        }
        // Only the first tab separates: later raw tabs stay in the explanation, which is not
        // trimmed and may be empty.
        entries.push_back(PlainEntry{kata, unescapeExplanation(line.mid(tab + 1))});
    }
    return entries;
}

// The partial file lies beside the target because rename cannot cross file systems. Until that
// rename the old database is untouched, so a failed build costs only the partial file.
void writeReferenceDatabase(const QString &path, const std::vector<PlainEntry> &entries, bool encode, int passCount)
{
    // The database is built under a name of its own, which a killed build may have left with its journal: the
    // journal of that build must not be rolled into this one.
    const QString partial = path + QStringLiteral(".partial");
    const auto removePartial = [&] {
        for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
            QFile::remove(partial + QLatin1String(suffix));
        }
    };
    removePartial();
    QString failure;
    try {
        catalogue::createReferenceDatabase(partial);
        // Local to the try block, so the connection and its handle are gone before the file is
        // renamed or removed below.
        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(partial));
        {
            // One transaction for all entries: SQLite would otherwise sync the file after every row.
            QSqlDatabase db = connection.database();
            if (!db.transaction()) {
                throw Failure(db.lastError().text());
            }
            for (const PlainEntry &entry : entries) {
                catalogue::insertEntry(connection, entry.kata,
                                       encode ? EncodeText(entry.penjelasan, passCount) : entry.penjelasan);
            }
            if (!db.commit()) {
                throw Failure(db.lastError().text());
            }
        }
    } catch (const Failure &reason) {
        failure = reason.message();
    }
    if (failure.isEmpty()) {
        // rename(2) puts the new database in place of the old one in one step: a crash leaves one or the other.
        if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
            failure =
                QStringLiteral("berkas tidak dapat diganti: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    // Failures of the build and of the rename meet here, so cleaning up and naming the path happen
    // in one place.
    if (!failure.isEmpty()) {
        removePartial();
        throw Failure(QStringLiteral("Basis data \"%1\" tidak dapat ditulis: %2").arg(path, failure));
    }
}

} // namespace verdalis::reference
