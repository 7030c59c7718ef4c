// The window-free session: opening an installation, its settings, finding a regulation, the search run with
// its narrowing, and the start-up update.

#include "base/Failure.h"
#include "base/TextFile.h"
#include "session/Session.h"
#include "support/Installation.h"

#include <QFile>
#include <QTest>

using verdalis::Failure;
using verdalis::testing::Installation;
using namespace verdalis::session;

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_install = std::make_unique<Installation>();
        Installation &i = *m_install;
        QVERIFY(i.isValid());
        i.addRecord(1001, "Undang-Undang", "Nomor 41 Tahun 1999", "1999-09-30", "Kehutanan");
        i.addRecord(4003, "Peraturan Menteri Kehutanan", "P.12/Menhut-II/2004", "2004-03-17", "Hutan Lindung");
        i.addContent("1001.mil", "kehutanan dan hutan lindung");
        i.addContent("4003.mil", "hutan lindung");
        i.addContent("9999.mil", "hutan lindung tanpa katalog");
        QVERIFY(i.isValid());
    }

    void opensTheInstallationBesideItsSettingsFile()
    {
        Session session(m_install->folder());
        session.open();
        QCOMPARE(session.AppPath, m_install->folder());
        QCOMPARE(session.folders.pathContent, m_install->folder() + "/File/Content/");
        QCOMPARE(session.FileList, (QStringList{"1001.mil", "4003.mil", "9999.mil"}));
        QCOMPARE(session.Koneksi1.databasePath(), m_install->catalogueDatabase());
        QVERIFY(!session.Koneksi1.isOpen()); // nothing opens before the first query
    }

    void missingSettingsFileIsNamed()
    {
        Session session(m_install->folder() + "elsewhere");
        try {
            session.open();
            QFAIL("a missing settings file must fail");
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains("pengaturan.mil"));
        }
    }

    void settingsGrowAndSaveInTheirEncoding()
    {
        // A settings file with a UTF-8 byte-order mark is written back with one.
        QStringList lines = m_install->settingsLines();
        QFile file(m_install->folder() + "pengaturan.mil");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF" + lines.join("\r\n").toUtf8() + "\r\n");
        file.close();

        Session session(m_install->folder());
        session.open();
        QCOMPARE(session.setting(40), QString());
        session.setSetting(20, QStringLiteral("Kamus Češka.mdb"));
        QCOMPARE(session.Pengaturan.size(), 21);
        session.setWelcomeAtStart(true);
        QVERIFY(session.welcomeAtStart());
        session.setWelcomeAtStart(false);
        QVERIFY(!session.welcomeAtStart());
        session.saveSettings();

        const QByteArray written = verdalis::text::readFileBytes(session.settingsPath());
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        Session again(m_install->folder());
        again.open();
        QCOMPARE(again.setting(20), QStringLiteral("Kamus Češka.mdb"));
        QCOMPARE(again.setting(line::WelcomeOption), QStringLiteral("0"));
    }

    void findsARegulationByNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("noDokumen");
        QTest::newRow("catalogued") << "4003" << true << "P.12/Menhut-II/2004";
        QTest::newRow("leading zero reads as the number") << "01001" << true << "Nomor 41 Tahun 1999";
        QTest::newRow("not catalogued") << "9999" << false << "";
        QTest::newRow("not a number") << "12a" << false << "";
    }

    void findsARegulationByNumber()
    {
        QFETCH(QString, number);
        QFETCH(bool, found);
        QFETCH(QString, noDokumen);
        Session session(m_install->folder());
        session.open();
        session.openWholeCatalogue();
        const Regulation r = session.regulation(number);
        QCOMPARE(r.found, found);
        QCOMPARE(r.noDokumen, noDokumen);
    }

    void searchNarrowsToTheFilter_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("every file") << false << QStringList() << QStringList{"1001.mil", "4003.mil", "9999.mil"};
        QTest::newRow("every type: uncatalogued files drop out")
            << true << QStringList{"Peraturan Menteri Kehutanan", "Undang-Undang"}
            << QStringList{"1001.mil", "4003.mil"};
        QTest::newRow("one type") << true << QStringList{"Undang-Undang"} << QStringList{"1001.mil"};
    }

    void searchNarrowsToTheFilter()
    {
        QFETCH(bool, narrow);
        QFETCH(QStringList, types);
        QFETCH(QStringList, hits);
        Session session(m_install->folder());
        session.open();
        session.loadFilterLists();
        QCOMPARE(session.documentTypes, (QStringList{"Peraturan Menteri Kehutanan", "Undang-Undang"}));
        SearchSettings settings;
        settings.text = QStringLiteral("hutan lindung");
        settings.narrow = narrow;
        settings.filter.types = types;
        settings.filter.years = session.years;
        verdalis::search::SearchOutcome outcome;
        int finds = 0;
        session.runSearch(settings, outcome, SearchHooks{[&] { ++finds; }, {}});
        QCOMPARE(finds, 1);
        QVERIFY(outcome.found);
        QCOMPARE(outcome.fileGabungan, hits);
    }

    void updateAddsTaggedContentFiles()
    {
        m_install->addContent("4005.mil", "<No_Dokumen>P.5/Menhut-II/2005<No_Dokumen>\r\n"
                                          "<Tanggal>2005-02-01<Tanggal>\r\nisi peraturan");
        Session session(m_install->folder());
        session.open();
        const QStringList tagged = session.filesContaining(QStringLiteral("<No_Dokumen>"));
        QCOMPARE(tagged, QStringList{"4005.mil"});
        const verdalis::catalogue::UpdateOutcome outcome = session.updateCatalogue(tagged);
        QCOMPARE(outcome.added, 1);
        session.openWholeCatalogue();
        QCOMPARE(session.regulation("4005").noDokumen, QStringLiteral("P.5/Menhut-II/2005"));
        QCOMPARE(session.DataPeraturan1.recordCount(), 1); // the record filter is on 4005
    }

private:
    std::unique_ptr<Installation> m_install;
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
