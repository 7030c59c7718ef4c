#pragma once

#include "collection/RegulationAdder.h"
#include "collection/RegulationDraft.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

class DraftCellDelegate;
class DraftReader;
class MainWindowDoor;

// "Tambah Peraturan": the data keeper chooses or drops the files of regulations, each is read on a worker
// thread, its catalogue values are shown in one row to be checked and mended, and "Simpan" adds every row that
// can be stored to the collection. A row's problems and a regulation it would duplicate are shown as they stand
// after each edit; nothing is stored that has a problem, and a duplicate only in place of the old one when "Ganti"
// is ticked.
class TTambahPeraturan1 : public QWidget
{
    Q_OBJECT

public:
    // The columns of `tbPeraturan`: the file, the seven catalogue values in the order of `collection::allFields`,
    // what became of the row, and the box that replaces a regulation already there.
    enum Column { ColBerkas = 0, ColFirstField = 1, ColKeadaan = 8, ColGanti = 9, ColumnCount = 10 };

    TTambahPeraturan1(session::Session &session, MainWindowDoor *door, QWidget *parent = nullptr);
    ~TTambahPeraturan1() override;

    QPushButton *bPilihBerkas = nullptr;
    QPushButton *bHapusBaris = nullptr;
    QLabel *lbPetunjuk = nullptr;
    QTableWidget *tbPeraturan = nullptr;
    QProgressBar *pbMembaca = nullptr;
    QLabel *lbMembaca = nullptr;
    QPushButton *bBatal = nullptr;
    QLabel *lbRingkasan = nullptr;
    QPushButton *bSimpan = nullptr;
    QPushButton *bTutup = nullptr;

    // A row for each file, read one after the other.
    void addFiles(const QStringList &paths);
    void bPilihBerkasClick();
    void bHapusBarisClick();
    void bBatalClick();
    void bSimpanClick();

    // Whether a file is being read or waits to be.
    bool isReading() const;
    // The column of a catalogue value.
    static int tableColumnOf(collection::Field field);

signals:
    // Regulations were stored: the catalogue's types and years may have changed.
    void regulationsAdded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class State { Waiting, Reading, Ready, Failed, Cancelled, Stored };
    struct Row
    {
        int id = 0;
        QString path;
        State state = State::Waiting;
        collection::RegulationDraft draft;
        collection::RegulationAdder::Existing existing;
        bool replace = false;
        QString note; // why reading or storing failed, or what was stored
    };

    void createControls();
    int rowOf(int id) const;
    bool awaitsStoring(const Row &row) const;
    // The existing regulation a ready row would duplicate, read again from the catalogue.
    void checkExisting(Row &row);
    // The cells of one row as its state, values and problems stand.
    void showRow(int r);
    void showStatus(int r, const QString &text, const QString &hint, bool marked);
    // The number each row without one would get, were the rows stored now in their order.
    void showNumbersToCome();
    void showSummary();
    void showReading();
    void itemChanged(QTableWidgetItem *item);
    void selectionChanged();

    void readingStarted(int id);
    void readingStatus(int id, const QString &text);
    void draftRead(int id, const collection::RegulationDraft &draft);
    void readingFailed(int id, const QString &reason);
    void readingCancelled(int id);
    void readerIdle();

    MainWindowDoor *m_door;
    collection::RegulationAdder m_adder;
    DraftReader *m_reader = nullptr;
    DraftCellDelegate *m_delegate = nullptr;
    std::vector<Row> m_rows;
    int m_nextId = 1;
    int m_batchTotal = 0; // files read or waiting since the reader was last idle
    int m_batchDone = 0;
    bool m_batchCancelled = false;
};

} // namespace verdalis::ui
