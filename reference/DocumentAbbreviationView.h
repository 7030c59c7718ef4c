#pragma once

#include "base/Theme.h"
#include "reference/AbbreviationView.h"

#include <QColor>
#include <QTextCursor>

class QTextDocument;

namespace verdalis::reference {

// Sky blue: the background of an abbreviation mark.
inline QColor markColour()
{
    return theme::SkyBlue;
}

// Marks abbreviations in a rich-text document: each block is a line, so a line end is one position, and
// `text()` gives it as CR LF. A mark is the sky-blue background, underline, and an anchor whose target is the
// marked text.
class DocumentAbbreviationView : public AbbreviationView
{
public:
    explicit DocumentAbbreviationView(QTextDocument *document);

    QString text() const override;
    void setSelection(int start, int length) override;
    void applyMark() override;

    QTextCursor cursor() const { return m_cursor; }

private:
    QTextDocument *m_document;
    QTextCursor m_cursor;
};

// A stored line end (CR LF, or a lone CR or LF) becomes the document's line end, so that every line end is
// one position in the view.
QString textForView(const QString &text);

// Replaces the document's content by the plain text, every line end starting a new block.
void setExplanationText(QTextDocument *document, const QString &text);

struct LinkRun
{
    int start = -1;
    int length = 0;
    QString text;
    bool isValid() const { return start >= 0; }
};

// The run of linked characters that holds the character at `position` (the one that starts there): neighbouring
// or overlapping marks form one run. Invalid when that character is not linked.
LinkRun linkRunAt(const QTextDocument *document, int position);

} // namespace verdalis::reference
