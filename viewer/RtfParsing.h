#pragma once

// What the files of the RTF parser share: how a control word is compared, and the bounds that keep damaged
// input from costing more than its size.

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstring>

namespace verdalis::viewer::rtf {

// Control words are compared by length first: most comparisons then end without touching the bytes.
template <std::size_t N>
inline bool isWord(const QByteArray &word, const char (&name)[N])
{
    return word.size() == qsizetype(N - 1) && std::memcmp(word.constData(), name, N - 1) == 0;
}

// Tables nested deeper than this read as the deepest level.
constexpr int maxNesting = 16;
// Each style and list level keeps at most so many words, each marker text so many characters.
constexpr int maxStyleWords = 128;
constexpr int maxUnits = 64;
constexpr int maxCount = 1 << 20; // list and note numbers
// Lengths (twips) beyond this are damage: ten times the widest page Word allows.
constexpr int maxTwips = 316800;

inline int twipsOf(int parameter)
{
    return qBound(-maxTwips, parameter, maxTwips);
}

} // namespace verdalis::viewer::rtf
