#pragma once

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace verdalis::ui {

// One result card of the page view: a title strip with the document type and catalogue number, the
// document number, the date, the subject and the button "Lihat Dokumen", which asks to open the regulation the
// card shows.
class ResultPanel : public QFrame
{
    Q_OBJECT

public:
    ResultPanel(int index, QWidget *parent = nullptr);

    static constexpr int kWidth = 425;
    static constexpr int kHeight = 156;

    QFrame *TopPanelPage = nullptr;
    QLabel *Jenis_DokumenLabel = nullptr;
    QLabel *No_DataLabel = nullptr;
    QLabel *TitleLabel1 = nullptr;
    QLabel *No_DokumenLabel = nullptr;
    QLabel *TitleLabel2 = nullptr;
    QLabel *TanggalLabel = nullptr;
    QPlainTextEdit *PerihalLabel = nullptr;
    QPushButton *BottomPanelPage = nullptr;

    // Keeps the catalogue number's right edge on the strip's right edge after its text changed.
    void alignNumber();

    // The catalogue number of the regulation the card shows ("123"); empty before it shows one.
    QString catalogueNumber() const { return m_catalogueNumber; }
    void setCatalogueNumber(const QString &number) { m_catalogueNumber = number; }

signals:
    // "Lihat Dokumen" was clicked on a card showing the regulation `noData`.
    void openRequested(const QString &noData);

private:
    QString m_catalogueNumber;
};

} // namespace verdalis::ui
