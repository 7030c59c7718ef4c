// Drawing an emblem-sized Windows picture, as a regulation's title page carries the national emblem: a
// metafile of some hundreds of filled polygons, outlines, a few ellipses and a motto, played at the pixels
// the reader asks for (300 per inch of an emblem one inch and two inches wide), as WMF and as EMF.

#include "viewer/WindowsPicture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cmath>

namespace {

using verdalis::viewer::renderWindowsPicture;
using verdalis::viewer::WindowsPicture;

// Both builders share these counts, so WMF and EMF carry the same 400 outlines of 40 points, 16000
// points in each picture.
constexpr int polygons = 400;
constexpr int points = 40;

// Low byte first. Masking also turns a negative value into two's complement: -500 becomes the
// bytes 0C FE.
QByteArray le16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF);
}

QByteArray le32(qint64 value)
{
    return le16(int(value & 0xFFFF)) + le16(int((value >> 16) & 0xFFFF));
}

// Red, green, blue and a closing zero byte, four in all as both formats store a colour. The
// remainders keep each part within one byte: i = 3 gives 123, 83, 3, 0.
QByteArray colour(int i)
{
    return QByteArray(1, char(120 + i % 100)) + char(80 + i % 150) + char(i % 60) + '\0';
}

// One feather of the emblem's wings: a lens of `points` points around a centre.
QList<QPoint> feather(int i)
{
    const double angle = i * 2 * M_PI / polygons;
    // The largest offsets keep every point inside the 10000 by 10000 window: x stays within 5000 ±
    // (3600 + 600) and y within 5000 ± (3100 + 180). This also fits the signed 16-bit coordinates
    // of both formats.
    const double cx = 5000 + std::cos(angle) * (1500 + (i % 7) * 350);
    const double cy = 5000 + std::sin(angle) * (1500 + (i % 5) * 400);
    QList<QPoint> shape;
    for (int p = 0; p < points; ++p) {
        const double t = p * 2 * M_PI / points;
        // Adding the angle to t only moves the starting point along the outline; the lens itself
        // is not turned and stays wider than high.
        shape.append(QPoint(int(cx + std::cos(t + angle) * 600), int(cy + std::sin(t + angle) * 180)));
    }
    return shape;
}

// A WMF record gives its size in 16-bit words, counting the two words of the size and the one of
// the function. A single le16 parameter therefore gives 4. The parameters must have an even number
// of bytes, or the halving loses one and the next record is read from the wrong place.
QByteArray wmfRecord(int function, const QByteArray &parameters)
{
    return le32(3 + parameters.size() / 2) + le16(function) + parameters;
}

QByteArray emblemWmf()
{
    QByteArray body = wmfRecord(0x0103, le16(8)) + wmfRecord(0x020B, le16(0) + le16(0)) +
                      wmfRecord(0x020C, le16(10000) + le16(10000));
    body += wmfRecord(0x02FA, le16(0) + le16(20) + le16(0) + colour(3)) + wmfRecord(0x012D, le16(0));
    for (int i = 0; i < polygons; ++i) {
        // WMF objects take the lowest free slot. The pen holds slot 0, so each brush gets slot 1,
        // and deleting it after its polygon frees that slot for the next brush and, after the
        // loop, for the font.
        body += wmfRecord(0x02FC, le16(0) + colour(i) + le16(0)) + wmfRecord(0x012D, le16(1));
        QByteArray polygon = le16(points);
        for (const QPoint &point : feather(i)) {
            polygon += le16(point.x()) + le16(point.y());
        }
        body += wmfRecord(0x0324, polygon) + wmfRecord(0x01F0, le16(1));
    }
    for (int i = 0; i < 8; ++i) {
        body += wmfRecord(0x0418,
                          le16(6000 - i * 100) + le16(6000 - i * 100) + le16(4000 + i * 100) + le16(4000 + i * 100));
    }
    const QByteArray face = QByteArray("Times New Roman").leftJustified(32, '\0');
    body += wmfRecord(0x02FB, le16(-500) + le16(0) + le16(0) + le16(0) + le16(700) + QByteArray(8, '\0') + face) +
            wmfRecord(0x012D, le16(1)) + wmfRecord(0x0102, le16(1));
    const QByteArray motto = "BHINNEKA TUNGGAL IKA";
    // The text position is stored with y before x. The motto has 20 characters, so it fills whole
    // words without a padding byte; a text of odd length would need one.
    body += wmfRecord(0x0A32, le16(9200) + le16(2500) + le16(int(motto.size())) + le16(0) + motto);
    body += le32(3) + le16(0);
    // The header's seven fields take 9 words, which is why 9 is added to the body's length in
    // words.
    return le16(1) + le16(9) + le16(0x0300) + le32(9 + body.size() / 2) + le16(4) + le32(1000) + le16(0) + body;
}

