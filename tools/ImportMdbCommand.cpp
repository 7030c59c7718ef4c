// verdalis-tool import-mdb: carries the tables of an Access file (the catalogue or a dictionary of an earlier
// installation) over into a new SQLite database, read through the mdbtools library.

#include "catalogue/CatalogueSchema.h"
#include "tools/ImportMdbValues.h"
#include "tools/ToolArguments.h"
#include "tools/ToolRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUuid>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

namespace {

using namespace verdalis;

// The most bytes one value is read with: a memo of 65,535 characters (the most Access lets a user type) is at
// most 196,605 bytes of UTF-8. A longer value is reported, never stored cut short.
constexpr size_t kValueBytes = 256 * 1024;

struct ImportArguments
{
    QString accessFile;
    QString output;
    QStringList tables;
    bool force = false;
};

// A value that could not be carried over: reported with its table, row and column, stored as NULL.
struct Problem
{
    QString table;
    int row = 0;
    QString column;
    QString what;
};

class ImportFailure
{
public:
    explicit ImportFailure(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

bool parse(const QStringList &args, ImportArguments &out, QString &error)
{
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (verdalis::tool::takeArgumentsAfterEndOfOptions(args, i, positional)) {
            break;
        }
        if (a == QLatin1String("--force")) {
            out.force = true;
        } else if (verdalis::tool::isUnknownOption(a, error)) {
            return false;
        } else {
            positional.append(a);
        }
    }
    if (positional.size() < 2) {
        error = QStringLiteral("expected FILE.mdb and OUT.db");
        return false;
    }
    out.accessFile = positional.takeFirst();
    out.output = positional.takeFirst();
    out.tables = positional;
    return true;
}

struct MdbClose
{
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};

struct TableFree
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

QString textOf(const char *text)
{
    return QString::fromUtf8(text);
}

QString sqliteTypeOf(const MdbColumn &column)
{
    switch (column.col_type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return QStringLiteral("INTEGER");
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return QStringLiteral("REAL");
    case MDB_MONEY:
    case MDB_NUMERIC:
        return QStringLiteral("NUMERIC");
    case MDB_DATETIME:
        return QStringLiteral("DATETIME");
    case MDB_BINARY:
    case MDB_OLE:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QString accessTypeName(const MdbColumn &column)
{
    switch (column.col_type) {
    case MDB_BOOL:
        return QStringLiteral("Yes/No");
    case MDB_BYTE:
        return QStringLiteral("Byte");
    case MDB_INT:
        return QStringLiteral("Integer");
    case MDB_LONGINT:
        return QStringLiteral("Long Integer");
    case MDB_MONEY:
        return QStringLiteral("Currency");
    case MDB_FLOAT:
        return QStringLiteral("Single");
    case MDB_DOUBLE:
        return QStringLiteral("Double");
    case MDB_DATETIME:
        return QStringLiteral("Date/Time");
    case MDB_BINARY:
        return QStringLiteral("Binary");
    case MDB_TEXT:
        return QStringLiteral("Text");
    case MDB_OLE:
        return QStringLiteral("OLE Object");
    case MDB_MEMO:
        return QStringLiteral("Memo");
    case MDB_REPID:
        return QStringLiteral("Replication ID");
    case MDB_NUMERIC:
        return QStringLiteral("Decimal");
    case MDB_COMPLEX:
        return QStringLiteral("Attachment");
    default:
        return QStringLiteral("type %1").arg(column.col_type);
    }
}

// One Access column bound for reading: mdbtools writes each row's value as text into `buffer`.
struct BoundColumn
{
    MdbColumn *column = nullptr;
    QString name;
    std::vector<char> buffer = std::vector<char>(kValueBytes);
    int length = 0;
};

// The value of `bound` in the row just fetched, as it is stored in SQLite. Numbers and dates are read from the
// row's own bytes rather than from mdbtools' text, which rounds doubles and writes impossible dates for years
// before 1900; text is mdbtools' UTF-8, decoded from the file's code page (Windows-1252 for Access 97).
QVariant valueOf(MdbHandle *mdb, BoundColumn &bound, QString &problem)
{
    MdbColumn &column = *bound.column;
    const int length = bound.length;
    if (column.col_type == MDB_BOOL) {
        return QVariant(qint64(bound.buffer[0] == '1' ? 1 : 0));
    }
    if (length <= 0) {
        return QVariant();
    }
    const QByteArray text(bound.buffer.data(), std::min<int>(length, int(kValueBytes) - 1));
    switch (column.col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: {
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (!ok) {
            problem = QStringLiteral("\"%1\" is not a whole number").arg(QString::fromUtf8(text));
            return QVariant();
        }
        return QVariant(number);
    }
    case MDB_FLOAT: {
        // The shortest decimal that reads back as the same single: 0.1 stays 0.1, not 0.100000001490116.
        const float single = mdb_get_single(mdb->pg_buf, column.cur_value_start);
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, single);
        return QVariant(QByteArray(digits, int(result.ptr - digits)).toDouble());
    }
    case MDB_DOUBLE:
        return QVariant(mdb_get_double(mdb->pg_buf, column.cur_value_start));
    case MDB_DATETIME: {
        const double days = mdb_get_double(mdb->pg_buf, column.cur_value_start);
        QString iso;
        if (!tool::mdb::accessDateText(days, iso)) {
            problem = QStringLiteral("the stored date %1 is no date Access can hold (years 100 to 9999); left empty")
                          .arg(days, 0, 'g', 17);
            return QVariant();
        }
        return QVariant(iso);
    }
    case MDB_BINARY:
        // The row's own bytes: a binary value is no text and may hold zero bytes.
        return QVariant(
            QByteArray(reinterpret_cast<const char *>(mdb->pg_buf) + column.cur_value_start, column.cur_value_len));
    case MDB_OLE: {
        size_t size = 0;
        void *data = mdb_ole_read_full(mdb, &column, &size);
        if (!data) {
            problem = QStringLiteral("the OLE object could not be read; left empty");
            return QVariant();
        }
        const QByteArray bytes(static_cast<const char *>(data), int(size));
        g_free(data);
        return QVariant(bytes);
    }
    default:
        if (size_t(length) >= kValueBytes - 1) {
            problem = QStringLiteral("the text is longer than %1 bytes and cannot be read whole; left empty")
                          .arg(kValueBytes - 1);
            return QVariant();
        }
        return QVariant(QString::fromUtf8(text));
    }
}

// Where each column of the SQLite table takes its value from: an index into the bound Access columns, or -1.
struct TableShape
{
    QString table;
    QString createStatement;
    QStringList columns;
    std::vector<int> sources;
    QStringList notes;
};

int findColumn(const std::vector<BoundColumn> &bound, const QString &name)
{
    for (size_t j = 0; j < bound.size(); ++j) {
        if (bound[j].name.compare(name, Qt::CaseInsensitive) == 0) {
            return int(j);
        }
    }
    return -1;
}

// Peraturan and Isi_Kamus get exactly the schema the program reads, their columns filled from the Access columns
// of the same name; an Access column the program does not know is kept after them. Any other table keeps its
// own columns, each with the SQLite type of its Access type.
TableShape shapeOf(const QString &table, const std::vector<BoundColumn> &bound)
{
    TableShape shape;
    shape.table = table;
    QStringList programColumns;
    QString programTable;
    if (table.compare(catalogue::catalogueTable(), Qt::CaseInsensitive) == 0) {
        programTable = catalogue::catalogueTable();
        shape.table = programTable;
        programColumns = catalogue::catalogueColumns();
        shape.createStatement = catalogue::createCatalogueStatement();
    } else if (table.compare(catalogue::referenceTable(), Qt::CaseInsensitive) == 0) {
        programTable = catalogue::referenceTable();
        shape.table = programTable;
        programColumns = catalogue::referenceColumns();
        shape.createStatement = catalogue::createReferenceStatement();
    }
    std::vector<bool> used(bound.size(), false);
    for (const QString &column : programColumns) {
        const int source = findColumn(bound, column);
        shape.columns.append(column);
        shape.sources.push_back(source);
        if (source < 0) {
            shape.notes.append(QStringLiteral("column %1 is not in the Access table; left empty").arg(column));
        } else {
            used[size_t(source)] = true;
        }
    }
    QStringList extra;
    for (size_t j = 0; j < bound.size(); ++j) {
        if (used[j]) {
            continue;
        }
        shape.columns.append(bound[j].name);
        shape.sources.push_back(int(j));
        extra.append(tool::mdb::quotedIdentifier(bound[j].name) + QLatin1Char(' ') + sqliteTypeOf(*bound[j].column));
        if (!programTable.isEmpty()) {
            shape.notes.append(
                QStringLiteral("column %1 is not one the program reads; kept after its columns").arg(bound[j].name));
        }
    }
    if (programTable.isEmpty()) {
        shape.createStatement = QStringLiteral("create table %1 (%2)")
                                    .arg(tool::mdb::quotedIdentifier(table), extra.join(QStringLiteral(", ")));
    } else if (!extra.isEmpty()) {
        // The program's create statement ends with its closing parenthesis; the kept columns go before it.
        shape.createStatement.chop(1);
        shape.createStatement += QStringLiteral(", ") + extra.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return shape;
}

void execute(QSqlQuery &query, const QString &statement)
{
    if (!query.exec(statement)) {
        throw ImportFailure(QStringLiteral("SQLite rejected \"%1\": %2").arg(statement, query.lastError().text()));
    }
}

// Copies one Access table into `db`; returns the number of rows copied.
int importTable(MdbCatalogEntry *entry, QSqlDatabase &db, std::vector<Problem> &problems, QStringList &notes)
{
    const QString name = textOf(entry->object_name);
    std::unique_ptr<MdbTableDef, TableFree> table(mdb_read_table(entry));
    if (!table) {
        throw ImportFailure(QStringLiteral("table %1 cannot be read").arg(name));
    }
    if (!mdb_read_columns(table.get())) {
        throw ImportFailure(QStringLiteral("the columns of table %1 cannot be read").arg(name));
    }
    mdb_rewind_table(table.get());
    std::vector<BoundColumn> bound(table->num_cols);
    for (unsigned int j = 0; j < table->num_cols; ++j) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, j));
        bound[j].column = column;
        bound[j].name = textOf(column->name);
        if (mdb_bind_column(table.get(), int(j) + 1, bound[j].buffer.data(), &bound[j].length) == -1) {
            throw ImportFailure(QStringLiteral("column %1 of table %2 cannot be read").arg(bound[j].name, name));
        }
        if (column->col_type == MDB_COMPLEX) {
            notes.append(QStringLiteral("%1: column %2 is an %3 column; only its reference number is copied")
                             .arg(name, bound[j].name, accessTypeName(*column)));
        }
    }
    const TableShape shape = shapeOf(name, bound);
    for (const QString &note : shape.notes) {
        notes.append(name + QStringLiteral(": ") + note);
    }
    QSqlQuery query(db);
    execute(query, shape.createStatement);
    QStringList quotedColumns;
    QStringList placeholders;
    for (const QString &column : shape.columns) {
        quotedColumns.append(tool::mdb::quotedIdentifier(column));
        placeholders.append(QStringLiteral("?"));
    }
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tool::mdb::quotedIdentifier(shape.table), quotedColumns.join(QStringLiteral(", ")),
                                    placeholders.join(QStringLiteral(", ")));
    if (!query.prepare(insert)) {
        throw ImportFailure(QStringLiteral("SQLite rejected \"%1\": %2").arg(insert, query.lastError().text()));
    }
    int rows = 0;
    while (mdb_fetch_row(table.get())) {
        ++rows;
        for (size_t k = 0; k < shape.sources.size(); ++k) {
            const int source = shape.sources[k];
            if (source < 0) {
                query.bindValue(int(k), QVariant());
                continue;
            }
            QString problem;
            query.bindValue(int(k), valueOf(entry->mdb, bound[size_t(source)], problem));
            if (!problem.isEmpty()) {
                problems.push_back(Problem{name, rows, bound[size_t(source)].name, problem});
            }
        }
        if (!query.exec()) {
            throw ImportFailure(QStringLiteral("row %1 of table %2 cannot be stored: %3")
                                    .arg(rows)
                                    .arg(name, query.lastError().text()));
        }
    }
    if (rows != int(table->num_rows)) {
        throw ImportFailure(QStringLiteral("table %1 holds %2 rows, but only %3 could be read: the file is damaged")
                                .arg(name)
                                .arg(table->num_rows)
                                .arg(rows));
    }
    return rows;
}

