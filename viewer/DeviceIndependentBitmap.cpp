// Windows bitmaps: BITMAPINFO headers, palettes, bit fields and run-length encoding, into QImage.

#include "viewer/DeviceIndependentBitmap.h"

#include "viewer/WindowsPictureBytes.h"

#include <QList>
#include <QtAlgorithms>

#include <array>
#include <limits>

namespace verdalis::viewer {

namespace {

using picture::Bytes;

// These values are compared with the compression field as it is stored in the bitmap header, so
// they are fixed by the format.
constexpr quint32 biRgb = 0;
constexpr quint32 biRle8 = 1;
constexpr quint32 biRle4 = 2;
constexpr quint32 biBitfields = 3;
constexpr quint32 biJpeg = 4;
constexpr quint32 biPng = 5;
constexpr quint32 biAlphaBitfields = 6;
// Limits each side on its own; the product of both sides is checked separately against
// maxBitmapPixels.
constexpr int maxDimension = 32768;

struct Header
{
    bool valid = false;
    int width = 0;
    int height = 0; // positive
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = biRgb;
    std::array<quint32, 4> masks{{0, 0, 0, 0}}; // red, green, blue, alpha
    QList<QRgb> palette;
    qsizetype size = 0; // header, masks and palette: where packed bits start
};

// Accepts the 12-byte header, with 16-bit sizes and three-byte palette entries, and headers of 40
// to 1024 bytes with four-byte entries. `valid` is set last, so each early return hands back a
// header that callers must not decode.
Header readHeader(const Bytes &info)
{
    Header header;
    const quint32 headerSize = info.u32(0);
    qsizetype paletteAt = 0;
    int entrySize = 4;
    quint32 colorsUsed = 0;
    if (headerSize == 12 && info.has(0, 12)) {
        header.width = info.u16(4);
        header.height = info.u16(6);
        header.bitCount = info.u16(10);
        paletteAt = 12;
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 1024 && info.has(0, headerSize)) {
        header.width = info.i32(4);
        const qint32 height = info.i32(8);
        header.topDown = height < 0;
        // The smallest 32-bit value has no positive counterpart; it becomes 0 and is refused by
        // the size check below.
        header.height = height == std::numeric_limits<qint32>::min() ? 0 : qAbs(height);
        header.bitCount = info.u16(14);
        header.compression = info.u32(16);
        colorsUsed = info.u32(32);
        paletteAt = headerSize;
        if (header.compression == biBitfields || header.compression == biAlphaBitfields) {
            const int count = header.compression == biAlphaBitfields ? 4 : 3;
            // The masks start at offset 40 either way: right after a 40-byte header, or as fields
            // inside a longer one. Only in the first case do they push the palette back, by 12 or
            // 16 bytes.
            const qsizetype masksAt = 40;
            for (int i = 0; i < count; ++i) {
                header.masks[i] = info.u32(masksAt + 4 * i);
            }
            if (headerSize >= 56) {
                header.masks[3] = info.u32(52);
            }
            if (headerSize == 40) {
                paletteAt += 4 * count;
            }
        }
    } else {
        return header;
    }
    if (header.width <= 0 || header.height <= 0 || header.width > maxDimension || header.height > maxDimension ||
        qint64(header.width) * header.height > maxBitmapPixels) {
        return header;
    }
    qint64 entries = colorsUsed;
    // A count of zero means a full table up to 8 bits, 16 colours for 4 bits, and no table at
    // greater depths.
    if (header.bitCount <= 8 && entries == 0) {
        entries = qint64(1) << header.bitCount;
    }
    if (entries > 65536) {
        return header;
    }
    // Keeps only the colours an index can reach, while the size below still counts all stored
    // entries. A 4-bit bitmap with 256 entries keeps 16 but skips 1024 bytes.
    const qint64 shown = header.bitCount <= 8 ? qMin<qint64>(entries, qint64(1) << header.bitCount) : 0;
    for (qint64 i = 0; i < shown; ++i) {
        const qsizetype at = paletteAt + i * entrySize;
        // A palette cut short leaves the header valid; paletteColor supplies the colours that are
        // absent.
        if (!info.has(at, 3)) {
            break;
        }
        // Entries are stored blue, green, red; a fourth byte is ignored.
        header.palette.append(qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at)));
    }
    // For a 40-byte header with 8 bits and a colour count of zero this is 40 + 256 * 4 = 1064.
    header.size = paletteAt + entries * entrySize;
    header.valid = true;
    return header;
}

// One colour channel under a bit-field mask, widened to eight bits.
int channel(quint32 pixel, quint32 mask)
{
    // An empty mask has no lowest set bit, and the shift taken from it would be 32, which is
    // undefined for a 32-bit value.
    if (mask == 0) {
        return 0;
    }
    const int shift = int(qCountTrailingZeroBits(mask));
    const quint32 value = (pixel & mask) >> shift;
    const quint32 most = mask >> shift;
    if (most == 0xFF) {
        return int(value);
    }
    // Scales with rounding: under the mask 0x7C00 `most` is 31, so 31 becomes 255 and 16 becomes
    // (4080 + 15) / 31 = 132. The product needs 64 bits for wide masks.
    return int((quint64(value) * 255 + most / 2) / most);
}

