#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace verdalis::info {

// A reference work as the about window counts it: the name of its number label, its caption and the
// settings line that names its database.
struct ReferenceWork
{
    QString label;   // "km1"
    QString caption; // "Kamus Rimbawan"
    int line = 0;    // 5
};

// The six reference works in the order they are counted: km1, km2, km3, pt1, pt2, pt3 (settings lines 5, 6,
// 12, 13, 14, 17). The about window lists them in another order.
QVector<ReferenceWork> referenceWorksInCountingOrder();

struct ReferenceSource
{
    QString label;
    QString connectionString;
};

// Everything the statistics job needs, read on the user-interface thread before it starts, so the
// worker touches nothing the windows own.
struct StatisticsRequest
{
    QStringList types;                 // the document types listed on the main window, in list order
    QString catalogueConnectionString; // the same as the main window's catalogue connection
    QVector<ReferenceSource> references;
};

// The request for the types shown, the catalogue connection string and the settings list; a settings line
// beyond the end of the list names no database.
StatisticsRequest statisticsRequestFor(const QStringList &types, const QString &catalogueConnectionString,
                                       const QStringList &pengaturan);

// Where the counts go as they are made, in this order: the number of types, each type's count (row from 0),
// the catalogue total, then each reference work's count. The first failure ends the run: `failed` gets its
// message and nothing after it is counted.
struct StatisticsSink
{
    std::function<void(int rows)> rowCount;
    std::function<void(int row, const QString &type, qint64 count)> typeCounted;
    std::function<void(qint64 total)> totalCounted;
    std::function<void(const QString &label, qint64 count)> referenceCounted;
    std::function<void(const QString &message)> failed;
};

// Counts on the calling thread with connections of its own, opened and closed here. Returns true when
// every count was made.
bool countStatistics(const StatisticsRequest &request, const StatisticsSink &sink);

} // namespace verdalis::info
