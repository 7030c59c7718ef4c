#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace verdalis::collection {

// Which file each added regulation was made from, so that the same file is not added twice: "File/Sumber.txt" in
// the collection, one line per regulation, "NO_DATA<TAB>SHA-256 of the file in hex<TAB>the file's name", UTF-8.
// A regulation that came into the collection another way (the sample, the start-up update) has no line.
class SourceRegister
{
public:
    static QString pathIn(const QString &appPath);       // appPath + "/File/Sumber.txt"
    static QByteArray digestOfFile(const QString &path); // throws verdalis::Failure when it cannot be read

    // An absent file is an empty register; lines that cannot be read are kept as they are and answer nothing.
    static SourceRegister read(const QString &path);

    // The regulation made from a file with this digest, or 0.
    qint64 numberOf(const QByteArray &digest) const;
    // Records that `noData` was made from the file; an earlier source of the same regulation is forgotten.
    void record(qint64 noData, const QByteArray &digest, const QString &fileName);
    QByteArray bytes() const;

private:
    struct Entry
    {
        qint64 noData = 0;
        QByteArray digest;
        QString fileName;
        QByteArray line; // a line that could not be read, kept
    };
    std::vector<Entry> m_entries;
};

} // namespace verdalis::collection
