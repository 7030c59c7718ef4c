#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

class QSqlDatabase;

namespace verdalis::catalogue {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=PATH;Persist Security Info=False"
QString connectionStringFor(const QString &databasePath);
// The PATH of "Data Source=PATH" in a connection string; empty when there is none.
QString dataSourceOf(const QString &connectionString);

// A database named by a connection string. Setting the string opens nothing: the database file is
// opened by the first query or statement run on the connection. A connection belongs to the thread
// that first uses it.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setConnectionString(const QString &connectionString);
    QString connectionString() const { return m_connectionString; }
    QString databasePath() const { return dataSourceOf(m_connectionString); }
    bool isOpen() const { return m_open; }

    // Opens the database when it is not open yet and gives it; throws verdalis::Failure with the reason
    // (a missing file, a file that is not a database, an Access file, a locked or damaged database).
    QSqlDatabase database();

    // Runs a statement that returns no rows, every value bound as a parameter.
    void execute(const QString &statement, const QVariantList &parameters = {});

private:
    void open();

    QString m_name;
    QString m_connectionString;
    bool m_open = false;
};

// A query whose `open` reads the whole result into memory, so it can be counted, filtered by catalogue
// number and moved in without going back to the database.
class Query
{
public:
    explicit Query(Connection *connection);

    // The lines are joined with line breaks into one statement; it takes effect at the next `open`.
    void setStatement(const QStringList &lines, const QVariantList &parameters = {});
    void setStatement(const QString &statement, const QVariantList &parameters = {});
    QString statement() const { return m_statement; }
    QVariantList parameters() const { return m_parameters; }

    // Runs the statement; throws verdalis::Failure when the database or the statement fails.
    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Record filter on `No_Data`: restricts the result to the rows whose number equals the text read as a
    // whole number; a text that is not a whole number matches no row.
    void setFilter(const QString &noDataText);
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    // Filter off, set to the number, filter on, first record: how a regulation is found by number.
    void locate(const QString &noDataText);
    // `locate`, then whether the record found carries a catalogue number: "is regulation N in the result".
    bool locateRecord(const QString &noDataText);

    void first();
    int recordCount() const;
    // Makes record n (counted from 1) of the filtered result current; past the end, the last record.
    void moveTo(int n);
    int currentRecord() const { return m_current + 1; }

    QStringList columns() const { return m_columns; }
    // The current record's value as text: numbers in decimal, dates "dd/MM/yyyy" with " hh:mm:ss" only
    // when the value has a time of day; empty when the value is null or there is no current record.
    QString fieldAsText(const QString &column) const;
    QVariant value(const QString &column) const;

private:
    int rowOfCurrent() const;
    int columnIndex(const QString &column) const;

    Connection *m_connection;
    QString m_statement;
    QVariantList m_parameters;
    bool m_open = false;
    QStringList m_columns;
    std::vector<QVector<QVariant>> m_rows;
    // The rows of each catalogue number, in the order they were read: the first and the last here, each
    // further one after the one before it in m_nextRowOfNumber (beside m_rows; -1 after the last).
    QHash<qint64, std::pair<int, int>> m_rowsOfNumber;
    std::vector<int> m_nextRowOfNumber;
    QString m_filterText;
    bool m_filtered = false;
    QVector<int> m_filteredRows;
    int m_current = -1;
};

// "2004-03-17" -> "17/03/2004", "2004-03-17 08:30:00" -> "17/03/2004 08:30:00"; other text unchanged.
QString formatStoredDate(const QString &stored);
// "2004-03-17..." -> "17/03/2004": the date alone.
QString formatStoredDay(const QString &stored);

} // namespace verdalis::catalogue
