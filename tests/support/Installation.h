#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace verdalis::testing {

// A small installation in a temporary folder, built row by row for a test: a settings file, a catalogue
// database, content files and empty reference databases.
class Installation
{
public:
    Installation();

    bool isValid() const { return m_valid; }
    // The installation folder, with a final '/'; the settings file is read from here.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString contentFolder() const { return folder() + QStringLiteral("File/Content/"); }
    QString catalogueDatabase() const { return folder() + QStringLiteral("Database/Peraturan.mdb"); }
    QString referenceDatabase(int line) const;

    // A catalogue row; `tanggal` as stored ("2004-03-17"), empty for null.
    void addRecord(int noData, const QString &jenis, const QString &noDokumen, const QString &tanggal,
                   const QString &tentang, const QString &perihal = QString());
    // A content file in Windows-1252 (or exactly the given bytes).
    void addContent(const QString &name, const QString &text);
    void addContentBytes(const QString &name, const QByteArray &bytes);
    // Overwrites one settings line.
    void setSettingsLine(int line, const QString &value);
    QStringList settingsLines() const;

private:
    void writeSettings(const QStringList &lines);

    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace verdalis::testing
