/*
 * Turns catalogue numbers into document names and paths and back; numbers must hold no dot, since
 * the way back cuts at the first.
 */
#include "base/ContentFileNames.h"

namespace verdalis::base {

QString documentFileName(const QString &noData)
{
    return noData + QStringLiteral(".mil");
}

QString catalogueNumberOf(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.left(dot);
}

QString documentPath(const QString &folder, const QString &noData)
{
    return folder + QLatin1Char('/') + documentFileName(noData);
}

} // namespace verdalis::base
