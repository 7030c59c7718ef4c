/*
 * Builds the search page and shows what it is handed: the search bar, the filter panel, the list
 * of all results and the view with result cards. The constructor creates these parts from top to
 * bottom and links the tab order once they all exist. Size changes reach the event filter, which
 * has arrangeSearchBar and arrangeFilters place their controls by hand for the new width. User
 * actions leave as signals such as openRequested and filesDropped, while results come in through
 * methods such as showResultRows and showCards.
 */
#include "search/ui/SearchPage.h"

#include "base/Theme.h"
#include "search/CatalogueFilter.h"
#include "search/ResultRecords.h"
#include "search/ui/FlowRow.h"
#include "search/ui/ResultListView.h"
#include "search/ui/ResultPanel.h"
#include "search/ui/ResultTableModel.h"
#include "search/ui/RollOut.h"
#include "widgets/DroppedFiles.h"
#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace verdalis::ui {

SearchPage::SearchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel5"));
    setAutoFillBackground(true);
    setPalette(theme::onSurface(palette(), theme::PaperSurface));
    // In a window too short for the search bar, the open filters and a few rows of results the page scrolls; it is
    // always as wide as the window, its rows arranged for that width.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll = new QScrollArea(this);
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the view and gets higher than the view only when its minimum
    // height asks for it; that is when the vertical scroll bar appears.
    PageScroll->setWidgetResizable(true);
    PageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageScroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("PageContent"));
    content->setAutoFillBackground(true);
    content->setPalette(theme::onSurface(content->palette(), theme::PaperSurface));
    PageScroll->setWidget(content);
    outer->addWidget(PageScroll);
    auto *searchLayout = new QVBoxLayout(content);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(0);
    searchLayout->addWidget(createSearchBar());
    searchLayout->addWidget(createFilters());
    searchLayout->addWidget(createResultList(), 1);
    // The list and the page view have the same stretch and share the height the bar and the
    // filters leave. When showListView hides the page view, the list can have all of it.
    searchLayout->addWidget(createPageView(), 1);
    // QWidget::setTabOrder links only widgets of the same window, and the panels are created
    // without a parent. They join the page's window when the layout takes them, so this call has
    // to follow the addWidget calls above.
    setTabOrder();
    showFocusFrames(this);
}

void SearchPage::setTabOrder()
{
    // The search bar, the filters in reading order (field, then each all-box before its list), the result
    // list, then the page view.
    const QList<QWidget *> chain{eCari,          bCari,      rbKata,  rbFrasa,  JvRollOut1->header(), ComboBox1,
                                 cbJenisDokumen, clbDokumen, cbTahun, clbTahun, JvRollOut2->header(), StringGrid1,
                                 bSebelum,       ToolBar2,   bBerikut};
    // Links neighbours from front to back, 14 links for the 15 widgets. Each link puts the second
    // widget behind the first, so starting anywhere else would break links already made.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
}

