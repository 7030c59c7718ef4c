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

// "--" ends the options: every argument after it is positional, even one that begins with "--", so that
// `search DIR -- --hutan` searches for "--hutan". When args[i] is that marker, appends the arguments after it
// to `positional`, moves i past the last argument and returns true.
inline bool takeArgumentsAfterEndOfOptions(const QStringList &args, int &i, QStringList &positional)
{
    if (args[i] != QLatin1String("--")) {
        return false;
    }
    positional += args.mid(i + 1);
    i = args.size();
    return true;
}

// An argument that is neither a known option nor a positional one.
inline bool isUnknownOption(const QString &argument, QString &error)
{
    if (!argument.startsWith(QLatin1String("--"))) {
        return false;
    }
    error = QStringLiteral("unknown option %1 (a text that begins with \"--\" goes after \"--\")").arg(argument);
    return true;
}

} // namespace verdalis::tool
