/*
 * Locates the installation's folders and turns the settings file into numbered lines and back
 * without disturbing bytes that need not change. Reading splits the raw bytes into stored lines
 * and keeps only their texts and the encoding. Writing therefore reads the file on disk again,
 * splits it the same way and compares line by line, so that an unchanged line goes back with its
 * old bytes. The folder functions probe the disk, and the choice of a working folder may create
 * directories. Nothing is held between calls except what a SettingsFile object carries.
 */
#include "session/Settings.h"

#include "base/AtomicFile.h"
#include "base/Failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <vector>

namespace verdalis::session {

QString installFolder()
{
    return QStringLiteral("/opt/verdalis/");
}

QString installFolderWithoutSeparator()
{
    return QStringLiteral("/opt/verdalis");
}

namespace {

// An empty location stays empty, so callers can test for it; appending regardless would give
// "/verdalis/" at the root of the file system.
QString ownFolder(QStandardPaths::StandardLocation location)
{
    const QString base = QStandardPaths::writableLocation(location);
    return base.isEmpty() ? QString() : base + QStringLiteral("/verdalis/");
}

// Whether files can be made in `folder`, making it (and its parents) when it is missing.
bool canMakeFilesIn(const QString &folder)
{
    // mkpath also succeeds when the folder already exists, so asking the question can leave a new
    // folder behind.
    if (!QDir().mkpath(folder)) {
        return false;
    }
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

QString userConfigFolder()
{
    return ownFolder(QStandardPaths::GenericConfigLocation);
}

QString userCacheFolder()
{
    return ownFolder(QStandardPaths::GenericCacheLocation);
}

// The folder must be writable as well as the file, because the replacement is made by a temporary
// file and a rename. Unlike canMakeFilesIn, this creates nothing: a missing folder gives false.
bool canReplaceFile(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
}

QString workingCopyFolder(const QString &installationTemp, const QString &pathContent)
{
    if (canMakeFilesIn(installationTemp)) {
        return installationTemp;
    }
    const QString cache = userCacheFolder();
    // The path is made absolute and cleaned first, so that "/opt/verdalis//File/Content/" and
    // "/opt/verdalis/File/Content" give the same key and share one folder.
    const QByteArray key = QDir::cleanPath(QFileInfo(pathContent).absoluteFilePath()).toUtf8();
    const QString folder =
        cache + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)) +
        QStringLiteral("/Temp/");
    // The test for an empty cache folder must come first: without it `folder` would be a relative
    // path and be created under the current directory.
    if (cache.isEmpty() || !canMakeFilesIn(folder)) {
        return installationTemp; // nowhere better: the opening reports that the folder cannot be written
    }
    return folder;
}

QString chooseAppPath(const QString &executableFolder, const QString &installFolderPath)
{
    QString folder = executableFolder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    // Both candidates are joined to the file name directly, so `installFolderPath` has to end with
    // a separator, as `folder` is made to above.
    if (QFileInfo::exists(folder + settingsFileName())) {
        return folder;
    }
    if (QFileInfo::exists(installFolderPath + settingsFileName())) {
        return installFolderPath;
    }
    QString bare = installFolderPath;
    // Stops at one character so that a bare "/" survives; "/opt/verdalis/" becomes
    // "/opt/verdalis".
    while (bare.size() > 1 && bare.endsWith(QLatin1Char('/'))) {
        bare.chop(1);
    }
    return bare;
}

Folders foldersFor(const QString &appPath)
{
    return Folders{appPath, appPath + QStringLiteral("/File/Full/"), appPath + QStringLiteral("/File/Content/"),
                   appPath + QStringLiteral("/File/Temp/")};
}

namespace {

// One line of a settings file as it is stored: its bytes without the line end, the line end (empty for a last
// line without one) and its text.
struct StoredLine
{
    QByteArray content;
    QByteArray end;
    QString text;
};

// The mark, each line's content and end in order, and the tail together give back exactly the
// bytes that were split.
struct StoredFile
{
    text::Encoding encoding = text::Encoding::Ansi;
    QByteArray mark; // the byte-order mark
    std::vector<StoredLine> lines;
    QByteArray tail; // an odd last byte of a UTF-16 file
};

// UTF-8 can be scanned bytewise because the bytes of CR and LF never occur inside a multi-byte
// character.
int unitSize(text::Encoding encoding)
{
    return encoding == text::Encoding::Utf16LE || encoding == text::Encoding::Utf16BE ? 2 : 1;
}

// The code unit at `at`; for the byte encodings the byte.
char16_t unitAt(const QByteArray &bytes, qsizetype at, text::Encoding encoding)
{
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. For UTF-16 the
    // caller must make sure that `at + 1` is still inside the bytes.
    const auto first = static_cast<unsigned char>(bytes[at]);
    if (encoding == text::Encoding::Utf16LE) {
        return char16_t(first | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    }
    if (encoding == text::Encoding::Utf16BE) {
        return char16_t((first << 8) | static_cast<unsigned char>(bytes[at + 1]));
    }
    return first;
}

QString decodeLine(const QByteArray &content, text::Encoding encoding)
{
    switch (encoding) {
    case text::Encoding::Utf8: {
        // A U+FEFF at the start of a line is text, not a second byte-order mark.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(content);
    }
    case text::Encoding::Utf16LE:
    case text::Encoding::Utf16BE: {
        // Units are copied one by one, so an unpaired surrogate or a U+FEFF within the text comes
        // through unchanged.
        QString line(content.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < line.size(); ++i) {
            line[i] = QChar(unitAt(content, 2 * i, encoding));
        }
        return line;
    }
    case text::Encoding::Ansi:
        break;
    }
    return text::decode1252(content);
}

QByteArray encodeLine(const QString &line, text::Encoding encoding)
{
    switch (encoding) {
    case text::Encoding::Utf8:
        return line.toUtf8();
    case text::Encoding::Utf16LE:
    case text::Encoding::Utf16BE:
        // Drops the two-byte mark that encodeText puts in front, which belongs only at the start
        // of the file.
        return text::encodeText(line, encoding).mid(2);
    case text::Encoding::Ansi:
        break;
    }
    return text::encode1252(line);
}

// Splits as text::splitLines splits the decoded text (CR, LF or CR LF end a line; a final line end starts no
// empty line), keeping every byte.
StoredFile splitStored(const QByteArray &bytes)
{
    StoredFile file;
    // The byte-order marks as text::decodeText knows them.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        file.encoding = text::Encoding::Utf8;
        file.mark = bytes.left(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        file.encoding = text::Encoding::Utf16LE;
        file.mark = bytes.left(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        file.encoding = text::Encoding::Utf16BE;
        file.mark = bytes.left(2);
    }
    const int unit = unitSize(file.encoding);
    qsizetype end = bytes.size();
    // With FF FE 41 00 0D, three bytes follow the mark, so the 0D becomes the tail and `end` drops
    // to 4. After this, reading a unit below `end` never runs past the bytes.
    if (unit == 2 && (end - file.mark.size()) % 2 != 0) {
        file.tail = bytes.right(1);
        --end;
    }
    qsizetype start = file.mark.size();
    qsizetype at = start;
    while (at < end) {
        const char16_t c = unitAt(bytes, at, file.encoding);
        // Whole units are compared, so a 0D byte that is half of another UTF-16 character ends no
        // line. For "a\r\nb" the CR is at 1 and `after` moves to 3: the line "a" is stored with
        // both bytes as its end, and "b" starts at 3.
        if (c == u'\r' || c == u'\n') {
            qsizetype after = at + unit;
            if (c == u'\r' && after < end && unitAt(bytes, after, file.encoding) == u'\n') {
                after += unit;
            }
            const QByteArray content = bytes.mid(start, at - start);
            file.lines.push_back(StoredLine{content, bytes.mid(at, after - at), decodeLine(content, file.encoding)});
            start = at = after;
        } else {
            at += unit;
        }
    }
    if (start < end) {
        const QByteArray content = bytes.mid(start, end - start);
        file.lines.push_back(StoredLine{content, QByteArray(), decodeLine(content, file.encoding)});
    }
    return file;
}

} // namespace

SettingsFile SettingsFile::read(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" tidak ditemukan.\n"
                                     "Verdalis tidak dapat dijalankan tanpa berkas ini.")
                          .arg(path));
    }
    QByteArray bytes;
    try {
        bytes = text::readFileBytes(path);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" tidak dapat dibaca.\n%2").arg(path, failure.message()));
    }
    SettingsFile settings = fromBytes(bytes);
    // Settings are addressed by fixed line numbers, so a shorter file would lack some of them;
    // extra lines are accepted and kept.
    if (settings.lines.size() < line::Count) {
        throw Failure(QStringLiteral("Berkas pengaturan \"%1\" hanya berisi %2 baris; paling sedikit %3 baris "
                                     "diperlukan.\nVerdalis tidak dapat dijalankan dengan pengaturan ini.")
                          .arg(path)
                          .arg(settings.lines.size())
                          .arg(line::Count));
    }
    return settings;
}

