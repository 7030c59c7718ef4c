// The window-free session: opening an installation, its settings, finding a regulation, the search run with
// its narrowing and the cards of a page of its hits, and the start-up update.

#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/DocumentFiles.h"
#include "search/ContentSearch.h"
#include "search/ResultRecords.h"
#include "search/Utilities.h"
#include "session/Session.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using verdalis::Failure;
using verdalis::testing::Installation;
using namespace verdalis::session;

// Opens a Session on a small installation built anew for each test and checks what it lists,
// finds, shows and writes. open() comes right after construction and reads the settings and the
// content listing, while the catalogue database is left until a first query. Lookups, searches and
// cards then work on one shared record set, DataPeraturan1, so a lookup leaves it filtered and
// openWholeCatalogue() brings the full set back. Several tests change files or records after
// open() to see how the session copes with a listing or a record set that is out of date.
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
        // Number 9999 gets a content file but no record. The tests use it as the file a text
        // search finds and the catalogue does not know.
        i.addContent("9999.mil", "hutan lindung tanpa katalog");
        QVERIFY(i.isValid());
    }

    void opensTheInstallationBesideItsSettingsFile()
    {
        Session session(m_install->folder());
        session.open();
        QCOMPARE(session.AppPath, m_install->folder());
        // The path is compared character by character, slashes included; the tests of openings
        // below run paths through QDir::cleanPath first.
        QCOMPARE(session.folders.pathContent, m_install->folder() + "/File/Content/");
        // The listing comes from the content folder alone, sorted by name, so 9999.mil is in it
        // although it has no record.
        QCOMPARE(session.FileList, (QStringList{"1001.mil", "4003.mil", "9999.mil"}));
        QCOMPARE(session.Koneksi1.databasePath(), m_install->catalogueDatabase());
        QVERIFY(!session.Koneksi1.isOpen()); // nothing opens before the first query
    }

    void missingSettingsFileIsNamed()
    {
        Session session(m_install->folder() + "elsewhere");
        try {
            session.open();
            // QFAIL returns from the test instead of throwing, so the catch below does not swallow
            // it. Without it, an open() that raised nothing would pass.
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
        // The lines are the fixture's own, so the session still finds the same installation; only
        // the encoding of the file differs.
        file.write("\xEF\xBB\xBF" + lines.join("\r\n").toUtf8() + "\r\n");
        file.close();

        Session session(m_install->folder());
        session.open();
        // Reading past the last line gives an empty text instead of failing, and does not lengthen
        // the list.
        QCOMPARE(session.setting(40), QString());
        // The letter Č does not exist in Windows-1252, so this name comes back whole only if the
        // file is saved as UTF-8.
        session.setSetting(20, QStringLiteral("Kamus Češka.mdb"));
        QCOMPARE(session.Pengaturan.size(), 21);
        session.setWelcomeAtStart(true);
        QVERIFY(session.welcomeAtStart());
        // The option is switched both ways, and the last value is the one saved: the new session
        // reads it back as "0".
        session.setWelcomeAtStart(false);
        QVERIFY(!session.welcomeAtStart());
        session.saveSettings();

        // The raw bytes are read because the mark itself is under test, and decoding a text can
        // drop it.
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
        // The number is compared by value, so "01001" finds record 1001. Text that is no number,
        // as in the last row, gives a result with found false and no exception.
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

    // An opening gets the record and one way of showing its text: the PDF kept beside the stored text, or the
    // unscrambled viewing copy written into the working folder.
    void anOpeningGetsTheRecordAndTheTextToShow_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("storedText");
        QTest::addColumn<bool>("pdfBeside");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("pageDocument");
        QTest::addColumn<QString>("viewingCopy");
        QTest::newRow("rich text") << "4003" << true << false << true << ""
                                   << "File/Temp/4003.mil";
        // The stored text is there as well, yet the PDF is the one expected: it takes precedence,
        // and the stored text is then not unscrambled.
        QTest::newRow("pages beside the stored text") << "4003" << true << true << true << "File/Full/4003.pdf"
                                                      << "";
        QTest::newRow("pages alone") << "1001" << false << true << true << "File/Full/1001.pdf"
                                     << "";
        // Both files are put in place, so the row shows what an opening gives when only the record
        // is missing.
        QTest::newRow("not catalogued") << "9999" << true << true << false << ""
                                        << "";
    }

    void anOpeningGetsTheRecordAndTheTextToShow()
    {
        QFETCH(QString, number);
        QFETCH(bool, storedText);
        QFETCH(bool, pdfBeside);
        QFETCH(bool, found);
        QFETCH(QString, pageDocument);
        QFETCH(QString, viewingCopy);
        const QString full = m_install->folder() + QStringLiteral("File/Full/");
        const QString rtf = QStringLiteral("{\\rtf1\\ansi Peraturan %1\\par}").arg(number);
        if (storedText) {
            // The text is scrambled with the regulation's own number and then written in code page
            // 1252; openRegulation() has to undo both to get the rich text back.
            const QString stored = verdalis::catalogue::scrambleText(rtf, number);
            QVERIFY(verdalis::testing::writeFile(full + number + ".mil", verdalis::text::encode1252(stored)));
        }
        if (pdfBeside) {
            QVERIFY(verdalis::testing::writeFile(full + number + ".pdf", "%PDF-1.4\n"));
        }
        Session session(m_install->folder());
        session.open();
        const RegulationDocument document = session.openRegulation(number);
        QCOMPARE(document.regulation.found, found);
        // The number asked for is handed back even when no record was found.
        QCOMPARE(document.regulation.noData, number);
        // An empty path means that nothing is expected and must stay empty; putting the folder in
        // front would turn it into the installation folder. QDir::cleanPath evens out doubled
        // slashes on both sides of the comparison.
        const auto inInstallation = [this](const QString &path) {
            return path.isEmpty() ? QString() : QDir::cleanPath(m_install->folder() + path);
        };
        QCOMPARE(QDir::cleanPath(document.pageDocument), inInstallation(pageDocument));
        QCOMPARE(QDir::cleanPath(document.viewingCopy.path), inInstallation(viewingCopy));
        QCOMPARE(document.viewingCopy.unscrambled, !viewingCopy.isEmpty());
        if (!viewingCopy.isEmpty()) {
            QCOMPARE(QString::fromLatin1(verdalis::testing::readFileForTest(document.viewingCopy.path)).trimmed(), rtf);
        }
        // The disk is checked as well as the returned value: an opening that shows a PDF or finds
        // no record must not leave an unscrambled copy in the working folder.
        QCOMPARE(QFileInfo::exists(session.folders.pathTemp + number + ".mil"), !viewingCopy.isEmpty());
    }

    void anOpeningWithoutItsStoredTextFails()
    {
        Session session(m_install->folder());
        session.open();
        try {
            // Record 4003 exists, but nothing was put into File/Full. The 4003.mil from init()
            // lies in the content folder, which serves the search, and does not stand in for the
            // stored text.
            session.openRegulation(QStringLiteral("4003"));
            QFAIL("a catalogued regulation without its stored text must fail");
        } catch (const Failure &failure) {
            QVERIFY(failure.message().contains(QStringLiteral("4003.mil")));
        }
    }

    // The citations' entries are every record, read apart from the record set the search and the openings share.
    void catalogueEntriesLeaveTheSearchRecordsAlone()
    {
        Session session(m_install->folder());
        session.open();
        // This lookup leaves the shared record set filtered to 4003. The checks at the end find it
        // still filtered, with one record, so catalogueEntries() must read through a set of its
        // own.
        QVERIFY(session.regulation(QStringLiteral("4003")).found);
        const std::vector<verdalis::catalogue::CatalogueEntry> entries = session.catalogueEntries();
        QStringList described;
        for (const verdalis::catalogue::CatalogueEntry &e : entries) {
            described.append(QStringLiteral("%1|%2|%3|%4").arg(e.noData).arg(e.jenisDokumen, e.noDokumen, e.tanggal));
        }
        // The entries carry the date day first: the record added with 1999-09-30 comes back as
        // 30/09/1999.
        QCOMPARE(described, (QStringList{"1001|Undang-Undang|Nomor 41 Tahun 1999|30/09/1999",
                                         "4003|Peraturan Menteri Kehutanan|P.12/Menhut-II/2004|17/03/2004"}));
        QVERIFY(session.DataPeraturan1.isFiltered());
        QCOMPARE(session.DataPeraturan1.recordCount(), 1);
        QCOMPARE(session.DataPeraturan1.fieldAsText(QStringLiteral("No_Data")), QStringLiteral("4003"));
    }

    void searchNarrowsToTheFilter_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("every catalogued file") << false << QStringList() << QStringList{"1001.mil", "4003.mil"};
        // Choosing every type gives the same hits as no narrowing. The difference lies in
        // withoutRecord, which then no longer names 9999.mil.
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
        // The lists must be loaded before the settings are filled, since session.years is copied
        // into the filter below. With all listed years chosen, only the types narrow the search.
        session.loadFilterLists();
        // The types are sorted by name, so that of record 4003 comes before that of record 1001.
        QCOMPARE(session.documentTypes, (QStringList{"Peraturan Menteri Kehutanan", "Undang-Undang"}));
        SearchSettings settings;
        settings.text = QStringLiteral("hutan lindung");
        settings.narrow = narrow;
        settings.filter.types = types;
        settings.filter.years = session.years;
        verdalis::search::SearchOutcome outcome;
        int finds = 0;
        // The first hook must be called once for the search; the second is left empty, which
        // runSearch() has to accept.
        session.runSearch(settings, outcome, SearchHooks{[&] { ++finds; }, {}});
        QCOMPARE(finds, 1);
        QVERIFY(outcome.found);
        QCOMPARE(outcome.fileGabungan, hits);
        // 9999.mil holds the text but awaits the catalogue update; narrowing drops it with the other unselected.
        QCOMPARE(outcome.withoutRecord, narrow ? QStringList() : QStringList{"9999.mil"});
    }

    void aRunThatCannotFinishKeepsItsFailureWithItsHits_data()
    {
        QTest::addColumn<bool>("contentGone");
        QTest::addColumn<QStringList>("fileSF");
        QTest::addColumn<QString>("named"); // a text the failure's message holds
        // Files are read in the order of the listing: 1001.mil is a hit, 4003.mil fails, and
        // 9999.mil is never reached although it holds the text. The closing quote in the expected
        // message shows that the file name ends the quoted path.
        QTest::newRow("a content file gone since the listing")
            << true << QStringList{"1001.mil"} << QStringLiteral("4003.mil\"");
        // Finding the text needs no catalogue, so three hits are kept; the failure comes only when
        // their records are looked up.
        QTest::newRow("a catalogue that is no database")
            << false << QStringList{"1001.mil", "4003.mil", "9999.mil"} << QString();
    }

    void aRunThatCannotFinishKeepsItsFailureWithItsHits()
    {
        QFETCH(bool, contentGone);
        QFETCH(QStringList, fileSF);
        QFETCH(QString, named);
        Session session(m_install->folder());
        session.open();
        if (contentGone) {
            // The damage is done after open(). Removed earlier, the file would simply be absent
            // from the listing, and no read would fail.
            QVERIFY(QFile::remove(m_install->contentFolder() + "4003.mil"));
        } else {
            QVERIFY(verdalis::testing::writeFile(m_install->catalogueDatabase(), QByteArray(4096, 'x')));
        }
        SearchSettings settings;
        settings.text = QStringLiteral("hutan lindung");
        verdalis::search::SearchOutcome outcome;
        // runSearch() does not throw here. The failure travels in the outcome, so the hits found
        // before it are not lost, and the searched text is recorded all the same.
        session.runSearch(settings, outcome);
        QVERIFY(outcome.failure);
        QVERIFY2(!outcome.failure->message().isEmpty() && outcome.failure->message().contains(named),
                 qPrintable(outcome.failure->message()));
        QCOMPARE(outcome.fileSF, fileSF);
        QCOMPARE(outcome.lastText, settings.text);
    }

    void theCardsOfAPageNameTheRegulationsTheyOpen_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("numbers");
        // Positions run from first up to but not including end: 1001.mil is at 0, 9999.mil at 1
        // and 4003.mil at 2. The uncatalogued hit gives no card.
        QTest::newRow("the whole page") << 0 << 3 << QStringList{"1001", "4003"};
        // The range 1 to 2 covers 9999.mil alone, so the page is empty; it does not reach on to
        // 4003.mil to fill the gap. Page borders can therefore be worked out from the hit list
        // without asking the catalogue.
        QTest::newRow("a hit without a record uses up its slot") << 1 << 2 << QStringList();
        QTest::newRow("the page after the uncatalogued hit") << 1 << 3 << QStringList{"4003"};
        // The end 20 is cut to the three hits there are, which leaves position 2.
        QTest::newRow("a page reaching past the hits") << 2 << 20 << QStringList{"4003"};
    }

    void theCardsOfAPageNameTheRegulationsTheyOpen()
    {
        QFETCH(int, first);
        QFETCH(int, end);
        QFETCH(QStringList, numbers);
        Session session(m_install->folder());
        session.open();
        // cardsOfPage() looks its records up in the set passed to it, so the whole catalogue is
        // read into that set first.
        session.openWholeCatalogue();
        const QStringList hits{"1001.mil", "9999.mil", "4003.mil"};
        QStringList shown;
        for (const verdalis::search::ResultCard &card :
             verdalis::search::cardsOfPage(hits, first, end, session.DataPeraturan1)) {
            shown.append(card.catalogueNumber);
            QCOMPARE(card.noData, QLatin1Char('[') + card.catalogueNumber + QLatin1Char(']'));
            QCOMPARE(card.hint, QStringLiteral("Lihat Dokumen > ") + card.catalogueNumber);
        }
        QCOMPARE(shown, numbers);
    }

    void updateAddsTaggedContentFiles()
    {
        // A value stands between two identical tags; there is no separate closing form with a
        // slash.
        m_install->addContent("4005.mil", "<No_Dokumen>P.5/Menhut-II/2005<No_Dokumen>\r\n"
                                          "<Tanggal>2005-02-01<Tanggal>\r\nisi peraturan");
        Session session(m_install->folder());
        session.open();
        const QStringList tagged = session.filesContaining(QStringLiteral("<No_Dokumen>"));
        QCOMPARE(tagged, QStringList{"4005.mil"});
        const verdalis::catalogue::UpdateOutcome outcome = session.updateCatalogue(tagged);
        QCOMPARE(outcome.added, 1);
        // The record set is opened again after the update, so that the lookup below can find the
        // added record 4005.
        session.openWholeCatalogue();
        QCOMPARE(session.regulation("4005").noDokumen, QStringLiteral("P.5/Menhut-II/2005"));
        QCOMPARE(session.DataPeraturan1.recordCount(), 1); // the record filter is on 4005
    }

    // What no search can read is left out of the file list and named once in one warning; the search and the
    // tag search go on over the rest instead of waiting on a pipe or failing at a broken link.
    void contentEntriesThatCannotBeSearchedAreSkipped()
    {
        const QByteArray content = QFile::encodeName(m_install->contentFolder());
        // Opening a pipe that nobody writes to would wait without end, so the listing has to
        // recognise it from its status and not by trying to read it.
        QCOMPARE(::mkfifo((content + "pipa.mil").constData(), 0644), 0);
        QCOMPARE(::symlink("tidak-ada.mil", (content + "putus.mil").constData()), 0);
        // A link that points to itself never resolves, so it is reported in the same words as the
        // link to a missing file.
        QCOMPARE(::symlink("putar.mil", (content + "putar.mil").constData()), 0);
        // A lone E9 byte before a dot is not valid UTF-8. The file is made through the system call
        // because a QString could not carry that byte into the name.
        const int fd = ::open((content + "caf\xE9.mil").constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "hutan", 5), ssize_t(5));
        ::close(fd);
        QVERIFY(QDir().mkpath(m_install->contentFolder() + "folder.mil"));
        m_install->addContent("4005.mil", "<No_Dokumen>P.5/2005<No_Dokumen>\r\n<Tanggal>2005-02-01<Tanggal>\r\nhutan");
        // A link to a regular file counts as a file: 4006.mil is listed, searched and found to
        // hold the tags of 4005.mil.
        QCOMPARE(::symlink("4005.mil", (content + "4006.mil").constData()), 0);

        Session session(m_install->folder());
        session.open();
        QCOMPARE(session.FileList, (QStringList{"1001.mil", "4003.mil", "4005.mil", "4006.mil", "9999.mil"}));
        // The four are the pipe, the two links that lead nowhere and the badly encoded name. The
        // folder named folder.mil is left out of the listing without being counted.
        QCOMPARE(session.skippedFiles.size(), 4);
        const QString warning = session.skippedFilesWarning();
        for (const QString &name : {QStringLiteral("pipa.mil: bukan berkas biasa"),
                                    QStringLiteral("putus.mil: tautan yang tidak menunjuk ke berkas"),
                                    QStringLiteral("putar.mil: tautan yang tidak menunjuk ke berkas"),
                                    QStringLiteral(": nama berkas bukan teks UTF-8")}) {
            QVERIFY2(warning.contains(name), qPrintable(warning));
        }
        QVERIFY(warning.startsWith(QStringLiteral("4 berkas")));
        QCOMPARE(session.taggedFiles(), (QStringList{"4005.mil", "4006.mil"}));
        SearchSettings settings;
        settings.text = QStringLiteral("hutan");
        verdalis::search::SearchOutcome outcome;
        session.runSearch(settings, outcome);
        QCOMPARE(outcome.fileSF, (QStringList{"1001.mil", "4003.mil", "4005.mil", "4006.mil", "9999.mil"}));
    }

    // Root reads every file: the listing is checked by a child process that has become a normal user.
    void aFileThisUserMayNotReadIsSkipped()
    {
        m_install->addContent("4005.mil", "hutan");
        const QString content = m_install->contentFolder();
        // Only the owner's write permission remains, so a normal user cannot read even a file of
        // their own.
        QVERIFY(QFile::setPermissions(content + "4005.mil", QFileDevice::WriteOwner));
        // Both listings, the one that also hands back each file's status and the plain one.
        const auto check = [&] {
            QStringList files;
            QStringList skipped;
            verdalis::search::listContentFiles(content, files, skipped);
            QStringList withStatus;
            QStringList skippedWithStatus;
            std::vector<verdalis::search::FileStatus> statuses;
            verdalis::search::listContentFiles(content, withStatus, skippedWithStatus, statuses);
            return files == QStringList{"1001.mil", "4003.mil", "9999.mil"} &&
                   skipped == QStringList{"4005.mil: tidak ada izin membaca berkas ini"} && withStatus == files &&
                   skippedWithStatus == skipped && statuses.size() == size_t(files.size());
        };
        // Permission bits bind a normal user, so the check can run in this process. Root is let
        // through regardless and needs the longer way below.
        if (::geteuid() != 0) {
            QVERIFY(check());
            Session session(m_install->folder());
            session.open();
            QCOMPARE(session.skippedFiles, QStringList{"4005.mil: tidak ada izin membaca berkas ini"});
            return;
        }
        // The way down to the folder must be open to the other user; the file itself stays closed to it.
        for (QString folder = content; folder.size() > 1 && folder != QDir::tempPath();
             folder = QFileInfo(QDir::cleanPath(folder)).path()) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        }
        QVERIFY(::chown(QFile::encodeName(content + "4005.mil").constData(), 0, 0) == 0);
        {
            // Root's own file without the owner's permission to read: root reads it all the same.
            QStringList files;
            QStringList skipped;
            std::vector<verdalis::search::FileStatus> statuses;
            verdalis::search::listContentFiles(content, files, skipped, statuses);
            QCOMPARE(files, (QStringList{"1001.mil", "4003.mil", "4005.mil", "9999.mil"}));
            QVERIFY(skipped.isEmpty());
        }
        // Files of the other user: readable by its owner's bits, or closed to it by them while others may read.
        m_install->addContent("4006.mil", "hutan");
        m_install->addContent("4007.mil", "hutan");
        QVERIFY(::chown(QFile::encodeName(content + "4006.mil").constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(content + "4006.mil").constData(), 0400) == 0);
        QVERIFY(::chown(QFile::encodeName(content + "4007.mil").constData(), 65534, 65534) == 0);
        // Mode 0244 lets group and others read but not the owner. The system applies only the
        // owner's bits to the owner, so this file must be skipped even though strangers could read
        // it; 4006.mil with 0400 is the opposite case.
        QVERIFY(::chmod(QFile::encodeName(content + "4007.mil").constData(), 0244) == 0);
        // Runs in the child process, so it hands its verdict back as a bool for the exit code and
        // uses no test macros, whose failures the parent would not count.
        const auto checkOwn = [&] {
            QStringList files;
            QStringList skipped;
            std::vector<verdalis::search::FileStatus> statuses;
            verdalis::search::listContentFiles(content, files, skipped, statuses);
            QStringList plain;
            QStringList plainSkipped;
            verdalis::search::listContentFiles(content, plain, plainSkipped);
            return plain == files && plainSkipped == skipped &&
                   files == QStringList{"1001.mil", "4003.mil", "4006.mil", "9999.mil"} &&
                   skipped == QStringList{"4005.mil: tidak ada izin membaca berkas ini",
                                          "4007.mil: tidak ada izin membaca berkas ini"};
        };
        // A process that gives up root cannot take it back, so the change of user happens in a
        // child while the test itself goes on as root.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child leaves through _exit, which runs no destructors; a normal end could delete the
        // installation folder that the parent still uses.
        if (child == 0) {
            // The group is changed before the user, because after setuid the process no longer has
            // the right to change its group.
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
            ::_exit(dropped && checkOwn() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The exit code means something only if the child ended by itself and not by a signal, so
        // this is checked first.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The index lives in PathTemp when the installation can be written there.
    void theIndexIsKeptInPathTemp()
    {
        Session session(m_install->folder());
        session.open();
        QCOMPARE(Session::indexFolderFor(session.folders), session.folders.pathTemp);
        // The search runs before the index file is looked for, so the test does not demand an
        // index from open() alone.
        QCOMPARE(session.filesContaining(QStringLiteral("lindung")), (QStringList{"1001.mil", "4003.mil", "9999.mil"}));
        QVERIFY(QFile::exists(session.contentSearch().indexFilePath()));
        QVERIFY(session.contentSearch().indexFilePath().startsWith(session.folders.pathTemp));
    }

    // An installation whose PathTemp cannot be written keeps its working copies and its index in the user's cache
    // folder, one folder per installation, and answers the same.
    void theIndexGoesToTheCacheWhenPathTempCannotBeWritten()
    {
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        // Kept so that it can be put back below. A null value means that the variable was not set,
        // and then it is removed again instead of being set to an empty text.
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        // On Linux the user's cache folder is taken from this variable, so the test writes into
        // its own temporary folder and not into the real cache. It must be set before open()
        // chooses the folders.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        // rmpath reports failure when the folder is not there, so its absence counts as success
        // too. The name must be free for the file written next.
        QVERIFY(QDir().rmpath(m_install->folder() + "File/Temp") || !QDir(m_install->folder() + "File/Temp").exists());
        // A plain file in the folder's place also stops root, which a folder with its write
        // permission removed would not.
        QVERIFY(verdalis::testing::writeFile(m_install->folder() + "File/Temp", "bukan folder"));
        Session session(m_install->folder());
        session.open();
        const QString folder = Session::indexFolderFor(session.folders);
        QVERIFY2(folder.startsWith(cache.path() + QStringLiteral("/verdalis/")), qPrintable(folder));
        // open() has moved pathTemp itself, so whatever uses that path follows to the cache, not
        // just the index.
        QCOMPARE(folder, session.folders.pathTemp);
        QCOMPARE(session.filesContaining(QStringLiteral("lindung")), (QStringList{"1001.mil", "4003.mil", "9999.mil"}));
        QVERIFY(QFile::exists(session.contentSearch().indexFilePath()));
        QVERIFY(session.contentSearch().indexFilePath().startsWith(folder));
        if (before.isNull()) {
            qunsetenv("XDG_CACHE_HOME");
        } else {
            qputenv("XDG_CACHE_HOME", before);
        }
    }

    // A catalogue read whole for one search is read again when it changed since, through this session or another.
    void theWholeCatalogueIsReadAgainWhenItChanged()
    {
        Session session(m_install->folder());
        session.open();
        session.openWholeCatalogue();
        QCOMPARE(session.DataPeraturan1.recordCount(), 2);
        session.openWholeCatalogue();
        QCOMPARE(session.DataPeraturan1.recordCount(), 2);
        // The fixture adds this record without going through the session, so the session has to
        // notice a change made from outside.
        m_install->addRecord(9999, "Undang-Undang", "Nomor 1 Tahun 2000", "2000-01-01", "Baru");
        session.openWholeCatalogue();
        QCOMPARE(session.DataPeraturan1.recordCount(), 3);
        // The lookup filters the shared set to 9999. The last openWholeCatalogue() must therefore
        // both lift that filter and see the deletion made over the session's own connection to
        // arrive at 2.
        QVERIFY(session.regulation(QStringLiteral("9999")).found);
        session.Koneksi1.execute(QStringLiteral("delete from Peraturan where No_Data = 9999"));
        session.openWholeCatalogue();
        QCOMPARE(session.DataPeraturan1.recordCount(), 2);
    }

private:
    // Owns the installation on disk. Sessions are local to the tests, so they are gone before
    // init() replaces it.
    std::unique_ptr<Installation> m_install;
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
