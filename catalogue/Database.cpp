/*
 * Opens a SQLite database on first need and serves query results from memory. The connection
 * string carries the path; Connection extracts it, checks the file itself and only then opens it
 * through Qt. Query::open copies the rows and links those with equal No_Data, so filtering and
 * moving afterwards work on the copies alone. Reading a field goes from the current position,
 * through the filter when it is on, to a stored row and then to text, where a date is rewritten
 * for display. The filter text and its switch outlast close and apply again at the next open.
 */
#include "catalogue/Database.h"

#include "base/Failure.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace verdalis::catalogue {

namespace {

const QString kPrefix = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
const QString kSuffix = QStringLiteral(";Persist Security Info=False");

// Keeps the Qt connection names distinct: addDatabase with a name already in use would replace
// that connection.
QAtomicInt g_connectionCounter;

// Gives an empty text when the file starts with the SQLite header, otherwise the message to show.
// The existence test has to come before opening, because SQLite by default creates a missing file
// as an empty database. A file of zero bytes falls through to the last message.
QString describeNonDatabase(const QString &path)
{
    QFileInfo info(path);
    if (path.isEmpty()) {
        return QStringLiteral("Basis data belum ditentukan: nama berkasnya kosong.");
    }
    if (!info.exists()) {
        return QStringLiteral("Berkas basis data \"%1\" tidak ditemukan.").arg(path);
    }
    if (info.isDir()) {
        return QStringLiteral("\"%1\" adalah sebuah folder, bukan berkas basis data.").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("Berkas basis data \"%1\" tidak dapat dibuka: %2").arg(path, file.errorString());
    }
    const QByteArray head = file.read(32);
    // The sixteenth byte of the header is a zero, so the length is given; without it QByteArray
    // would stop before that byte.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) {
        return {};
    }
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB") {
        // The command that carries an earlier installation's catalogue or dictionary over, named in full.
        return QStringLiteral("Berkas \"%1\" adalah basis data Microsoft Access. Verdalis membaca basis data SQLite; "
                              "pindahkan isinya dengan perintah:\nverdalis-tool import-mdb \"%1\" BERKAS_BARU.db\n"
                              "lalu tuliskan nama berkas baru itu di pengaturan.")
            .arg(path);
    }
    return QStringLiteral("Berkas \"%1\" bukan basis data yang dapat dibaca Verdalis.").arg(path);
}

bool isDateColumn(const QString &column)
{
    return column.compare(QLatin1String("Tanggal"), Qt::CaseInsensitive) == 0;
}

QString textOf(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    // A whole number held as a double must read as an integer: 12.0 becomes "12", which numberOf
    // accepts, while 2.5 stays "2.5" and is no catalogue number.
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d))) {
            return QString::number(static_cast<qint64>(d));
        }
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

// Outer blanks, leading zeros and a sign are accepted: " 0012 " gives 12. When the result is
// false, toLongLong has left 0 in `number`, so callers must test the result first.
bool numberOf(const QString &text, qint64 *number)
{
    bool ok = false;
    *number = text.trimmed().toLongLong(&ok);
    return ok;
}

// The same number as numberOf(textOf(value)), without the text for the integers the catalogue holds.
bool numberOfValue(const QVariant &value, qint64 *number)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        *number = value.toLongLong();
        return true;
    default:
        return numberOf(textOf(value), number);
    }
}

} // namespace

QString connectionStringFor(const QString &databasePath)
{
    return kPrefix + databasePath + kSuffix;
}

