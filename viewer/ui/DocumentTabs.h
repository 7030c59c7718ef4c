#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QTabWidget;
class QWidget;

namespace verdalis::session {
class Session;
struct RegulationDocument;
} // namespace verdalis::session

namespace verdalis::ui {

class MainWindowDoor;
class ProgressScope;
class TDisplayIsiDokumen1;

// The open-document list of the main window: one tab page and one viewer per opened regulation. Page p of
// the page control (p >= 1) is entry p - 1 of both arrays; page 0 is the search page.
class DocumentTabs : public QObject
{
    Q_OBJECT

public:
    static constexpr int Capacity = 256;

    // The search text and mode the viewers highlight when a document opens.
    struct SearchWords
    {
        QString text;
        bool frasa = false;
    };

    // `pages` is the page control whose page 0 is the search page; `searchWords` tells what was searched last;
    // `arguments` is the command line, whose first argument `openCommandLineFile` opens.
    DocumentTabs(session::Session &session, MainWindowDoor &door, QTabWidget *pages,
                 std::function<SearchWords()> searchWords, QStringList arguments, QObject *parent = nullptr);

    // Opens the regulation with this catalogue number in a new tab behind the others, without making it the
    // active page. Does nothing while a search or another opening is running. True when a tab was added.
    bool LoadDokumen(const QString &vNo_Data);
    // Opens the file named first on the command line, once, in a tab of its own captioned with the file's
    // name, and makes it the active page. A name that is no file is reported. True when a tab was added.
    bool openCommandLineFile();
    // Closes every document tab; only the search page remains, and it becomes the active page. Asked while an
    // opening runs, it is carried out as soon as that opening has ended.
    void UnLoadAllDokumen();
    // Closes the document on page p (p >= 1) alone: its entry leaves the open-document list, the entries
    // after it move down one (their viewers' `FormID` with them), so that page p is still entry p - 1.
    // Does nothing for the search page, a page out of range or while an opening runs. True when closed.
    bool closeDocument(int page);
    int TabCounter() const { return m_tabCounter; }

    // True while an opening is in progress.
    bool isOpening() const { return m_opening; }
    // The viewer shown on page p of the page control; null for the search page or a page out of range.
    TDisplayIsiDokumen1 *viewerOfPage(int page) const;
    // The viewer of the active page, if a document page is active.
    TDisplayIsiDokumen1 *activeViewer() const;
    // Makes the last page the active one: the document opened last, or the search page when none is open.
    void showLastPage();

    std::array<QPointer<QWidget>, Capacity> TabSheet{};
    std::array<QPointer<TDisplayIsiDokumen1>, Capacity> DisplayDokumen{};

signals:
    // A viewer has shown its document and stands in the open-document list. `noData` is the catalogue number of
    // the regulation it shows (also the viewer's `regulationNumber`), empty for a file opened by its name.
    void viewerOpened(TDisplayIsiDokumen1 *viewer, const QString &noData);
    // A viewer is about to leave the open-document list (its tab closed, or "Refresh All"); it is deleted later.
    void viewerClosing(TDisplayIsiDokumen1 *viewer);

protected:
    // A middle click on a document's tab closes it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openDocument(const QString &vNo_Data);
    // The record and the text of the regulation, from the session. False when there is nothing to show: no such
    // record (nothing is said), every entry taken (a warning box) or a failure (an error box with its message).
    bool readRegulation(const QString &vNo_Data, ProgressScope &progress, session::RegulationDocument &document);
    // A new tab with a viewer showing the document, announced by `viewerOpened`; false, with the failure shown, when
    // the document cannot be shown.
    bool showRegulation(const session::RegulationDocument &document, ProgressScope &progress);
    // A new last tab page with its caption, and a new viewer filling it, in entry `TabCounter`.
    QWidget *addPage(const QString &caption);
    TDisplayIsiDokumen1 *addViewer(QWidget *page);

    session::Session &m_session;
    MainWindowDoor &m_door;
    QTabWidget *m_pages;
    std::function<SearchWords()> m_searchWords;
    QStringList m_arguments;
    int m_tabCounter = 0;
    bool m_opening = false;
    bool m_unloadWaiting = false;
    bool m_commandLineDone = false;
};

} // namespace verdalis::ui