bool SearchPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // ShowToParent and HideToParent are sent when a label itself is shown or hidden, even while
    // the page is not on screen. arrangeSearchBar changes the height of Panel1 and so comes back
    // here with another resize; for the same width that second pass computes the same height, no
    // further resize follows, and the round ends.
    if ((watched == Panel1 && type == QEvent::Resize) || (watched == Panel1Tools && type == QEvent::LayoutRequest) ||
        ((watched == lbTotalData || watched == lbPageInfo || watched == lbMenungguKatalog) &&
         (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::LayoutRequest))) {
        arrangeSearchBar();
    } else if (JvRollOut1 && watched == JvRollOut1->body() && type == QEvent::Resize) {
        // The lists are placed by hand, so a new body size needs a new arrangement. arrangeFilters
        // may change the open height and thereby resize the body once more; it settles because its
        // choice depends on the width alone.
        arrangeFilters();
    }
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries the keypad flag; with the flag removed it passes the
        // test for no modifiers below.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            openRow(StringGrid1->currentRow());
            return true;
        }
        // The view's own copy would take just the current cell, so the key is consumed here even
        // when there is nothing to copy. In that case the clipboard keeps what it had.
        if (key->matches(QKeySequence::Copy)) {
            const QString text = selectedRowText();
            if (!text.isEmpty()) {
                QGuiApplication::clipboard()->setText(text);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter and a double click both end here. Enter passes the current row unchecked, and a row that
// shows no result gives an empty number, which ends the attempt without a signal.
void SearchPage::openRow(int row)
{
    const QString number = StringGrid1->catalogueNumberAt(row);
    if (!number.isEmpty()) {
        emit openRequested(number);
    }
}

// Announced as a pair around a search, the start first: SearchHistoryBox takes the settings from
// this signal and stores them at the finish. A finish without its own start would store the
// previous search again.
void SearchPage::announceSearchStarted(const session::SearchSettings &settings)
{
    emit searchStarted(settings);
}

void SearchPage::announceSearchFinished(const search::SearchOutcome &outcome)
{
    emit searchFinished(outcome);
}

// Joins the cells of the current row with tabs. Empty cells between filled ones stay so that the
// columns keep their places, and those at the end go: "7", "UU", "", "2001", "" becomes four
// cells, the third of them empty. A row with nothing in it gives an empty text.
QString SearchPage::selectedRowText() const
{
    const int row = StringGrid1->currentRow();
    if (row < 0) {
        return QString();
    }
    QStringList cells;
    bool any = false;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
        cells.append(StringGrid1->textAt(row, c));
        any = any || !cells.constLast().isEmpty();
    }
    while (!cells.isEmpty() && cells.constLast().isEmpty()) {
        cells.removeLast(); // columns with nothing to say for this row
    }
    return any ? cells.join(QLatin1Char('\t')) : QString();
}

void SearchPage::showAwaitingCatalogue(const QStringList &files, int listed)
{
    if (files.isEmpty()) {
        lbMenungguKatalog->clear();
        lbMenungguKatalog->setToolTip(QString());
        lbMenungguKatalog->hide();
        return;
    }
    // The optional word brings its own trailing blank, so leaving it out does not leave two
    // blanks. Three files beside listed results read "3 berkas lain memuat teks ini"; without
    // listed results the line starts "3 berkas memuat teks ini".
    lbMenungguKatalog->setText(QStringLiteral("%1 berkas %2memuat teks ini tetapi belum tercatat di katalog "
                                              "(menunggu pembaruan katalog)")
                                   .arg(files.size())
                                   .arg(listed > 0 ? QStringLiteral("lain ") : QString()));
    lbMenungguKatalog->setToolTip(files.join(QLatin1Char('\n')));
    // Showing the label, like hiding it above, sends the event by which the event filter
    // rearranges the bar, so arrangeSearchBar need not be called here.
    lbMenungguKatalog->show();
}

void SearchPage::setFileDropsAccepted(bool accepted)
{
    setAcceptDrops(accepted);
}

void SearchPage::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only if it carries at least one local file; without acceptance here Qt
    // sends no drop event for it.
    if (acceptDrops() && !localFilesOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void SearchPage::dropEvent(QDropEvent *event)
{
    // Both conditions are tested again with the dropped data, so filesDropped is never emitted
    // with an empty list.
    const QStringList files = acceptDrops() ? localFilesOf(event->mimeData()) : QStringList();
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(files);
}

// The controls are direct children of Panel1 without a layout. They have no useful place until
// arrangeSearchBar has run, and a control added here needs its place there.
QWidget *SearchPage::createSearchBar()
{
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(79);
    // Any width from a narrow window up: arrangeSearchBar places the controls for the width there is.
    Panel1->setMinimumWidth(0);
    Panel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const QFont barFont = theme::font(QStringLiteral("MS Sans Serif"), 16, true);
    const auto make = [&](QWidget *w, const QString &name) {
        w->setObjectName(name);
        w->setFont(barFont);
    };
    JvLabel2 = new QLabel(QStringLiteral("Kata Pencarian"), Panel1);
    make(JvLabel2, QStringLiteral("JvLabel2"));
    eCari = new QLineEdit(Panel1);
    make(eCari, QStringLiteral("eCari"));
    bCari = new QPushButton(QStringLiteral("Cari"), Panel1);
    make(bCari, QStringLiteral("bCari"));
    bCari->setCursor(Qt::PointingHandCursor);
    rbKata = new QRadioButton(QStringLiteral("Kata"), Panel1);
    make(rbKata, QStringLiteral("rbKata"));
    rbKata->setChecked(true);
    rbFrasa = new QRadioButton(QStringLiteral("Frasa"), Panel1);
    make(rbFrasa, QStringLiteral("rbFrasa"));
    lbDetik = new QLabel(QStringLiteral("00,000"), Panel1);
    make(lbDetik, QStringLiteral("lbDetik"));
    // Has to come after make, which has just given the label the large bar font.
    lbDetik->setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    lbDetik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbDetik->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(theme::QuietGrey)));
    Label2 = new QLabel(QStringLiteral("Total Data :"), Panel1);
    make(Label2, QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotalData = new QLabel(QStringLiteral("0"), Panel1);
    make(lbTotalData, QStringLiteral("lbTotalData"));
    lbTotalData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = new QLabel(QStringLiteral("Halaman :"), Panel1);
    make(Label3, QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbPageInfo = new QLabel(QStringLiteral("0 - 0"), Panel1);
    make(lbPageInfo, QStringLiteral("lbPageInfo"));
    lbPageInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbMenungguKatalog = new QLabel(Panel1);
    lbMenungguKatalog->setObjectName(QStringLiteral("lbMenungguKatalog"));
    lbMenungguKatalog->setFont(theme::font(QStringLiteral("MS Sans Serif"), 11));
    // The page is white in every palette: the line keeps a colour of its own.
    lbMenungguKatalog->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(theme::DeepBlue)));
    lbMenungguKatalog->setTextFormat(Qt::PlainText);
    lbMenungguKatalog->setWordWrap(true);
    lbMenungguKatalog->hide();
    Panel1Tools = new QWidget(Panel1);
    Panel1Tools->setObjectName(QStringLiteral("Panel1Tools"));
    auto *tools = new QHBoxLayout(Panel1Tools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(6);
    // The filters go on last: they lead to arrangeSearchBar, which reads all the labels, buttons
    // and the tools' layout created above.
    Panel1->installEventFilter(this);
    Panel1Tools->installEventFilter(this);
    for (QLabel *label : {lbTotalData, lbPageInfo, lbMenungguKatalog}) {
        label->installEventFilter(this); // a longer text may need another arrangement
    }

    // Return works through the button, so it does nothing while the button is disabled.
    // SearchHistoryBox clicks the same button to run a past search.
    connect(eCari, &QLineEdit::returnPressed, bCari, &QPushButton::click);
    return Panel1;
}

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8;
constexpr int kSearchBoxWidth = 261; // as wide as the box is when there is room
// Below this width the label moves above the box. It is not the limit of the box itself, which may
// shrink to 40 once the label is out of the way.
constexpr int kSmallestSearchBox = 140;

} // namespace