// The user tables of the file, in the file's order.
std::vector<MdbCatalogEntry *> userTables(MdbHandle *mdb)
{
    std::vector<MdbCatalogEntry *> tables;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
            tables.push_back(entry);
        }
    }
    return tables;
}

// The tables named on the command line (each exactly, or else the one table of that name in any case), or every
// table when none is named.
std::vector<MdbCatalogEntry *> chosenTables(const std::vector<MdbCatalogEntry *> &all, const QStringList &names)
{
    if (names.isEmpty()) {
        return all;
    }
    QStringList known;
    for (MdbCatalogEntry *entry : all) {
        known.append(textOf(entry->object_name));
    }
    std::vector<MdbCatalogEntry *> chosen;
    for (const QString &wanted : names) {
        int found = int(known.indexOf(wanted));
        if (found < 0) {
            const QStringList same =
                known.filter(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(wanted)),
                                                QRegularExpression::CaseInsensitiveOption));
            if (same.size() == 1) {
                found = int(known.indexOf(same.first()));
            }
        }
        if (found < 0) {
            throw ImportFailure(QStringLiteral("the file has no table \"%1\"; its tables are: %2")
                                    .arg(wanted, known.join(QStringLiteral(", "))));
        }
        if (std::find(chosen.begin(), chosen.end(), all[size_t(found)]) == chosen.end()) {
            chosen.push_back(all[size_t(found)]);
        }
    }
    return chosen;
}

