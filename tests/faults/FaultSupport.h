#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace verdalis::testing {

struct ProcessRun
{
    bool crashed = false; // ended by a signal
    int exitCode = -1;
    QString err;
};

inline ProcessRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // LeakSanitizer cannot work under strace; the sanitizer build checks for leaks in the test programs instead.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        run.err = QStringLiteral("did not finish");
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The files of a folder, hidden ones included.
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The terms of a reference database after `PRAGMA integrity_check` passed, in term order; {"<damaged>"} when
// the database cannot be opened or fails the check, {"<missing>"} when there is no file.
inline QStringList referenceTerms(const QString &path)
{
    if (!QFile::exists(path)) {
        return {QStringLiteral("<missing>")};
    }
    static int counter = 0;
    const QString name = QStringLiteral("fault-check-%1").arg(++counter);
    QStringList terms;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        bool ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("pragma integrity_check")) && query.next() &&
             query.value(0).toString() == QLatin1String("ok");
        ok = ok && query.exec(QStringLiteral("select Kata from Isi_Kamus order by Kata"));
        while (ok && query.next()) {
            terms.append(query.value(0).toString());
        }
        if (!ok) {
            terms = QStringList{QStringLiteral("<damaged>")};
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return terms;
}

// The catalogue numbers of the catalogue database after `PRAGMA integrity_check` passed, in order; {-1} when
// it cannot be opened or fails the check. Opened for writing, as the program opens it, so that a journal a killed
// writer left is rolled back first.
inline QList<qint64> catalogueNumbers(const QString &path)
{
    static int counter = 0;
    const QString name = QStringLiteral("fault-catalogue-%1").arg(++counter);
    QList<qint64> numbers;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        bool ok = QFile::exists(path) && db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("pragma integrity_check")) && query.next() &&
             query.value(0).toString() == QLatin1String("ok");
        ok = ok && query.exec(QStringLiteral("select No_Data from Peraturan order by No_Data"));
        while (ok && query.next()) {
            numbers.append(query.value(0).toLongLong());
        }
        if (!ok) {
            numbers = QList<qint64>{-1};
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return numbers;
}

// A tab-separated reference source of `count` terms named after `stem`.
inline QByteArray referenceSource(const QString &stem, int count)
{
    QByteArray tsv;
    for (int i = 0; i < count; ++i) {
        tsv += QStringLiteral("%1 %2\tPenjelasan istilah %1 nomor %2 yang cukup panjang untuk beberapa halaman.\n")
                   .arg(stem)
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .toUtf8();
    }
    return tsv;
}

inline QStringList referenceSourceTerms(const QString &stem, int count)
{
    QStringList terms;
    for (int i = 0; i < count; ++i) {
        terms.append(QStringLiteral("%1 %2").arg(stem).arg(i, 3, 10, QLatin1Char('0')));
    }
    return terms;
}

} // namespace verdalis::testing
