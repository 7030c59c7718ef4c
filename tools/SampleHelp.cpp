// The help files of a sample installation: the welcome page (settings line 1) and the user guide (line 7),
// with the screenshots of the program that the guide shows beside it.
#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "base/Version.h"
#include "catalogue/DateText.h"
#include "tools/SampleData.h"
#include "tools/ToolRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace verdalis::tool {

namespace {

// The screenshots live in the source tree beside the code that renders them; the tool is built from that
// tree, so its own source path leads there.
QString guideImageFolder()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../info/guide/");
}

const QStringList &guideImages()
{
    static const QStringList images{
        QStringLiteral("utama.png"),        QStringLiteral("filter.png"),     QStringLiteral("halaman.png"),
        QStringLiteral("dokumen.png"),      QStringLiteral("olahdata.png"),   QStringLiteral("pustaka.png"),
        QStringLiteral("kamus.png"),        QStringLiteral("singkatan.png"),  QStringLiteral("pengaturan.png"),
        QStringLiteral("bantuan.png"),      QStringLiteral("tentang.png"),    QStringLiteral("pembaruan.png"),
        QStringLiteral("sunting.png"),      QStringLiteral("menuformat.png"), QStringLiteral("alatbaca.png"),
        QStringLiteral("hasilkonteks.png"), QStringLiteral("riwayat.png"),    QStringLiteral("definisi.png")};
    return images;
}

// The pages are resource files (tools/sample/*.htm) in which "@STYLE@" stands for the style sheet they share,
// "@DATE_FORMS@" for the list of the date forms the catalogue update accepts, and "@TITLE@" for the title of
// the program.
QString style()
{
    return QStringLiteral("<style>\n") + sampleResourceText(QStringLiteral("help-style.css")) +
           QStringLiteral("</style>");
}

// One line per accepted form: "<li><code>dd/MM/yyyy (17/03/2004)</code></li>".
QString dateFormsList()
{
    QString items;
    for (const QString &form : catalogue::acceptedDateForms()) {
        items += QStringLiteral("<li><code>%1</code></li>\n").arg(form.toHtmlEscaped());
    }
    return items;
}

QString welcomePage()
{
    return sampleResourceText(QStringLiteral("welcome.htm")).replace(QLatin1String("@STYLE@"), style());
}

QString userGuide()
{
    return sampleResourceText(QStringLiteral("user-guide.htm"))
        .replace(QLatin1String("@STYLE@"), style())
        .replace(QLatin1String("@DATE_FORMS@"), dateFormsList());
}

void writeHtml(const QString &path, QString html)
{
    html.replace(QLatin1String("@TITLE@"), base::applicationTitle());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw Failure(QStringLiteral("cannot create the folder of %1").arg(path));
    }
    base::writeFileAtomically(path, html.toUtf8());
}

bool writeHelpFiles(const SampleInstallation &installation)
{
    QTextStream err(stderr);
    try {
        writeHtml(installation.folder + QStringLiteral("File/Intro/index.htm"), welcomePage());
        const QString guideFolder = installation.folder + QStringLiteral("File/Bantuan/");
        writeHtml(guideFolder + QStringLiteral("panduan.htm"), userGuide());
        QStringList missing;
        for (const QString &image : guideImages()) {
            const QString source = guideImageFolder() + image;
            const QString target = guideFolder + image;
            QFile::remove(target);
            if (!QFile::exists(source)) {
                missing.append(image);
            } else if (!QFile::copy(source, target)) {
                throw Failure(QStringLiteral("cannot copy %1 to %2").arg(source, target));
            }
        }
        if (!missing.isEmpty()) {
            err << "verdalis-tool sample: the user guide has no screenshot " << missing.join(QStringLiteral(", "))
                << " (looked in " << QDir::cleanPath(guideImageFolder()) << ")\n";
        }
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: help files: " << failure.message() << "\n";
        return false;
    }
    return true;
}

const SampleStepRegistration helpFiles{SampleStep{30, QStringLiteral("help files"), writeHelpFiles}};

} // namespace

} // namespace verdalis::tool
