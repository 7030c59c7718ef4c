/*
 * Finds the first occurrence of many terms in one pass over a text. The constructor grows a trie
 * in temporary per-node containers, flattens it into contiguous arrays and then links the nodes
 * breadth first. The search only reads those arrays, moving from node to node with childOf and
 * following fail links on a mismatch. Node 0 is the root, standing for "nothing matched so far".
 */
#include "reference/AbbreviationIndex.h"

#include <algorithm>
#include <map>

namespace verdalis::reference {

AbbreviationIndex::AbbreviationIndex(const QStringList &terms) : m_terms(terms)
{
    // The trie of all terms first, with ordered children, then the fail links breadth first.
    std::vector<std::map<char16_t, int>> children(1);
    // These vectors and children grow together, so one node number indexes all three.
    std::vector<std::vector<int>> endingHere(1);
    std::vector<int> depth(1, 0);
    for (int t = 0; t < m_terms.size(); ++t) {
        const QString &term = m_terms.at(t);
        // An empty term would end at the root; skipped, it keeps its place in the list and its
        // result stays -1.
        if (term.isEmpty()) {
            continue;
        }
        int node = 0;
        for (const QChar character : term) {
            const char16_t c = character.unicode();
            auto found = children[node].find(c);
            if (found == children[node].end()) {
                // The number is taken before the vectors grow, and nodes are addressed by index
                // because emplace_back may move the elements.
                const int created = static_cast<int>(children.size());
                children[node].emplace(c, created);
                children.emplace_back();
                endingHere.emplace_back();
                depth.push_back(depth[node] + 1);
                node = created;
            } else {
                node = found->second;
            }
        }
        endingHere[node].push_back(t);
        // This counts places in the list, not different texts: KL listed twice adds 2, and the
        // search counts both off when it meets KL.
        ++m_distinctFindable;
    }

    m_nodes.resize(children.size());
    for (std::size_t n = 0; n < children.size(); ++n) {
        Node &node = m_nodes[n];
        node.firstEdge = static_cast<int>(m_edges.size());
        node.edgeCount = static_cast<int>(children[n].size());
        // The map yields its characters in ascending order, which leaves each node's edges sorted
        // as the binary search in childOf requires.
        for (const auto &[c, target] : children[n]) {
            m_edges.push_back(Edge{c, target});
        }
        node.depth = depth[n];
        if (!endingHere[n].empty()) {
            node.firstTerm = static_cast<int>(m_termsAt.size());
            node.termCount = static_cast<int>(endingHere[n].size());
            m_termsAt.insert(m_termsAt.end(), endingHere[n].begin(), endingHere[n].end());
        }
    }

    std::vector<int> queue;
    queue.reserve(m_nodes.size());
    // The root's children are linked separately: the general step below would look them up from
    // the root, find the node itself and make it its own fail link.
    for (int e = 0; e < m_nodes[0].edgeCount; ++e) {
        const int child = m_edges[m_nodes[0].firstEdge + e].target;
        m_nodes[child].fail = 0;
        m_nodes[child].output = m_nodes[child].termCount > 0 ? child : -1;
        queue.push_back(child);
    }
    // A fail link leads to a shallower node, so breadth-first order ensures that its own links are
    // final before they are used here. With the terms AKL and KL, the node AK fails to K, and its
    // child AKL therefore fails to KL.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int u = queue[head];
        for (int e = 0; e < m_nodes[u].edgeCount; ++e) {
            const Edge edge = m_edges[m_nodes[u].firstEdge + e];
            int f = m_nodes[u].fail;
            int next = childOf(f, edge.character);
            while (next < 0 && f != 0) {
                f = m_nodes[f].fail;
                next = childOf(f, edge.character);
            }
            Node &v = m_nodes[edge.target];
            v.fail = next >= 0 ? next : 0;
            v.output = v.termCount > 0 ? edge.target : m_nodes[v.fail].output;
            queue.push_back(edge.target);
        }
    }
}

int AbbreviationIndex::childOf(int node, char16_t character) const
{
    const Node &n = m_nodes[node];
    const auto begin = m_edges.begin() + n.firstEdge;
    const auto end = begin + n.edgeCount;
    const auto found =
        std::lower_bound(begin, end, character, [](const Edge &edge, char16_t c) { return edge.character < c; });
    return (found != end && found->character == character) ? found->target : -1;
}

std::vector<int> AbbreviationIndex::firstOccurrences(const QString &text) const
{
    std::vector<int> first(m_terms.size(), -1);
    // Also covers a default-constructed index, which has no root node to start from.
    if (m_distinctFindable == 0) {
        return first;
    }
    int remaining = m_distinctFindable;
    int state = 0;
    const QChar *characters = text.constData();
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length && remaining > 0; ++i) {
        const char16_t c = characters[i].unicode();
        int next = childOf(state, c);
        while (next < 0 && state != 0) {
            state = m_nodes[state].fail;
            next = childOf(state, c);
        }
        state = next >= 0 ? next : 0;
        // Visits every term that ends at this character, longest first: after KLH come LH and H if
        // they are listed. The walk stops at -1, which the root also holds.
        for (int o = m_nodes[state].output; o >= 0; o = m_nodes[m_nodes[o].fail].output) {
            const Node &ending = m_nodes[o];
            for (int k = 0; k < ending.termCount; ++k) {
                int &start = first[m_termsAt[ending.firstTerm + k]];
                if (start < 0) {
                    // For KL and KLH in "XKLH", KL ends at i = 2 and gives 2 - 2 + 1 = 1, KLH ends
                    // at i = 3 and gives 3 - 3 + 1 = 1. Once remaining reaches 0 the rest of the
                    // text is not read.
                    start = i - ending.depth + 1;
                    --remaining;
                }
            }
        }
    }
    return first;
}

} // namespace verdalis::reference
