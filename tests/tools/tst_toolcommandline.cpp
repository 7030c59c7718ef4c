// verdalis-tool's own command line: help, version, exit codes that scripts rely on, "--" as the end of the
// options, and nothing on standard error on a run that went well.

#include "support/Installation.h"
#include "support/TestSupport.h"

#include "search/HitContext.h"
#include "search/ResultCsv.h"
#include "search/ResultRecords.h"
#include "session/Session.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace verdalis;

namespace {

using testing::ToolRun;

// Runs the tool the way a cron job or a container does: no XDG_RUNTIME_DIR and no QT_QPA_PLATFORM.
ToolRun runTool(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return testing::runTool(arguments, environment);
}

} // namespace

class TestToolCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpVersionAndExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // a text standard output holds; empty: it stays empty
        QTest::addColumn<QString>("err"); // a text standard error holds; empty: standard error stays empty
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Commands:\n  add DIR FILE..."
                                << "";
        QTest::newRow("help") << QStringList{"help"} << 0 << "  import-mdb [--force] FILE.mdb OUT.db"
                              << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "verdalis-tool 2.01\n"
                                   << "";
        QTest::newRow("help COMMAND") << QStringList{"help", "search"} << 0 << "Usage: verdalis-tool search [--frasa]"
                                      << "";
        QTest::newRow("COMMAND --help") << QStringList{"import-mdb", "--help"} << 0 << "Usage: verdalis-tool import-mdb"
                                        << "";
        QTest::newRow("no command") << QStringList{} << 2 << ""
                                    << "Usage: verdalis-tool COMMAND";
        QTest::newRow("unknown command") << QStringList{"cari"} << 2 << ""
                                         << "unknown command \"cari\"";
        QTest::newRow("help for an unknown command") << QStringList{"help", "cari"} << 2 << ""
                                                     << "unknown command \"cari\"";
        QTest::newRow("unknown option") << QStringList{"--verbose"} << 2 << ""
                                        << "unknown option --verbose";
        QTest::newRow("--version with more") << QStringList{"--version", "x"} << 2 << ""
                                             << "takes no arguments";
        QTest::newRow("a command's usage error") << QStringList{"search", "DIR"} << 2 << ""
                                                 << "expected DIR and TEXT";
        QTest::newRow("a command's failure") << QStringList{"search", "/tidak/ada", "hutan"} << 1 << ""
                                             << "pengaturan.mil";
    }

    void helpVersionAndExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (out.isEmpty()) {
            QCOMPARE(run.out, QString());
        } else {
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        }
        if (err.isEmpty()) {
            QCOMPARE(run.err, QString());
        } else {
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
        }
        QVERIFY2(!run.err.contains(QLatin1String("XDG_RUNTIME_DIR")), qPrintable(run.err));
    }

    // A search that goes well prints its hits and nothing on standard error: no word about XDG_RUNTIME_DIR from
    // Qt, with or without the variable.
    void aSearchWritesNothingToStandardError()
    {
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1, "Undang-Undang", "41 Tahun 1999", "1999-09-30", "Kehutanan");
        install.addContent("1.mil", "Hutan lindung dijaga bersama.");
        const ToolRun run = runTool({"search", install.folder(), "lindung"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("1.mil\nTotal Data : 1\n"));
        QCOMPARE(run.err, QString());
    }

    // `--csv` writes the result list exactly as "Ekspor Hasil" does: the same bytes as the writer the window uses,
    // for the rows of the same search, with their context and hit counts.
    void aSearchWritesTheResultListAsCsv()
    {
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1, "Undang-Undang", "41 Tahun 1999", "1999-09-30", "Kehutanan, \"hutan\" lindung");
        install.addRecord(2, "Peraturan Pemerintah", "6 Tahun 2007", "2007-01-08", "Tata hutan");
        install.addContent("1.mil", "Hutan lindung dijaga bersama. Hutan lindung juga.");
        install.addContent("2.mil", "Hutan produksi saja.");
        const ToolRun run = runTool({"search", "--csv", install.folder(), "lindung"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        session::Session session(install.folder());
        session.open();
        session.openWholeCatalogue();
        const QStringList hits{QStringLiteral("1.mil")};
        const auto rows = search::resultRows(hits, 1, session.DataPeraturan1);
        const auto contexts = search::contextsOfRows(session.folders.pathContent, hits, rows,
                                                     search::searchPatterns(QStringLiteral("lindung"), false));
        QCOMPARE(run.out, QString::fromUtf8(search::resultCsv(rows, contexts)));
        QVERIFY(run.out.contains(QLatin1String("\"Kehutanan, \"\"hutan\"\" lindung\"")));
        QCOMPARE(contexts.at(0).hitCount, 2);
    }

    // A run that could not finish prints no list: the failure on standard error, exit code 1. Here the catalogue the
    // result list is read from is no database.
    void aSearchThatCannotFinishPrintsItsFailureAlone()
    {
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1, "Undang-Undang", "41 Tahun 1999", "1999-09-30", "Kehutanan");
        install.addContent("1.mil", "Hutan lindung dijaga bersama.");
        QVERIFY(testing::writeFile(install.catalogueDatabase(), QByteArray(4096, 'x')));
        const ToolRun run = runTool({"search", "--csv", install.folder(), "lindung"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QLatin1String("verdalis-tool search: ")) && run.err.endsWith(u'\n') &&
                     run.err.count(u'\n') == 1,
                 qPrintable(run.err));
    }

    // "--" ends the options: a text that begins with "--" is searched for, not taken as an unknown option.
    void endOfOptions_data()
    {
        QTest::addColumn<QStringList>("arguments"); // "@" is the installation folder
        QTest::addColumn<QString>("out");
        QTest::newRow("text after --") << QStringList{"@", "--", "--hutan"} << "2.mil\nTotal Data : 1\n";
        QTest::newRow("options before --") << QStringList{"--frasa", "--", "@", "--hutan"} << "2.mil\nTotal Data : 1\n";
        QTest::newRow("an option name after -- is a text") << QStringList{"@", "--", "--frasa"} << "Total Data : 0\n";
    }

    void endOfOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addRecord(1, "Undang-Undang", "41 Tahun 1999", "1999-09-30", "Kehutanan");
        install.addRecord(2, "Peraturan Pemerintah", "6 Tahun 2007", "2007-01-08", "Tata hutan");
        install.addContent("1.mil", "Hutan lindung dijaga bersama.");
        install.addContent("2.mil", "Tanda --hutan dipakai di sini.");
        QStringList args{QStringLiteral("search")};
        for (const QString &a : arguments) {
            args.append(a == QLatin1String("@") ? install.folder() : a);
        }
        const ToolRun run = runTool(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, QString());
    }

    // The same for import-mdb, which ends its options at "--" already: a file whose name begins with "--".
    void importMdbEndsItsOptionsToo()
    {
        const ToolRun withoutMarker = runTool({"import-mdb", "--lama.mdb", "baru.db"});
        QCOMPARE(withoutMarker.exitCode, 2);
        QVERIFY2(withoutMarker.err.contains(QLatin1String("unknown option --lama.mdb")), qPrintable(withoutMarker.err));
        const ToolRun withMarker = runTool({"import-mdb", "--", "--lama.mdb", "baru.db"});
        QCOMPARE(withMarker.exitCode, 1);
        QVERIFY2(withMarker.err.contains(QLatin1String("--lama.mdb is not a file that can be read")),
                 qPrintable(withMarker.err));
    }
};

QTEST_GUILESS_MAIN(TestToolCommandLine)
#include "tst_toolcommandline.moc"
