#include "support/Installation.h"

#include "session/Settings.h"
#include "base/TextFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace verdalis::testing {

namespace {

bool runStatements(const QString &path, const QStringList &statements, const QVariantList &values = {})
{
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.prepare(statement);
            for (const QVariant &value : values) {
                query.addBindValue(value);
            }
            ok = ok && query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

Installation::Installation()
{
    if (!m_dir.isValid()) {
        return;
    }
    QDir root(m_dir.path());
    m_valid = root.mkpath(QStringLiteral("File/Content")) && root.mkpath(QStringLiteral("File/Full")) &&
              root.mkpath(QStringLiteral("File/Temp")) && root.mkpath(QStringLiteral("Database"));
    m_valid = m_valid && runStatements(catalogueDatabase(),
                                       {QStringLiteral("create table Peraturan(Jenis_Dokumen TEXT, No_Data INTEGER, "
                                                       "No_Dokumen TEXT, Tanggal DATETIME, Perihal TEXT, Tentang TEXT, "
                                                       "Singkatan TEXT, LinkFiles TEXT)")});
    QStringList lines(session::line::Count);
    lines[session::line::Peraturan] = catalogueDatabase();
    for (int line : {session::line::KamusRimbawan, session::line::KamusPemerintahan, session::line::KamusKonservasi,
                     session::line::AlamatInstansi, session::line::Tupoksi, session::line::AlamatPejabat}) {
        lines[line] = referenceDatabase(line);
        m_valid = m_valid && runStatements(lines[line], {QStringLiteral("create table Isi_Kamus(Kata TEXT, "
                                                                         "Penjelasan TEXT)")});
    }
    lines[session::line::WelcomePage] = QStringLiteral("File/Intro/index.htm");
    lines[session::line::WelcomeOption] = QStringLiteral("0");
    lines[session::line::UserGuide] = QStringLiteral("File/Bantuan/panduan.htm");
    writeSettings(lines);
}

QString Installation::referenceDatabase(int line) const
{
    return folder() + QStringLiteral("Database/Referensi%1.mdb").arg(line);
}

void Installation::addRecord(int noData, const QString &jenis, const QString &noDokumen, const QString &tanggal,
                             const QString &tentang, const QString &perihal)
{
    m_valid = m_valid && runStatements(catalogueDatabase(),
                                       {QStringLiteral("insert into Peraturan(Jenis_Dokumen, No_Data, No_Dokumen, "
                                                       "Tanggal, Perihal, Tentang) values (?, ?, ?, ?, ?, ?)")},
                                       {jenis, noData, noDokumen, tanggal.isEmpty() ? QVariant() : QVariant(tanggal),
                                        perihal, tentang});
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
    m_valid = m_valid && writeFile(folder() + session::settingsFileName(),
                                   text::encode1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

} // namespace verdalis::testing
