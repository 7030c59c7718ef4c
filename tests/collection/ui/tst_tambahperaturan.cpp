/*
 * Drives the window that adds regulations through the real main window, with clicks, keys and
 * scripted dialogs. Each test starts from a new, empty collection made by the command-line tool;
 * files are written beside it, chosen in the window, read in the background and shown as table
 * rows. The tests then type the missing values, store the rows, and check the outcome in the
 * table, the session, the folders and the search. Since reading runs in the background, a test has
 * to wait for isReading() to turn false before it relies on a row.
 */
#include "app/ui/TMain1.h"
#include "base/Theme.h"
#include "collection/ui/DraftCellDelegate.h"
#include "collection/ui/TTambahPeraturan1.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "viewer/ui/TOlahData1.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <unistd.h>

using verdalis::collection::Field;
using verdalis::testing::commandBarOf;
using verdalis::testing::resultList;
using verdalis::testing::runTool;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
using verdalis::ui::TTambahPeraturan1;

namespace {

// The four values a regulation cannot be stored without.
struct Required
{
    // Values are held as they are typed, the date too, so that a row can be given a date no
    // calendar has. An empty date means that the cell is not touched.
    QString jenis;
    QString nomor;
    QString tanggal;
    QString tentang;
};

const Required kPp23{QStringLiteral("Peraturan Pemerintah"), QStringLiteral("Nomor 23 Tahun 2021"),
                     QStringLiteral("02/02/2021"), QStringLiteral("Penyelenggaraan Kehutanan")};

QByteArray rtfOf(const QString &text)
{
    // The text goes in as it is, without escaping, so it must hold no backslash or brace, which
    // RTF would read as markup. It must also fit Latin-1, because toLatin1() can't keep other
    // characters.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + text.toLatin1() + "\\par}";
}

// Asks the window for the column, so the tests do not depend on the order in which the fields are
// shown.
int column(Field field)
{
    return TTambahPeraturan1::tableColumnOf(field);
}

// A cell without an item reads as empty text, so an empty result does not prove that the item
// exists.
QString cell(const QTableWidget *table, int row, int col)
{
    const QTableWidgetItem *item = table->item(row, col);
    return item ? item->text() : QString();
}

// The brush style is checked too, because a brush that paints nothing still carries a colour. A
// missing item counts as not marked.
bool isMarked(const QTableWidget *table, int row, int col)
{
    const QTableWidgetItem *item = table->item(row, col);
    return item && item->background().color() == verdalis::theme::ProblemRose &&
           item->background().style() != Qt::NoBrush;
}

// Types into a cell as a data keeper does: F2 opens the cell's editor, the text replaces what it held, Enter
// commits it; the cell then holds the text with its runs of blanks made single.
void typeInto(QTableWidget *table, int row, int col, const QString &text)
{
    // F2 acts on the current cell of the table, so both lines have to come before the key.
    table->setFocus();
    table->setCurrentCell(row, col);
    QTest::keyClick(table, Qt::Key_F2);
    // Null if the cell can't be edited, as in a stored or cancelled row. The check then leaves
    // this helper and marks the test as failed, but the calling test goes on.
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, col)));
    QVERIFY2(editor, "no editor opened on the cell");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an editor's text on Enter through a queued call.
    QCoreApplication::processEvents();
    // For example, "nomor 23  tahun 2021" typed with two blanks is expected back with one.
    QCOMPARE(cell(table, row, col), text.simplified());
}

void typeRequired(QTableWidget *table, int row, const Required &values)
{
    typeInto(table, row, column(Field::JenisDokumen), values.jenis);
    typeInto(table, row, column(Field::NoDokumen), values.nomor);
    // An empty date leaves the cell as the reading left it, which lets a test see the mark for a
    // value not found before it types one.
    if (!values.tanggal.isEmpty()) {
        typeInto(table, row, column(Field::Tanggal), values.tanggal);
    }
    typeInto(table, row, column(Field::Tentang), values.tentang);
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->item(i)->text());
    }
    return texts;
}

} // namespace