// Works from top to bottom, each block starting from the edges the blocks before it left: first
// the search words, then the count, the tools and the catalogue line. It reads only the width,
// size hints and hidden states, not the present height, so setting the height at the end does not
// change the outcome.
void SearchPage::arrangeSearchBar()
{
    const int width = Panel1->width();
    const int room = std::max(0, width - 2 * kMargin);
    const int labelWidth = JvLabel2->sizeHint().width();
    const int buttonWidth = std::max(65, bCari->sizeHint().width());
    const int boxHeight = 28;

    // The search words: the label beside the box when the box keeps a sensible width there, above it otherwise.
    const bool labelBeside = labelWidth + kGap + kSmallestSearchBox + kGap + buttonWidth <= room;
    const int boxLeft = labelBeside ? kMargin + labelWidth + kGap : kMargin;
    const int boxTop = labelBeside ? 6 : 6 + JvLabel2->sizeHint().height() + 2;
    // With a label of 120 and a button of 65, the label stays beside the box from a bar width of
    // 357 on. There boxLeft is 8 + 120 + 8 = 136 and the box gets 357 - 8 - 136 - 8 - 65 = 140. It
    // grows with the bar up to 261, reached at a width of 478. The floor of 40 keeps the width
    // positive in a very narrow bar.
    const int boxWidth = std::max(40, std::min(kSearchBoxWidth, width - kMargin - boxLeft - kGap - buttonWidth));
    JvLabel2->setGeometry(kMargin, labelBeside ? 10 : 4, labelWidth, JvLabel2->sizeHint().height());
    eCari->setGeometry(boxLeft, boxTop, boxWidth, boxHeight);
    bCari->setGeometry(boxLeft + boxWidth + kGap, boxTop - 2, buttonWidth, boxHeight + 1);
    const int modesTop = boxTop + boxHeight + 6;
    const QSize kata = rbKata->sizeHint();
    const QSize frasa = rbFrasa->sizeHint();
    rbKata->setGeometry(boxLeft - 2, modesTop, kata.width(), kata.height());
    // QRect::right is left + width - 1, so 1 is added to get the true edge before the gap; the
    // other uses of right here do the same.
    rbFrasa->setGeometry(rbKata->geometry().right() + 1 + kGap, modesTop, frasa.width(), frasa.height());
    const int detikWidth = lbDetik->sizeHint().width() + 4;
    const int searchRight = bCari->geometry().right() + 1;
    // The time the search took stands under the box's end when there is room beside the modes.
    const int detikLeft = std::max(rbFrasa->geometry().right() + 1 + kGap, boxLeft + boxWidth - detikWidth);
    // The time keeps to the right end of the box but is pushed further right when it would run
    // into the "Frasa" button.
    lbDetik->setGeometry(detikLeft, modesTop, detikWidth, frasa.height());
    const int searchBottom = modesTop + std::max(frasa.height(), kata.height());

    // The count: "Total Data" over "Halaman", beside the search words or under them.
    const int captionWidth = std::max(Label2->sizeHint().width(), Label3->sizeHint().width());
    // The floor of 77 keeps the column steady while the numbers are short; a longer total or page
    // range widens it instead of being cut.
    const int valueWidth = std::max({77, lbTotalData->sizeHint().width(), lbPageInfo->sizeHint().width()});
    const int countWidth = captionWidth + 5 + valueWidth;
    int countLeft = searchRight + 2 * kGap;
    int countTop = 8;
    // When the count does not fit beside the search words, it moves to the left margin under them.
    // From then on countTop is greater than 8, and the tools' placement below uses exactly that to
    // tell the two cases apart.
    if (countLeft + countWidth > width - kMargin) {
        countLeft = kMargin;
        countTop = searchBottom + 4;
    }
    Label2->setGeometry(countLeft, countTop, captionWidth, 20);
    lbTotalData->setGeometry(countLeft + captionWidth + 5, countTop, valueWidth, 20);
    Label3->setGeometry(countLeft, countTop + 24, captionWidth, 20);
    lbPageInfo->setGeometry(countLeft + captionWidth + 5, countTop + 24, valueWidth, 20);
    const int countRight = countLeft + countWidth;
    // One line of 20, or two lines of 24 + 20 = 44. isHidden tells whether the label itself was
    // hidden, so the answer is also right while the page is not on screen; isVisible would be
    // false then.
    const int countBottom = countTop + (Label3->isHidden() ? 20 : 44);

    // The aids' buttons at the right end of the top line, or of the count's line, or on a line of their own.
    const QSize tools = Panel1Tools->layout()->count() > 0 ? Panel1Tools->sizeHint() : QSize(0, 0);
    // A strip without buttons counts as 0 by 0. It is hidden and adds nothing to the height below.
    Panel1Tools->setVisible(!tools.isEmpty());
    int toolsTop = 6;
    int toolsLeft = width - kMargin - tools.width();
    // The tools share the count's line if 16 pixels stay free between them. In a bar of 900 with
    // tools 200 wide, toolsLeft is 692, so the count may reach to 676. If it reaches further, the
    // tools go on a line of their own under both blocks, still at the right but not past the left
    // margin.
    if (countTop > 8 && toolsLeft >= countRight + 2 * kGap) {
        toolsTop = countTop;
    } else if (countTop > 8 || toolsLeft < countRight + 2 * kGap) {
        toolsTop = std::max(searchBottom, countBottom) + 4;
        toolsLeft = std::max(kMargin, toolsLeft);
    }
    Panel1Tools->setGeometry(toolsLeft, toolsTop, std::min(tools.width(), room), tools.height());
    int bottom = std::max({searchBottom, countBottom, tools.isEmpty() ? 0 : toolsTop + tools.height()});

    if (!lbMenungguKatalog->isHidden()) {
        // The line starts under the search box and runs to the right margin. It wraps, so its
        // height has to be asked for at exactly the width it is then given.
        const int lineHeight = lbMenungguKatalog->heightForWidth(room - (boxLeft - kMargin));
        lbMenungguKatalog->setGeometry(boxLeft, bottom + 2, room - (boxLeft - kMargin), lineHeight);
        bottom += 2 + lineHeight;
    }
    // At least 79, the height the panel was created with; more when blocks have moved under each
    // other or the catalogue line shows.
    Panel1->setFixedHeight(std::max(79, bottom + 4));
}

