// verdalis [BERKAS]: the program, with the optional document that the viewers open. Exit codes that scripts can rely
// on: 0 ended normally, 1 could not start (the settings file is missing or short), 2 wrong usage.

#include "app/ui/TMain1.h"
#include "base/Version.h"
#include "translations/QtTranslation.h"
#include "widgets/Dialogs.h"
#include "widgets/ProgramLook.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kUsageError = 2;

void printHelp(QTextStream &out)
{
    out << "Pemakaian: verdalis [PILIHAN] [BERKAS]\n"
           "Mencari dan membaca peraturan bidang kehutanan, dan mencari istilahnya di kamus.\n\n"
           "  BERKAS          dokumen (.rtf, .txt, .htm) yang dibuka oleh penampil dokumen\n"
           "  --collection FOLDER\n"
           "                  koleksi peraturan yang dipakai (folder yang memuat pengaturan.mil); tanpa pilihan ini\n"
           "                  variabel lingkungan VERDALIS_COLLECTION, lalu folder program, lalu /opt/verdalis/\n"
           "  -h, --help      menampilkan bantuan ini, lalu selesai\n"
           "  -v, --version   menampilkan versi program, lalu selesai\n"
           "  --              akhir pilihan: argumen sesudahnya adalah nama berkas, walaupun diawali \"-\"\n\n"
           "Pilihan Qt (misalnya -platform, -style) juga diterima.\n"
           "Kode keluar: 0 selesai, 1 gagal dijalankan (misalnya berkas pengaturan tidak ada), 2 pemakaian salah.\n";
}

int usageError(const QString &message)
{
    QTextStream err(stderr);
    err << "verdalis: " << message << "\nKetik \"verdalis --help\" untuk melihat pemakaiannya.\n";
    return kUsageError;
}

// Qt's own options, which QApplication takes from the command line (with one dash or two, a value after a space
// or an "="): true when argv[i] is one, with i moved past its value.
bool isQtOption(const QString &argument, int &i)
{
    static const QStringList withValue{"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "session",
                                       "style",
                                       "stylesheet",
                                       "display",
                                       "geometry",
                                       "title",
                                       "name",
                                       "visual",
                                       "ncols",
                                       "cmap",
                                       "im",
                                       "fontengine",
                                       "dialogs"};
    static const QStringList alone{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (name.startsWith(QLatin1String("qmljsdebugger="))) {
        return true;
    }
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals > 0) {
        return withValue.contains(name.left(equals));
    }
    if (alone.contains(name)) {
        return true;
    }
    if (withValue.contains(name)) {
        ++i; // its value, when there is one, is Qt's too
        return true;
    }
    return false;
}

// The command line before Qt starts, so that help, version and usage errors need no display. Returns the exit code
// when the program is not to start, -1 when it is; `files` gets the one file name, if any.
int readCommandLine(const QStringList &arguments, QStringList &files, QString &collection)
{
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (optionsEnded || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            files.append(a);
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--collection")) {
            if (i + 1 >= arguments.size()) {
                return usageError(QStringLiteral("--collection memerlukan nama folder koleksi"));
            }
            collection = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--collection="))) {
            collection = a.mid(int(qstrlen("--collection=")));
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream out(stdout);
            printHelp(out);
            return 0;
        } else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            QTextStream out(stdout);
            out << verdalis::base::applicationTitle() << "\n";
            return 0;
        } else if (!isQtOption(a, i)) {
            return usageError(QStringLiteral("pilihan \"%1\" tidak dikenal").arg(a));
        }
    }
    if (files.size() > 1) {
        return usageError(QStringLiteral("hanya satu berkas yang dapat dibuka, bukan %1").arg(files.size()));
    }
    return -1;
}

// A collection named on the command line or by VERDALIS_COLLECTION must be one: its own settings file is read,
// never another installation's in its place. Returns the exit code when it is none, -1 otherwise.
int refuseCollectionThatIsNone(const QString &collection)
{
    if (collection.isEmpty()) {
        return -1;
    }
    const QFileInfo folder(collection);
    if (!folder.isDir() || !QFileInfo::exists(folder.absoluteFilePath() + QStringLiteral("/pengaturan.mil"))) {
        QTextStream(stderr) << "verdalis: " << collection
                            << " bukan koleksi peraturan: folder itu tidak memuat pengaturan.mil (buat koleksi "
                               "kosong dengan \"verdalis-tool init "
                            << collection << "\")\n";
        return 1;
    }
    return -1;
}

// With VERDALIS_START_CHECK set, the program starts as usual but opens no message box: it prints every message
// the start-up would have shown to standard error and ends once its windows are up, with 0 when the start-up
// showed no warning or error. An administrator checks an installation with it as a normal user would meet it.
bool startCheckRequested()
{
    return !qEnvironmentVariableIsEmpty("VERDALIS_START_CHECK");
}

int reportStartCheck(bool started)
{
    using verdalis::ui::Dialogs;
    QTextStream err(stderr);
    bool troubled = !started;
    for (const Dialogs::Shown &shown : Dialogs::shown()) {
        const bool trouble = shown.kind == Dialogs::Kind::Warning || shown.kind == Dialogs::Kind::Error;
        troubled = troubled || trouble;
        err << "verdalis: " << (trouble ? "masalah" : "pesan") << " \"" << shown.caption << "\": " << shown.text
            << "\n";
    }
    err << "verdalis: " << (troubled ? "program tidak dapat dimulai dengan baik" : "program dimulai dengan baik")
        << "\n";
    return troubled ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QStringList files;
    QString collection = qEnvironmentVariable("VERDALIS_COLLECTION");
    const int answered = readCommandLine(arguments, files, collection);
    if (answered >= 0) {
        return answered;
    }
    const int refused = refuseCollectionThatIsNone(collection);
    if (refused >= 0) {
        return refused;
    }
    // Qt's own dialogs, not the desktop's: only they show the program's Indonesian texts.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt sees the command line up to "--": a file name after it, such as "-style.rtf", is never one of its options.
    int qtArgc = 1;
    while (qtArgc < argc && qstrcmp(argv[qtArgc], "--") != 0) {
        ++qtArgc;
    }
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(verdalis::base::applicationTitle());
    QApplication::setApplicationDisplayName(verdalis::base::applicationTitle());
    QApplication::setApplicationVersion(verdalis::base::versionText());
    QApplication::setDesktopFileName(QStringLiteral("id.verdalis.Verdalis"));
    verdalis::translation::installQtTranslation();
    // The program's light palette before any window is made, whatever the desktop's theme.
    verdalis::ui::useProgramLook();

    const bool startCheck = startCheckRequested();
    if (startCheck) {
        verdalis::ui::Dialogs::setScripted(true);
    }
    verdalis::ui::TMain1 main(collection, files);
    if (!main.startedUp()) {
        return startCheck ? reportStartCheck(false) : 1;
    }
    main.show();
    if (startCheck) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        QApplication::exec();
        return reportStartCheck(true);
    }
    return QApplication::exec();
}
