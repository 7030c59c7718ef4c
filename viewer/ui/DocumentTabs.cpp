/*
 * Keeps the open documents as two parallel arrays, pages and viewers, filled up to m_tabCounter,
 * and adds, removes and renumbers their entries. A catalogue opening runs from LoadDokumen through
 * openDocument and readRegulation to showRegulation; addPage and addViewer fill the entry at
 * m_tabCounter, and the counter goes up only after the document has loaded. m_opening keeps
 * closings and further openings out while LoadDokumen runs, and a call to UnLoadAllDokumen is put
 * off until its end. The arrays hold QPointers, so an entry turns null by itself when its widget
 * is deleted.
 */
#include "viewer/ui/DocumentTabs.h"

#include "session/Session.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/MainWindowDoor.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace verdalis::ui {

DocumentTabs::DocumentTabs(session::Session &session, MainWindowDoor &door, QTabWidget *pages,
                           std::function<SearchWords()> searchWords, QStringList arguments, QObject *parent)
    : QObject(parent),
      m_session(session),
      m_door(door),
      m_pages(pages),
      m_searchWords(std::move(searchWords)),
      m_arguments(std::move(arguments))
{
    if (!m_pages) {
        return;
    }
    m_pages->tabBar()->installEventFilter(this);
    // Ctrl+W closes the document shown, wherever the focus is in its window.
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), m_pages);
    closeKey->setObjectName(QStringLiteral("closeDocumentKey"));
    closeKey->setContext(Qt::WindowShortcut);
    // On the search page the current index is 0, which closeDocument refuses, so the key does
    // nothing there.
    connect(closeKey, &QShortcut::activated, this, [this] { closeDocument(m_pages->currentIndex()); });
}

