#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace verdalis::text {

// The single-byte code page of every stored text: Windows-1252, fixed.
QString decode1252(const QByteArray &bytes);
// Characters that Windows-1252 cannot hold become '?', as the system conversion does.
QByteArray encode1252(const QString &text);
bool representableIn1252(const QString &text);
// Upper case as Windows does it for 1252 ("é" -> "É", "ÿ" -> "Ÿ", "ß" stays), in place.
void upperCase1252(char *bytes, qsizetype length);
void upperCase1252(QByteArray &bytes);

enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedText
{
    QString text;
    Encoding encoding = Encoding::Ansi;
};

// Reads bytes by their byte-order mark: UTF-8 or UTF-16 when one is there, Windows-1252 otherwise.
DecodedText decodeText(const QByteArray &bytes);
QByteArray encodeText(const QString &text, Encoding encoding);

// Lines end at CR, LF or CR LF; a final line end does not start an empty line.
QStringList splitLines(const QString &text);

// The lines of `text` joined by CR LF, as splitLines(text).join("\r\n") gives them: every line end becomes CR LF and
// a final one is dropped.
QString joinedLines(const QString &text);

// Reads a whole file; throws verdalis::Failure with the file's name when it cannot be read.
QByteArray readFileBytes(const QString &path);
DecodedText readTextFile(const QString &path);

// The lines of a text file, as a string list is loaded from a file.
QStringList readLines(const QString &path);

} // namespace verdalis::text
