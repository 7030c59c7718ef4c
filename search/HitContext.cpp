#include "search/HitContext.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/HeaderTags.h"
#include "search/Utilities.h"

#include <algorithm>
#include <cstring>

namespace verdalis::search {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

bool startsWithByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// The bytes the search runs over and the text they stand for. Without a byte-order mark each byte is one
// character, decoded only where a stretch of context needs it; with one, the text is the file's decoded text and
// the bytes are that text in Windows-1252, where a character beyond the BMP became one '?', so `charOf` maps byte
// offsets back when that happened.
struct SearchedText
{
    QByteArray upper;        // the searched bytes, upper-cased through the Windows-1252 table
    QByteArray raw;          // without a byte-order mark: the file's bytes
    QString text;            // with one: the decoded text
    std::vector<int> charOf; // empty when byte offset and character index agree
    bool decoded = false;

    int size() const { return int(decoded ? text.size() : raw.size()); }

    QChar at(int i) const
    {
        static const QString table = [] {
            QByteArray all(256, '\0');
            for (int b = 0; b < 256; ++b) {
                all[b] = char(b);
            }
            return text::decode1252(all);
        }();
        return decoded ? text[i] : table[static_cast<unsigned char>(raw[i])];
    }

    QString slice(int from, int to) const
    {
        return decoded ? text.mid(from, to - from) : text::decode1252(raw.mid(from, to - from));
    }

    int charIndex(qsizetype byteOffset) const
    {
        if (charOf.empty()) {
            return int(byteOffset);
        }
        return byteOffset >= qsizetype(charOf.size()) ? int(text.size()) : charOf[size_t(byteOffset)];
    }
};

// The catalogue header tags of a content file ("<Tentang>", ...) in upper case, as the folded text holds them.
const std::vector<QByteArray> &upperCaseTags()
{
    static const std::vector<QByteArray> tags = [] {
        std::vector<QByteArray> list;
        for (const QString &tag : {catalogue::tag::noDokumen(), catalogue::tag::jenisDokumen(),
                                   catalogue::tag::tanggal(), catalogue::tag::tentang(), catalogue::tag::perihal()}) {
            QByteArray bytes = tag.toLatin1();
            text::upperCase1252(bytes);
            list.push_back(bytes);
        }
        return list;
    }();
    return tags;
}

// The header tags are markup for the catalogue update, not words of the regulation: each one, in any letter case,
// becomes as many blanks, so that no context shows it and no hit is counted inside it, while the values between
// the tags stay. `blank(offset, length)` blanks one in the text that is shown.
template <typename Blank>
void blankHeaderTags(QByteArray &upper, Blank blank)
{
    if (!upper.contains('<')) {
        return;
    }
    for (const QByteArray &tag : upperCaseTags()) {
        for (qsizetype at = upper.indexOf(tag); at >= 0; at = upper.indexOf(tag, at + tag.size())) {
            std::fill(upper.begin() + at, upper.begin() + at + tag.size(), ' ');
            blank(at, tag.size());
        }
    }
}

SearchedText searchedTextOf(const QByteArray &fileBytes)
{
    SearchedText searched;
    if (startsWithByteOrderMark(fileBytes)) {
        searched.decoded = true;
        searched.text = text::decodeText(fileBytes).text;
        // The tags are ASCII: blanked in the decoded text, they come out of its conversion blanked too.
        QByteArray folded = searched.text.toLatin1();
        text::upperCase1252(folded);
        blankHeaderTags(folded, [&](qsizetype at, qsizetype length) {
            for (qsizetype i = at; i < at + length; ++i) {
                searched.text[i] = QLatin1Char(' ');
            }
        });
        searched.upper = text::encode1252(searched.text);
        if (searched.upper.size() != searched.text.size()) {
            searched.charOf.reserve(size_t(searched.upper.size()) + 1);
            for (qsizetype i = 0; i < searched.text.size(); ++i) {
                searched.charOf.push_back(int(i));
                if (searched.text[i].isHighSurrogate() && i + 1 < searched.text.size() &&
                    searched.text[i + 1].isLowSurrogate()) {
                    ++i;
                }
            }
            searched.charOf.push_back(int(searched.text.size()));
        }
        text::upperCase1252(searched.upper);
    } else {
        searched.raw = fileBytes;
        searched.upper = fileBytes;
        text::upperCase1252(searched.upper);
        blankHeaderTags(searched.upper, [&](qsizetype at, qsizetype length) {
            std::fill(searched.raw.begin() + at, searched.raw.begin() + at + length, ' ');
        });
    }
    return searched;
}

struct Occurrence
{
    int start = 0; // character index in the text
    int end = 0;
};

// Every occurrence of the pattern, left to right, each search starting after the previous hit. A pattern holds
// no zero byte that could match (the search cuts its runs at zero bytes), so a match never spans one.
int findOccurrences(const SearchedText &searched, const QString &pattern, std::vector<Occurrence> &out)
{
    QByteArray needle = text::encode1252(pattern);
    if (needle.isEmpty() || needle.contains('\0')) {
        return 0;
    }
    text::upperCase1252(needle);
    const char *base = searched.upper.constData();
    const size_t size = size_t(searched.upper.size());
    const size_t length = size_t(needle.size());
    int count = 0;
    size_t at = 0;
    while (at + length <= size) {
        const void *hit = memmem(base + at, size - at, needle.constData(), length);
        if (!hit) {
            break;
        }
        const size_t offset = size_t(static_cast<const char *>(hit) - base);
        out.push_back({searched.charIndex(qsizetype(offset)), searched.charIndex(qsizetype(offset + length))});
        ++count;
        at = offset + length;
    }
    return count;
}

bool isGap(QChar c)
{
    return c.isSpace() || c.unicode() < 0x20;
}

// The start of the stretch `words` words before `position`, no further than `limit` characters back.
int stretchStart(const SearchedText &text, int position, int words, int limit)
{
    const int floor = std::max(0, position - limit);
    int p = position;
    for (int w = 0; w < words && p > floor; ++w) {
        while (p > floor && isGap(text.at(p - 1))) {
            --p;
        }
        while (p > floor && !isGap(text.at(p - 1))) {
            --p;
        }
    }
    return p;
}

int stretchEnd(const SearchedText &text, int position, int words, int limit)
{
    const int ceiling = std::min(text.size(), position + limit);
    int p = position;
    for (int w = 0; w < words && p < ceiling; ++w) {
        while (p < ceiling && isGap(text.at(p))) {
            ++p;
        }
        while (p < ceiling && !isGap(text.at(p))) {
            ++p;
        }
    }
    return p;
}

bool onlyGaps(const SearchedText &text, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (!isGap(text.at(i))) {
            return false;
        }
    }
    return true;
}

