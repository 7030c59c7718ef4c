#pragma once

#include <QDialog>

class QLabel;
class QTabWidget;
class QTableWidget;

namespace verdalis::info {
class StatisticsJob;
}

namespace verdalis::session {
class Session;
}

namespace verdalis::ui {

// "Tentang Verdalis": who made the program, and how many regulations per document type and entries per
// reference work the installation holds. The counts fill in from a background job each time the window
// is shown; until then each shows "0" and the grid is empty.
class TAbout1 : public QDialog
{
    Q_OBJECT

public:
    explicit TAbout1(session::Session *session, QWidget *parent = nullptr);
    ~TAbout1() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // "Team Pengembang"
    QWidget *TabSheet2 = nullptr; // "Data Peraturan"
    QWidget *TabSheet3 = nullptr; // "Pustaka"
    QLabel *Image1 = nullptr;
    QLabel *lb0 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QLabel *km1 = nullptr;
    QLabel *km2 = nullptr;
    QLabel *km3 = nullptr;
    QLabel *pt1 = nullptr;
    QLabel *pt2 = nullptr;
    QLabel *pt3 = nullptr;
    info::StatisticsJob *JvThread1 = nullptr;

    // Starts one run of the statistics job; ignored while a run is going.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    QWidget *createTeamPage();
    QWidget *createCataloguePage();
    QWidget *createReferencePage();
    QLabel *createNumberLabel(const QString &name, QWidget *parent);

    void setRowCount(int rows);
    void writeTypeCount(int row, const QString &type, qint64 count);
    void writeTotal(qint64 total);
    void writeReferenceCount(const QString &label, qint64 count);
    void showFailure(const QString &message);
    void releaseWhenDone();

    session::Session *m_session;
};

} // namespace verdalis::ui
