// The settings dialog on the real main window, saving what the file cannot hold as it was and saving on a full
// disk.
#include "app/ui/TMain1.h"
#include "app/ui/TPengaturan1.h"
#include "base/TextFile.h"
#include "session/Settings.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using verdalis::testing::commandBarOf;
using verdalis::testing::Installation;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;
using verdalis::ui::TPengaturan1;
namespace session = verdalis::session;
namespace text = verdalis::text;

// Drives the settings dialog with real clicks on a main window that runs on a temporary
// installation, and compares the settings file before and after a save. Each test builds its own
// installation, opens the dialog through the command bar, edits one path and clicks bCari. Message
// boxes run scripted, so their text is read from Dialogs rather than answered. The full-disk test
// puts the installation on a small mounted file system, which cleanup() takes away again after the
// window and the installation are gone.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::setScripted(true);
        Dialogs::clearShown();
    }

    void cleanup()
    {
        // The dialog that m_main still names in its windows() is left out, since the main window
        // is alive until the reset below.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TPengaturan1 *>(w) &&
                (!m_main || w != static_cast<QWidget *>(m_main->windows().Pengaturan1))) {
                delete w;
            }
        }
        m_main.reset();
        m_install.reset();
        // Unmounting comes last because the installation's folder lies on the mount. The name is
        // set before mounting, so this also runs after a skipped test: umount2 then fails without
        // effect and rmdir removes the plain folder.
        if (!m_mountPoint.isEmpty()) {
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
            QDir().rmdir(m_mountPoint);
            m_mountPoint.clear();
        }
    }

    // A path with letters Windows-1252 lacks is saved as typed: the file becomes UTF-8 with a byte-order mark.
    void aPathOutside1252IsSavedAsTyped()
    {
        m_install = std::make_unique<Installation>();
        QVERIFY(m_install->isValid());
        TPengaturan1 *dialog = openDialog();
        QVERIFY(dialog);
        // Windows-1252 has U+0161 but not U+010C, so a single letter outside the code page is
        // enough to turn the whole file to UTF-8.
        const QString typed = QString::fromUtf8("/data/Kamus \u010ce\u0161ka.mdb");
        dialog->feKamusRimbawan->clear();
        typeText(dialog->feKamusRimbawan, typed);
        QCOMPARE(dialog->feKamusRimbawan->text(), typed);
        QTest::mouseClick(dialog->bCari, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown().text, QStringLiteral("Pengaturan telah diubah !!"));
        const QByteArray written = text::readFileBytes(settingsPath());
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        // Reading back must drop the byte-order mark and decode UTF-8, or the line would differ
        // from the typed path.
        QCOMPARE(session::SettingsFile::read(settingsPath()).lines.at(session::line::KamusRimbawan), typed);
    }

    // On a full disk the save is reported as failed, the dialog stays open and the file keeps the old settings.
    void aFullDiskIsReportedAndLosesNothing()
    {
        if (::geteuid() != 0) {
            QSKIP("a small tmpfs can only be mounted as root; base_tst_atomicfile covers failed writes");
        }
        QTemporaryDir parent;
        // A sibling of the temporary folder, not a folder inside it: parent is deleted when this
        // function returns, before cleanup() unmounts. The name stays unique because it extends a
        // unique one.
        m_mountPoint = parent.path() + "-penuh";
        QVERIFY(QDir().mkpath(m_mountPoint));
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=2m,mode=0777") != 0) {
            QSKIP(qPrintable(
                QStringLiteral("cannot mount a tmpfs here (%1)").arg(QString::fromLocal8Bit(strerror(errno)))));
        }
        // TMPDIR points at the mount only while the installation is created, which places its
        // folder there; the check on settingsPath() below proves that it did.
        const QByteArray savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_mountPoint));
        m_install = std::make_unique<Installation>();
        qputenv("TMPDIR", savedTmp);
        QVERIFY(m_install->isValid());
        QVERIFY(settingsPath().startsWith(m_mountPoint));
        const QByteArray before = text::readFileBytes(settingsPath());

        // QPointer turns null if the dialog is deleted by the save, so the check after the click
        // cannot touch a dead object.
        QPointer<TPengaturan1> dialog = openDialog();
        QVERIFY(dialog);
        // The long path makes the new content need at least 3000 bytes. The disk is filled only
        // now, with window and dialog already up, so the lack of space meets the save and not the
        // start.
        dialog->feKamusRimbawan->setText(QString(3000, QLatin1Char('k')));
        fillDisk();
        QTest::mouseClick(dialog->bCari, Qt::LeftButton);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(Dialogs::lastShown().text != QStringLiteral("Pengaturan telah diubah !!"));
        QVERIFY2(Dialogs::lastShown().text.contains(QStringLiteral("disk penuh")),
                 qPrintable(Dialogs::lastShown().text));
        QCOMPARE(text::readFileBytes(settingsPath()), before);
    }

private:
    // Real key presses; a letter without a key of its own comes as the text of a key event, as an input method
    // sends it.
    static void typeText(QWidget *box, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // Joined without a separator, so one of the two parts has to bring it.
    QString settingsPath() const { return m_install->folder() + session::settingsFileName(); }

    // Builds and shows the main window, forgets messages from its start, clicks the settings
    // button and then looks through the top-level widgets for a visible dialog. Returns null if
    // none appeared, so callers check the result first.
    TPengaturan1 *openDialog()
    {
        m_main = std::make_unique<TMain1>(m_install->folder());
        m_main->show();
        Dialogs::clearShown();
        QTest::mouseClick(commandBarOf(*m_main)->JvNavPanelButton4, Qt::LeftButton);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TPengaturan1 *>(w); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Writes blocks of 4096 bytes until one fails, then single bytes to use up what is left. A 2
    // MB mount holds at most 512 such blocks, less what the installation occupies. The file stays
    // after closing, which keeps the space taken.
    void fillDisk()
    {
        const QByteArray filler = QFile::encodeName(m_mountPoint + "/pengisi");
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

    std::unique_ptr<Installation> m_install;
    // Declared after m_install, so it is also destroyed before the folder it works on.
    std::unique_ptr<TMain1> m_main;
    QString m_mountPoint;
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