SettingsFile SettingsFile::fromBytes(const QByteArray &bytes)
{
    const StoredFile stored = splitStored(bytes);
    SettingsFile settings;
    settings.encoding = stored.encoding;
    for (const StoredLine &storedLine : stored.lines) {
        settings.lines.append(storedLine.text);
    }
    return settings;
}

QByteArray SettingsFile::bytesReplacing(const QByteArray &previous) const
{
    // A line break inside a setting would push every later setting down one number, so this is
    // checked before any output is built.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1Char('\r')) || lines[i].contains(QLatin1Char('\n'))) {
            throw Failure(
                QStringLiteral("Pengaturan baris %1 memuat pemisah baris; pengaturan tidak disimpan.").arg(i + 1));
        }
    }
    const StoredFile stored = splitStored(previous);
    text::Encoding target = previous.isEmpty() ? encoding : stored.encoding;
    if (target == text::Encoding::Ansi) {
        // One character outside Windows-1252 switches the whole file, since a file has a single
        // encoding.
        for (const QString &l : lines) {
            if (!text::representableIn1252(l)) {
                target = text::Encoding::Utf8;
                break;
            }
        }
    }
    // When the encoding changes, old bytes can't be mixed in, so every line is encoded anew and
    // ends with CR LF.
    const bool sameEncoding = !previous.isEmpty() && target == stored.encoding;
    const QByteArray lineBreak = encodeLine(QStringLiteral("\r\n"), target);

    QByteArray out;
    if (sameEncoding) {
        out = stored.mark;
    } else if (target != text::Encoding::Ansi) {
        // Encoding an empty text yields just the byte-order mark.
        out = text::encodeText(QString(), target);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines are matched by position, so an inserted line makes those after it count as changed
        // unless their texts happen to agree. Reusing the bytes matters where decoding loses
        // something: an invalid UTF-8 byte reads as U+FFFD and would otherwise be written back as
        // that.
        const bool kept = sameEncoding && i < qsizetype(stored.lines.size()) && stored.lines[i].text == lines[i];
        if (!kept) {
            out += encodeLine(lines[i], target);
            out += lineBreak;
            continue;
        }
        const StoredLine &storedLine = stored.lines[i];
        out += storedLine.content;
        if (!storedLine.end.isEmpty()) {
            // A kept last line may have no line end and needs one only if more follows: "a\nb"
            // saved with a third line "c" becomes "a\nb\r\nc\r\n".
            out += storedLine.end;
        } else if (i + 1 < lines.size()) {
            out += lineBreak;
        }
    }
    if (sameEncoding) {
        out += stored.tail;
    }
    return out;
}

void SettingsFile::write(const QString &path) const
{
    // The file being replaced decides the encoding and gives the bytes of the lines that stay; one that cannot
    // be read is replaced as a new file would be.
    QByteArray previous;
    if (QFileInfo(path).isFile()) {
        try {
            previous = text::readFileBytes(path);
        } catch (const Failure &) {
            previous.clear();
        }
    }
    // The new bytes are complete before the writing starts, so a line refused by bytesReplacing
    // leaves the file untouched.
    base::writeFileAtomically(path, bytesReplacing(previous));
}

} // namespace verdalis::session
