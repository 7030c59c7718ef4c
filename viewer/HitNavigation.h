#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QTextDocument;

namespace verdalis::viewer {

// One hit in the document: `length` characters from `position` (document positions, as the cursor counts).
struct HitRange
{
    int position = 0;
    int length = 0;
    int pass = 0; // which pass found it, an index into the passes of `hitPasses`
    bool operator==(const HitRange &other) const
    {
        return position == other.position && length == other.length && pass == other.pass;
    }
};

// The hits of one highlighting pass: the whole search text, or in phrase mode one of its words.
struct HitPass
{
    QString text;
    QVector<HitRange> hits;
};

// The hits exactly as the highlighting marks them: one pass per text of search::searchPatterns, each pass's hits
// from `passHits` over the whole text (whole words first, case ignored, never overlapping within a pass).
QVector<HitPass> hitPasses(const QString &plainText, const QString &kataPencarian, bool frasa);
QVector<HitPass> hitPasses(const QTextDocument &document, const QString &kataPencarian, bool frasa);

// Every hit of every pass in reading order: by position, a longer hit before a shorter one at the same spot,
// then by pass. In phrase mode the whole text and each word count on their own, so an occurrence of the phrase
// "hutan lindung" is three hits: the phrase, "hutan" at the same position and "lindung".
QVector<HitRange> navigationOrder(const QVector<HitPass> &passes);

// "Hasil 3 dari 17": the current hit counted from 1, or "Hasil 0 dari 0" when there is none.
QString hitCaption(int current, int total);

// Steps through the hits of a document: next and previous go round from the last hit to the first and back.
class HitNavigator
{
public:
    HitNavigator() = default;
    explicit HitNavigator(QVector<HitRange> hits) : m_hits(std::move(hits)) {}

    int count() const { return int(m_hits.size()); }
    const QVector<HitRange> &hits() const { return m_hits; }
    // The index of the current hit, or -1 before the first step (and always when there are no hits).
    int currentIndex() const { return m_current; }
    // The current hit; a zero-length range at 0 when there is none.
    HitRange current() const;

    // Each returns the index of the hit it made current, or -1 when there are no hits.
    int next();
    int previous();
    // The first hit that starts at or after `position` (round to the first hit past the end): where the next
    // step from the caret goes.
    int moveToFirstFrom(int position);
    int moveTo(int index);

    // `hitCaption` of the current hit: "Hasil 3 dari 17"; before the first step "Hasil 0 dari 17".
    QString caption() const;

private:
    QVector<HitRange> m_hits;
    int m_current = -1;
};

} // namespace verdalis::viewer
