#pragma once

#include "viewer/Citations.h"
#include "viewer/RegulationOutline.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace verdalis::ui {

// The pane beside a regulation's text: its structure (BAB, Bagian, Paragraf, Pasal as the document has them,
// with the number of hits in each) and its "Dasar hukum", the regulations it cites. A click on a heading or
// a citation goes to it in the text; a double click on a catalogued citation opens that regulation.
class OutlinePane : public QWidget
{
    Q_OBJECT

public:
    explicit OutlinePane(QWidget *parent = nullptr);

    QTreeWidget *outlineTree() const { return m_tree; }
    QListWidget *citationList() const { return m_citations; }
    QLabel *outlineTitle() const { return m_treeTitle; }
    QLabel *citationTitle() const { return m_citationTitle; }

    void showOutline(const viewer::RegulationOutline &outline);
    // The distinct citations, each with the catalogue number it opens (0: not catalogued).
    void showCitations(const QVector<viewer::Citation> &citations, const QVector<qint64> &catalogueNumbers);
    // Marks the heading that holds the caret, without going there.
    void markHeading(int index);
    void setSectionsShown(bool outline, bool citations);
    // Whether either section has something to show.
    bool hasOutline() const;
    bool hasCitations() const;

signals:
    void positionChosen(int position);
    void regulationChosen(qint64 noData);

private:
    QTreeWidget *m_tree;
    QListWidget *m_citations;
    QLabel *m_treeTitle;
    QLabel *m_citationTitle;
    QVector<QTreeWidgetItem *> m_items;
    bool m_outlineShown = true;
    bool m_citationsShown = true;
};

} // namespace verdalis::ui