QWidget *SearchPage::createFilters()
{
    JvRollOut1 = new RollOut(QStringLiteral("Pencarian Lengkap"));
    JvRollOut1->setObjectName(QStringLiteral("JvRollOut1"));
    JvRollOut1->setOpenHeight(220);
    JvRollOut1->setMinimumWidth(0);
    JvRollOut1->setSizePolicy(QSizePolicy::Ignored, JvRollOut1->sizePolicy().verticalPolicy());
    QWidget *body = JvRollOut1->body();
    body->installEventFilter(this);
    const QFont f = theme::font(QStringLiteral("MS Sans Serif"), 11);
    Label1 = new QLabel(QStringLiteral("Field Data :"), body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(f);
    Label1->move(10, 6);
    ComboBox1 = new QComboBox(body);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({search::fieldNoDokumen(), search::fieldTentang(), search::fieldIsiDokumen()});
    // Index 2 is the last field in the list above, so a change of that order needs a change here.
    // SearchHistoryBox treats this field as the usual one and does not name it in its menu.
    ComboBox1->setCurrentIndex(2);
    ComboBox1->setGeometry(96, 2, 189, 24);

    auto *group1 = new QGroupBox(body);
    group1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QVBoxLayout(group1);
    g1->setContentsMargins(4, 14, 4, 4);
    clbDokumen = new QListWidget(group1);
    clbDokumen->setObjectName(QStringLiteral("clbDokumen"));
    g1->addWidget(clbDokumen);
    // A child of the body, not of the group, because it stands across the group's top border, 10
    // pixels above its upper edge. It is created after the group and therefore lies over it, and
    // its filled background covers the frame line behind the text.
    cbJenisDokumen = new QCheckBox(QStringLiteral("Jenis Dokumen"), body);
    cbJenisDokumen->setObjectName(QStringLiteral("cbJenisDokumen"));
    cbJenisDokumen->setAutoFillBackground(true);
    cbJenisDokumen->setChecked(true);

    auto *group2 = new QGroupBox(body);
    group2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QVBoxLayout(group2);
    g2->setContentsMargins(4, 14, 4, 4);
    clbTahun = new QListWidget(group2);
    clbTahun->setObjectName(QStringLiteral("clbTahun"));
    g2->addWidget(clbTahun);
    cbTahun = new QCheckBox(QStringLiteral("Tahun"), body);
    cbTahun->setObjectName(QStringLiteral("cbTahun"));
    cbTahun->setAutoFillBackground(true);
    cbTahun->setChecked(true);
    arrangeFilters();

    return JvRollOut1;
}

void SearchPage::arrangeFilters()
{
    QWidget *body = JvRollOut1->body();
    // The groups are not kept as members but found by object name, so the names given in
    // createFilters have to stay the same as these.
    auto *group1 = body->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    auto *group2 = body->findChild<QGroupBox *>(QStringLiteral("GroupBox2"));
    // A body without a width is arranged as if it were 547 wide, the width at which the types'
    // list just reaches its full size: 547 - 8 - 9 - 121 - 8 = 401.
    const int width = body->width() > 0 ? body->width() : 547;
    // The field's list as wide as its place allows.
    ComboBox1->setGeometry(96, 2, std::max(80, std::min(189, width - 96 - kMargin)), 24);
    // The document types and the years side by side, the types' list giving way; one under the other where even a
    // narrow types' list would not leave the years their room.
    constexpr int yearsWidth = 121;
    constexpr int listHeight = 150;
    const int typesWidth = std::min(401, width - kMargin - 9 - yearsWidth - kMargin);
    // Side by side needs 150 for the types, which means a body of at least 296: 8 + 150 + 9 + 121
    // + 8. At 295 the groups go one under the other.
    if (typesWidth >= 150) {
        group1->setGeometry(kMargin, 40, typesWidth, listHeight);
        group2->setGeometry(kMargin + typesWidth + 9, 40, yearsWidth, listHeight);
        JvRollOut1->setOpenHeight(220);
    } else {
        const int whole = std::max(60, width - 2 * kMargin);
        group1->setGeometry(kMargin, 40, whole, listHeight - 30);
        group2->setGeometry(kMargin, 40 + listHeight - 30 + 22, std::min(whole, yearsWidth), listHeight - 30);
        // Stacked, each group is 120 high: the second starts at 40 + 120 + 22 = 182 and ends at
        // 302. The open height is 332, and the header's 24 and the bottom margin of 2 leave the
        // body 306. That is the same spare 4 pixels as side by side, where the groups end at 190
        // in a body of 194. Changed group heights need both open heights changed too.
        JvRollOut1->setOpenHeight(220 + listHeight - 30 + 22 - 30);
    }
    cbJenisDokumen->setGeometry(group1->x() + 8, group1->y() - 10, cbJenisDokumen->sizeHint().width(), 17);
    cbTahun->setGeometry(group2->x() + 6, group2->y() - 10, cbTahun->sizeHint().width(), 17);
}

QWidget *SearchPage::createResultList()
{
    JvRollOut2 = new RollOut(QStringLiteral("List Semua Hasil Pencarian"));
    JvRollOut2->setObjectName(QStringLiteral("JvRollOut2"));
    auto *layout = new QVBoxLayout(JvRollOut2->body());
    layout->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new ResultListView(JvRollOut2->body());
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setFont(theme::font(QStringLiteral("Tahoma"), 11));
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setAlternatingRowColors(true);
    // Tab leaves the list (the arrow keys move between rows); Enter opens the row, Ctrl+C copies it.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setMinimumHeight(80); // a few rows, the page scrolling in a short window
    StringGrid1->installEventFilter(this);
    // White under black text in every palette; the style sheet leaves the frame and grid lines to the style.
    StringGrid1->setPalette(theme::onBase(StringGrid1->palette(), theme::PaperSurface));
    StringGrid1->setStyleSheet(
        theme::styled(QStringLiteral("QTableView { alternate-background-color: rgb(235, 242, 252); }"
                                     "QTableView::item:selected { background: @sky; color: @skyText; }")));
    // The double click passes the row of the clicked cell, whichever column it is in.
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &cell) { openRow(cell.row()); });
    layout->addWidget(StringGrid1);
    return JvRollOut2;
}

