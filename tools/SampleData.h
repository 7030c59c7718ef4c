#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::tool {

// The texts the sample installation is made of are resource files compiled into the tool (tools/sample.qrc):
// plain UTF-8 files under ":/sample/". The help pages are whole HTML texts. The words of the regulations and
// of the reference works are list files, in lines like these:
//
//     # the parks of the sample's tables
//     [parks]
//     Gunung Leuser
//     Kerinci Seblat
//
//     [definitions]
//     Reboisasi<tab>penanaman kembali hutan yang rusak di dalam kawasan hutan
//
// A line "[name]" starts a list; each further line up to the next list is one entry, taken exactly as it
// stands, and an entry of several fields separates them with tabs. Empty lines and lines starting with '#'
// are no entries. A name may start several lists of a file ("[topic]" once per topic).
// The resources are part of the build, so a file, list or field that is not there is a fault of the program:
// these functions stop the tool with a message naming it.

// The whole text of ":/sample/<name>".
QString sampleResourceText(const QString &name);

struct SampleList
{
    QString name;
    QStringList entries;
};

// Every list of the list file ":/sample/<file>", in the order of the file.
std::vector<SampleList> sampleLists(const QString &file);

// The entries of the list `name` of `file`, which has exactly one list of that name.
QStringList sampleList(const QString &file, const QString &name);

// The entries of a list, each split at its tabs into at least `fewest` and at most `most` fields.
std::vector<QStringList> sampleRecords(const SampleList &list, int fewest, int most);
std::vector<QStringList> sampleRecords(const QString &file, const QString &name, int fewest, int most);

} // namespace verdalis::tool
