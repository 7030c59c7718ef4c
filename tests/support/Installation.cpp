/*
 * Builds a working installation on disk for a test: folders first, then the databases, then the
 * settings file that points to them. Database and file-writing failures are collected in `m_valid`
 * instead of being thrown. Once it is false, later additions are skipped and it stays false, so a
 * test can do all its setup and check `isValid()` once.
 */
#include "support/Installation.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QDir>

namespace verdalis::testing {

namespace {

// Runs `build`, which throws verdalis::Failure when a database cannot be written; false then, with the
// reason in the test log.
template <typename Build>
bool succeeds(Build build)
{
    // Only `Failure` becomes false; other exceptions pass through to the caller.
    try {
        build();
        return true;
    } catch (const Failure &failure) {
        qWarning("%s", qPrintable(failure.message()));
        return false;
    }
}

} // namespace

Installation::Installation()
{
    // `m_valid` is still false here, so the later additions do nothing.
    if (!m_dir.isValid()) {
        return;
    }
    QDir root(m_dir.path());
    m_valid = root.mkpath(QStringLiteral("File/Content")) && root.mkpath(QStringLiteral("File/Full")) &&
              root.mkpath(QStringLiteral("File/Temp")) && root.mkpath(QStringLiteral("Database"));
    m_valid = m_valid && succeeds([this] { catalogue::createCatalogue(catalogueDatabase()); });
    // Entries not filled below stay empty but are still written, because a setting is found by its
    // line number.
    QStringList lines(session::line::Count);
    lines[session::line::Peraturan] = catalogueDatabase();
    for (int line : {session::line::KamusRimbawan, session::line::KamusPemerintahan, session::line::KamusKonservasi,
                     session::line::AlamatInstansi, session::line::Tupoksi, session::line::AlamatPejabat}) {
        // The path is entered even when creating the database fails or is skipped.
        lines[line] = referenceDatabase(line);
        m_valid = m_valid && succeeds([&] { catalogue::createReferenceDatabase(lines[line]); });
    }
    lines[session::line::WelcomePage] = QStringLiteral("File/Intro/index.htm");
    lines[session::line::WelcomeOption] = QStringLiteral("0");
    lines[session::line::UserGuide] = QStringLiteral("File/Bantuan/panduan.htm");
    writeSettings(lines);
}

QString Installation::referenceDatabase(int line) const
{
    // The line number in the name gives each reference setting its own file.
    return folder() + QStringLiteral("Database/Referensi%1.mdb").arg(line);
}

void Installation::addRecord(int noData, const QString &jenis, const QString &noDokumen, const QString &tanggal,
                             const QString &tentang, const QString &perihal)
{
    // The fields are filled by position, with `perihal` ahead of `tentang`, the reverse of the
    // parameters. An empty date is replaced by a null string so that it counts as null.
    const catalogue::CatalogueRecord record{jenis,   noData,  noDokumen, tanggal.isEmpty() ? QString() : tanggal,
                                            perihal, tentang, QString(), QString()};
    m_valid = m_valid && succeeds([&] {
                  // The connection is local to this call, so none stays open between records.
                  catalogue::Connection connection;
                  connection.setConnectionString(catalogue::connectionStringFor(catalogueDatabase()));
                  catalogue::insertRecord(connection, record);
              });
}

void Installation::addContent(const QString &name, const QString &text)
{
    addContentBytes(name, text::encode1252(text));
}

void Installation::addContentBytes(const QString &name, const QByteArray &bytes)
{
    m_valid = m_valid && writeFile(contentFolder() + name, bytes);
}

void Installation::setSettingsLine(int line, const QString &value)
{
    // The whole file is read, changed and rewritten. A line past the end is reached by padding:
    // with 3 lines and index 5, three empty ones are added.
    QStringList lines = settingsLines();
    while (lines.size() <= line) {
        lines.append(QString());
    }
    lines[line] = value;
    writeSettings(lines);
}

QStringList Installation::settingsLines() const
{
    return text::readLines(folder() + session::settingsFileName());
}

void Installation::writeSettings(const QStringList &lines)
{
    // `join` puts breaks only between lines; the extra one ends the last line.
    m_valid = m_valid && writeFile(folder() + session::settingsFileName(),
                                   text::encode1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

} // namespace verdalis::testing