QWidget *SearchPage::createPageView()
{
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel3 = new QWidget(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setMinimumHeight(27);
    Panel3->setAutoFillBackground(true);
    Panel3->setPalette(theme::onSurface(Panel3->palette(), theme::WindowSurface));
    auto *bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(0, 1, 0, 1);
    bar->setSpacing(0);
    bSebelum = new QToolButton(Panel3);
    bSebelum->setObjectName(QStringLiteral("bSebelum"));
    bSebelum->setArrowType(Qt::LeftArrow);
    bSebelum->setFixedSize(27, 25);
    bSebelum->setToolTip(QStringLiteral("Halaman sebelumnya"));
    bBerikut = new QToolButton(Panel3);
    bBerikut->setObjectName(QStringLiteral("bBerikut"));
    bBerikut->setArrowType(Qt::RightArrow);
    bBerikut->setFixedSize(27, 25);
    bBerikut->setToolTip(QStringLiteral("Halaman berikutnya"));
    ToolBar2 = new QWidget(Panel3);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    // The page buttons wrap onto a second line in a narrow window.
    new FlowRow(ToolBar2, 1);
    QSizePolicy buttonsPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttonsPolicy.setHeightForWidth(true);
    ToolBar2->setSizePolicy(buttonsPolicy);
    // Aligned to the top, like the arrow at the other end, so that both stay beside the first line
    // when the page buttons wrap.
    bar->addWidget(bSebelum, 0, Qt::AlignTop);
    bar->addSpacing(10);
    bar->addWidget(ToolBar2, 1);
    bar->addSpacing(10);
    bar->addWidget(bBerikut, 0, Qt::AlignTop);
    layout->addWidget(Panel3);

    ScrollBox1 = new QScrollArea(Panel2);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    showFocusFrame(ScrollBox1); // the arrow keys scroll the cards while it has focus
    ScrollBox1->setMinimumHeight(120);
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("ScrollBox1Contents"));
    cards->setAutoFillBackground(true);
    cards->setPalette(theme::onSurface(cards->palette(), theme::PaperSurface));
    ScrollBox1->setWidget(cards);
    // The contents keep the size createCards gives them. The cards are placed by hand without a
    // layout, so the scroll area could not work out by itself how far they reach.
    ScrollBox1->setWidgetResizable(false);
    layout->addWidget(ScrollBox1, 1);

    return Panel2;
}

