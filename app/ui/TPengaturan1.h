#pragma once

#include "reference/ReferenceWorks.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class MainWindowDoor;

// "Pengaturan": the database files of the catalogue and of the reference works. Shows the settings lines
// when shown; "Simpan" writes the boxes back into the settings list and the settings file. The new paths
// take effect at the next start.
class TPengaturan1 : public QDialog
{
    Q_OBJECT

public:
    TPengaturan1(session::Session *session, MainWindowDoor *door, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Basis Data Utama"
    QWidget *TabSheet2 = nullptr; // "Basis Data Pustaka"
    // File-name boxes: an edit field with a browse button that picks an .mdb file.
    QLineEdit *fePeraturan = nullptr;
    QLineEdit *fePustakaSingkatan = nullptr;
    QLineEdit *feKamusRimbawan = nullptr;
    QLineEdit *feKamusKonservasi = nullptr;
    QLineEdit *feKamusPemerintahan = nullptr;
    QLineEdit *feAlamatInstansi = nullptr;
    QLineEdit *feAlamatPejabat = nullptr;
    QLineEdit *feTupoksi = nullptr;
    QPushButton *bCari = nullptr; // "Simpan"

    // Fills the boxes from the settings list.
    void FormShow();
    // Writes the boxes into the settings list and saves it; closes only when the file was written.
    void bCariClick();
    // Whether "Simpan" wrote the settings file since the dialog was made.
    bool saved() const { return m_saved; }

    // The browse button of a file-name box.
    static QAction *browseActionOf(QLineEdit *box);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    QLineEdit *addFileNameBox(QWidget *page, QVBoxLayout *layout, const QString &label, const QString &name);
    void browse(QLineEdit *box);
    // The boxes with their settings lines, in the order they are read and written.
    QList<QPair<QLineEdit *, int>> boxesInOrder() const;
    // The member that holds the file-name box of a reference work's database.
    static QLineEdit *TPengaturan1::*boxOfWork(reference::Work work);

    session::Session *m_session;
    MainWindowDoor *m_door;
    bool m_saved = false;
};

} // namespace verdalis::ui
