/*
 * Offers printing, exporting and adding regulations as entries of a drop-down panel. Printing and
 * exporting go to the viewer that is active at the moment of the click, asked from the document
 * tabs each time, while adding is only passed on as a signal. Showing the panel refreshes which
 * entries are enabled, and `setAddingAvailable` decides whether the third one is there at all.
 */
#include "viewer/ui/TOlahData1.h"

#include "base/Theme.h"

#include "viewer/ui/DocumentTabs.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/FocusFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace verdalis::ui {

namespace {

constexpr int kEntryHeight = 24;

} // namespace

TOlahData1::TOlahData1(DocumentTabs *documents, QWidget *parent)
    : DropDownPanel(QStringLiteral("Olah Data Peraturan"), parent), m_documents(documents)
{
    setObjectName(QStringLiteral("TOlahData1"));
    headerLabel()->setObjectName(QStringLiteral("JvNavPanelHeader1"));
    headerLabel()->setAlignment(Qt::AlignCenter);
    // Appended rather than set, so the header keeps the look it already has.
    headerLabel()->setStyleSheet(headerLabel()->styleSheet() + QStringLiteral("font-family: Arial;"));
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(caption);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        b->setStyleSheet(theme::styled(QStringLiteral("QPushButton { text-align: left; padding: 2px 4px; color: @deep; "
                                                      "font: bold 11px Tahoma; border: none; }"
                                                      "QPushButton:hover { background: rgb(205, 222, 250); }"
                                                      "QPushButton:disabled { color: rgb(110, 125, 150); }")));
        body()->addWidget(b);
        return b;
    };
    bOlahData1 = button(QStringLiteral("bOlahData1"), QStringLiteral("Cetak Dokumen"));
    bOlahData2 = button(QStringLiteral("bOlahData2"), QStringLiteral("Ekpor Data"));
    bOlahData3 = button(QStringLiteral("bOlahData3"), QStringLiteral("Tambah Peraturan"));
    // Must come after the third button exists, since it is used there without a test; this also
    // gives the panel its first size.
    setAddingAvailable(false);
    connect(bOlahData1, &QPushButton::clicked, this, &TOlahData1::bOlahData1Click);
    connect(bOlahData2, &QPushButton::clicked, this, &TOlahData1::bOlahData2Click);
    connect(bOlahData3, &QPushButton::clicked, this, &TOlahData1::bOlahData3Click);
    showFocusFrames(this);
}

// The fixed height follows the entry: 70 + 10 = 80 pixels without it, 104 with it.
void TOlahData1::setAddingAvailable(bool available)
{
    m_addingAvailable = available;
    bOlahData3->setVisible(available);
    // Each entry is one line of the panel below its header.
    setFixedSize(174, 70 + 10 + (available ? kEntryHeight : 0));
}

void TOlahData1::showEvent(QShowEvent *event)
{
    // Printing and exporting need a document; on the search page only adding is left. Set before the panel
    // gives the focus to its first enabled entry.
    const bool document = activeViewer() != nullptr;
    bOlahData1->setEnabled(document);
    bOlahData2->setEnabled(document);
    DropDownPanel::showEvent(event);
}

// Null without document tabs or when they have no active viewer, so callers test the result.
TDisplayIsiDokumen1 *TOlahData1::activeViewer() const
{
    return m_documents ? m_documents->activeViewer() : nullptr;
}

// Asks for the viewer again because the one seen when the panel was shown may no longer be active;
// without one the click does nothing.
void TOlahData1::bOlahData1Click()
{
    if (TDisplayIsiDokumen1 *viewer = activeViewer()) {
        viewer->FilePrint();
    }
}

// The result of the export is not used: a cancelled one changes nothing in the panel.
void TOlahData1::bOlahData2Click()
{
    if (TDisplayIsiDokumen1 *viewer = activeViewer()) {
        viewer->FileSaveAs();
    }
}

// Tests the flag itself, so a click triggered from code while the entry is hidden emits nothing.
void TOlahData1::bOlahData3Click()
{
    if (m_addingAvailable) {
        emit addRegulationsRequested();
    }
}

} // namespace verdalis::ui