// Refills both lists and keeps the user's choice by text: what was unticked stays so, and a text
// that is new starts ticked. With 2019 unticked and 2020 ticked, refilling with 2019, 2020 and
// 2021 leaves only 2019 unticked. A text missing from the new list is forgotten, and would come
// back ticked later.
void SearchPage::fillFilterLists(const QStringList &years, const QStringList &types)
{
    const auto fill = [](QListWidget *list, const QStringList &texts) {
        // Refilling must not look like the user ticking entries. The blocker silences the list
        // widget, not its internal model, so the view still follows the changes.
        const QSignalBlocker blocker(list);
        QStringList unticked;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() != Qt::Checked) {
                unticked.append(list->item(i)->text());
            }
        }
        list->clear();
        for (const QString &text : texts) {
            // Given the list as its parent, the item appends itself and belongs to the list; clear
            // deletes it.
            auto *item = new QListWidgetItem(text, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(unticked.contains(text) ? Qt::Unchecked : Qt::Checked);
        }
    };
    fill(clbTahun, years);
    fill(clbDokumen, types);
}

QStringList SearchPage::checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            texts.append(list->item(i)->text());
        }
    }
    return texts;
}

void SearchPage::setChecks(QListWidget *list, bool checked)
{
    // Without the blocker each changed item would report itself, and a handler that calls
    // entryToggled would switch the "all" box back and forth while the loop is only part of the
    // way through.
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Ticking the "all" box ticks all entries. Unticking it clears them only when the user did it: if
// entryToggled took the tick away because one entry was unticked, followingList is true and the
// remaining entries keep their ticks.
void SearchPage::allBoxToggled(const QCheckBox *all, QListWidget *list, bool followingList)
{
    if (all->isChecked()) {
        setChecks(list, true);
    } else if (!followingList) {
        setChecks(list, false);
    }
}

// Brings the "all" box in line with the entries. With 4 of 5 ticked it goes off, with the fifth it
// comes on again; an empty list counts as fully ticked, since 0 equals 0.
void SearchPage::entryToggled(QCheckBox *all, const QListWidget *list, bool &followingList)
{
    // The flag belongs to the caller and is passed by reference. setChecked emits its signal
    // before it returns, so a handler that passes the same flag to allBoxToggled finds it true
    // during the call.
    followingList = true;
    all->setChecked(checkedTexts(list).size() == list->count());
    followingList = false;
}

void SearchPage::showListView(bool list)
{
    // lbPageInfo has to come after Label3. Of the two only lbPageInfo is watched by the event
    // filter, and the arrangement its event sets off reads whether Label3 is hidden.
    for (QWidget *w : {Panel2, static_cast<QWidget *>(Label3), static_cast<QWidget *>(lbPageInfo)}) {
        w->setVisible(!list);
    }
}

void SearchPage::setResultListTitles()
{
    // No hits but one row: the list shows a single empty line under its titles.
    StringGrid1->results()->setResults(QStringList(), {}, 1);
    const int widths[] = {40, 150, 250, 80, 350};
    // The designed widths come first, because fitResultColumns takes the present width as the
    // least and can only widen a column.
    for (int c = 0; c < 5; ++c) {
        StringGrid1->setColumnWidth(c, widths[c]);
    }
    fitResultColumns();
}

void SearchPage::fitResultColumns()
{
    // "Nomor" holds row numbers of five digits and "Tanggal" a date with its time of day: each column is at
    // least as wide as its designed width and wide enough for those and for its title.
    const QFontMetrics cells(StringGrid1->font());
    // Titles and cells have fonts of their own, so each text is measured with the font it is drawn
    // in.
    const QFontMetrics titles(StringGrid1->horizontalHeader()->font());
    const int padding = 2 * StringGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, StringGrid1) + 12;
    const auto fit = [&](int column, const QString &widest) {
        const QString title = StringGrid1->model()->headerData(column, Qt::Horizontal).toString();
        const int needed = std::max(cells.horizontalAdvance(widest), titles.horizontalAdvance(title)) + padding;
        // If the digits need 35, the title 48 and the padding is 18, the column needs 66: one of
        // 40 is widened to 66, one of 80 stays as it is.
        StringGrid1->setColumnWidth(column, std::max(StringGrid1->columnWidth(column), needed));
    };
    fit(0, QStringLiteral("99999"));
    fit(ResultTableModel::ColumnTanggal, search::widestShownDate());
}

