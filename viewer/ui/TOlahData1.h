#pragma once

#include "widgets/DropDownPanel.h"

class QPushButton;

namespace verdalis::ui {

class DocumentTabs;
class TDisplayIsiDokumen1;

// The document processing panel: prints or exports the document of the active tab, and, where the collection
// can be written, adds regulations to it.
class TOlahData1 : public DropDownPanel
{
    Q_OBJECT

public:
    explicit TOlahData1(DocumentTabs *documents, QWidget *parent = nullptr);

    QPushButton *bOlahData1 = nullptr; // "Cetak Dokumen"
    QPushButton *bOlahData2 = nullptr; // "Ekpor Data"
    QPushButton *bOlahData3 = nullptr; // "Tambah Peraturan"

    void bOlahData1Click();
    void bOlahData2Click();
    void bOlahData3Click();

    // Whether "Tambah Peraturan" is offered: only when this user may add regulations to the collection.
    void setAddingAvailable(bool available);
    bool addingAvailable() const { return m_addingAvailable; }

signals:
    void addRegulationsRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The viewer of the main window's active page; null on the search page.
    TDisplayIsiDokumen1 *activeViewer() const;

    DocumentTabs *m_documents;
    bool m_addingAvailable = false;
};

} // namespace verdalis::ui
