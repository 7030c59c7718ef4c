/*
 * Keeps a text register that ties a catalogue number to the SHA-256 digest and name of a source
 * file, one tab-separated line each. A caller reads the register, looks a digest up or records a
 * new entry in memory, then takes the text from bytes(); nothing here writes it to disk. Entries
 * numbered 0 carry lines that could not be parsed.
 */
#include "collection/SourceRegister.h"

#include "base/Failure.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace verdalis::collection {

QString SourceRegister::pathIn(const QString &appPath)
{
    return appPath + QStringLiteral("/File/Sumber.txt");
}

QByteArray SourceRegister::digestOfFile(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw Failure(QStringLiteral("%1 tidak dapat dibaca: %2").arg(path, file.errorString()));
    }
    // SHA-256 is 32 bytes, so the hex text has the 64 characters that read() requires of a digest.
    return hash.result().toHex();
}

SourceRegister SourceRegister::read(const QString &path)
{
    SourceRegister result;
    // A register that does not exist yet reads as empty; one that exists but cannot be opened
    // throws.
    if (!QFileInfo::exists(path)) {
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("%1 tidak dapat dibaca: %2").arg(path, file.errorString()));
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty()) {
            continue;
        }
        Entry entry;
        const QList<QByteArray> parts = line.split('\t');
        bool ok = false;
        if (parts.size() >= 3) {
            entry.noData = parts[0].toLongLong(&ok);
        }
        if (ok && parts[1].size() == 64) {
            entry.digest = parts[1];
            // The name is the rest of the line, so tabs inside it survive: after number 12 it
            // starts at 2 + 64 + 2 = 68.
            entry.fileName = QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2));
        } else {
            entry.noData = 0;
            entry.line = line;
        }
        result.m_entries.push_back(std::move(entry));
    }
    return result;
}

qint64 SourceRegister::numberOf(const QByteArray &digest) const
{
    for (const Entry &entry : m_entries) {
        // Lines kept as text are passed over, since 0 is also the answer for an unknown digest.
        if (entry.noData != 0 && entry.digest == digest) {
            return entry.noData;
        }
    }
    return 0;
}

void SourceRegister::record(qint64 noData, const QByteArray &digest, const QString &fileName)
{
    // Drops earlier entries with this number or this digest, so the new pair replaces both.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [&](const Entry &e) { return e.noData == noData || (e.noData && e.digest == digest); }),
        m_entries.end());
    Entry entry;
    entry.noData = noData;
    entry.digest = digest;
    // A name is kept on one line of its own.
    entry.fileName =
        QString(fileName).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    entry.fileName.replace(QLatin1Char('\r'), QLatin1Char(' '));
    m_entries.push_back(std::move(entry));
}

QByteArray SourceRegister::bytes() const
{
    QByteArray out;
    for (const Entry &entry : m_entries) {
        if (entry.noData == 0) {
            out += entry.line;
        } else {
            out += QByteArray::number(entry.noData) + '\t' + entry.digest + '\t' + entry.fileName.toUtf8();
        }
        out += '\n';
    }
    return out;
}

} // namespace verdalis::collection
