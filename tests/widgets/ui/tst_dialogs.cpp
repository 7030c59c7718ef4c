// The program's message boxes as the user meets them (not scripted): over the window that asked, in front,
// with the focus, kept above when that window is kept above; a long list of names in a scrolling box.
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using verdalis::ui::Dialogs;

namespace {

// Filled by the timer callback while the box is open and read by the test once the box has closed.
// The seen flag is set only after both waits have succeeded, so a test checks it before trusting
// the other fields.
struct SeenBox
{
    bool seen = false;
    QWidget *window = nullptr; // the window the box belongs to
    bool staysOnTop = false;
    bool active = false;
    bool modal = false;
};

// Looks at the modal box once it shows, then closes it with its OK button.
void inspectNextBox(SeenBox &seen)
{
    // The call that opens a modal box blocks in its own event loop, so the look at it is queued
    // beforehand and runs inside that loop. The callback holds a reference, so the SeenBox has to
    // outlive the box.
    QTimer::singleShot(0, [&seen] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget *box = QApplication::activeModalWidget();
        QTRY_VERIFY(QApplication::activeWindow() == box);
        seen.seen = true;
        // window() climbs from the parent to its top-level window, so a box parented to a button
        // and one parented to the button's window both report that window.
        seen.window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.active = QApplication::activeWindow() == box;
        seen.modal = box->isModal();
        // A QMessageBox hands out its button directly, while another dialog is searched for its
        // button box. The click ends the modal loop and lets the blocked call return.
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            message->button(QMessageBox::Ok)->click();
        } else if (auto *buttons = box->findChild<QDialogButtonBox *>()) {
            buttons->button(QDialogButtonBox::Ok)->click();
        }
    });
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { Dialogs::setScripted(false); }
    void cleanup() { Dialogs::setScripted(true); }

    void aBoxOpensOverTheWindowThatAskedInFront_data()
    {
        QTest::addColumn<bool>("askerStaysOnTop");
        QTest::newRow("an ordinary window") << false;
        QTest::newRow("a window kept above the others") << true;
    }

    void aBoxOpensOverTheWindowThatAskedInFront()
    {
        QFETCH(bool, askerStaysOnTop);
        QWidget other;
        other.setWindowTitle(QStringLiteral("lain"));
        other.show();
        QWidget asker;
        asker.setWindowFlag(Qt::WindowStaysOnTopHint, askerStaysOnTop);
        auto *button = new QPushButton(QStringLiteral("Tampilkan diawal"), &asker);
        asker.show();
        // With another window active first, the box cannot pass for active merely because its
        // asker already had the focus.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        SeenBox seen;
        inspectNextBox(seen);
        // A control inside the window asks, not the window itself. The call comes back after the
        // callback has clicked OK, so the checks below read finished values.
        Dialogs::information(button, QStringLiteral("Verdalis"), QStringLiteral("Pengaturan telah diubah !!"));
        QVERIFY(seen.seen);
        QCOMPARE(seen.window, &asker);
        QVERIFY(seen.active);
        QVERIFY(seen.modal);
        QCOMPARE(seen.staysOnTop, askerStaysOnTop);
    }

    void aLongListOfNamesScrollsInsideTheBox()
    {
        QWidget asker;
        asker.show();
        QStringList names;
        for (int i = 0; i < 400; ++i) {
            names.append(QStringLiteral("/data/File/Content/%1.mil").arg(i));
        }
        // A failed check inside the callback leaves only the callback, so this flag tells the test
        // whether all of them were reached.
        bool checked = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            QWidget *box = QApplication::activeModalWidget();
            QCOMPARE(box->objectName(), QStringLiteral("ListWarning"));
            QCOMPARE(box->windowTitle(), QStringLiteral("Peringatan"));
            auto *list = box->findChild<QPlainTextEdit *>();
            QVERIFY(list);
            // Equality requires one name per line in the given order. A trailing line break would
            // add an empty 401st entry and fail.
            QCOMPARE(list->toPlainText().split(QLatin1Char('\n')), names);
            QVERIFY(list->isReadOnly());
            QVERIFY(list->verticalScrollBar()->maximum() > 0);                    // the names scroll ...
            QVERIFY(box->height() < box->screen()->availableGeometry().height()); // ... the box fits the screen
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            checked = true;
        });
        Dialogs::warningWithList(&asker, QStringLiteral("400 berkas dilewati:"), names);
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
