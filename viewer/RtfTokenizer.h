#pragma once

#include <QByteArray>

namespace verdalis::viewer {

// Splits RTF bytes into groups, control words, control symbols and runs of text. Never reads past the
// end of the data: a truncated file simply ends, and every token is bounded by the bytes that remain.
class RtfTokenizer
{
public:
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,   // \b0, \fs24, \par ...: m_word, m_hasParameter, m_parameter
        ControlSymbol, // \~, \-, \*, \{ ...: m_symbol
        HexByte,       // \'hh: m_parameter is the byte
        Text,          // a run of bytes without \ { } or line ends: m_text
    };

    struct Token
    {
        Kind kind = Kind::End;
        QByteArray word;
        bool hasParameter = false;
        int parameter = 0;
        char symbol = 0;
        QByteArray text;
    };

    explicit RtfTokenizer(const QByteArray &data, qsizetype start = 0);

    Token next();
    // The raw bytes after \binN, clamped to what the data still holds.
    QByteArray takeBinary(qint64 count);
    bool atEnd() const { return m_position >= m_data.size(); }

private:
    const QByteArray m_data;
    qsizetype m_position = 0;
};

} // namespace verdalis::viewer