// Unlike WMF, the size is in bytes and includes the 8 bytes of type and size. Parameters must come
// in multiples of four bytes; a polygon point, two le16 values, is exactly four.
QByteArray emfRecord(quint32 type, const QByteArray &parameters)
{
    return le32(type) + le32(8 + parameters.size()) + parameters;
}

QByteArray emblemEmf()
{
    QByteArray body =
        emfRecord(17, le32(8)) + emfRecord(9, le32(10000) + le32(10000)) + emfRecord(11, le32(100) + le32(100));
    body += emfRecord(38, le32(1) + le32(0) + le32(20) + le32(0) + colour(3)) + emfRecord(37, le32(1));
    for (int i = 0; i < polygons; ++i) {
        // EMF records name their object numbers themselves: the pen is 1 and every brush is 2,
        // deleted after its polygon so that the number can be used again.
        body += emfRecord(39, le32(2) + le32(0) + colour(i) + le32(0)) + emfRecord(37, le32(2));
        QByteArray polygon = le32(0) + le32(0) + le32(0) + le32(0) + le32(points);
        for (const QPoint &point : feather(i)) {
            polygon += le16(point.x()) + le16(point.y());
        }
        body += emfRecord(86, polygon) + emfRecord(40, le32(2));
    }
    // The last value repeats the size of this closing record: 8 bytes of type and size plus three
    // times 4 gives 20.
    body += emfRecord(14, le32(0) + le32(0) + le32(20));
    // Made after the body because it states the length of the whole picture: its own 88 bytes plus
    // the body.
    QByteArray header = le32(1) + le32(88) + le32(0) + le32(0) + le32(999) + le32(999) + le32(0) + le32(0) +
                        le32(5000) + le32(5000) + le32(0x464D4520) + le32(0x10000) + le32(88 + body.size()) +
                        le32(polygons * 4 + 8) + le16(4) + le16(0) + le32(0) + le32(0) + le32(0) + le32(1000) +
                        le32(1000) + le32(500) + le32(500);
    return header + body;
}

void render(benchmark::State &state, WindowsPicture::Kind kind, const QByteArray &data)
{
    WindowsPicture picture;
    picture.kind = kind;
    picture.parameter = 8;
    picture.data = data;
    const QSize size(int(state.range(0)), int(state.range(0)));
    for (auto _ : state) {
        // The scale follows the width against 96 pixels per inch: 300 pixels give 3.125 and 600
        // give 6.25.
        const QImage image = renderWindowsPicture(picture, size, size.width() / 96.0);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bytes"] = double(data.size());
}

void BM_EmblemWmf(benchmark::State &state)
{
    render(state, WindowsPicture::Wmf, emblemWmf());
}

void BM_EmblemEmf(benchmark::State &state)
{
    render(state, WindowsPicture::Emf, emblemEmf());
}

} // namespace

// Doubling the side draws the same records on four times the pixels, which separates the cost of
// filling from the cost of reading records.
BENCHMARK(BM_EmblemWmf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmblemEmf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the motto is drawn with the system's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