// An index beyond the palette gives black, except that index 1 of a one-bit bitmap gives white, so
// such a bitmap is readable without a palette.
QRgb paletteColor(const Header &header, quint32 index)
{
    if (index < quint32(header.palette.size())) {
        return header.palette.at(index);
    }
    return header.bitCount == 1 && index == 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

QImage decodeUncompressed(const Header &header, const Bytes &bits, bool premultipliedAlpha)
{
    const int bpp = header.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return {};
    }
    // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
    const qint64 stride = ((qint64(header.width) * bpp + 31) / 32) * 4;
    // Counts only rows that are present in full; the others stay transparent.
    const qint64 rows = qMin<qint64>(header.height, bits.size() / stride);
    if (rows <= 0) {
        return {};
    }
    std::array<quint32, 4> masks = header.masks;
    const bool fields = header.compression == biBitfields || header.compression == biAlphaBitfields;
    // Without stored masks, 16-bit pixels have five bits per channel. For 24 and 32 bits the bytes
    // run blue, green, red, and the fourth is used as alpha only when the caller asks for
    // premultiplied alpha.
    if (!fields && bpp == 16) {
        masks = {{0x7C00, 0x03E0, 0x001F, 0}};
    } else if (!fields) {
        masks = {{0xFF0000, 0x00FF00, 0x0000FF, premultipliedAlpha && bpp == 32 ? 0xFF000000u : 0u}};
    }
    const bool premultiplied = premultipliedAlpha && bpp == 32 && !fields;
    QImage image(header.width, header.height,
                 premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    const QByteArrayView data = bits.view();
    for (qint64 row = 0; row < rows; ++row) {
        const auto *in = reinterpret_cast<const quint8 *>(data.data() + row * stride);
        // Unless the height was negative, the first stored row is the bottom one.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(header.topDown ? int(row) : header.height - 1 - int(row)));
        for (int x = 0; x < header.width; ++x) {
            QRgb color = 0;
            if (bpp <= 8) {
                const qint64 bit = qint64(x) * bpp;
                // The leftmost pixel sits in the highest bits: with 4 bits, x = 1 starts at bit 4
                // and has shift 0, the low half of the byte.
                const int shift = 8 - bpp - int(bit % 8);
                color = paletteColor(header, (in[bit / 8] >> shift) & ((1u << bpp) - 1));
            } else {
                const int bytes = bpp / 8;
                quint32 pixel = 0;
                for (int b = 0; b < bytes; ++b) {
                    pixel |= quint32(in[x * bytes + b]) << (8 * b);
                }
                const int alpha = masks[3] != 0 ? channel(pixel, masks[3]) : 255;
                // A premultiplied colour may not exceed its alpha, so a red of 200 with an alpha
                // of 100 is cut to 100.
                const int limit = premultiplied ? alpha : 255;
                color = qRgba(qMin(limit, channel(pixel, masks[0])), qMin(limit, channel(pixel, masks[1])),
                              qMin(limit, channel(pixel, masks[2])), alpha);
            }
            out[x] = color;
        }
    }
    return image;
}

// BI_RLE8 and BI_RLE4: runs and literal stretches of palette indices, row by row from the bottom.
QImage decodeRunLength(const Header &header, const Bytes &bits)
{
    const bool four = header.compression == biRle4;
    // Each of the two encodings goes with one depth only, and top-down rows are refused since
    // `put` counts rows from the bottom.
    if (header.bitCount != (four ? 4 : 8) || header.topDown) {
        return {};
    }
    QImage image(header.width, header.height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    int x = 0;
    int y = 0;
    auto put = [&](quint32 index) {
        if (x < header.width && y < header.height) {
            reinterpret_cast<QRgb *>(image.scanLine(header.height - 1 - y))[x] = paletteColor(header, index);
        }
        // Moves on even when the pixel fell outside the row, so x keeps the place the data
        // describes.
        ++x;
    };
    qsizetype at = 0;
    while (at + 1 < bits.size() && y < header.height) {
        const int count = bits.u8(at);
        const int value = bits.u8(at + 1);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < header.width; ++i) {
                // A 4-bit run alternates the two halves of its byte: count 5 with 0x3A gives 3, A,
                // 3, A, 3.
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
        } else if (value == 0) {
            // A zero count makes the second byte a command; 0 ends the row, and pixels not yet
            // written in it stay transparent.
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // Command 2 moves right and up the picture by the next two bytes; the pixels passed
            // over stay transparent.
            x += bits.u8(at);
            y += bits.u8(at + 1);
            at += 2;
        } else {
            // Any other value is a number of literal pixels, padded to an even number of bytes: 5
            // pixels of 4 bits fill 3 bytes and take up 4.
            const qsizetype length = four ? (value + 1) / 2 : value;
            for (int i = 0; i < value; ++i) {
                const int byte = bits.u8(at + (four ? i / 2 : i));
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += length + (length % 2);
        }
    }
    return image;
}

} // namespace

// `info` supplies header, masks and palette, `bits` only the pixel data. The alpha flag matters
// for uncompressed pixels alone.
QImage dibImage(QByteArrayView info, QByteArrayView bits, bool premultipliedAlpha)
{
    const Header header = readHeader(Bytes(info));
    if (!header.valid) {
        return {};
    }
    switch (header.compression) {
    case biRgb:
    case biBitfields:
    case biAlphaBitfields:
        return decodeUncompressed(header, Bytes(bits), premultipliedAlpha);
    case biRle8:
    case biRle4:
        return decodeRunLength(header, Bytes(bits));
    case biJpeg:
    case biPng: {
        QImage image = QImage::fromData(bits);
        // The embedded picture has its own size, which the check in readHeader did not cover.
        if (qint64(image.width()) * image.height() > maxBitmapPixels) {
            return {};
        }
        return image;
    }
    default:
        return {};
    }
}

QImage packedDibImage(QByteArrayView packed)
{
    // The header is read here to learn where the pixels start; dibImage then reads it again from
    // the same bytes.
    const Header header = readHeader(Bytes(packed));
    if (!header.valid || header.size > packed.size()) {
        return {};
    }
    return dibImage(packed, packed.sliced(header.size));
}

// Needs no pixel data, and a size from here does not mean that the compression can be decoded.
QSize dibSize(QByteArrayView info)
{
    const Header header = readHeader(Bytes(info));
    return header.valid ? QSize(header.width, header.height) : QSize();
}

// Follows the sign of the stored height; the 12-byte header has no sign and gives false.
bool dibIsTopDown(QByteArrayView info)
{
    return readHeader(Bytes(info)).topDown;
}

QImage deviceBitmapImage(QByteArrayView data, int width, int height, int bitsPerPixel, int planes, int widthBytes)
{
    const int depth = bitsPerPixel * planes;
    // Several planes are accepted only with one bit each, so 4 planes of 1 bit have the depth 4. A
    // depth of 16 is refused.
    if (width <= 0 || height <= 0 || width > maxDimension || height > maxDimension ||
        qint64(width) * height > maxBitmapPixels || planes < 1 || planes > 8 ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) || (planes > 1 && bitsPerPixel != 1)) {
        return {};
    }
    const qint64 rowBytes = (qint64(width) * bitsPerPixel + 7) / 8;
    // When no row width is given, rows are padded to 16 bits, not 32: 17 pixels of 1 bit need 3
    // bytes and take 4.
    const qint64 stride = widthBytes > 0 ? widthBytes : (rowBytes + 1) / 2 * 2;
    if (stride < rowBytes) {
        return {};
    }
    const qint64 rows = qMin<qint64>(height, data.size() / (stride * planes));
    if (rows <= 0) {
        return {};
    }
    // Here light grey (192) is index 7 and dark grey (128) index 8, the reverse of their order in
    // the colour menu.
    static const std::array<QRgb, 16> vga = {
        {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
         qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
         qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)}};
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    const auto *bytes = reinterpret_cast<const quint8 *>(data.data());
    for (qint64 y = 0; y < rows; ++y) {
        // Rows run from the top down, unlike the usual order in decodeUncompressed.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (int x = 0; x < width; ++x) {
            quint32 value = 0;
            for (int p = 0; p < planes; ++p) {
                // The planes of one row lie next to each other: with 4 planes, row 2 of plane 1 is
                // at 9 * stride.
                const quint8 *row = bytes + (y * planes + p) * stride;
                if (bitsPerPixel >= 8) {
                    for (int b = 0; b < bitsPerPixel / 8; ++b) {
                        value |= quint32(row[qint64(x) * (bitsPerPixel / 8) + b]) << (8 * b);
                    }
                } else {
                    const qint64 bit = qint64(x) * bitsPerPixel;
                    const int shift = 8 - bitsPerPixel - int(bit % 8);
                    // Plane 0 gives the lowest bit: the bits 1, 0, 1, 0 from planes 0 to 3 make
                    // index 5.
                    value |= quint32((row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1)) << (p * bitsPerPixel);
                }
            }
            if (depth == 1) {
                out[x] = value ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else if (depth == 4) {
                out[x] = vga[value & 0x0F];
            } else if (depth == 8) {
                // No palette comes with this data, so an 8-bit value is shown as a shade of grey.
                out[x] = qRgb(int(value), int(value), int(value));
            } else {
                // The lowest byte is blue; the fourth byte of a 32-bit pixel is dropped and the
                // result is opaque.
                out[x] = qRgb(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
            }
        }
    }
    return image;
}

} // namespace verdalis::viewer
