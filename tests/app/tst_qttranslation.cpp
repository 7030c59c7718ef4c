// Qt's own texts in the program's windows are Indonesian once the program's translation is installed: the buttons
// of message boxes, the context menus of edit boxes and text views, the file and print dialogs, and Qt's error
// texts that reach a message box.

#include "translations/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

// A menu's entries as the user reads them: without the mnemonic marks and the shortcut after the tab.
QStringList entriesOf(const QMenu &menu)
{
    QStringList entries;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        entries.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    return entries;
}

QString shown(const QAbstractButton *button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("<no button>");
}

} // namespace

class TestQtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(verdalis::translation::installQtTranslation()); }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "Ya";
        QTest::newRow("No") << int(QMessageBox::No) << "Tidak";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "Batal";
        QTest::newRow("Ok") << int(QMessageBox::Ok) << "OK";
        QTest::newRow("Close") << int(QMessageBox::Close) << "Tutup";
        QTest::newRow("Save") << int(QMessageBox::Save) << "Simpan";
    }

    // The buttons of the program's questions and warnings (QMessageBox::question with Yes and No, warnings
    // with OK), read from a real message box.
    void messageBoxButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Peringatan"), QStringLiteral("Keluar dari Verdalis?"),
                        QMessageBox::StandardButton(button));
        box.show();
        QCOMPARE(shown(box.button(QMessageBox::StandardButton(button))), text);
    }

    // A right click in an edit box such as eCari opens Qt's own menu.
    void lineEditContextMenu()
    {
        QLineEdit edit;
        edit.setText(QStringLiteral("hutan lindung"));
        edit.selectAll();
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList entries = entriesOf(*menu);
        entries.removeAll(QStringLiteral("Sisipkan karakter kendali Unicode"));
        QCOMPARE(entries, (QStringList{"Urungkan", "Ulangi", "Potong", "Salin", "Tempel", "Hapus", "Pilih Semua"}));
    }

    // The viewer and the reference windows show text in read-only text views; their menu has copy, the link
    // entry and select all.
    void textViewContextMenu()
    {
        QTextBrowser view;
        view.setHtml(QStringLiteral("<a href=\"#a\">Pasal 1</a> Hutan"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint onLink = view.cursorRect(view.textCursor()).center();
        std::unique_ptr<QMenu> menu(view.createStandardContextMenu(onLink));
        const QStringList entries = entriesOf(*menu);
        QVERIFY2(entries.contains(QStringLiteral("Salin")), qPrintable(entries.join(", ")));
        QVERIFY2(entries.contains(QStringLiteral("Pilih Semua")), qPrintable(entries.join(", ")));
        for (const char *english : {"Copy", "Select All", "Copy Link Location"}) {
            QVERIFY2(!entries.contains(QString::fromLatin1(english)), qPrintable(entries.join(", ")));
        }
    }

    // The save and open dialogs are Qt's own (the program asks for no native dialog): their labels and
    // buttons read Indonesian.
    void fileDialog()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Simpan Dokumen"), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        auto *fileName = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        auto *fileType = dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"));
        QVERIFY(lookIn && fileName && fileType);
        QCOMPARE(lookIn->text(), QStringLiteral("Cari di:"));
        QCOMPARE(fileName->text().remove(QLatin1Char('&')), QStringLiteral("Nama berkas:"));
        QCOMPARE(fileType->text(), QStringLiteral("Jenis berkas:"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(shown(buttons->button(QDialogButtonBox::Save)), QStringLiteral("Simpan"));
        QCOMPARE(shown(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("Batal"));
    }

    void printDialog()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Cetak"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QStringList texts;
        for (QAbstractButton *b : buttons->buttons()) {
            texts.append(shown(b));
        }
        texts.sort();
        QCOMPARE(texts, (QStringList{"Batal", "Cetak", "Pilihan >>"}));
    }

    // Qt's error text for a missing file, as a failed open reports it to a message box.
    void errorTexts()
    {
        QFile missing(QStringLiteral("/tidak/ada/berkas.rtf"));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        QCOMPARE(missing.errorString(), QStringLiteral("Berkas atau folder tidak ada"));
    }
};

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
