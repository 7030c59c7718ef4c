#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::tool {

// Takes the value that follows the option at args[i] and moves i onto it; false, with `error` set, when the
// option is the last argument.
inline bool takeOptionValue(const QStringList &args, int &i, QString &value, QString &error)
{
    if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a value").arg(args[i]);
        return false;
    }
    value = args[++i];
    return true;
}

// An argument that is neither a known option nor a positional one.
inline bool isUnknownOption(const QString &argument, QString &error)
{
    if (!argument.startsWith(QLatin1String("--"))) {
        return false;
    }
    error = QStringLiteral("unknown option %1").arg(argument);
    return true;
}

} // namespace verdalis::tool
