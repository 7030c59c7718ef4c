#pragma once

#include "viewer/Citations.h"
#include "viewer/Definitions.h"
#include "viewer/HitNavigation.h"
#include "viewer/RegulationOutline.h"
#include "widgets/ReadingAidSettings.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;

namespace verdalis::ui {

class HitMarks;
class OutlinePane;
class TDisplayIsiDokumen1;

// What a viewer's reading aids may ask of the program; each may be empty.
struct ReadingAidsContext
{
    // The search mode the viewer's search words were highlighted in (phrase mode counts each word too).
    std::function<bool()> frasa;
    // The catalogue the citations are matched against; null or empty: no citation becomes a link.
    std::function<const viewer::CitationMatcher *()> matcher;
    // Opens a catalogued regulation in a new tab.
    std::function<void(qint64 noData)> openRegulation;
    // The catalogue number of the viewer's own regulation, 0 when unknown: its title is no citation.
    std::function<qint64()> ownNumber;
    // The user's switches; empty: the user's own file.
    QString settingsFile;
};

// The reading aids of one viewer, added to a viewer that works without them: hit navigation ("Hasil 3 dari 17"
// with previous and next, F8 and Shift+F8, the current hit in a stronger colour, marks beside the scroll
// bar), the outline pane with the hits of each heading and the Pasal of the caret in the status bar,
// citations of catalogued regulations as links and the "Dasar hukum" list, and the definitions of the
// general provisions as tooltips and as the context menu's "Definisi". Nothing of the document changes:
// the marks are drawn over the text (extra selections), never put into it, so export, print and the
// modified state are as they were.
class ReadingAids : public QObject
{
    Q_OBJECT

public:
    // Adds the aids to the viewer, once: a second call gives the aids already there.
    static ReadingAids *attach(TDisplayIsiDokumen1 *viewer, ReadingAidsContext context = {});
    static ReadingAids *of(TDisplayIsiDokumen1 *viewer);

    // Reads the document again now instead of at the next turn of the event loop.
    void recomputeNow();

    const viewer::HitNavigator &navigator() const { return m_navigator; }
    const viewer::RegulationOutline &outline() const { return m_outline; }
    const QVector<viewer::Citation> &citations() const { return m_citations; }
    // The catalogue number each citation opens, 0 when none, beside `citations`.
    const QVector<qint64> &citationTargets() const { return m_targets; }
    const QVector<viewer::Definition> &definitions() const { return m_definitions; }

    QLabel *hitCaption() const { return m_caption; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *menuButton() const { return m_menuButton; }
    QMenu *aidsMenu() const { return m_aidsMenu; }
    QLabel *pasalPanel() const { return m_pasal; }
    OutlinePane *outlinePane() const { return m_pane; }
    HitMarks *hitMarks() const { return m_marks; }
    QAction *definitionItem() const { return m_definitionItem; }
    QAction *openCitationItem() const { return m_openCitationItem; }
    QFrame *definitionPopup() const { return m_popup; }

    // Next and previous hit, from the caret when it was moved away from the current hit.
    void nextHit();
    void previousHit();
    void goToHit(int index);
    // Shows the definition of the term at a document position in the popup; false when none stands there.
    bool showDefinitionAt(int position, const QPoint &globalPosition);
    // The citation that links at a document position, or -1.
    int linkedCitationAt(int position) const;
    int definitionIndexAt(int position) const;
    // Switches an aid on or off for this user and shows the change here at once.
    void setAidOn(ReadingAid aid, bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepOutlineNarrow();
    ReadingAids(TDisplayIsiDokumen1 *viewer, ReadingAidsContext context);

    void createControls();
    void createReadingArea();
    QAction *editingToggleOf(QToolBar *bar) const;
    void createHitNavigation(QAction *editingToggle);
    void createAidsMenu(QAction *editingToggle);
    void addViewItems();
    // The aids' switches in the menu as the settings have them.
    void showSwitches();
    void createStatusAndMenuItems();
    void createDefinitionPopup();
    void followText();
    // The marks beside the scroll bar follow the pages of a PDF, or the text area.
    void followDocumentView();
    void applySettings();
    void scheduleRecompute();
    void recompute();
    void updateMarks();
    void updateSelections();
    void updateCaption();
    void showCaretHeading();
    void goToPosition(int position, int length = 0);
    void prepareContextMenu();
    int documentPositionAt(const QPoint &viewportPoint) const;
    void openCitation(int index);

    QPointer<TDisplayIsiDokumen1> m_viewer;
    ReadingAidsContext m_context;
    ReadingAidSettings m_settings;

    QTimer *m_recomputeTimer = nullptr;
    QTimer *m_marksTimer = nullptr;
    QSplitter *m_splitter = nullptr;
    OutlinePane *m_pane = nullptr;
    HitMarks *m_marks = nullptr;
    QLabel *m_caption = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QList<QAction *> m_navigationActions; // the tool bar's places of the navigation controls
    QAction *m_nextKey = nullptr;
    QAction *m_previousKey = nullptr;
    QToolButton *m_menuButton = nullptr;
    QMenu *m_aidsMenu = nullptr;
    QLabel *m_pasal = nullptr;
    QAction *m_menuSeparator = nullptr;
    QAction *m_definitionItem = nullptr;
    QAction *m_openCitationItem = nullptr;
    QFrame *m_popup = nullptr;
    QLabel *m_popupText = nullptr;

    bool m_computed = false;
    viewer::HitNavigator m_navigator;
    viewer::RegulationOutline m_outline;
    QVector<viewer::Citation> m_citations;
    QVector<qint64> m_targets;
    QVector<viewer::Definition> m_definitions;
    QVector<viewer::TermOccurrence> m_occurrences;
    int m_menuPosition = -1;    // the document position the context menu was opened at
    int m_pressedCitation = -1; // the link under the last left press
};

} // namespace verdalis::ui
