/*
 * Builds one result card of fixed size, with its children at computed pixel positions instead of
 * in a layout. The constructor works down from the title strip, and later positions derive from
 * the sizes of widgets made before them, so the order of the blocks matters. The texts set here
 * are placeholders: the card starts hidden, and its public members let the caller fill it. A click
 * on the button emits `openRequested` with the catalogue number the card holds at that moment.
 */
#include "search/ui/ResultPanel.h"

#include "base/Theme.h"
#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QDate>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace verdalis::ui {

namespace {

constexpr int kStripHeight = 28;
constexpr int kButtonHeight = 24;

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The label takes ownership of the effect; a blur radius of 0 gives a hard-edged shadow two pixels
// to the right and down.
void addShadow(QLabel *label)
{
    auto *shadow = new QGraphicsDropShadowEffect(label);
    shadow->setColor(QColor(128, 128, 128));
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    label->setGraphicsEffect(shadow);
}

// The icon of the "Lihat Dokumen" buttons: the style reads its images once for all the panels it draws.
QIcon viewIcon(const QStyle *style)
{
    static QPointer<QStyle> drawnBy;
    static QIcon *icon = nullptr; // kept until the program ends, when no panel is left to show it
    // `drawnBy` turns null when its style is destroyed, so after a change of the application style
    // the comparison fails and the icon is read again. Buttons hold their own `QIcon` copies, so
    // deleting the old one leaves them valid.
    if (icon == nullptr || drawnBy != QApplication::style()) {
        delete icon;
        icon = new QIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
        drawnBy = QApplication::style();
    }
    return *icon;
}

} // namespace

ResultPanel::ResultPanel(int index, QWidget *parent) : QFrame(parent)
{
    const QString i = QString::number(index);
    setObjectName(QStringLiteral("PanelPage") + i);
    setFixedSize(kWidth, kHeight);
    setFrameShape(QFrame::Box);
    // A style sheet writes a class in a namespace with `--` for `::`. The selector must follow a
    // rename of either, or the card loses this background and border.
    setStyleSheet(
        theme::styled(QStringLiteral("verdalis--ui--ResultPanel { background: @paper; border: 1px solid @page; }")));
    setPalette(theme::onSurface(palette(), theme::PaperSurface));

    TopPanelPage = new QFrame(this);
    TopPanelPage->setObjectName(QStringLiteral("TopPanelPage") + i);
    TopPanelPage->setGeometry(1, 1, kWidth - 2, kStripHeight);
    // The selector also matches the labels on the strip, since a `QLabel` is a `QFrame`; their own
    // sheets need the transparent background to let the gradient show through.
    TopPanelPage->setStyleSheet(
        // From a middle blue, not page blue, so that the white texts on it read at 5:1 or better.
        theme::styled(QStringLiteral("QFrame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @middle,"
                                     " stop:1 @deep); border: none; }")));

    Jenis_DokumenLabel =
        makeLabel(TopPanelPage, QStringLiteral("Jenis_DokumenLabel") + i, QStringLiteral("Jenis Dokumen ") + i);
    Jenis_DokumenLabel->setStyleSheet(theme::styled("color: @deepText; background: transparent; "
                                                    "font-family: 'Arial Black'; font-size: 12pt;"));
    addShadow(Jenis_DokumenLabel);
    Jenis_DokumenLabel->move(8, 3);
    Jenis_DokumenLabel->resize(320, kStripHeight - 4);

    No_DataLabel = makeLabel(TopPanelPage, QStringLiteral("No_DataLabel") + i, QStringLiteral("No Data ") + i);
    No_DataLabel->setStyleSheet(theme::styled("color: @deepText; background: transparent; font-family: Arial; "
                                              "font-size: 8pt;"));
    alignNumber();

    const QString valueStyle =
        QStringLiteral("QLabel { background: rgb(205, 226, 247); color: black; font-weight: bold; "
                       "padding: 0px; } QLabel:hover { font-size: 10pt; }");
    TitleLabel1 = makeLabel(this, QStringLiteral("TitleLabel1_") + i, QStringLiteral("Dokumen : "));
    TitleLabel1->setStyleSheet(QStringLiteral("font-family: Courier;"));
    // Sized once its font is set, because the value label beside it starts at this width plus 4.
    TitleLabel1->adjustSize();
    TitleLabel1->move(4, kStripHeight + 3);
    No_DokumenLabel = makeLabel(this, QStringLiteral("No_DokumenLabel") + i, QStringLiteral("Dokumen Nomor ") + i);
    No_DokumenLabel->setStyleSheet(valueStyle);
    No_DokumenLabel->setGeometry(TitleLabel1->width() + 4, kStripHeight + 3, 300, 18);

    // 28 + 3 + 18 + 2 puts the date row at y = 51.
    const int dateTop = kStripHeight + 3 + No_DokumenLabel->height() + 2;
    TitleLabel2 = makeLabel(this, QStringLiteral("TitleLabel2_") + i, QStringLiteral("Tanggal : "));
    TitleLabel2->setStyleSheet(QStringLiteral("font-family: Courier;"));
    TitleLabel2->adjustSize();
    TitleLabel2->move(4, dateTop);
    TanggalLabel = makeLabel(this, QStringLiteral("TanggalLabel") + i,
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    TanggalLabel->setStyleSheet(valueStyle);
    TanggalLabel->setGeometry(TitleLabel2->width() + 4, dateTop, 80, 18);

    BottomPanelPage = new QPushButton(QStringLiteral("Lihat Dokumen"), this);
    BottomPanelPage->setObjectName(QStringLiteral("BottomPanelPage") + i);
    BottomPanelPage->setCursor(Qt::PointingHandCursor);
    BottomPanelPage->setIcon(viewIcon(style()));
    BottomPanelPage->setGeometry(1, kHeight - kButtonHeight - 1, kWidth - 2, kButtonHeight);
    BottomPanelPage->setStyleSheet(theme::styled(
        QStringLiteral("QPushButton { background: @sky; color: @skyText; border: none; border-top: 1px solid @page; }"
                       "QPushButton:hover { font-size: 10pt; font-weight: bold; }")));

    const int perihalTop = dateTop + TanggalLabel->height() + 4;
    PerihalLabel = new QPlainTextEdit(this);
    PerihalLabel->setObjectName(QStringLiteral("PerihalLabel") + i);
    PerihalLabel->setReadOnly(true);
    PerihalLabel->setTabChangesFocus(true);
    PerihalLabel->setFocusPolicy(Qt::ClickFocus);
    PerihalLabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The top is 51 + 18 + 4 = 73 and the height 156 - (73 + 24 + 4) = 55, so the text ends at y =
    // 128, clear of the button, which starts at 131.
    PerihalLabel->setGeometry(10, perihalTop, kWidth - 2 - 14, kHeight - (perihalTop + BottomPanelPage->height() + 4));
    // The number is read at the click, not captured here, so a card reused for another regulation
    // asks for the one it holds then.
    connect(BottomPanelPage, &QPushButton::clicked, this, [this] { emit openRequested(m_catalogueNumber); });
    // An explicit hide keeps the card hidden when its parent is shown, until the card itself is
    // shown.
    hide();
    showFocusFrames(this);
}

void ResultPanel::alignNumber()
{
    // The move uses the new width, so the resize comes first: a number 60 pixels wide goes to x =
    // 423 - 60 - 4 = 359.
    No_DataLabel->adjustSize();
    No_DataLabel->move(TopPanelPage->width() - No_DataLabel->width() - 4, 2);
}

} // namespace verdalis::ui
