#pragma once

#include <QByteArray>
#include <QString>

namespace verdalis::base {

// Writes through a temporary file in the same folder and a rename, so that the file is afterwards either the
// old one, untouched, or the new one, whole, whatever happens: every write, the sync to disk and the rename are
// checked (a full disk is reported, never written as an empty or shortened file). The new file keeps the old
// one's permissions; a symbolic link stays a link and its target is replaced. Throws verdalis::Failure, naming
// the file, when it cannot be written.
//
// The temporary file is "<name>.tmp-XXXXXX" beside the file and is locked while it is written. Temporary files
// of the same file that a killed program left behind (unlocked and over a minute old) are removed first.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Removes the temporary files that writes of `path` left behind when they were killed: files named
// "<name>.tmp-XXXXXX" beside it that no running write holds and that were last written over a minute ago.
// Returns how many were removed; never removes anything else and never fails.
int removeStaleTemporaries(const QString &path);

// Whether a file name is the name of a temporary file of writeFileAtomically for `fileName`.
bool isTemporaryNameOf(const QString &candidate, const QString &fileName);

} // namespace verdalis::base
