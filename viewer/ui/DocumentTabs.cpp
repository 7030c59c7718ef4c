#include "viewer/ui/DocumentTabs.h"

#include "base/Failure.h"
#include "app/ui/Dialogs.h"
#include "app/ui/TMain1.h"
#include "catalogue/DocumentFiles.h"
#include "viewer/ui/TDisplayIsiDokumen1.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace verdalis::ui {

DocumentTabs::DocumentTabs(TMain1 *main) : QObject(main), m_main(main) {}

TDisplayIsiDokumen1 *DocumentTabs::viewerOfPage(int page) const
{
    if (page < 1 || page > m_tabCounter) {
        return nullptr;
    }
    return DisplayDokumen[size_t(page - 1)];
}

TDisplayIsiDokumen1 *DocumentTabs::activeViewer() const
{
    return m_main->PageControl1 ? viewerOfPage(m_main->PageControl1->currentIndex()) : nullptr;
}

void DocumentTabs::LoadDokumen(const QString &vNo_Data)
{
    // The progress refreshes let window messages through; an opening or a search started from one of them
    // would take the running opening's entry, so it is not started at all.
    if (m_opening || m_main->OperationRunning) {
        return;
    }
    m_opening = true;
    m_main->OperationRunning = true;
    struct Done
    {
        DocumentTabs *tabs;
        ~Done()
        {
            tabs->m_opening = false;
            tabs->m_main->OperationRunning = false;
        }
    } done{this};
    openDocument(vNo_Data);
}

void DocumentTabs::openDocument(const QString &vNo_Data)
{
    m_main->LoadProgress(QStringLiteral("Membuka dokumen..."));
    m_main->HideMenu();
    if (vNo_Data.isEmpty()) {
        m_main->UnLoadProgress();
        return;
    }

    QString jenisDokumen;
    QString noDokumen;
    try {
        m_main->DataPeraturan1.locate(vNo_Data);
        m_main->RefreshProgress();
        if (m_main->DataPeraturan1.fieldAsText(QStringLiteral("No_Data")).isEmpty()) {
            m_main->UnLoadProgress();
            return;
        }
        jenisDokumen = m_main->DataPeraturan1.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        noDokumen = m_main->DataPeraturan1.fieldAsText(QStringLiteral("No_Dokumen"));
    } catch (const Failure &failure) {
        m_main->UnLoadProgress();
        Dialogs::error(m_main, failure.message());
        return;
    }

    if (m_tabCounter >= Capacity) {
        m_main->UnLoadProgress();
        Dialogs::warning(m_main, QStringLiteral("Dokumen yang terbuka sudah %1, jumlah terbanyak yang dapat dibuka. "
                                                "Tekan \"Refresh All\" untuk menutup semua dokumen, lalu buka "
                                                "dokumen ini lagi.")
                                     .arg(Capacity));
        return;
    }

    catalogue::ViewingCopy copy;
    try {
        copy = catalogue::prepareViewingCopy(m_main->PathFull, m_main->PathTemp, vNo_Data);
    } catch (const Failure &failure) {
        m_main->UnLoadProgress();
        Dialogs::error(m_main, failure.message());
        return;
    }

    const int entry = m_tabCounter;
    auto *page = new QWidget(m_main->PageControl1);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(entry));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> guardPage(page);
    m_main->PageControl1->addTab(page, jenisDokumen + QLatin1Char(' ') + noDokumen);
    TabSheet[size_t(entry)] = page;
    m_main->RefreshProgress();

    if (!guardPage) {
        m_main->UnLoadProgress();
        return;
    }
    auto *viewer = new TDisplayIsiDokumen1(m_main, page);
    viewer->setObjectName(QStringLiteral("DisplayDokumen%1").arg(entry));
    layout->addWidget(viewer);
    DisplayDokumen[size_t(entry)] = viewer;
    try {
        viewer->loadDocument(copy.path);
    } catch (const Failure &failure) {
        delete page; // removes the page and the viewer in it
        m_main->UnLoadProgress();
        Dialogs::error(m_main, failure.message());
        return;
    }
    viewer->SetForm(entry, m_main->KataPencarian, m_main->rbFrasa && m_main->rbFrasa->isChecked());
    viewer->show();
    m_main->RefreshProgress();

    m_tabCounter = entry + 1;
    m_main->UnLoadProgress();
}

void DocumentTabs::UnLoadAllDokumen()
{
    if (m_opening) {
        return; // the running opening owns the next entry; "Refresh All" waits for it
    }
    for (int i = 0; i < m_tabCounter; ++i) {
        // Deleted later: a viewer may be the one whose handler is running (it let window messages through).
        if (TDisplayIsiDokumen1 *viewer = DisplayDokumen[size_t(i)]) {
            viewer->hide();
            viewer->deleteLater();
        }
        if (QWidget *page = TabSheet[size_t(i)]) {
            const int index = m_main->PageControl1->indexOf(page);
            if (index >= 0) {
                m_main->PageControl1->removeTab(index);
            }
            page->hide();
            page->deleteLater();
        }
    }
    m_tabCounter = 0;
    m_main->PageControl1->setCurrentIndex(0);
}

} // namespace verdalis::ui
