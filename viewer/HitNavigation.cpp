/*
 * Finds the hits of a search as data and lets a viewer step through them. The hits of each pass
 * come from the same passHits that the highlighting uses, so what is navigated matches what is
 * coloured. navigationOrder merges the passes into one reading-order list, which a HitNavigator
 * takes and walks by index.
 */
#include "viewer/HitNavigation.h"

#include "search/Utilities.h"
#include "viewer/Highlighting.h"

#include <QTextDocument>

#include <algorithm>

namespace verdalis::viewer {

QVector<HitPass> hitPasses(const QString &plainText, const QString &kataPencarian, bool frasa)
{
    QVector<HitPass> passes;
    const QStringList texts = search::searchPatterns(kataPencarian, frasa);
    // The highlighting's range reaches from position 0 past the end of the document's text.
    const int range = int(plainText.size()) + 1;
    for (int i = 0; i < texts.size(); ++i) {
        HitPass pass;
        pass.text = texts[i];
        for (const int position : passHits(plainText, texts[i], 0, range)) {
            pass.hits.append(HitRange{position, int(texts[i].size()), i});
        }
        // A pass without hits is kept as well, so that a hit's pass number stays a valid index
        // into the result.
        passes.append(pass);
    }
    return passes;
}

QVector<HitPass> hitPasses(const QTextDocument &document, const QString &kataPencarian, bool frasa)
{
    return hitPasses(document.toPlainText(), kataPencarian, frasa);
}

QVector<HitRange> navigationOrder(const QVector<HitPass> &passes)
{
    QVector<HitRange> all;
    for (const HitPass &pass : passes) {
        all += pass.hits;
    }
    // For the phrase "hutan lindung" at position 0 the order is (0, length 13), (0, length 5), (6,
    // length 7).
    std::stable_sort(all.begin(), all.end(), [](const HitRange &a, const HitRange &b) {
        if (a.position != b.position) {
            return a.position < b.position;
        }
        if (a.length != b.length) {
            return a.length > b.length;
        }
        return a.pass < b.pass;
    });
    return all;
}

QString hitCaption(int current, int total)
{
    return QStringLiteral("Hasil %1 dari %2").arg(total > 0 ? current : 0).arg(total);
}

HitRange HitNavigator::current() const
{
    return m_current >= 0 ? m_hits[m_current] : HitRange{};
}

int HitNavigator::next()
{
    // Before the first step the index is -1, so adding one lands on hit 0; after the last hit the
    // remainder leads back to 0.
    return moveTo(m_hits.isEmpty() ? -1 : (m_current + 1) % int(m_hits.size()));
}

int HitNavigator::previous()
{
    if (m_hits.isEmpty()) {
        return -1;
    }
    // Both -1 and 0 lead to the last hit.
    return moveTo(m_current <= 0 ? int(m_hits.size()) - 1 : m_current - 1);
}

int HitNavigator::moveToFirstFrom(int position)
{
    if (m_hits.isEmpty()) {
        return -1;
    }
    // Relies on the hits being sorted by position, as navigationOrder leaves them.
    const auto it =
        std::find_if(m_hits.cbegin(), m_hits.cend(), [&](const HitRange &h) { return h.position >= position; });
    return moveTo(it == m_hits.cend() ? 0 : int(it - m_hits.cbegin()));
}

int HitNavigator::moveTo(int index)
{
    // An index out of range clears the current hit, so m_current is either -1 or valid for m_hits.
    m_current = (index >= 0 && index < m_hits.size()) ? index : -1;
    return m_current;
}

QString HitNavigator::caption() const
{
    return hitCaption(m_current + 1, count());
}

} // namespace verdalis::viewer