QString dataSourceOf(const QString &connectionString)
{
    // The key must begin the string or follow a semicolon, so a longer key that merely ends in
    // "Data Source" does not match. The captured path is not trimmed.
    static const QRegularExpression source(QStringLiteral("(?:^|;)\\s*Data Source\\s*=([^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = source.match(connectionString);
    return match.hasMatch() ? match.captured(1) : QString();
}

Connection::Connection() : m_name(QStringLiteral("verdalis-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))) {}

Connection::~Connection()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            // The inner block destroys this handle before removeDatabase runs; Qt warns that the
            // connection is still in use when a handle outlives it.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Connection::setConnectionString(const QString &connectionString)
{
    m_connectionString = connectionString;
}

void Connection::open()
{
    const QString path = databasePath();
    const QString problem = describeNonDatabase(path);
    if (!problem.isEmpty()) {
        throw Failure(problem);
    }
    // A failed attempt leaves the name registered, so a later one takes up that entry instead of
    // adding it again.
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // Connect options are read while opening, so they must be set before it. A lock held by
    // another program is waited for up to 3000 milliseconds.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        throw Failure(QStringLiteral("Basis data \"%1\" tidak dapat dibuka: %2").arg(path, db.lastError().text()));
    }
    // A damaged file passes the header test; reading the schema is where SQLite notices.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QString reason = probe.lastError().text();
        db.close();
        throw Failure(QStringLiteral("Basis data \"%1\" tidak dapat dibaca: %2").arg(path, reason));
    }
    // Set only after the probe succeeds: after any failure above, the next call of database() goes
    // through all the checks again.
    m_open = true;
}

QSqlDatabase Connection::database()
{
    if (!m_open) {
        open();
    }
    // The false stops Qt from opening the connection on its own, which would go round the checks
    // in open().
    return QSqlDatabase::database(m_name, false);
}

void Connection::execute(const QString &statement, const QVariantList &parameters)
{
    QSqlDatabase db = database();
    QSqlQuery query(db);
    if (!query.prepare(statement)) {
        throw Failure(query.lastError().text());
    }
    for (const QVariant &value : parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw Failure(query.lastError().text());
    }
}

Query::Query(Connection *connection) : m_connection(connection) {}

void Query::setStatement(const QStringList &lines, const QVariantList &parameters)
{
    setStatement(lines.join(QLatin1Char('\n')), parameters);
}

void Query::setStatement(const QString &statement, const QVariantList &parameters)
{
    m_statement = statement;
    m_parameters = parameters;
}

void Query::open()
{
    // Clearing first means that a failure below leaves the query closed and empty instead of
    // showing the previous result.
    close();
    QSqlDatabase db = m_connection->database();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(m_statement)) {
        throw Failure(query.lastError().text());
    }
    for (const QVariant &value : m_parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw Failure(query.lastError().text());
    }
    const QSqlRecord record = query.record();
    for (int c = 0; c < record.count(); ++c) {
        m_columns.append(record.fieldName(c));
    }
    // Stays -1 when the statement does not select No_Data; no row is then linked to a number, and
    // a filter matches nothing.
    const int numberColumn = columnIndex(QStringLiteral("No_Data"));
    const int columns = record.count();
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c) {
            row[c] = query.value(c);
        }
        const int at = static_cast<int>(m_rows.size());
        // Grows with every row, numbered or not, so that its positions keep matching those of
        // m_rows.
        m_nextRowOfNumber.push_back(-1);
        if (numberColumn >= 0) {
            qint64 number = 0;
            if (numberOfValue(row[numberColumn], &number)) {
                const auto known = m_rowsOfNumber.find(number);
                if (known == m_rowsOfNumber.end()) {
                    m_rowsOfNumber.insert(number, {at, at});
                } else {
                    // Numbers 5, 7, 5 in rows 0, 1, 2 give 5 the pair {0, 2} and the links 2, -1,
                    // -1. Knowing the last row lets a repeated number be appended without walking
                    // its chain.
                    m_nextRowOfNumber[size_t(known->second)] = at;
                    known->second = at;
                }
            }
        }
        m_rows.push_back(std::move(row));
    }
    m_open = true;
    // Needs the finished links, and m_open already set, because recordCount gives 0 for a closed
    // query.
    setFilter(m_filterText);
    m_current = recordCount() > 0 ? 0 : -1;
}

void Query::close()
{
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_rowsOfNumber.clear();
    m_nextRowOfNumber.clear();
    m_filteredRows.clear();
    m_current = -1;
}

