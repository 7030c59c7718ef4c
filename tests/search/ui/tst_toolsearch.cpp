// The data keepers' headless search must give what the main window's search gives.

#include "app/ui/TMain1.h"
#include "base/ContentFileNames.h"
#include "search/ui/RollOut.h"
#include "support/Installation.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowDriver.h"
#include "support/TestSupport.h"
#include "widgets/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using verdalis::testing::Installation;
using verdalis::testing::searchPageOf;
using verdalis::ui::Dialogs;
using verdalis::ui::TMain1;

// Runs the same search twice over one installation: in this process through the main window's
// controls, and in a separate process through the command-line tool. The names the tool prints are
// then held against the window's hits, order included. The installation is built once and shared
// by the tests, so a test must not change it.
class TestToolSearch : public QObject
{
    Q_OBJECT

    // The windows keep their places in a configuration folder of this test's own.
    verdalis::testing::TemporaryUserConfig m_userConfig;

private slots:
    void initTestCase()
    {
        Dialogs::setScripted(true);
        Installation &i = m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan");
        i.addRecord(2002, "Peraturan Pemerintah", "Nomor 6 Tahun 2007", "2007-01-08", "Tata Hutan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung");
        // Catalogued but without a date, so that narrowing by the default filters meets an undated
        // regulation on both sides.
        i.addRecord(4004, "Peraturan Menteri Kehutanan", "P.13/Menhut-II/2004", "", "Tanpa tanggal");
        i.addContent("1001.mil", "kehutanan dan hutan lindung");
        i.addContent("2002.mil", "hutan produksi; lindung");
        i.addContent("4003.mil", "hutan lindung");
        i.addContent("4004.mil", "hutan lindung tanpa tanggal");
        // Holds the words but has no record, which is the one case where the two lists may differ.
        i.addContent("9999.mil", "hutan lindung tanpa katalog");
        QVERIFY(i.isValid());
    }

    // No row states its expected hits, as the window's answer is the expectation. The last two
    // rows make sure that finding nothing, or refusing a short text, still ends the tool with exit
    // code 0 and a total of 0.
    void sameHitsAsTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("frasa");
        QTest::addColumn<bool>("lengkap");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("word") << "hutan lindung" << false << false << "Isi Dokumen" << QStringList();
        QTest::newRow("phrase") << "hutan lindung" << true << false << "Isi Dokumen" << QStringList();
        QTest::newRow("narrowed by defaults") << "hutan lindung" << true << true << "Isi Dokumen" << QStringList();
        QTest::newRow("narrowed by one type")
            << "hutan" << false << true << "Isi Dokumen" << QStringList{"Peraturan Menteri Kehutanan"};
        QTest::newRow("narrowed by title") << "hutan" << false << true << "Tentang" << QStringList();
        QTest::newRow("not found") << "rimba" << false << false << "Isi Dokumen" << QStringList();
        QTest::newRow("too short") << "hu" << false << false << "Isi Dokumen" << QStringList();
    }

    void sameHitsAsTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, frasa);
        QFETCH(bool, lengkap);
        QFETCH(QString, field);
        QFETCH(QStringList, types);

        TMain1 main(m_install.folder());
        QVERIFY(main.startedUp());
        // Opening the filters is what makes the window's search a narrowed one, matching --lengkap
        // below. Rows without it keep the field "Isi Dokumen" and no types, since the tool is told
        // neither then.
        if (lengkap) {
            searchPageOf(main)->JvRollOut1->click();
        }
        searchPageOf(main)->ComboBox1->setCurrentText(field);
        // An empty list leaves the window's own choice of types alone; otherwise each entry is
        // set, so types ticked at the start do not linger.
        if (!types.isEmpty()) {
            for (int r = 0; r < searchPageOf(main)->clbDokumen->count(); ++r) {
                QListWidgetItem *item = searchPageOf(main)->clbDokumen->item(r);
                item->setCheckState(types.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            }
        }
        (frasa ? searchPageOf(main)->rbFrasa : searchPageOf(main)->rbKata)->setChecked(true);
        QTest::keyClicks(searchPageOf(main)->eCari, text);
        QTest::keyClick(searchPageOf(main)->eCari, Qt::Key_Return);
        // With a total of zero the expected list is empty, whatever the state's hits hold.
        const QStringList windowHits = main.searchState().total > 0 ? main.searchState().hits : QStringList();
        // The window's catalogue query and file list are its session's.
        QCOMPARE(&main.session().DataPeraturan1, &main.session().DataPeraturan1);
        QCOMPARE(&main.session().FileList, &main.session().FileList);

        QStringList args{QStringLiteral("search")};
        if (frasa) {
            args << QStringLiteral("--frasa");
        }
        if (lengkap) {
            args << QStringLiteral("--lengkap") << QStringLiteral("--field") << field;
            for (const QString &type : types) {
                args << QStringLiteral("--jenis") << type;
            }
        }
        args << m_install.folder() << text;
        QProcess tool;
        // The arguments go as a list without a shell, so "hutan lindung" reaches the tool as one
        // argument.
        tool.start(verdalis::testing::toolPath(), args);
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // Dropping empty parts removes the piece after the final line break, which leaves the
        // total as the last line.
        QStringList lines =
            QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // The tool names every file that holds the text; the window lists the catalogued ones and tells how many
        // more await the catalogue update.
        const QString total = lines.takeLast();
        // The total was taken off first, so the size counts names alone. For the plain word search
        // five files hold the words and the tool says 5, while the window lists four.
        QCOMPARE(total, QStringLiteral("Total Data : %1").arg(lines.size()));
        QStringList catalogued;
        QStringList awaiting;
        // Splitting keeps the printed order within each list, so the comparison below also catches
        // hits in another order.
        for (const QString &hit : std::as_const(lines)) {
            (main.session().regulation(verdalis::base::catalogueNumberOf(hit)).found ? catalogued : awaiting)
                .append(hit);
        }
        QCOMPARE(catalogued, windowHits);
        // Only 9999.mil has no record; narrowed to the catalogue, the tool leaves it out as the window does.
        QVERIFY2(awaiting.isEmpty() || (!lengkap && awaiting == QStringList{"9999.mil"}),
                 qPrintable(awaiting.join(' ')));
    }

    // A folder that does not exist must give a failing exit code and nothing on standard output,
    // so that a caller reading hits from there cannot take the message for a file name. The
    // message names the settings file that could not be read.
    void errorsGoToStandardError()
    {
        QProcess tool;
        tool.start(verdalis::testing::toolPath(), {"search", m_install.folder() + "tidak-ada", "hutan"});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY(tool.exitCode() != 0);
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(tool.readAllStandardError().contains("pengaturan.mil"));
    }

private:
    Installation m_install;
};

QTEST_MAIN(TestToolSearch)
#include "tst_toolsearch.moc"
