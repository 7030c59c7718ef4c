// The settings file on any bytes: saved unchanged it gives the same bytes back; with one line changed or added
// it reads back as saved, and the lines before it keep their bytes while the encoding stays.

#include "FuzzCheck.h"
#include "session/Settings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    using namespace verdalis;
    if (size < 1) {
        return 0;
    }
    // The first byte picks the line to change; the file follows, and its last 16 bytes (as UTF-8) are the new text.
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size) - 1);
    const session::SettingsFile settings = session::SettingsFile::fromBytes(bytes);
    FUZZ_CHECK(settings.bytesReplacing(bytes) == bytes);

    session::SettingsFile changed = settings;
    const qsizetype at = data[0] % (settings.lines.size() + 2);
    QString value = QString::fromUtf8(bytes.right(16));
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    while (changed.lines.size() <= at) {
        changed.lines.append(QString());
    }
    changed.lines[at] = value;
    const QByteArray saved = changed.bytesReplacing(bytes);
    const session::SettingsFile again = session::SettingsFile::fromBytes(saved);
    FUZZ_CHECK(again.lines == changed.lines);

    const bool utf16 = settings.encoding == text::Encoding::Utf16LE || settings.encoding == text::Encoding::Utf16BE;
    const bool oddTail = utf16 && bytes.size() % 2 != 0;
    if (again.encoding == settings.encoding && !bytes.isEmpty() && !oddTail && at <= settings.lines.size()) {
        session::SettingsFile before = settings;
        before.lines = settings.lines.mid(0, at);
        FUZZ_CHECK(saved.startsWith(before.bytesReplacing(bytes)));
    }
    return 0;
}
