#pragma once

// What the search highlighting marked in a document: for the viewer tests.

#include "viewer/Highlighting.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace verdalis::testing {

// The texts of the runs with the sky-blue search background, in document order.
inline QStringList highlightedWords(const QTextDocument &document)
{
    QStringList words;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QBrush background = it.fragment().charFormat().background();
            if (background.style() != Qt::NoBrush && background.color() == viewer::searchHighlightColour()) {
                words.append(it.fragment().text());
            }
        }
    }
    return words;
}

} // namespace verdalis::testing
