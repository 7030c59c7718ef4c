#include "info/Statistics.h"

#include "base/Failure.h"
#include "catalogue/Database.h"
#include "reference/ReferenceWorks.h"

namespace verdalis::info {

namespace {

// The number of rows a statement returns, counted by the database.
qint64 countRows(catalogue::Connection &connection, const QString &statement, const QVariantList &parameters = {})
{
    catalogue::Query query(&connection);
    query.setStatement(statement, parameters);
    query.open();
    return query.value(QStringLiteral("n")).toLongLong();
}

} // namespace

QVector<ReferenceWork> referenceWorksInCountingOrder()
{
    QVector<ReferenceWork> works;
    for (const reference::Work w : reference::countingOrder()) {
        const reference::ReferenceWork &work = reference::referenceWork(w);
        works.append({work.countLabel, work.fullName, work.settingsLine});
    }
    return works;
}

StatisticsRequest statisticsRequestFor(const QStringList &types, const QString &catalogueConnectionString,
                                       const QStringList &pengaturan)
{
    StatisticsRequest request;
    request.types = types;
    request.catalogueConnectionString = catalogueConnectionString;
    for (const ReferenceWork &work : referenceWorksInCountingOrder()) {
        request.references.append({work.label, catalogue::connectionStringFor(pengaturan.value(work.line))});
    }
    return request;
}

bool countStatistics(const StatisticsRequest &request, const StatisticsSink &sink)
{
    try {
        catalogue::Connection catalogueConnection;
        catalogueConnection.setConnectionString(request.catalogueConnectionString);
        if (sink.rowCount) {
            sink.rowCount(static_cast<int>(request.types.size()));
        }
        for (int row = 0; row < request.types.size(); ++row) {
            const QString &type = request.types[row];
            const qint64 count =
                countRows(catalogueConnection,
                          QStringLiteral("select count(*) as n from Peraturan where Jenis_Dokumen = ?"), {type});
            if (sink.typeCounted) {
                sink.typeCounted(row, type, count);
            }
        }
        const qint64 total = countRows(catalogueConnection, QStringLiteral("select count(*) as n from Peraturan"));
        if (sink.totalCounted) {
            sink.totalCounted(total);
        }
        for (const ReferenceSource &source : request.references) {
            catalogue::Connection connection;
            connection.setConnectionString(source.connectionString);
            const qint64 count = countRows(connection, QStringLiteral("select count(*) as n from Isi_Kamus"));
            if (sink.referenceCounted) {
                sink.referenceCounted(source.label, count);
            }
        }
    } catch (const Failure &failure) {
        if (sink.failed) {
            sink.failed(failure.message());
        }
        return false;
    }
    return true;
}

} // namespace verdalis::info
