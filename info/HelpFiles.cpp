#include "info/HelpFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace verdalis::info {

QString programWebAddress()
{
    return QStringLiteral("www.verdalis.id");
}

QString developerSiteAddress()
{
    return QStringLiteral("https://www.verdalis.id/pengembang/");
}

QString installedFilePath(const QString &appPath, const QString &lineText)
{
    const QString direct = appPath + lineText;
    if (QFileInfo(direct).isFile()) {
        return direct;
    }
    return appPath + QLatin1Char('/') + lineText;
}

bool isWebAddress(const QString &target)
{
    // Two letters at least before the colon, so a drive letter ("C:\...") is no scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

QString targetNamePart(const QString &target)
{
    if (isWebAddress(target)) {
        return target.mid(target.indexOf(QLatin1Char(':')) + 1);
    }
    qsizetype cut = -1;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) {
        cut = std::max(cut, target.lastIndexOf(separator));
    }
    return target.mid(cut + 1);
}

} // namespace verdalis::info