void SearchPage::emptyResultList()
{
    StringGrid1->results()->clear();
}

void SearchPage::showResultRows(const QStringList &hits, std::vector<search::ResultRow> rows, int total)
{
    // The rows are moved into the model. `total` may be larger than their number, and the rows
    // beyond them stay empty.
    StringGrid1->results()->setResults(hits, std::move(rows), total);
}

// Creates the cards once for later use by showCards. They are children of the scroll box's
// contents, which own them; the returned vector only points to them.
std::vector<ResultPanel *> SearchPage::createCards(int count)
{
    QWidget *cards = ScrollBox1->widget();
    std::vector<ResultPanel *> panels;
    for (int i = 0; i < count; ++i) {
        auto *panel = new ResultPanel(i, cards);
        // Even indexes go to the left column, odd ones to the right, and two cards share a row 166
        // high. Card 5 stands at the right in row 5 / 2 = 2, at 10 + 166 * 2 = 342 from the top.
        const int left = (i % 2 == 0) ? 10 : 10 + ResultPanel::kWidth + 10;
        panel->move(left, 10 + 166 * (i / 2));
        panels.push_back(panel);
    }
    // Rounded up, so that an odd last card gets a row: 5 cards make 3 rows and contents 10 + 166 *
    // 3 = 508 high.
    const int rows = (count + 1) / 2;
    cards->resize(10 + 2 * (ResultPanel::kWidth + 10), 10 + 166 * rows);
    return panels;
}