// Why the files named on the command line cannot be used, or nothing when they can.
QString refusalOf(const ImportArguments &a)
{
    const QFileInfo source(a.accessFile);
    const QFileInfo target(a.output);
    if (!source.isFile()) {
        return a.accessFile + QStringLiteral(" is not a file that can be read");
    }
    if (target.exists() && !a.force) {
        return a.output + QStringLiteral(" already exists; --force replaces it");
    }
    if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath()) {
        return QStringLiteral("the Access file and OUT.db are the same file");
    }
    return QString();
}

// What an import tells when it is done: the rows of each table, notes on the tables, the values left empty.
struct ImportReport
{
    QStringList counts; // "Peraturan: 120 rows"
    QStringList notes;
    std::vector<Problem> problems;
};

// Writes the SQLite database at `path` with the tables of `mdb` named on the command line (every table when
// none is named), each in a transaction of its own. Throws ImportFailure.
void copyTables(MdbHandle *mdb, const QStringList &names, const QString &path, ImportReport &report)
{
    const QString connectionName = QStringLiteral("import-mdb-") + QUuid::createUuid().toString();
    try {
        const std::vector<MdbCatalogEntry *> tables = chosenTables(userTables(mdb), names);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(path);
            if (!db.open()) {
                throw ImportFailure(QStringLiteral("cannot create the database: %1").arg(db.lastError().text()));
            }
            for (MdbCatalogEntry *entry : tables) {
                if (!db.transaction()) {
                    throw ImportFailure(db.lastError().text());
                }
                const int rows = importTable(entry, db, report.problems, report.notes);
                if (!db.commit()) {
                    throw ImportFailure(db.lastError().text());
                }
                report.counts.append(QStringLiteral("%1: %2 rows").arg(textOf(entry->object_name)).arg(rows));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    } catch (const ImportFailure &) {
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

// Puts the finished database in the place of OUT.db. Throws ImportFailure.
void putInPlace(QTemporaryFile &partial, const QString &output)
{
    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(output).constData()) != 0) {
        throw ImportFailure(QStringLiteral("cannot write %1").arg(output));
    }
    partial.setAutoRemove(false);
    // A new file as any other the user writes: readable by others unless the umask says otherwise (the
    // temporary file was made for the owner alone).
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(output).constData(), 0666 & ~mask);
}