// The matching rows are collected even while the filter is off, so setFiltered only has to switch
// between the two views. The cost is one lookup plus the matches, which matters when
// addTaggedContentFiles tests hit after hit.
void Query::setFilter(const QString &noDataText)
{
    m_filterText = noDataText;
    m_filteredRows.clear();
    qint64 number = 0;
    if (numberOf(noDataText, &number)) {
        const auto rows = m_rowsOfNumber.constFind(number);
        for (int row = rows == m_rowsOfNumber.cend() ? -1 : rows->first; row >= 0;
             row = m_nextRowOfNumber[size_t(row)]) {
            m_filteredRows.append(row);
        }
    }
    if (m_filtered) {
        m_current = m_filteredRows.isEmpty() ? -1 : 0;
    }
}

void Query::setFiltered(bool filtered)
{
    m_filtered = filtered;
    m_current = recordCount() > 0 ? 0 : -1;
}

void Query::locate(const QString &noDataText)
{
    setFiltered(false);
    setFilter(noDataText);
    setFiltered(true);
    first();
}

bool Query::locateRecord(const QString &noDataText)
{
    locate(noDataText);
    // Empty both when no row matched and when the result has no No_Data column, so either case
    // answers false.
    return !fieldAsText(QStringLiteral("No_Data")).isEmpty();
}

void Query::first()
{
    m_current = recordCount() > 0 ? 0 : -1;
}

int Query::recordCount() const
{
    if (!m_open) {
        return 0;
    }
    return m_filtered ? static_cast<int>(m_filteredRows.size()) : static_cast<int>(m_rows.size());
}

void Query::moveTo(int n)
{
    const int count = recordCount();
    // std::clamp needs a lower bound no greater than the upper, so an empty result must leave
    // first. With three records, 9 becomes index 2 and 0 becomes index 0.
    if (count == 0) {
        m_current = -1;
        return;
    }
    m_current = std::clamp(n, 1, count) - 1;
}

int Query::rowOfCurrent() const
{
    if (!m_open || m_current < 0 || m_current >= recordCount()) {
        return -1;
    }
    // m_current counts within the visible records: with filtered rows 0 and 2, position 1 means
    // stored row 2.
    return m_filtered ? m_filteredRows[m_current] : m_current;
}

int Query::columnIndex(const QString &column) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].compare(column, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

QVariant Query::value(const QString &column) const
{
    const int row = rowOfCurrent();
    const int c = columnIndex(column);
    if (row < 0 || c < 0) {
        return {};
    }
    return m_rows[static_cast<size_t>(row)][c];
}

QString Query::fieldAsText(const QString &column) const
{
    const QString text = textOf(value(column));
    // The column's name decides, not the value's type, since stored dates are handled as text.
    return isDateColumn(column) ? formatStoredDate(text) : text;
}

namespace {

// Reads a date with an optional time: "2004-03-17T08:30" gives 08:30:00, as missing seconds
// convert to 0, and fractions of a second are dropped. "2004-02-30" fits the pattern but fails as
// a calendar date.
bool parseStored(const QString &stored, QDate *date, QTime *time)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?)?$"));
    const auto m = iso.match(stored.trimmed());
    if (!m.hasMatch()) {
        return false;
    }
    *date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    *time = m.captured(4).isEmpty() ? QTime(0, 0)
                                    : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    return date->isValid() && time->isValid();
}

} // namespace

QString formatStoredDate(const QString &stored)
{
    QDate date;
    QTime time;
    if (!parseStored(stored, &date, &time)) {
        return stored;
    }
    QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    // A stored midnight cannot be told from a missing time, so "2004-03-17 00:00:00" shows the
    // date alone.
    if (time != QTime(0, 0)) {
        text += time.toString(QStringLiteral(" hh:mm:ss"));
    }
    return text;
}

QString formatStoredDay(const QString &stored)
{
    QDate date;
    QTime time;
    // The time is checked although it is not shown: "2004-03-17 25:00:00" comes back unchanged.
    if (!parseStored(stored, &date, &time)) {
        return stored;
    }
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace verdalis::catalogue
