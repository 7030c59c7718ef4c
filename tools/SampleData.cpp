/*
 * Turns text resources into data in layers: the whole text of a file, its named lists, the one
 * list of a given name, and finally the tab-separated fields of each entry. Nothing is cached, so
 * every call opens and splits its file again. Malformed resources end the process instead of
 * returning an error, which is why callers get plain values without a success flag.
 */
#include "tools/SampleData.h"

#include <QFile>

namespace verdalis::tool {

namespace {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/sample/") + name;
}

// qFatal ends the process, and [[noreturn]] tells the compiler so; sampleList relies on this when
// it dereferences its pointer after the check.
[[noreturn]] void stopWithFault(const QString &what)
{
    qFatal("verdalis-tool: the sample texts compiled into the tool have %s", qPrintable(what));
}

} // namespace

QString sampleResourceText(const QString &name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        stopWithFault(QStringLiteral("no %1").arg(resourcePath(name)));
    }
    return QString::fromUtf8(file.readAll());
}

std::vector<SampleList> sampleLists(const QString &file)
{
    std::vector<SampleList> lists;
    // The split is at LF alone, so a resource with CR LF line ends would keep a CR on each entry
    // and its "[name]" lines would no longer end with "]".
    const QStringList lines = sampleResourceText(file).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Repeated names stay separate lists, and an entry that itself starts with "[" and
            // ends with "]" would open a new one.
            lists.push_back({line.mid(1, line.size() - 2), {}});
        } else if (lists.empty()) {
            stopWithFault(QStringLiteral("an entry before the first list of %1: \"%2\"").arg(file, line));
        } else {
            lists.back().entries.append(line);
        }
    }
    return lists;
}

QStringList sampleList(const QString &file, const QString &name)
{
    const std::vector<SampleList> lists = sampleLists(file);
    // Points into the local vector, so the entries are copied out on return; the loop runs on
    // after a match to catch a second list of the same name.
    const SampleList *found = nullptr;
    for (const SampleList &list : lists) {
        if (list.name == name) {
            if (found) {
                stopWithFault(QStringLiteral("two lists [%1] in %2").arg(name, file));
            }
            found = &list;
        }
    }
    if (!found) {
        stopWithFault(QStringLiteral("no list [%1] in %2").arg(name, file));
    }
    return found->entries;
}

std::vector<QStringList> sampleRecords(const SampleList &list, int fewest, int most)
{
    std::vector<QStringList> records;
    records.reserve(list.entries.size());
    for (const QString &entry : list.entries) {
        // Empty fields are kept and counted: "a", tab, tab, "b" gives three fields.
        QStringList fields = entry.split(QLatin1Char('\t'));
        if (fields.size() < fewest || fields.size() > most) {
            stopWithFault(QStringLiteral("%1 fields in an entry of [%2], not %3 to %4: \"%5\"")
                              .arg(fields.size())
                              .arg(list.name)
                              .arg(fewest)
                              .arg(most)
                              .arg(entry));
        }
        records.push_back(std::move(fields));
    }
    return records;
}

std::vector<QStringList> sampleRecords(const QString &file, const QString &name, int fewest, int most)
{
    return sampleRecords(SampleList{name, sampleList(file, name)}, fewest, most);
}

} // namespace verdalis::tool
