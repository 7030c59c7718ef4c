#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace verdalis::collection {

// Several files that change together or not at all. `stage` writes each new file beside its target under a
// temporary name (checked and synced); `install` moves the old files aside and the new ones into place, and puts
// everything back when one move fails; `keep` then forgets the old files, while `undo` (or the destructor, when
// neither was called) brings them back. A file staged as removed is moved aside by `install` and deleted by `keep`.
// The temporary names are those of base/AtomicFile ("<name>.tmp-XXXXXX"), so a killed program's leftovers are
// cleaned as its are. Every step throws verdalis::Failure naming the file.
class StagedFiles
{
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles &) = delete;
    StagedFiles &operator=(const StagedFiles &) = delete;

    void stage(const QString &path, const QByteArray &bytes);
    void stageRemoval(const QString &path);
    void install();
    void keep();
    void undo();

private:
    struct File
    {
        QString path;
        bool remove = false;
        QString staged;   // the new file under its temporary name
        QString previous; // the old file moved aside by `install`
        bool installed = false;
    };
    void discardStaged();
    std::vector<File> m_files;
    bool m_settled = false;
};

} // namespace verdalis::collection
