// The entry codec: any stored value decodes without fault in any number of passes; any bytes survive
// packing; any text survives encoding and decoding in one or more passes.

#include "FuzzCheck.h"
#include "reference/EntryCodec.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    using namespace verdalis::reference;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const int passCount = size > 0 ? data[0] % 4 - 1 : 0;

    // The input as a stored value, one character per byte, and as UTF-8 text.
    const QString stored = QString::fromLatin1(bytes);
    (void)DecodeText(stored, passCount);
    const QString utf8Stored = QString::fromUtf8(bytes);
    (void)DecodeText(utf8Stored, passCount);

    const QString packed = encodeBytes(bytes);
    for (const QChar c : packed) {
        FUZZ_CHECK(alphabetValueOf(c) >= 0);
    }
    FUZZ_CHECK(decodeBytes(packed) == bytes);

    // Text without lone surrogates, as every text from a window or a UTF-8 file is.
    const QString text = QString::fromUtf8(bytes);
    FUZZ_CHECK(DecodeOnce(EncodeOnce(text)) == text);
    FUZZ_CHECK(DecodeText(EncodeText(text, passCount), passCount) == text);
    // A stored value ends at the first character outside the alphabet.
    FUZZ_CHECK(decodeBytes(packed + QLatin1Char('=') + stored) == bytes);
    return 0;
}