// Fills the panels from the front with the cards of one page. There must be at least as many
// panels as cards, since the index is not checked.
void SearchPage::showCards(const std::vector<ResultPanel *> &panels, const std::vector<search::ResultCard> &cards)
{
    size_t next = 0;
    for (const search::ResultCard &card : cards) {
        ResultPanel *panel = panels[next++];
        panel->setCatalogueNumber(card.catalogueNumber);
        panel->Jenis_DokumenLabel->setText(card.jenisDokumen);
        panel->No_DataLabel->setText(card.noData);
        panel->alignNumber();
        panel->No_DokumenLabel->setText(card.noDokumen);
        panel->TanggalLabel->setText(card.tanggal);
        panel->PerihalLabel->setPlainText(card.perihal);
        panel->BottomPanelPage->setToolTip(card.hint);
        panel->show();
    }
    // A page with fewer cards than panels hides the rest, so nothing of the page before stays on
    // view: 3 cards on 10 panels hide panels 3 to 9.
    for (; next < panels.size(); ++next) {
        panels[next]->hide();
    }
    // Emitted after the last panel is filled or hidden, so a listener finds the whole page in its
    // new state.
    emit cardsShown();
}

std::array<QToolButton *, search::kPageButtons> SearchPage::createPageButtons()
{
    std::array<QToolButton *, search::kPageButtons> buttons{};
    // The cast is unchecked and relies on createPageView having given ToolBar2 a FlowRow as its
    // layout.
    auto *layout = static_cast<FlowRow *>(ToolBar2->layout());
    // Each new button goes in front of those already there, so creating "20" down to "1" reads 1..20.
    for (int j = 0; j < search::kPageButtons; ++j) {
        auto *button = new QToolButton(ToolBar2);
        button->setObjectName(QStringLiteral("ButtonPage%1").arg(j));
        button->setText(QString::number(search::kPageButtons - j));
        button->setFixedSize(35, 25);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        layout->insertWidget(0, button);
        // The array therefore runs against the screen: index 0 is the rightmost button with the
        // highest number, and the last index is the leftmost. showPageButtons has to allow for
        // this.
        buttons[static_cast<size_t>(j)] = button;
    }
    for (QToolButton *button : buttons) {
        showFocusFrame(button);
    }
    return buttons;
}

void SearchPage::showPageButtons(const std::array<QToolButton *, search::kPageButtons> &buttons,
                                 const search::PageButtons &state)
{
    bBerikut->setEnabled(state.nextEnabled);
    for (int j = 0; j < search::kPageButtons; ++j) {
        // `state` counts from the left and `buttons` from the right, so the index is turned round:
        // with 20 buttons, j = 0 takes state 19 and j = 19 takes state 0.
        const search::PageButton &b = state.buttons[static_cast<size_t>(search::kPageButtons - 1 - j)];
        QToolButton *button = buttons[static_cast<size_t>(j)];
        button->setVisible(b.visible);
        // The number is set anew each time, because the page a button stands for comes from
        // `state` and not from its place in the row.
        button->setText(QString::number(b.page));
        // The marked page's white number on deep blue, the others' black number on white fading to page blue: the
        // marked face starts at a middle blue under which white text still reads at 5:1.
        const theme::Surface face = b.marked ? theme::DeepSurface : theme::PageSurface;
        const QColor top = b.marked ? theme::MiddleBlue : theme::Paper;
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                           " stop:0 %1, stop:1 %2); color: %3; border: 1px solid %4;"
                           " border-radius: 2px; font-weight: bold; }"
                           "QToolButton:hover { font-size: 11px; }")
                .arg(theme::css(top), theme::css(face.background), theme::css(face.text), theme::css(theme::DeepBlue)));
        // The mark is also kept as a property, so it can be read from the button without looking
        // at its colours.
        button->setProperty("marked", b.marked);
    }
    bSebelum->setEnabled(state.previousEnabled);
}

} // namespace verdalis::ui