// Appends text[from, to) with every run of gaps as one blank, and the hits inside it as spans.
void appendStretch(HitContext &context, const SearchedText &searched, int from, int to,
                   const std::vector<Occurrence> &hits)
{
    while (from < to && isGap(searched.at(from))) {
        ++from;
    }
    while (to > from && isGap(searched.at(to - 1))) {
        --to;
    }
    const QString text = searched.slice(from, to);
    std::vector<int> outAt(size_t(to - from) + 1);
    for (int i = from; i < to; ++i) {
        outAt[size_t(i - from)] = int(context.text.size());
        const QChar c = text[i - from];
        if (isGap(c)) {
            if (!context.text.endsWith(QLatin1Char(' '))) {
                context.text.append(QLatin1Char(' '));
            }
        } else {
            context.text.append(c);
        }
    }
    outAt[size_t(to - from)] = int(context.text.size());
    for (const Occurrence &hit : hits) {
        const int s = std::max(hit.start, from);
        const int e = std::min(hit.end, to);
        if (s >= e) {
            continue;
        }
        const int start = outAt[size_t(s - from)];
        const int end = outAt[size_t(e - from)];
        if (!context.spans.isEmpty() && start <= context.spans.last().start + context.spans.last().length) {
            HitSpan &last = context.spans.last();
            last.length = std::max(last.start + last.length, end) - last.start;
        } else {
            context.spans.append({start, end - start});
        }
    }
}

} // namespace

QString HitContext::toHtml() const
{
    QString html;
    int at = 0;
    for (const HitSpan &span : spans) {
        html += text.mid(at, span.start - at).toHtmlEscaped();
        html += QStringLiteral("<b>") + text.mid(span.start, span.length).toHtmlEscaped() + QStringLiteral("</b>");
        at = span.start + span.length;
    }
    html += text.mid(at).toHtmlEscaped();
    return html;
}

HitContext hitContextOfBytes(const QByteArray &fileBytes, const QStringList &patterns, const HitContextOptions &options)
{
    HitContext context;
    const SearchedText searched = searchedTextOf(fileBytes);
    std::vector<Occurrence> hits;
    for (const QString &pattern : patterns) {
        const int count = findOccurrences(searched, pattern, hits);
        context.hitsPerPattern.append(count);
        context.hitCount += count;
    }
    std::sort(hits.begin(), hits.end(), [](const Occurrence &a, const Occurrence &b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });

    // The stretches around the first hits, merged where they touch.
    struct Stretch
    {
        int from;
        int to;
    };
    std::vector<Stretch> stretches;
    const SearchedText &text = searched;
    for (const Occurrence &hit : hits) {
        if (!stretches.empty() && hit.end <= stretches.back().to) {
            continue;
        }
        if (int(stretches.size()) >= options.hitsShown) {
            break;
        }
        const Stretch next{stretchStart(text, hit.start, options.wordsAround, options.charactersAround),
                           stretchEnd(text, hit.end, options.wordsAround, options.charactersAround)};
        if (!stretches.empty() && next.from <= stretches.back().to) {
            stretches.back().to = std::max(stretches.back().to, next.to);
        } else {
            stretches.push_back(next);
        }
    }
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch &s = stretches[i];
        if (i == 0 && !onlyGaps(text, 0, s.from)) {
            context.text += kEllipsis + QLatin1Char(' ');
        } else if (i > 0) {
            context.text += QLatin1Char(' ') + kEllipsis + QLatin1Char(' ');
        }
        appendStretch(context, text, s.from, s.to, hits);
        if (i + 1 == stretches.size() && !onlyGaps(text, s.to, text.size())) {
            context.text += QLatin1Char(' ') + kEllipsis;
        }
    }
    return context;
}

HitContext hitContextOfFile(const QString &path, const QStringList &patterns, const HitContextOptions &options)
{
    QByteArray bytes;
    try {
        bytes = text::readFileBytes(path);
    } catch (const Failure &failure) {
        HitContext context;
        context.failure = failure.message();
        return context;
    }
    return hitContextOfBytes(bytes, patterns, options);
}

std::vector<HitContext> hitContextsOf(const QString &pathContent, const QStringList &hits, int first, int end,
                                      const QStringList &patterns, const HitContextOptions &options)
{
    std::vector<HitContext> contexts;
    for (int p = std::max(0, first); p < end && p < hits.size(); ++p) {
        contexts.push_back(hitContextOfFile(pathContent + QLatin1Char('/') + hits[p], patterns, options));
    }
    return contexts;
}

} // namespace verdalis::search
