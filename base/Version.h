#pragma once

#include <QString>

namespace verdalis::base {

// The program's version as the build sets it: "2.01".
inline QString versionText()
{
    return QStringLiteral(VERDALIS_VERSION);
}

// "Verdalis Versi 2.01": the program's title.
inline QString applicationTitle()
{
    return QStringLiteral("Verdalis Versi ") + versionText();
}

} // namespace verdalis::base
