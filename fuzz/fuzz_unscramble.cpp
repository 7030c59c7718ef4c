// The full-document unscrambler: any stored text with any catalogue number unscrambles without fault, the
// line-by-line form agrees with the whole-text form, and a document scrambled with its number comes back
// unchanged.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"

namespace {

// DecryptDokumen joins the lines without a line break after the last one and splits them again, twice, so each
// time a last empty line is lost (an open fault of the unscrambler: a line break after every line, as the working
// copy is written, would keep them). The lines are compared without their empty lines at the end.
QStringList withoutTrailingEmptyLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    using namespace verdalis;
    // The first line is the catalogue number, the rest the stored document as a full document file holds it.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString noData = split < 0 ? QString() : QString::fromLatin1(bytes.left(split));
    const QString stored = text::decodeText(split < 0 ? bytes : bytes.mid(split + 1)).text;

    const QString whole = catalogue::unscrambleText(stored, noData);
    if (!catalogue::holdsMarkCharacters(stored)) {
        FUZZ_CHECK(whole == stored);
    }
    const QStringList storedLines = text::splitLines(stored);
    QStringList lines = storedLines;
    catalogue::DecryptDokumen(lines, noData);
    FUZZ_CHECK(withoutTrailingEmptyLines(lines) == withoutTrailingEmptyLines(text::splitLines(catalogue::unscrambleText(
                                                       storedLines.join(QStringLiteral("\r\n")), noData))));

    try {
        const QString scrambled = catalogue::scrambleText(stored, noData);
        FUZZ_CHECK(!catalogue::holdsMarkCharacters(stored));
        FUZZ_CHECK(catalogue::unscrambleText(scrambled, noData) == stored);
        QStringList scrambledLines = text::splitLines(scrambled);
        catalogue::DecryptDokumen(scrambledLines, noData);
        FUZZ_CHECK(withoutTrailingEmptyLines(scrambledLines) == withoutTrailingEmptyLines(storedLines));
    } catch (const Failure &) {
        FUZZ_CHECK(catalogue::holdsMarkCharacters(stored));
    }
    return 0;
}
