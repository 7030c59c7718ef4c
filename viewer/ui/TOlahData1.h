#pragma once

#include "widgets/DropDownPanel.h"

class QPushButton;

namespace verdalis::ui {

class DocumentTabs;
class TDisplayIsiDokumen1;

// The document processing panel: prints or exports the document of the active tab.
class TOlahData1 : public DropDownPanel
{
    Q_OBJECT

public:
    explicit TOlahData1(DocumentTabs *documents, QWidget *parent = nullptr);

    QPushButton *bOlahData1 = nullptr; // "Cetak Dokumen"
    QPushButton *bOlahData2 = nullptr; // "Ekpor Data"

    void bOlahData1Click();
    void bOlahData2Click();

private:
    // The viewer of the main window's active page; null on the search page.
    TDisplayIsiDokumen1 *activeViewer() const;

    DocumentTabs *m_documents;
};

} // namespace verdalis::ui