bool DocumentTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pages && watched == m_pages->tabBar() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::MiddleButton) {
            const int page = m_pages->tabBar()->tabAt(mouse->position().toPoint());
            if (closeDocument(page)) {
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DocumentTabs::closeDocument(int page)
{
    // While an opening runs, its page may already stand at entry m_tabCounter, and showRegulation
    // holds that number in a local variable, so moving entries now would leave it pointing at the
    // wrong one.
    if (m_opening || page < 1 || page > m_tabCounter) {
        return false;
    }
    const int entry = page - 1;
    QWidget *sheet = TabSheet[size_t(entry)];
    if (!sheet || m_pages->indexOf(sheet) != page) {
        return false; // the page-to-entry rule does not hold: leave everything as it is
    }
    TDisplayIsiDokumen1 *viewer = DisplayDokumen[size_t(entry)];
    // Deleted later: the viewer may be the one whose handler is running.
    if (viewer) {
        // Sent while the viewer is still in the list and alive, so that listeners can still look
        // it up and let go of it.
        emit viewerClosing(viewer);
        // The deletion waits for the event loop, while the loop below gives this name to the next
        // document; clearing it keeps a lookup by name from finding the dying widget.
        viewer->setObjectName(QString());
        viewer->hide();
        viewer->deleteLater();
    }
    m_pages->removeTab(page);
    sheet->setObjectName(QString());
    sheet->hide();
    sheet->deleteLater();
    // With three documents open and page 2 closed, entry is 1: entry 2 moves to 1, its viewer gets
    // FormID 1 and the names end in 1, then the counter falls to 2 and entry 2 is emptied.
    for (int i = entry; i + 1 < m_tabCounter; ++i) {
        TabSheet[size_t(i)] = TabSheet[size_t(i + 1)];
        DisplayDokumen[size_t(i)] = DisplayDokumen[size_t(i + 1)];
        if (TabSheet[size_t(i)]) {
            TabSheet[size_t(i)]->setObjectName(QStringLiteral("TabSheet%1").arg(i));
        }
        if (DisplayDokumen[size_t(i)]) {
            DisplayDokumen[size_t(i)]->FormID = i;
            DisplayDokumen[size_t(i)]->setObjectName(QStringLiteral("DisplayDokumen%1").arg(i));
        }
    }
    --m_tabCounter;
    TabSheet[size_t(m_tabCounter)] = nullptr;
    DisplayDokumen[size_t(m_tabCounter)] = nullptr;
    if (TDisplayIsiDokumen1 *shown = activeViewer()) {
        shown->FocusText();
    }
    return true;
}

TDisplayIsiDokumen1 *DocumentTabs::viewerOfPage(int page) const
{
    // Bounded by the counter and not by the number of tabs, so a page whose document is still
    // loading has no viewer yet for callers.
    if (page < 1 || page > m_tabCounter) {
        return nullptr;
    }
    return DisplayDokumen[size_t(page - 1)];
}

TDisplayIsiDokumen1 *DocumentTabs::activeViewer() const
{
    return m_pages ? viewerOfPage(m_pages->currentIndex()) : nullptr;
}

void DocumentTabs::showLastPage()
{
    if (m_pages) {
        m_pages->setCurrentIndex(m_pages->count() - 1);
    }
}

bool DocumentTabs::LoadDokumen(const QString &vNo_Data)
{
    // The progress refreshes let window messages through; an opening or a search started from one of them
    // would take the running opening's entry, so it is not started at all.
    if (m_opening || !m_door.beginOperation()) {
        return false;
    }
    m_opening = true;
    bool opened = false;
    {
        // Undoes the lock on every way out, an exception included. The block ends before the
        // waiting unload is looked at, because UnLoadAllDokumen called with m_opening still set
        // would only put itself off again.
        struct Done
        {
            DocumentTabs *tabs;
            ~Done()
            {
                tabs->m_opening = false;
                tabs->m_door.endOperation();
            }
        } done{this};
        opened = openDocument(vNo_Data);
    }
    if (m_unloadWaiting) {
        m_unloadWaiting = false;
        UnLoadAllDokumen();
    }
    return opened;
}

QWidget *DocumentTabs::addPage(const QString &caption)
{
    // Appending the tab keeps page p at entry p - 1: with two documents open the new page is
    // number 3 and its entry 2. The callers' paths check beforehand that m_tabCounter is below
    // Capacity.
    const int entry = m_tabCounter;
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(entry));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages->addTab(page, caption);
    TabSheet[size_t(entry)] = page;
    return page;
}

TDisplayIsiDokumen1 *DocumentTabs::addViewer(QWidget *page)
{
    const int entry = m_tabCounter;
    // Made on its own and then put on its page: every widget a window gains walks that window's focus chain, so
    // building the viewer's many controls inside the main window would cost more with every open document.
    auto *viewer = new TDisplayIsiDokumen1(&m_door, &m_session, nullptr);
    viewer->setObjectName(QStringLiteral("DisplayDokumen%1").arg(entry));
    // The layout makes the viewer a child of the page, so deleting the page deletes the viewer
    // too.
    page->layout()->addWidget(viewer);
    DisplayDokumen[size_t(entry)] = viewer;
    return viewer;
}

bool DocumentTabs::openCommandLineFile()
{
    if (m_commandLineDone || m_arguments.isEmpty() || m_arguments.constFirst().isEmpty()) {
        return false;
    }
    // Set before the file is looked for, so a missing file is reported once and not at each call.
    m_commandLineDone = true;
    const QString fileName = m_arguments.constFirst();
    const QFileInfo file(fileName);
    if (!file.isFile()) {
        Dialogs::warning(m_door.mainWindow(), QStringLiteral("File %1 tidak ditemukan !!").arg(file.fileName()));
        return false;
    }
    if (m_opening || m_tabCounter >= Capacity || !m_door.beginOperation()) {
        return false;
    }
    const int entry = m_tabCounter;
    TDisplayIsiDokumen1 *viewer = addViewer(addPage(file.fileName()));
    const bool opened = viewer->OpenDocumentFile(file.absoluteFilePath());
    m_door.endOperation();
    if (!opened) {
        delete TabSheet[size_t(entry)].data(); // the page and the viewer in it; the failure has been reported
        return false;
    }
    viewer->SetForm(entry, QString(), false);
    viewer->show();
    m_tabCounter = entry + 1;
    emit viewerOpened(viewer, QString());
    m_pages->setCurrentIndex(m_pages->indexOf(TabSheet[size_t(entry)]));
    return true;
}

bool DocumentTabs::openDocument(const QString &vNo_Data)
{
    ProgressScope progress(&m_door, QStringLiteral("Membuka dokumen..."));
    m_door.HideMenu();
    if (vNo_Data.isEmpty()) {
        return false;
    }
    session::RegulationDocument document;
    if (!readRegulation(vNo_Data, progress, document)) {
        return false;
    }
    return showRegulation(document, progress);
}

bool DocumentTabs::readRegulation(const QString &vNo_Data, ProgressScope &progress,
                                  session::RegulationDocument &document)
{
    const auto closeProgress = [&progress] { progress.close(); };
    // At 256 documents the entries 0 to 255 are taken, and addPage would write past the end of the
    // arrays.
    if (m_tabCounter >= Capacity) {
        // Every entry is taken: a catalogued regulation is refused before its text is read.
        const auto refuseIfCatalogued = [&] {
            const bool found = m_session.regulation(vNo_Data).found;
            progress.refresh();
            if (found) {
                progress.close();
                Dialogs::warning(m_door.mainWindow(),
                                 QStringLiteral("Dokumen yang terbuka sudah %1, jumlah terbanyak yang dapat dibuka. "
                                                "Tekan \"Refresh All\" untuk menutup semua dokumen, lalu buka "
                                                "dokumen ini lagi.")
                                     .arg(Capacity));
            }
        };
        guarded(m_door.mainWindow(), refuseIfCatalogued, closeProgress);
        return false;
    }
    const auto readDocument = [&] { document = m_session.openRegulation(vNo_Data); };
    if (!guarded(m_door.mainWindow(), readDocument, closeProgress)) {
        return false;
    }
    progress.refresh();
    return document.regulation.found;
}

bool DocumentTabs::showRegulation(const session::RegulationDocument &document, ProgressScope &progress)
{
    const session::Regulation &regulation = document.regulation;
    const int entry = m_tabCounter;
    const QString caption = regulation.jenisDokumen + QLatin1Char(' ') + regulation.noDokumen;
    // A QPointer, because the refresh lets window messages through and one of them may delete the
    // page; null then ends the opening.
    QPointer<QWidget> page = addPage(caption);
    progress.refresh();

    if (!page) {
        return false;
    }
    TDisplayIsiDokumen1 *viewer = addViewer(page);
    viewer->setRegulationNumber(regulation.noData.toLongLong());
    viewer->setDocumentCaption(caption);
    const auto readText = [&] {
        // A regulation kept as a PDF is shown as its pages; any other from its rich text.
        if (document.pageDocument.isEmpty()) {
            viewer->loadDocument(document.viewingCopy.path);
        } else {
            viewer->loadPdfDocument(document.pageDocument);
        }
    };
    // The failure path for guarded. The counter has not been raised, so deleting the page is all
    // the undoing the list needs; deleting null does nothing.
    const auto takeBackPage = [&] {
        delete page.data(); // removes the page and the viewer in it
        progress.close();
    };
    if (!guarded(m_door.mainWindow(), readText, takeBackPage)) {
        return false;
    }
    const SearchWords words = m_searchWords ? m_searchWords() : SearchWords();
    viewer->SetForm(entry, words.text, words.frasa);
    viewer->show();
    progress.refresh();

    // From here on the entry counts for viewerOfPage, closeDocument and UnLoadAllDokumen. It goes
    // up before the signal, so that listeners find the viewer in the list.
    m_tabCounter = entry + 1;
    emit viewerOpened(viewer, regulation.noData);
    return true;
}

void DocumentTabs::UnLoadAllDokumen()
{
    if (m_opening) {
        m_unloadWaiting = true; // the running opening owns the next entry; "Refresh All" follows it
        return;
    }
    for (int i = 0; i < m_tabCounter; ++i) {
        // Deleted later: a viewer may be the one whose handler is running (it let window messages through).
        if (TDisplayIsiDokumen1 *viewer = DisplayDokumen[size_t(i)]) {
            emit viewerClosing(viewer);
            viewer->hide();
            viewer->deleteLater();
        }
        if (QWidget *page = TabSheet[size_t(i)]) {
            // Looked up each time, as a removal moves the later pages: once page 1 is gone, the
            // page of entry 1 stands at index 1 instead of 2.
            const int index = m_pages->indexOf(page);
            if (index >= 0) {
                m_pages->removeTab(index);
            }
            page->hide();
            page->deleteLater();
        }
    }
    // The pointers stay in the arrays; entries from the counter upwards are out of use, and each
    // turns null with its widget or is overwritten by a later opening.
    m_tabCounter = 0;
    m_pages->setCurrentIndex(0);
}

} // namespace verdalis::ui
