// The catalogue header tags on any content file: the bytes are decoded as a content file is, then every tag
// (and a tag taken from the input itself) is read. A value lies between the first two markers, so it holds no
// "|" and no whole tag and stands as it is in the text; a value put between two tags in a text free of markers
// is read back exactly.

#include "FuzzCheck.h"
#include "base/TextFile.h"
#include "catalogue/HeaderTags.h"

namespace {

using namespace verdalis;

void checkValue(const QString &text, const QString &tag)
{
    const QString value = catalogue::headerTagValue(text, tag);
    FUZZ_CHECK(!value.contains(QLatin1Char('|')));
    FUZZ_CHECK(tag.isEmpty() || !value.contains(tag));
    FUZZ_CHECK(text.contains(value));
    FUZZ_CHECK(value.isEmpty() || text.contains(tag) || text.contains(QLatin1Char('|')));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = text::decodeText(bytes).text;
    const QStringList tags{catalogue::tag::noDokumen(), catalogue::tag::jenisDokumen(), catalogue::tag::tanggal(),
                           catalogue::tag::tentang(), catalogue::tag::perihal()};
    for (const QString &tag : tags) {
        checkValue(text, tag);
    }
    const catalogue::HeaderValues values = catalogue::readHeaderValues(text);
    FUZZ_CHECK(values.noDokumen == catalogue::headerTagValue(text, catalogue::tag::noDokumen()));
    FUZZ_CHECK(values.tentang == catalogue::headerTagValue(text, catalogue::tag::tentang()));

    // A tag of the input's own: its first line, when it has more than one.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd > 0) {
        checkValue(text.mid(lineEnd + 1), text.left(lineEnd));
    }

    // The text as a value between two <Tentang> tags in a header free of markers.
    const QString tag = catalogue::tag::tentang();
    if (!text.contains(QLatin1Char('|')) && !text.contains(QLatin1Char('<'))) {
        const QString header =
            QStringLiteral("<No_Dokumen>12<No_Dokumen>\r\n") + tag + text + tag + QStringLiteral("\r\nisi") + tag;
        FUZZ_CHECK(catalogue::headerTagValue(header, tag) == text);
        FUZZ_CHECK(catalogue::readHeaderValues(header).noDokumen == QStringLiteral("12"));
    }
    return 0;
}
