#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::reference {

// The terms of the abbreviation list, in list order, prepared once so that the first occurrence of every
// term in a text is found in a single pass over the text (an Aho-Corasick automaton), however many terms
// there are. Matching is plain and case-sensitive, without regard to word boundaries; an empty term is
// never found.
class AbbreviationIndex
{
public:
    AbbreviationIndex() = default;
    explicit AbbreviationIndex(const QStringList &terms);

    const QStringList &terms() const { return m_terms; }
    int size() const { return static_cast<int>(m_terms.size()); }
    bool isEmpty() const { return m_terms.isEmpty(); }

    // For each term, by its place in the list, the 0-based start of its first occurrence in `text`, or -1.
    std::vector<int> firstOccurrences(const QString &text) const;

private:
    struct Node
    {
        int firstEdge = 0; // the node's edges are m_edges[firstEdge, firstEdge + edgeCount), sorted by character
        int edgeCount = 0;
        int fail = 0;       // the longest proper suffix of this node's path that is also a path
        int output = -1;    // the nearest node on the fail chain (itself included) where a term ends
        int firstTerm = -1; // terms ending exactly here: m_termsAt[firstTerm, firstTerm + termCount)
        int termCount = 0;
        int depth = 0;
    };
    struct Edge
    {
        char16_t character;
        int target;
    };

    int childOf(int node, char16_t character) const;

    QStringList m_terms;
    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    std::vector<int> m_termsAt;
    int m_distinctFindable = 0;
};

} // namespace verdalis::reference
