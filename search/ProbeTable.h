#pragma once

#include <QtGlobal>

#include <vector>

namespace verdalis::search {

// An open-addressing table with linear probing over a power-of-two number of slots, for the lookups of the
// word index and of the tasks that build it. A slot type says whether it is free (`isFree()`; a value-made slot
// is); what a slot holds and when two match is the caller's, given as `holds` to probe.
template <typename Slot>
class ProbeTable
{
public:
    // The smallest table of at least 1024 slots that keeps `count` entries at most half full.
    static size_t capacityFor(size_t count)
    {
        size_t capacity = 1024;
        while (capacity < count * 2 + 2) {
            capacity *= 2;
        }
        return capacity;
    }

    // Every slot free, `capacity` of them (a power of two).
    void reset(size_t capacity) { m_slots.assign(capacity, Slot()); }
    void clear() { m_slots.clear(); }
    size_t capacity() const { return m_slots.size(); }

    // From `hash` on, the first slot that `holds` accepts or, when none comes first, the free slot where such
    // an entry belongs.
    template <typename Holds>
    Slot &probe(quint64 hash, Holds &&holds)
    {
        return m_slots[probeAt(hash, holds)];
    }
    template <typename Holds>
    const Slot &probe(quint64 hash, Holds &&holds) const
    {
        return m_slots[probeAt(hash, holds)];
    }
    // Puts `slot` in the first free slot from `hash` on.
    void insert(quint64 hash, const Slot &slot)
    {
        probe(hash, [](const Slot &) { return false; }) = slot;
    }
    // Twice the slots, every entry put again where `hashOf` places it.
    template <typename HashOf>
    void grow(HashOf &&hashOf)
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (!slot.isFree()) {
                insert(hashOf(slot), slot);
            }
        }
    }

private:
    template <typename Holds>
    size_t probeAt(quint64 hash, Holds &holds) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t(hash) & mask;
        while (!m_slots[at].isFree() && !holds(m_slots[at])) {
            at = (at + 1) & mask;
        }
        return at;
    }

    std::vector<Slot> m_slots;
};

// A slot that holds an id: entry + 1, 0 for a free slot.
struct IdSlot
{
    quint32 idPlusOne = 0;
    bool isFree() const { return idPlusOne == 0; }
    quint32 id() const { return idPlusOne - 1; }
};

} // namespace verdalis::search
