#include "base/AtomicFile.h"

#include "base/Failure.h"

#include <QSaveFile>

namespace verdalis::base {

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Failure(QStringLiteral("Tidak dapat menulis berkas \"%1\": %2").arg(path, file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Failure(QStringLiteral("Tidak dapat menulis berkas \"%1\": %2").arg(path, reason));
    }
}

} // namespace verdalis::base
