#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace verdalis::tool {

// The random numbers of the sample generator: a 32-bit PCG (permuted congruential generator), so that one
// seed gives the same installation with every compiler and standard library. A stream number picks one of
// many independent sequences of the same seed, so each regulation can draw from a sequence of its own.
class SampleRandom
{
public:
    explicit SampleRandom(quint32 seed, quint64 stream = 0) : m_increment((stream << 1u) | 1u)
    {
        next();
        m_state += seed;
        next();
    }

    quint32 next()
    {
        const std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + m_increment;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // 0 .. n - 1; n must be positive.
    int below(int n)
    {
        return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint64_t>(n)) >> 32u);
    }

    // lowest .. highest, both included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }

    // True in `percent` of a hundred draws.
    bool chance(int percent) { return below(100) < percent; }

    // True in `perMille` of a thousand draws.
    bool chancePerMille(int perMille) { return below(1000) < perMille; }

    const QString &pick(const QStringList &list) { return list.at(below(int(list.size()))); }

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment;
};

} // namespace verdalis::tool