// Prints the report of a finished import; the exit code is 1 when a value could not be carried over.
int printReport(const ImportReport &report, const QString &output)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const QString &line : report.counts) {
        out << line << "\n";
    }
    for (const QString &note : report.notes) {
        err << "verdalis-tool import-mdb: " << note << "\n";
    }
    for (const Problem &p : report.problems) {
        err << "verdalis-tool import-mdb: " << p.table << ", row " << p.row << ", column " << p.column << ": " << p.what
            << "\n";
    }
    if (!report.problems.empty()) {
        err << "verdalis-tool import-mdb: " << output << " is written, but " << report.problems.size()
            << " value(s) listed above could not be carried over\n";
        return 1;
    }
    return 0;
}

int runImportMdb(const QStringList &args)
{
    QTextStream err(stderr);
    ImportArguments a;
    QString error;
    if (!parse(args, a, error)) {
        err << "verdalis-tool import-mdb: " << error << "\n";
        return 2;
    }
    const QString refusal = refusalOf(a);
    if (!refusal.isEmpty()) {
        err << "verdalis-tool import-mdb: " << refusal << "\n";
        return 1;
    }
    // Access 97 files keep their text in the Windows code page; Indonesian installations wrote Windows-1252.
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET")) {
        qputenv("MDB_JET3_CHARSET", "CP1252");
    }
    std::unique_ptr<MdbHandle, MdbClose> mdb(mdb_open(QFile::encodeName(a.accessFile).constData(), MDB_NOFLAGS));
    if (!mdb) {
        err << "verdalis-tool import-mdb: " << a.accessFile << " is not an Access database that can be read\n";
        return 1;
    }
    mdb_set_bind_size(mdb.get(), kValueBytes);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        err << "verdalis-tool import-mdb: the table list of " << a.accessFile << " cannot be read\n";
        return 1;
    }

    // The new database is written beside OUT.db under a temporary name and takes its place only when every
    // table is in: a failed import leaves OUT.db as it was.
    const QFileInfo target(a.output);
    const QString folder = target.absolutePath();
    QTemporaryFile partial(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        err << "verdalis-tool import-mdb: cannot write in " << folder << ": " << partial.errorString() << "\n";
        return 1;
    }
    partial.close();
    ImportReport report;
    try {
        copyTables(mdb.get(), a.tables, partial.fileName(), report);
        putInPlace(partial, a.output);
    } catch (const ImportFailure &failure) {
        err << "verdalis-tool import-mdb: " << failure.message() << "\n";
        return 1;
    }
    return printReport(report, a.output);
}

const tool::CommandRegistration registration{tool::Command{
    QStringLiteral("import-mdb"),
    QStringLiteral("import-mdb [--force] FILE.mdb OUT.db [TABLE]...   copy every table of an Access file (or the "
                   "named ones) into a new SQLite database OUT.db, with their column types; dates become ISO-8601 "
                   "text, memo texts keep their line breaks, Access 97 text is read as Windows-1252, and Peraturan "
                   "and Isi_Kamus get the schema the program reads. A value that cannot be carried over (such as a "
                   "date outside the years 100 to 9999) is listed and left empty, and the exit code is then 1. "
                   "--force replaces an existing OUT.db"),
    runImportMdb}};

} // namespace
