#pragma once

#include <QByteArray>
#include <QString>

namespace verdalis::base {

// Writes through a temporary file in the same folder and a rename, so a failure leaves the old file whole.
// Throws verdalis::Failure, naming the file, when it cannot be written.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace verdalis::base
