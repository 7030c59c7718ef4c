/*
 * Turns RTF bytes into one token per call of next(), moving m_position forward over a private copy
 * of the data. The first byte picks the branch: brace, backslash or plain text, and a backslash
 * then splits into control word, hex byte or control symbol. Default-built tokens have kind End,
 * so a caller loops until it sees that kind. After a \bin word the caller has to call takeBinary()
 * before the next next(), or the raw bytes would be read as RTF.
 */
#include "viewer/RtfTokenizer.h"

#include <limits>

namespace verdalis::viewer {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which next() uses to spot a damaged
// \'hh.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Control words are at most 32 letters and parameters fit a signed 16- or 32-bit value; longer ones are
// damage, read on but cut to these bounds.
constexpr int maxWordLength = 32;
// Ten digits reach at most 9999999999, which a qint64 holds easily, so the sum in next() cannot
// overflow before it is clamped to int.
constexpr int maxParameterDigits = 10;

} // namespace

RtfTokenizer::RtfTokenizer(const QByteArray &data, qsizetype start) : m_data(data), m_position(start) {}

RtfTokenizer::Token RtfTokenizer::next()
{
    Token token;
    const qsizetype size = m_data.size();
    const char *data = m_data.constData();
    // Raw line ends between tokens carry no content. Text broken over two lines therefore comes
    // back as two Text tokens.
    while (m_position < size && (data[m_position] == '\r' || data[m_position] == '\n')) {
        ++m_position;
    }
    if (m_position >= size) {
        return token;
    }
    const char c = data[m_position];
    if (c == '{') {
        ++m_position;
        token.kind = Kind::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_position;
        token.kind = Kind::GroupEnd;
        return token;
    }
    if (c == '\\') {
        ++m_position;
        if (m_position >= size) {
            token.kind = Kind::End;
            return token;
        }
        const char first = data[m_position];
        if (isLetter(first)) {
            const qsizetype wordStart = m_position;
            while (m_position < size && isLetter(data[m_position])) {
                ++m_position;
            }
            token.kind = Kind::ControlWord;
            // The whole run of letters has been consumed, and only the returned word is cut, so
            // the surplus letters do not turn up as text.
            token.word = m_data.mid(wordStart, qMin<qsizetype>(m_position - wordStart, maxWordLength));
            bool negative = false;
            // A minus sign belongs to the word only when a digit follows: \li-20 gives -20, while
            // in \par- the sign stays for the next token.
            if (m_position < size && data[m_position] == '-' && m_position + 1 < size &&
                isDigit(data[m_position + 1])) {
                negative = true;
                ++m_position;
            }
            qint64 value = 0;
            int digits = 0;
            while (m_position < size && isDigit(data[m_position])) {
                if (digits < maxParameterDigits) {
                    value = value * 10 + (data[m_position] - '0');
                }
                ++digits;
                ++m_position;
            }
            if (digits > 0) {
                token.hasParameter = true;
                value = negative ? -value : value;
                // Symmetric bounds: a parameter can always be negated.
                value =
                    qBound(-qint64(std::numeric_limits<int>::max()), value, qint64(std::numeric_limits<int>::max()));
                token.parameter = static_cast<int>(value);
            }
            // One space ends a control word and is part of it; a second space is text. For \bin
            // this leaves m_position on the first raw byte.
            if (m_position < size && data[m_position] == ' ') {
                ++m_position;
            }
            return token;
        }
        ++m_position;
        if (first == '\'') {
            const int high = m_position < size ? hexValue(data[m_position]) : -1;
            const int low = m_position + 1 < size ? hexValue(data[m_position + 1]) : -1;
            if (high >= 0 && low >= 0) {
                m_position += 2;
                token.kind = Kind::HexByte;
                // For example \'e9 gives 14 * 16 + 9 = 233.
                token.parameter = high * 16 + low;
                return token;
            }
            // A damaged \' without two hex digits is dropped with the digit it has: an empty run of text.
            if (high >= 0) {
                ++m_position;
            }
            token.kind = Kind::Text;
            return token;
        }
        token.kind = Kind::ControlSymbol;
        // A backslash before a line end is a paragraph mark.
        token.symbol = (first == '\r' || first == '\n') ? '\n' : first;
        return token;
    }
    const qsizetype textStart = m_position;
    while (m_position < size) {
        const char t = data[m_position];
        if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n') {
            break;
        }
        ++m_position;
    }
    token.kind = Kind::Text;
    // This run holds at least one byte, since the special characters were handled above.
    token.text = m_data.mid(textStart, m_position - textStart);
    return token;
}

QByteArray RtfTokenizer::takeBinary(qint64 count)
{
    const qint64 available = m_data.size() - m_position;
    // A negative count takes nothing, and one beyond the end takes what is left.
    const qint64 taken = qBound<qint64>(0, count, available);
    QByteArray bytes = m_data.mid(m_position, taken);
    m_position += taken;
    return bytes;
}

} // namespace verdalis::viewer
