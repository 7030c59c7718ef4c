#include "viewer/ViewerText.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace verdalis::viewer {

namespace {

// The lines before each paragraph of one document, kept beside it and brought up to date only from the
// first paragraph that changed, so that the caret's line comes from its block number and not from a walk
// over every earlier paragraph.
class LinesBeforeBlocks : public QObject
{
public:
    explicit LinesBeforeBlocks(QTextDocument *document) : QObject(document), m_document(document)
    {
        setObjectName(objectNameOfTable());
        connect(document, &QTextDocument::contentsChange, this, [this](int position, int, int) {
            // Paragraphs before the change keep their lines; the table is redone from the changed one on.
            const QTextBlock changed = m_document->findBlock(position);
            const int from = changed.isValid() ? changed.blockNumber() : 0;
            m_validBlocks = qMin(m_validBlocks, from);
            m_changeLocated = true;
        });
        // A document without a layout tells only that it changed, not where: the table is redone whole.
        connect(document, &QTextDocument::contentsChanged, this, [this] {
            if (!m_changeLocated) {
                m_validBlocks = 0;
            }
            m_changeLocated = false;
        });
    }

    static QString objectNameOfTable() { return QStringLiteral("verdalis-lines-before-blocks"); }

    int linesBefore(const QTextBlock &block)
    {
        const int wanted = block.blockNumber();
        if (wanted >= m_validBlocks) {
            extendTo(wanted);
        }
        return m_before[size_t(wanted)];
    }

private:
    void extendTo(int blockNumber)
    {
        m_before.resize(size_t(m_validBlocks));
        QTextBlock b = m_validBlocks == 0 ? m_document->begin() : m_document->findBlockByNumber(m_validBlocks - 1);
        int lines = 0;
        if (m_validBlocks > 0) {
            lines = m_before.back() + 1 + int(b.text().count(QChar::LineSeparator));
            b = b.next();
        }
        for (; b.isValid() && int(m_before.size()) <= blockNumber; b = b.next()) {
            m_before.push_back(lines);
            lines += 1 + int(b.text().count(QChar::LineSeparator));
        }
        m_validBlocks = int(m_before.size());
    }

    QTextDocument *m_document;
    std::vector<int> m_before; // lines before block n, for n < m_validBlocks
    int m_validBlocks = 0;
    bool m_changeLocated = false;
};

} // namespace

LineColumn lineAndColumnOf(const QTextDocument &document, int position)
{
    LineColumn result;
    const QTextBlock block = document.findBlock(qMax(0, position));
    if (!block.isValid()) {
        return result;
    }
    const int inBlock = qBound(0, position - block.position(), qMax(0, block.length() - 1));
    const QString text = block.text();
    // A line break inside a paragraph starts a new line of the same block.
    int breaks = 0;
    int lineStart = 0;
    for (int i = 0; i < inBlock && i < text.size(); ++i) {
        if (text.at(i) == QChar::LineSeparator) {
            ++breaks;
            lineStart = i + 1;
        }
    }
    // The table belongs to the document (it is its child) and follows its changes; asking for a position
    // does not change the document itself.
    auto *doc = const_cast<QTextDocument *>(&document);
    QObject *found = doc->findChild<QObject *>(LinesBeforeBlocks::objectNameOfTable(), Qt::FindDirectChildrenOnly);
    auto *table = found ? static_cast<LinesBeforeBlocks *>(found) : new LinesBeforeBlocks(doc);
    result.line = table->linesBefore(block) + 1 + breaks;
    result.column = inBlock - lineStart + 1;
    return result;
}

QString caretPositionText(const LineColumn &position)
{
    return QStringLiteral("Baris: %1  Kolom: %2")
        .arg(position.line, 3, 10, QLatin1Char(' '))
        .arg(position.column, 3, 10, QLatin1Char(' '));
}

QVector<WebAddress> findWebAddresses(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral("(?<![\\w@./])(?:(?:https?|ftp)://|mailto:|www\\.)[^\\s<>\"\\x{2029}\\x{2028}]+"),
        QRegularExpression::CaseInsensitiveOption);
    static const QString trailing = QStringLiteral(".,;:!?)]}'");
    QVector<WebAddress> found;
    auto it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString url = match.captured(0);
        while (!url.isEmpty() && trailing.contains(url.back())) {
            url.chop(1);
        }
        if (url.size() <= 4 || url.endsWith(QLatin1String("://")) ||
            url.compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        WebAddress web;
        web.position = int(match.capturedStart(0));
        web.length = int(url.size());
        web.url = url.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + url : url;
        found.append(web);
    }
    return found;
}

int markWebAddresses(QTextDocument *document)
{
    if (!document) {
        return 0;
    }
    const QVector<WebAddress> addresses = findWebAddresses(document->toPlainText());
    if (addresses.isEmpty()) {
        return 0;
    }
    const bool wasModified = document->isModified();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const WebAddress &web : addresses) {
        cursor.setPosition(web.position);
        cursor.setPosition(web.position + web.length, QTextCursor::KeepAnchor);
        if (cursor.charFormat().isAnchor()) {
            continue; // already a link of the document itself
        }
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(web.url);
        link.setForeground(QColor(0, 0, 255));
        link.setFontUnderline(true);
        cursor.mergeCharFormat(link);
    }
    cursor.endEditBlock();
    document->setModified(wasModified);
    return int(addresses.size());
}

QTextCursor findFrom(const QTextDocument &document, const FindRequest &request, const QTextCursor &selection)
{
    if (request.text.isEmpty()) {
        return QTextCursor();
    }
    QTextDocument::FindFlags flags;
    if (request.wholeWord) {
        flags |= QTextDocument::FindWholeWords;
    }
    if (request.matchCase) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (request.up) {
        flags |= QTextDocument::FindBackward;
    }
    QTextCursor from = selection;
    if (from.isNull()) {
        from = QTextCursor(const_cast<QTextDocument *>(&document));
    }
    return document.find(request.text, from, flags);
}

} // namespace verdalis::viewer
