#include "catalogue/DocumentFiles.h"

#include "base/AtomicFile.h"
#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace verdalis::catalogue {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QString joinLines(const QStringList &lines)
{
    return lines.join(kLineBreak);
}

} // namespace

DigitPicks pickDigits(const QString &noData)
{
    DigitPicks picks;
    bool haveFirst = false;
    for (const QChar c : noData) {
        if (c < u'1' || c > u'9') {
            continue; // every "0", and anything that is not a digit, is passed over
        }
        const int digit = c.unicode() - u'0';
        if (!haveFirst) {
            picks.first = digit;
            haveFirst = true;
        } else if (digit != picks.first) {
            picks.second = digit;
            break;
        }
    }
    return picks;
}

QChar firstCharacterFor(const QString &noData)
{
    return QChar(scrambling::FirstMapping[pickDigits(noData).first]);
}

QChar secondCharacterFor(const QString &noData)
{
    return QChar(scrambling::SecondMapping[pickDigits(noData).second]);
}

QString unscrambleText(const QString &stored, const QString &noData)
{
    QString text = stored;
    text.replace(scrambling::FirstMark, QString(firstCharacterFor(noData)));
    text.replace(scrambling::SecondMark, QString(secondCharacterFor(noData)));
    return text;
}

void DecryptDokumen(QStringList &Dokumen, const QString &No_Data)
{
    const QString first(firstCharacterFor(No_Data));
    const QString second(secondCharacterFor(No_Data));
    QString text = joinLines(Dokumen);
    text.replace(scrambling::FirstMark, first);
    Dokumen = text::splitLines(text);
    text = joinLines(Dokumen);
    text.replace(scrambling::SecondMark, second);
    Dokumen = text::splitLines(text);
}

bool holdsMarkCharacters(const QString &text)
{
    for (const QString &mark : {scrambling::FirstMark, scrambling::SecondMark}) {
        for (const QChar c : mark) {
            if (text.contains(c)) {
                return true;
            }
        }
    }
    return false;
}

QString scrambleText(const QString &richText, const QString &noData)
{
    if (holdsMarkCharacters(richText)) {
        throw Failure(QStringLiteral("Dokumen tidak dapat diacak: teksnya memuat karakter tanda pengacak "
                                     "(\u00A4, \u00A6, \u00AC atau \u00AF)."));
    }
    // When both characters are the same, the first mark takes every one of them and the second finds none;
    // unscrambling then gives the same text back all the same.
    QString stored = richText;
    stored.replace(firstCharacterFor(noData), scrambling::FirstMark);
    stored.replace(secondCharacterFor(noData), scrambling::SecondMark);
    return stored;
}

qint64 documentMeasure(const QStringList &lines)
{
    qint64 measure = 0;
    for (const QString &line : lines) {
        measure += line.size() + 2;
    }
    return measure;
}

QString pageDocumentFileName(const QString &pathFull, const QString &noData)
{
    return QDir(pathFull).filePath(noData + QStringLiteral(".pdf"));
}

QString pageDocumentOf(const QString &pathFull, const QString &noData)
{
    const QString fileName = pageDocumentFileName(pathFull, noData);
    return QFileInfo(fileName).isFile() ? fileName : QString();
}

ViewingCopy prepareViewingCopy(const QString &pathFull, const QString &pathTemp, const QString &noData)
{
    const QString stored = base::documentPath(pathFull, noData);
    const text::DecodedText decoded = text::readTextFile(stored);
    QStringList lines = text::splitLines(decoded.text);
    if (documentMeasure(lines) >= UnscrambleLimit) {
        return ViewingCopy{stored, false};
    }
    DecryptDokumen(lines, noData);
    QString copyText;
    for (const QString &line : std::as_const(lines)) {
        copyText += line;
        copyText += kLineBreak;
    }
    if (!QDir().mkpath(pathTemp)) {
        throw Failure(QStringLiteral("Tidak dapat membuat folder \"%1\".").arg(pathTemp));
    }
    const QString copy = base::documentPath(pathTemp, noData);
    base::writeFileAtomically(copy, text::encodeText(copyText, decoded.encoding));
    return ViewingCopy{copy, true};
}

} // namespace verdalis::catalogue
