// The program's command line: --help and --version answered without a display, usage errors with exit code 2,
// "--" before a file name that begins with "-".

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TestProgramCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // a text standard output starts with; empty: it stays empty
        QTest::addColumn<QString>("err"); // a text standard error holds; empty: standard error stays empty
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Pemakaian: verdalis [PILIHAN] [BERKAS]\n"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Pemakaian: verdalis"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Verdalis Versi 2.01\n"
                                   << "";
        QTest::newRow("-v after a file name") << QStringList{"dokumen.rtf", "-v"} << 0 << "Verdalis Versi 2.01\n"
                                              << "";
        QTest::newRow("unknown option") << QStringList{"--layar-penuh"} << 2 << ""
                                        << "verdalis: pilihan \"--layar-penuh\" tidak dikenal";
        QTest::newRow("two files") << QStringList{"a.rtf", "b.rtf"} << 2 << ""
                                   << "hanya satu berkas yang dapat dibuka, bukan 2";
        // After "--" a "--help" is a file name: the program starts (and, with no installation beside the
        // build's executable, says that its settings file is missing).
        QTest::newRow("-- before a file name") << QStringList{"--", "--help"} << 1 << ""
                                               << "pengaturan.mil";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // --help and --version need no display at all; a start-up runs offscreen and opens no message box.
        const bool starts = exitCode == 1;
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (starts) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("VERDALIS_START_CHECK"), QStringLiteral("1"));
        } else {
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VERDALIS_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString standardOut = QString::fromUtf8(process.readAllStandardOutput());
        const QString standardErr = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        if (out.isEmpty()) {
            QCOMPARE(standardOut, QString());
        } else {
            QVERIFY2(standardOut.startsWith(out), qPrintable(standardOut));
        }
        if (err.isEmpty()) {
            QCOMPARE(standardErr, QString());
        } else {
            QVERIFY2(standardErr.contains(err), qPrintable(standardErr));
        }
    }

    // The collection the program runs on: --collection, else VERDALIS_COLLECTION; a folder that is no collection is
    // refused with its name, never replaced by another installation.
    void aCollectionIsNamedOnTheCommandLineOrInTheEnvironment_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("--collection FOLDER")
            << QStringList{"--collection", "@koleksi"} << "" << 0 << "program dimulai dengan baik";
        QTest::newRow("--collection=FOLDER")
            << QStringList{"--collection=@koleksi"} << "" << 0 << "program dimulai dengan baik";
        QTest::newRow("the environment") << QStringList() << "@koleksi" << 0 << "program dimulai dengan baik";
        QTest::newRow("the command line before the environment")
            << QStringList{"--collection", "@koleksi"} << "@kosong" << 0 << "program dimulai dengan baik";
        QTest::newRow("a folder that is no collection")
            << QStringList{"--collection", "@kosong"} << "" << 1 << "bukan koleksi peraturan";
        QTest::newRow("no folder after --collection")
            << QStringList{"--collection"} << "" << 2 << "--collection memerlukan nama folder koleksi";
    }

    void aCollectionIsNamedOnTheCommandLineOrInTheEnvironment()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString collection = dir.filePath(QStringLiteral("koleksi"));
        QCOMPARE(verdalis::testing::runTool({"init", collection}).exitCode, 0);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("kosong"))));
        const auto place = [&](QString text) { return text.replace(QLatin1Char('@'), dir.path() + QLatin1Char('/')); };
        for (QString &argument : arguments) {
            argument = place(argument);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VERDALIS_START_CHECK"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("VERDALIS_COLLECTION"));
        if (!environment.isEmpty()) {
            env.insert(QStringLiteral("VERDALIS_COLLECTION"), place(environment));
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VERDALIS_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(120000));
        const QString standardErr = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY2(standardErr.contains(err), qPrintable(standardErr));
        // An empty collection starts without a warning: no reference work named yet is no fault.
        QVERIFY2(!standardErr.contains(QStringLiteral("masalah")), qPrintable(standardErr));
    }
};

QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "tst_programcommandline.moc"
