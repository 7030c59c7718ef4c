/*
 * Converts text to and from a form that carries six bits per character. Decoding packs the
 * alphabet values into bytes and then interprets those as text; encoding starts from UTF-8 bytes
 * and runs the other way. Both directions depend on kEntryAlphabet, and the repeated forms undo
 * each other only with the same passCount.
 */
#include "reference/EntryCodec.h"

#include "base/TextFile.h"

#include <QStringDecoder>

#include <array>

namespace verdalis::reference {

// Each character must occur once and have a code below 128: a repeated one would lose its earlier
// value in the reverse table, and a higher code would index past it. The 65th element is the
// terminating zero.
const char kEntryAlphabet[65] = "frvYGFgUhabApMWC1dI78o2NHnERusSXKw5mT-kP9DQjlO3Z6czLxy4iqtJB0Ve_";

namespace {

// Character code (below 128) -> 6-bit value, -1 when the character is not in the alphabet.
std::array<qint8, 128> buildValueTable()
{
    std::array<qint8, 128> table{};
    table.fill(-1);
    for (int value = 0; value < 64; ++value) {
        table[static_cast<unsigned char>(kEntryAlphabet[value])] = static_cast<qint8>(value);
    }
    return table;
}

const std::array<qint8, 128> &valueTable()
{
    // Built on the first call and shared by later ones.
    static const std::array<qint8, 128> table = buildValueTable();
    return table;
}

} // namespace

int alphabetValueOf(QChar character)
{
    const char16_t code = character.unicode();
    return code < 128 ? valueTable()[code] : -1;
}

QByteArray decodeBytes(const QString &stored)
{
    const auto &table = valueTable();
    QByteArray bytes;
    bytes.reserve(stored.size() * 3 / 4 + 1);
    quint32 accumulator = 0;
    int pending = 0;
    for (const QChar character : stored) {
        const char16_t code = character.unicode();
        const int value = code < 128 ? table[code] : -1;
        if (value < 0) {
            break;
        }
        accumulator = (accumulator << 6) | static_cast<quint32>(value);
        pending += 6;
        // The values 16 and 16 make 16 * 64 + 16 = 1040 with 12 bits pending; shifted right by 4
        // that is 65, the byte for "A". Fewer than 8 bits left at the end are dropped.
        if (pending >= 8) {
            pending -= 8;
            bytes.append(static_cast<char>((accumulator >> pending) & 0xFF));
            accumulator &= (1u << pending) - 1;
        }
    }
    return bytes;
}

QString textOfDecodedBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString performs the conversion, so hasError must be asked afterwards. In
    // stateless mode a sequence cut off at the end counts as an error and leads to the
    // Windows-1252 reading.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return text::decode1252(bytes);
}

QString DecodeOnce(const QString &stored)
{
    return textOfDecodedBytes(decodeBytes(stored));
}

QString DecodeText(const QString &stored, int passCount)
{
    if (passCount < 0) {
        return stored;
    }
    QString text = stored;
    // The bound is inclusive: a passCount of 0 makes one pass, 2 makes three.
    for (int pass = 0; pass <= passCount; ++pass) {
        text = DecodeOnce(text);
    }
    return text;
}

QString encodeBytes(const QByteArray &bytes)
{
    QString stored;
    stored.reserve((bytes.size() * 4 + 2) / 3);
    quint32 accumulator = 0;
    int pending = 0;
    for (const char byte : bytes) {
        accumulator = (accumulator << 8) | static_cast<unsigned char>(byte);
        pending += 8;
        // A byte can complete two characters: the third of a group joins 4 pending bits to make
        // 12.
        while (pending >= 6) {
            pending -= 6;
            stored.append(QLatin1Char(kEntryAlphabet[(accumulator >> pending) & 0x3F]));
        }
        accumulator &= (1u << pending) - 1;
    }
    // For the single byte 65 the loop emits value 16 and leaves the bits 01; moved up by 4 they
    // give 16 again, the pair that decodes to 65.
    if (pending > 0) {
        // The last bits go to the top of one more character, as the decoder reads them.
        stored.append(QLatin1Char(kEntryAlphabet[(accumulator << (6 - pending)) & 0x3F]));
    }
    return stored;
}

QString EncodeOnce(const QString &text)
{
    return encodeBytes(text.toUtf8());
}

QString EncodeText(const QString &text, int passCount)
{
    if (passCount < 0) {
        return text;
    }
    QString stored = text;
    for (int pass = 0; pass <= passCount; ++pass) {
        stored = EncodeOnce(stored);
    }
    return stored;
}

} // namespace verdalis::reference