// The members are shared by the slots, but init() renews them for every test, so no test sees the
// collection of another. The user configuration is the exception: it is made once with this object
// and lasts for the whole run.
class TestTambahPeraturan : public QObject
{
    Q_OBJECT

    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void init()
    {
        // Has to come before any window opens: a real dialog would wait for a user, while a
        // scripted one takes the answer set beforehand and is recorded for the checks.
        Dialogs::setScripted(true);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_collection = m_dir->path() + QStringLiteral("/koleksi");
        // A new collection is empty, so the first regulation stored in each test gets number 1;
        // the expected texts with "No_Data 1" and the file name 1.mil rest on that.
        const verdalis::testing::ToolRun init = runTool({QStringLiteral("init"), m_collection});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        // Source files lie beside the collection and not in it, so they can't be mistaken for its
        // content and can be written even when its catalogue is read-only.
        m_files = m_dir->path() + QStringLiteral("/berkas/");
        QVERIFY(QDir().mkpath(m_files));
    }

    void cleanup()
    {
        // The order matters: the window goes first, while its collection still exists; the write
        // permissions come back next, because a folder without them can't be emptied; then the
        // folder is deleted. QTest calls this after a failed or skipped test as well.
        m_main.reset();
        QFile::setPermissions(m_collection + QStringLiteral("/Database"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(catalogue(), QFile::ReadOwner | QFile::WriteOwner);
        m_dir.reset();
        Dialogs::setScripted(false);
    }

    // --- The command ---------------------------------------------------------------------------------------

    void theCommandIsOfferedOnlyWhereTheCollectionCanBeWritten_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<bool>("offered");
        // The first value only selects a branch in the test; "writable" leaves the collection as
        // init() made it.
        QTest::newRow("a collection this user may write") << "writable" << true;
        QTest::newRow("a catalogue this user may not write") << "read-only catalogue" << false;
    }

    void theCommandIsOfferedOnlyWhereTheCollectionCanBeWritten()
    {
        QFETCH(QString, collection);
        QFETCH(bool, offered);
        if (collection == QLatin1String("read-only catalogue")) {
            // Permissions do not hold back user 0, so the row could not produce the state it wants
            // to check.
            if (::geteuid() == 0) {
                QSKIP("the administrator writes a read-only catalogue all the same");
            }
            QVERIFY(QFile::setPermissions(catalogue(), QFile::ReadOwner));
            // The folder loses its write permission as well as the file, so that no file can be
            // created or replaced next to the catalogue. It keeps the execute bit, without which
            // the catalogue could not be opened for reading either.
            QVERIFY(
                QFile::setPermissions(m_collection + QStringLiteral("/Database"), QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString file = writeRtf(QStringLiteral("pp23.rtf"), QStringLiteral("Isi peraturan"));
        TMain1 &main = open();
        QVERIFY(main.startedUp());
        verdalis::ui::TOlahData1 *panel = main.windows().OlahData1;
        // The panel is still closed, so isVisible() would be false in both rows. isVisibleTo()
        // tells whether the button would show once the panel is open.
        QCOMPARE(panel->bOlahData3->isVisibleTo(panel), offered);
        QCOMPARE(panel->bOlahData3->text(), QStringLiteral("Tambah Peraturan"));

        // On the search page "Olah Data" drops down only to add regulations.
        QTest::mouseClick(commandBarOf(main)->bOlahData, Qt::LeftButton);
        // With nothing to add, the click must not even open the panel, which would have no usable
        // command on this page.
        QCOMPARE(panel->isVisible(), offered);

        // Files dragged onto the search page are taken only where they can be added.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(200, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that acceptance can only come from the search page. The event keeps a
        // pointer to `mime`, which therefore has to live as long as both events.
        enter.setAccepted(false);
        QApplication::sendEvent(searchPageOf(main), &enter);
        QCOMPARE(enter.isAccepted(), offered);
        // The remaining steps need the command, so the read-only row ends here.
        if (!offered) {
            QVERIFY(!searchPageOf(main)->acceptDrops());
            return;
        }
        // Compares the panel's height with the lower edge of the button, so a button that is there
        // but cut off fails as well.
        QVERIFY(panel->height() > panel->bOlahData3->geometry().bottom());
        QVERIFY(!panel->bOlahData1->isEnabled()); // no document to print on the search page

        QTest::mouseClick(panel->bOlahData3, Qt::LeftButton);
        TTambahPeraturan1 *window = main.windows().TambahPeraturan1;
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tambah Peraturan"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(window->tbPeraturan->rowCount(), 0);
        // Hidden again so that the drop below has to bring the window up by itself.
        window->hide();

        QDropEvent drop(QPointF(200, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(searchPageOf(main), &drop);
        QVERIFY(window->isVisible());
        QCOMPARE(window->tbPeraturan->rowCount(), 1);
        QCOMPARE(cell(window->tbPeraturan, 0, TTambahPeraturan1::ColBerkas), QStringLiteral("pp23.rtf"));
        // The drop has started a reading. The test waits for its end, so that cleanup() does not
        // delete the file under it; the limit of 60 seconds only matters when something hangs.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isReading(), 60000);
    }

    // --- Adding --------------------------------------------------------------------------------------------

    void aRegulationTypedIntoTheTableIsAddedAndFoundAtOnce()
    {
        const QString file = writeRtf(QStringLiteral("pp23.rtf"), QStringLiteral("Hutan rimbaraya dikelola bersama."));
        TMain1 &main = open();
        TTambahPeraturan1 *window = openWindow(main, {file});
        QTableWidget *table = window->tbPeraturan;
        QCOMPARE(table->rowCount(), 1);
        // Shows that the files came through the file dialog, which the script answered.
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::OpenFile);

        // Nothing was found in the file: the four required values are marked, each with its problem.
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Perlu diperbaiki: 4 isian"));
        for (Field field : {Field::JenisDokumen, Field::NoDokumen, Field::Tanggal, Field::Tentang}) {
            QVERIFY(isMarked(table, 0, column(field)));
            QVERIFY(table->item(0, column(field))->toolTip().contains(QStringLiteral("harus diisi")));
        }
        QVERIFY(!isMarked(table, 0, column(Field::Perihal)));
        QVERIFY(!window->bSimpan->isEnabled());

        typeRequired(table, 0, kPp23);
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Siap disimpan"));
        for (Field field : verdalis::collection::allFields()) {
            QVERIFY(!isMarked(table, 0, column(field)));
        }
        // The number to come is a placeholder under its own role, not the text of the cell. So the
        // program can show "otomatis: 1" without it looking like a typed number; the cell gets the
        // text "1" only when the row is stored.
        QCOMPARE(table->item(0, column(Field::NoData))->data(verdalis::ui::DraftCellDelegate::PlaceholderRole),
                 QVariant(QStringLiteral("otomatis: 1")));
        QVERIFY(window->bSimpan->isEnabled());

        QTest::mouseClick(window->bSimpan, Qt::LeftButton);
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Ditambahkan sebagai No_Data 1"));
        QCOMPARE(cell(table, 0, column(Field::NoData)), QStringLiteral("1"));
        // A stored row can no longer be edited, and with no other row waiting the button is
        // greyed.
        QVERIFY(!(table->item(0, column(Field::Tentang))->flags() & Qt::ItemIsEditable));
        QVERIFY(!window->bSimpan->isEnabled());
        // Asked of the running session, not of a reopened one: the new record, its content file
        // and the file list have to be there without a restart.
        const verdalis::session::Regulation stored = main.session().regulation(QStringLiteral("1"));
        QVERIFY(stored.found);
        QCOMPARE(stored.jenisDokumen, kPp23.jenis);
        QCOMPARE(stored.noDokumen, kPp23.nomor);
        QVERIFY(QFileInfo::exists(m_collection + QStringLiteral("/File/Content/1.mil")));
        QCOMPARE(main.session().FileList, QStringList{"1.mil"});
        // The filters show the new type and year.
        QCOMPARE(listTexts(searchPageOf(main)->clbDokumen), QStringList{kPp23.jenis});
        QCOMPARE(listTexts(searchPageOf(main)->clbTahun), QStringList{"2021"});
        QVERIFY(searchPageOf(main)->cbJenisDokumen->isChecked());

        // Nothing is left to store: the window closes without asking.
        Dialogs::clearShown();
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(Dialogs::shown().isEmpty());

        // The word occurs in the body of the file and in none of the typed values, so a hit proves
        // that the content can be searched, not just the catalogue.
        verdalis::testing::searchFor(main, QStringLiteral("rimbaraya"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("1"));
        QCOMPARE(main.searchState().hits, QStringList{"1.mil"});
        QCOMPARE(resultList(main)->textAt(0, 2), kPp23.nomor);
        QCOMPARE(resultList(main)->textAt(0, 4), kPp23.tentang);
        QVERIFY(searchPageOf(main)->lbMenungguKatalog->isHidden());
    }

    void aRowWithAProblemIsMarkedAndNotStored()
    {
        const QString good = writeRtf(QStringLiteral("a.rtf"), QStringLiteral("Peraturan pertama."));
        const QString bad = writeRtf(QStringLiteral("b.rtf"), QStringLiteral("Peraturan kedua."));
        TMain1 &main = open();
        TTambahPeraturan1 *window = openWindow(main, {good, bad});
        QTableWidget *table = window->tbPeraturan;
        QCOMPARE(table->rowCount(), 2);
        typeRequired(table, 0, kPp23);
        // The empty date makes typeRequired() pass over that cell, which leaves one problem in the
        // row.
        typeRequired(table, 1,
                     {QStringLiteral("Peraturan Menteri"), QStringLiteral("P.7/2022"), QString(),
                      QStringLiteral("Perhutanan Sosial")});
        const int tanggal = column(Field::Tanggal);
        QVERIFY(isMarked(table, 1, tanggal));
        QCOMPARE(table->item(1, tanggal)->toolTip(),
                 QStringLiteral("Tanggal tidak ditemukan di berkas dan harus diisi"));
        // A date no accepted form reads is a problem of its own.
        typeInto(table, 1, tanggal, QStringLiteral("31/02/2022"));
        QVERIFY(isMarked(table, 1, tanggal));
        QVERIFY(table->item(1, tanggal)->toolTip().startsWith(QStringLiteral("Tanggal \"31/02/2022\"")));
        QCOMPARE(cell(table, 1, TTambahPeraturan1::ColKeadaan), QStringLiteral("Perlu diperbaiki: 1 isian"));
        // Only the rows that can be stored get a number to come.
        QCOMPARE(table->item(1, column(Field::NoData))->data(verdalis::ui::DraftCellDelegate::PlaceholderRole),
                 QVariant(QStringLiteral("otomatis")));

        // Storing takes the rows that are ready and leaves the others as they were: the second
        // keeps its state, stays editable and leaves neither a file nor a record.
        QTest::mouseClick(window->bSimpan, Qt::LeftButton);
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Ditambahkan sebagai No_Data 1"));
        QCOMPARE(cell(table, 1, TTambahPeraturan1::ColKeadaan), QStringLiteral("Perlu diperbaiki: 1 isian"));
        QVERIFY(table->item(1, tanggal)->flags() & Qt::ItemIsEditable);
        QCOMPARE(window->lbRingkasan->text(), QStringLiteral("1 peraturan ditambahkan; 1 belum disimpan."));
        QCOMPARE(QDir(m_collection + QStringLiteral("/File/Content")).entryList(QDir::Files), QStringList{"1.mil"});
        QVERIFY(!main.session().regulation(QStringLiteral("2")).found);

        // Closing asks whether the row not stored may be left; "Tidak" keeps the window and the row.
        Dialogs::setNextAnswer(false);
        window->close();
        QCOMPARE(Dialogs::lastShown().kind, Dialogs::Kind::Question);
        QVERIFY(Dialogs::lastShown().text.startsWith(QStringLiteral("1 berkas belum disimpan")));
        QVERIFY(window->isVisible());
        QCOMPARE(table->rowCount(), 2);
        // Agreeing drops the row as well as closing the window, so the next opening starts with an
        // empty table.
        Dialogs::setNextAnswer(true);
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(table->rowCount(), 0);
    }

    void aDuplicateIsReplacedOnlyWhenTicked()
    {
        const QString first = writeRtf(QStringLiteral("lama.rtf"), QStringLiteral("Naskah lama tentang rimbalama."));
        const QString second = writeRtf(QStringLiteral("baru.rtf"), QStringLiteral("Naskah baru tentang rimbabaru."));
        TMain1 &main = open();
        TTambahPeraturan1 *window = openWindow(main, {first});
        QTableWidget *table = window->tbPeraturan;
        typeRequired(table, 0, kPp23);
        QTest::mouseClick(window->bSimpan, Qt::LeftButton);
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Ditambahkan sebagai No_Data 1"));

        Dialogs::setNextFileNames({second});
        // Files chosen later are added below the rows already there: the stored regulation stays
        // in row 0 and the new file becomes row 1.
        QTest::mouseClick(window->bPilihBerkas, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isReading(), 60000);
        QCOMPARE(table->rowCount(), 2);
        // Replacing is offered only once type and number match a stored regulation. Right after
        // reading both are empty, so there is nothing to tick.
        QVERIFY(!(table->item(1, TTambahPeraturan1::ColGanti)->flags() & Qt::ItemIsUserCheckable));
        // The number differs from the stored one in case and in a doubled blank and must still
        // count as the same. The message below quotes it as "Nomor 23 Tahun 2021".
        typeRequired(table, 1,
                     {kPp23.jenis, QStringLiteral("nomor 23  tahun 2021"), kPp23.tanggal,
                      QStringLiteral("Penyelenggaraan Kehutanan (perubahan)")});
        QTableWidgetItem *replace = table->item(1, TTambahPeraturan1::ColGanti);
        QVERIFY(replace->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(replace->text(), QStringLiteral("Ganti"));
        QCOMPARE(replace->checkState(), Qt::Unchecked);
        QCOMPARE(cell(table, 1, TTambahPeraturan1::ColKeadaan),
                 QStringLiteral("Peraturan Pemerintah Nomor 23 Tahun 2021 sudah ada sebagai No_Data 1; centang Ganti "
                                "untuk menggantinya"));
        QVERIFY(isMarked(table, 1, TTambahPeraturan1::ColKeadaan));
        QVERIFY(!window->bSimpan->isEnabled());

        // Without the tick nothing is replaced, even were "Simpan" pressed (it is greyed).
        window->bSimpanClick();
        QCOMPARE(main.session().regulation(QStringLiteral("1")).noDokumen, kPp23.nomor);
        QVERIFY(cell(table, 1, TTambahPeraturan1::ColKeadaan).contains(QStringLiteral("centang Ganti")));
        verdalis::testing::searchFor(main, QStringLiteral("rimbabaru"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));

        // The space bar ticks the box of the current cell, so replacing works from the keyboard
        // too.
        table->setFocus();
        table->setCurrentCell(1, TTambahPeraturan1::ColGanti);
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(replace->checkState(), Qt::Checked);
        QVERIFY(cell(table, 1, TTambahPeraturan1::ColKeadaan).endsWith(QStringLiteral("; akan diganti")));
        // The new version takes over number 1, so the file list still has one entry. The word from
        // the new text is found and the one from the old text no longer is, which shows that the
        // content was replaced along with the record.
        QTest::mouseClick(window->bSimpan, Qt::LeftButton);
        QCOMPARE(cell(table, 1, TTambahPeraturan1::ColKeadaan),
                 QStringLiteral("Ditambahkan sebagai No_Data 1, menggantikan yang lama"));
        QCOMPARE(main.session().FileList, QStringList{"1.mil"});
        verdalis::testing::searchFor(main, QStringLiteral("rimbabaru"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("1"));
        QCOMPARE(resultList(main)->textAt(0, 4), QStringLiteral("Penyelenggaraan Kehutanan (perubahan)"));
        verdalis::testing::searchFor(main, QStringLiteral("rimbalama"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
    }

    // The program may end while a value is being typed: the editor's last commit reaches no window that is gone.
    void theWindowGoesWhileACellIsEdited()
    {
        const QString file = writeRtf(QStringLiteral("pp23.rtf"), QStringLiteral("Isi."));
        TMain1 &main = open();
        TTambahPeraturan1 *window = openWindow(main, {file});
        QTableWidget *table = window->tbPeraturan;
        table->setFocus();
        table->setCurrentCell(0, column(Field::Tentang));
        QTest::keyClick(table, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->currentIndex()));
        QVERIFY(editor);
        // No Enter follows, so the value is still uncommitted when the window is destroyed in the
        // next step.
        QTest::keyClicks(editor, QStringLiteral("Belum selesai"));
        // Getting past this line is the real test. The open editor goes down with its window, and
        // whatever it still commits must not reach objects already destroyed. cleanup() resets the
        // pointer once more, which does nothing when it is empty.
        m_main.reset();
        QVERIFY(!m_main);
    }

    // --- Reading -------------------------------------------------------------------------------------------

    void batalStopsTheReading()
    {
        // Three files, so that one can be in reading while others still wait; the states of rows 0
        // and 2 below show both.
        const QStringList files{writeRtf(QStringLiteral("satu.rtf"), QStringLiteral("satu")),
                                writeRtf(QStringLiteral("dua.rtf"), QStringLiteral("dua")),
                                writeRtf(QStringLiteral("tiga.rtf"), QStringLiteral("tiga"))};
        TMain1 &main = open();
        TTambahPeraturan1 *window = main.windows().TambahPeraturan1;
        // openWindow() is no use here, since it waits until the reading is over.
        main.windows().OlahData1->bOlahData3->click(); // "Tambah Peraturan" in the "Olah Data" panel
        Dialogs::setNextFileNames(files);
        QTest::mouseClick(window->bPilihBerkas, Qt::LeftButton);
        // The first file is on the worker, the others wait; the window goes on answering.
        QVERIFY(window->isReading());
        QVERIFY(window->pbMembaca->isVisibleTo(window));
        QCOMPARE(window->pbMembaca->maximum(), 3);
        QCOMPARE(cell(window->tbPeraturan, 0, TTambahPeraturan1::ColKeadaan), QStringLiteral("Sedang dibaca..."));
        QCOMPARE(cell(window->tbPeraturan, 2, TTambahPeraturan1::ColKeadaan), QStringLiteral("Menunggu dibaca"));
        QVERIFY(window->bBatal->isVisibleTo(window));

        QTest::mouseClick(window->bBatal, Qt::LeftButton);
        // Cancelling does not end the reading at once, so the test waits for isReading() to turn
        // false. The row that was already being read ends up cancelled like those that were
        // waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isReading(), 60000);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(cell(window->tbPeraturan, r, TTambahPeraturan1::ColKeadaan),
                     QStringLiteral("Pembacaan dibatalkan"));
            QVERIFY(!(window->tbPeraturan->item(r, column(Field::Tentang))->flags() & Qt::ItemIsEditable));
        }
        QVERIFY(!window->pbMembaca->isVisibleTo(window));
        QVERIFY(!window->bBatal->isVisibleTo(window));
        QVERIFY(!window->bSimpan->isEnabled());
        QCOMPARE(window->lbMembaca->text(), QStringLiteral("Pembacaan dibatalkan."));

        // The cancelled rows can be taken out; a file chosen again is read to the end.
        window->tbPeraturan->selectAll();
        QTest::mouseClick(window->bHapusBaris, Qt::LeftButton);
        QCOMPARE(window->tbPeraturan->rowCount(), 0);
        // The same file as in the cancelled second row: having been cancelled must not keep it
        // from being read when it is chosen again.
        Dialogs::setNextFileNames({files[1]});
        QTest::mouseClick(window->bPilihBerkas, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isReading(), 60000);
        QCOMPARE(cell(window->tbPeraturan, 0, TTambahPeraturan1::ColKeadaan),
                 QStringLiteral("Perlu diperbaiki: 4 isian"));
        // Reading alone stores nothing, so the content folder is still empty after two rounds.
        QVERIFY(QDir(m_collection + QStringLiteral("/File/Content")).entryList(QDir::Files).isEmpty());
    }

    void aFileThatCannotBeReadGetsItsReason()
    {
        TMain1 &main = open();
        // Only the path is made up; nothing is written there, so the reading has to fail.
        const QString missing = m_files + QStringLiteral("hilang.rtf");
        TTambahPeraturan1 *window = openWindow(main, {missing});
        QTableWidget *table = window->tbPeraturan;
        QCOMPARE(cell(table, 0, TTambahPeraturan1::ColBerkas), QStringLiteral("hilang.rtf"));
        QVERIFY(cell(table, 0, TTambahPeraturan1::ColKeadaan).startsWith(QStringLiteral("Tidak dapat dibaca: ")));
        // The length is compared because the reason can differ; what counts is that something
        // follows the prefix.
        QVERIFY(cell(table, 0, TTambahPeraturan1::ColKeadaan).size() > QStringLiteral("Tidak dapat dibaca: ").size());
        QVERIFY(isMarked(table, 0, TTambahPeraturan1::ColKeadaan));
        QVERIFY(!(table->item(0, column(Field::Tentang))->flags() & Qt::ItemIsEditable));
        QVERIFY(!window->bSimpan->isEnabled());
        QCOMPARE(window->lbRingkasan->text(), QStringLiteral("1 tidak terbaca"));
        // A row that was never read is not one to keep: closing does not ask.
        Dialogs::clearShown();
        window->close();
        QVERIFY(Dialogs::shown().isEmpty());
    }

    // --- The count and the list ----------------------------------------------------------------------------

    void contentFilesAwaitingTheCatalogueAreNamedApartFromTheCount()
    {
        const QString file = writeRtf(QStringLiteral("pp23.rtf"), QStringLiteral("Hutan rimbaraya dikelola."));
        // The record is stored through the tool before the window opens, so the session finds it
        // on starting. It gets number 1 and the file 1.mil.
        const verdalis::testing::ToolRun add =
            runTool({QStringLiteral("add"), m_collection, file, QStringLiteral("--jenis"), kPp23.jenis,
                     QStringLiteral("--nomor"), kPp23.nomor, QStringLiteral("--tanggal"), kPp23.tanggal,
                     QStringLiteral("--tentang"), kPp23.tentang});
        QVERIFY2(add.exitCode == 0, qPrintable(add.err));
        // A content file put into the folder by hand, with no header tags: the update gives it no record.
        QVERIFY(verdalis::testing::writeFile(m_collection + QStringLiteral("/File/Content/9.mil"),
                                             "Catatan rimbaraya tanpa katalog; rimbasendiri."));
        TMain1 &main = open();
        QVERIFY(searchPageOf(main)->lbMenungguKatalog->isHidden());

        verdalis::testing::searchFor(main, QStringLiteral("rimbaraya"));
        // Both files contain the word, but only the one with a record counts as a hit. The other
        // is named in the line below the count, with its file name in the tooltip.
        QCOMPARE(main.searchState().hits, QStringList{"1.mil"});
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("1"));
        QCOMPARE(resultList(main)->rowCount(), 1);
        QCOMPARE(resultList(main)->textAt(0, 2), kPp23.nomor);
        QVERIFY(!searchPageOf(main)->lbMenungguKatalog->isHidden());
        QCOMPARE(searchPageOf(main)->lbMenungguKatalog->text(),
                 QStringLiteral("1 berkas lain memuat teks ini tetapi belum tercatat di katalog (menunggu pembaruan "
                                "katalog)"));
        QCOMPARE(searchPageOf(main)->lbMenungguKatalog->toolTip(), QStringLiteral("9.mil"));

        // Found only in the file without a record: nothing is counted, and the line says why.
        verdalis::testing::searchFor(main, QStringLiteral("rimbasendiri"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("0"));
        QCOMPARE(searchPageOf(main)->lbMenungguKatalog->text(),
                 QStringLiteral("1 berkas memuat teks ini tetapi belum tercatat di katalog (menunggu pembaruan "
                                "katalog)"));

        // The next search clears the line.
        verdalis::testing::searchFor(main, QStringLiteral("dikelola"));
        QCOMPARE(searchPageOf(main)->lbTotalData->text(), QStringLiteral("1"));
        QVERIFY(searchPageOf(main)->lbMenungguKatalog->isHidden());
        QVERIFY(searchPageOf(main)->lbMenungguKatalog->text().isEmpty());
    }

private:
    QString catalogue() const { return m_collection + QStringLiteral("/Database/Peraturan.mdb"); }

    QString writeRtf(const QString &name, const QString &text)
    {
        const QString path = m_files + name;
        // An empty path tells the caller that the file was not written; the reading in the window
        // then fails with its own message.
        if (!verdalis::testing::writeFile(path, rtfOf(text))) {
            return QString();
        }
        return path;
    }

    TMain1 &open()
    {
        // The reference holds until m_main is reset, by cleanup() at the latest. The collection
        // must already exist, since the window is given its path on construction.
        m_main = std::make_unique<TMain1>(m_collection);
        m_main->show();
        return *m_main;
    }

    // The window opened from the "Olah Data" panel, the files chosen in its file dialog and read.
    TTambahPeraturan1 *openWindow(TMain1 &main, const QStringList &files)
    {
        QTest::mouseClick(commandBarOf(main)->bOlahData, Qt::LeftButton);
        QTest::mouseClick(main.windows().OlahData1->bOlahData3, Qt::LeftButton);
        TTambahPeraturan1 *window = main.windows().TambahPeraturan1;
        // Where the command is not offered the window stays hidden. It is returned without
        // choosing files, and the caller's own checks then fail.
        if (!window->isVisible()) {
            return window;
        }
        // Set before the click, because the file dialog takes its answer while the click is being
        // handled.
        Dialogs::setNextFileNames(files);
        QTest::mouseClick(window->bPilihBerkas, Qt::LeftButton);
        // The wait keeps the event loop running, which the window needs to finish its reading. On
        // a timeout the test is marked as failed, but the window is still returned, so the caller
        // never gets a null pointer.
        if (!QTest::qWaitFor([window] { return !window->isReading(); }, 60000)) {
            QTest::qFail("the chosen files were not read", __FILE__, __LINE__);
        }
        return window;
    }

    // Members are destroyed in reverse order, so the main window, declared last, would go before
    // the folder it works in even without cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_collection;
    QString m_files;
    std::unique_ptr<TMain1> m_main;
};

QTEST_MAIN(TestTambahPeraturan)
#include "tst_tambahperaturan.moc"
