/*
 * Builds one select on Peraturan from the filter settings, runs it, and reads the years and types
 * the catalogue holds. buildFilterStatement() makes only text and values and needs no connection;
 * selectedNumbers() hands both to a query and collects the record numbers. The values belong to
 * the "?" marks by position, so they must be appended in the order the marks stand in the lines:
 * types, years, then the search text.
 */
#include "search/CatalogueFilter.h"

namespace verdalis::search {

namespace {

void handle(const std::function<void()> &handleMessage)
{
    // Calling an empty std::function throws std::bad_function_call, and selectedNumbers() passes
    // none.
    if (handleMessage) {
        handleMessage();
    }
}

// A count of 2 gives "(test OR test)". The parentheses are needed because AND binds tighter than
// OR in SQL. A count of 0 would give "()", which is no valid condition, so callers leave out empty
// lists.
QString group(const QString &test, int count)
{
    QStringList tests;
    for (int i = 0; i < count; ++i) {
        tests.append(test);
    }
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// "50%_x" -> "%50\%\_x%": a containment pattern that takes the text literally.
QString containmentPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // The escape character is escaped too; otherwise a backslash in the text would change the
        // meaning of the character after it. This relies on the ESCAPE '\' clause of the LIKE
        // tests.
        if (c == u'\\' || c == u'%' || c == u'_') {
            escaped.append(u'\\');
        }
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QStringList distinctTexts(catalogue::Connection &connection, const QString &statement, const QString &column)
{
    catalogue::Query query(&connection);
    query.setStatement(statement);
    query.open();
    QStringList values;
    for (int n = 1; n <= query.recordCount(); ++n) {
        query.moveTo(n);
        const QString value = query.fieldAsText(column);
        if (!value.isEmpty()) {
            values.append(value);
        }
    }
    return values;
}

} // namespace

FilterStatement buildFilterStatement(const SearchFilter &filter, const std::function<void()> &handleMessage)
{
    FilterStatement statement;
    handle(handleMessage);

    QString typeGroup;
    if (!filter.types.isEmpty()) {
        typeGroup = group(QStringLiteral("Jenis_Dokumen = ?"), static_cast<int>(filter.types.size()));
    }
    handle(handleMessage);

    QString yearGroup;
    if (!filter.years.isEmpty()) {
        yearGroup = group(QStringLiteral("strftime('%Y', Tanggal) = ?"), static_cast<int>(filter.years.size()));
    }

    // Stays empty for every other field, fieldIsiDokumen() included; the search text then takes no
    // part in the statement.
    QString fieldCondition;
    if (filter.field == fieldNoDokumen()) {
        fieldCondition = QStringLiteral("No_Dokumen LIKE ? ESCAPE '\\'");
    } else if (filter.field == fieldTentang()) {
        fieldCondition = QStringLiteral("Tentang LIKE ? ESCAPE '\\'");
    }
    handle(handleMessage);

    statement.lines.append(QStringLiteral("select *  from Peraturan"));
    // Tells whether "Where" is already written, so that the field condition joins with "And" or
    // opens the clause itself. Two types, one year and a field give "Where", "(? OR ?)"-style
    // types, "And", the year group, "And" with the LIKE test, and four parameters.
    const bool grouped = !typeGroup.isEmpty() || !yearGroup.isEmpty();
    if (grouped) {
        statement.lines.append(QStringLiteral("Where"));
        if (!typeGroup.isEmpty()) {
            statement.lines.append(typeGroup);
            for (const QString &type : filter.types) {
                statement.parameters.append(type);
            }
        }
        if (!typeGroup.isEmpty() && !yearGroup.isEmpty()) {
            statement.lines.append(QStringLiteral("And"));
        }
        if (!yearGroup.isEmpty()) {
            statement.lines.append(yearGroup);
            for (const QString &year : filter.years) {
                statement.parameters.append(year);
            }
        }
    }
    if (!fieldCondition.isEmpty()) {
        statement.lines.append((grouped ? QStringLiteral("And ") : QStringLiteral("Where ")) + fieldCondition);
        statement.parameters.append(containmentPattern(filter.searchText));
    }
    statement.lines.append(QStringLiteral("Order By Jenis_Dokumen, Tanggal Desc"));
    return statement;
}

QStringList loadYears(catalogue::Connection &connection)
{
    return distinctTexts(connection,
                         QStringLiteral("select distinct strftime('%Y', Tanggal) as Tahun from Peraturan "
                                        "order by Tahun"),
                         QStringLiteral("Tahun"));
}

QStringList loadTypes(catalogue::Connection &connection)
{
    return distinctTexts(connection,
                         QStringLiteral("select distinct Jenis_Dokumen from Peraturan Order By Jenis_Dokumen"),
                         QStringLiteral("Jenis_Dokumen"));
}

QSet<qint64> selectedNumbers(catalogue::Connection &connection, const SearchFilter &filter)
{
    const FilterStatement statement = buildFilterStatement(filter);
    catalogue::Query query(&connection);
    query.setStatement(statement.lines, statement.parameters);
    query.open();
    QSet<qint64> numbers;
    for (int n = 1; n <= query.recordCount(); ++n) {
        query.moveTo(n);
        bool ok = false;
        const qint64 number = query.fieldAsText(QStringLiteral("No_Data")).toLongLong(&ok);
        // toLongLong() returns 0 for text that is no number, so without this test such a record
        // would add a false 0 to the set.
        if (ok) {
            numbers.insert(number);
        }
    }
    return numbers;
}

} // namespace verdalis::search
