/*
 * Fixes where the parts of a sample installation lie, and plans and writes its catalogue. The path
 * helpers build on installationFolder, and the settings lines are filled from them, so both name
 * the same places. planCatalogue draws types and dates first, then numbers, then the rows that are
 * left out or get gaps. The caller adds the texts before writeCatalogue stores the rows marked as
 * catalogued. The type table ties this together: its order gives the type indexes, its weights the
 * shares, and its first digits the number ranges.
 */
#include "tools/SampleCatalogue.h"

#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/Database.h"
#include "session/Settings.h"
#include "tools/SampleRandom.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <functional>

namespace verdalis::tool {

QString installationFolder(const QString &dir)
{
    // A relative folder is resolved against the current directory. cleanPath drops a final '/'
    // except for the root itself, hence the test: without it the root would become "//".
    QString folder = QDir::cleanPath(QDir(dir).absolutePath());
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

QString databaseFolder(const QString &dir)
{
    // The final '/' from installationFolder is what lets this and the following helpers simply
    // append; each result for a folder ends in '/' again for the same reason.
    return installationFolder(dir) + QStringLiteral("Database/");
}

QString contentFolder(const QString &dir)
{
    return installationFolder(dir) + QStringLiteral("File/Content/");
}

QString fullFolder(const QString &dir)
{
    return installationFolder(dir) + QStringLiteral("File/Full/");
}

QString tempFolder(const QString &dir)
{
    return installationFolder(dir) + QStringLiteral("File/Temp/");
}

QString catalogueDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("Peraturan.mdb");
}

QString kamusRimbawanDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("KamusRimbawan.mdb");
}

QString kamusPemerintahanDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("KamusPemerintahan.mdb");
}

QString kamusKonservasiDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("KamusKonservasi.mdb");
}

QString alamatInstansiDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("AlamatInstansi.mdb");
}

QString tupoksiDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("Tupoksi.mdb");
}

QString alamatPejabatDatabasePath(const QString &dir)
{
    return databaseFolder(dir) + QStringLiteral("AlamatPejabat.mdb");
}

QString welcomePageName()
{
    // Relative, unlike the database paths above; sampleSettingsLines stores it as it stands.
    return QStringLiteral("File/Intro/index.htm");
}

QString userGuideName()
{
    return QStringLiteral("File/Bantuan/panduan.htm");
}

QStringList sampleSettingsLines(const QString &dir)
{
    QStringList lines;
    // The list gets its full length first, so the assignments by index below are within range and
    // each line without a value stays in place as an empty line. Leaving such lines out would
    // shift the meaning of those after them.
    for (int i = 0; i < session::line::Count; ++i) {
        lines.append(QString());
    }
    lines[session::line::Peraturan] = catalogueDatabasePath(dir);
    lines[session::line::WelcomePage] = welcomePageName();
    lines[session::line::WelcomeOption] = QStringLiteral("1");
    lines[session::line::KamusRimbawan] = kamusRimbawanDatabasePath(dir);
    lines[session::line::KamusPemerintahan] = kamusPemerintahanDatabasePath(dir);
    lines[session::line::UserGuide] = userGuideName();
    lines[session::line::KamusKonservasi] = kamusKonservasiDatabasePath(dir);
    lines[session::line::AlamatInstansi] = alamatInstansiDatabasePath(dir);
    lines[session::line::Tupoksi] = tupoksiDatabasePath(dir);
    lines[session::line::AlamatPejabat] = alamatPejabatDatabasePath(dir);
    return lines;
}

void writeSettingsFile(const QString &dir)
{
    session::SettingsFile settings;
    settings.lines = sampleSettingsLines(dir);
    settings.encoding = text::Encoding::Ansi;
    // Checked before writing, so that no settings file with damaged paths is produced. The message
    // blames the folder because the fixed parts of the lines are plain ASCII.
    if (!text::representableIn1252(settings.lines.join(QString()))) {
        throw Failure(QStringLiteral("the folder %1 has characters that the Windows-1252 settings file cannot hold")
                          .arg(installationFolder(dir)));
    }
    settings.write(installationFolder(dir) + session::settingsFileName());
}

const std::vector<SampleDocumentType> &sampleDocumentTypes()
{
    const QString president = QStringLiteral("PRESIDEN REPUBLIK INDONESIA");
    const QString minister = QStringLiteral("MENTERI KEHUTANAN");
    // Built on the first call and kept until the program ends, so callers may hold references into
    // it. The weights must add up to 100 for weightedType to give each type its share, and each
    // first digit must be unique. planCatalogue uses the position in this list as the type, so
    // entries may be reordered only at the price of a different sample for the same seed.
    static const std::vector<SampleDocumentType> types = {
        {QStringLiteral("Undang-Undang"), 1, QStringLiteral("UNDANG-UNDANG REPUBLIK INDONESIA"),
         QStringLiteral("Undang-Undang ini"), president, QStringLiteral("UU"), 1967, 2024, 6},
        {QStringLiteral("Peraturan Pemerintah"), 2, QStringLiteral("PERATURAN PEMERINTAH REPUBLIK INDONESIA"),
         QStringLiteral("Peraturan Pemerintah ini"), president, QStringLiteral("PP"), 1970, 2024, 12},
        {QStringLiteral("Keputusan Presiden"), 3, QStringLiteral("KEPUTUSAN PRESIDEN REPUBLIK INDONESIA"),
         QStringLiteral("Keputusan Presiden ini"), president, QStringLiteral("Keppres"), 1967, 2012, 7},
        {QStringLiteral("Peraturan Menteri Kehutanan"), 4,
         QStringLiteral("PERATURAN MENTERI KEHUTANAN REPUBLIK INDONESIA"), QStringLiteral("Peraturan Menteri ini"),
         minister, QStringLiteral("Permenhut"), 2004, 2024, 20},
        {QStringLiteral("Instruksi Presiden"), 5, QStringLiteral("INSTRUKSI PRESIDEN REPUBLIK INDONESIA"),
         QStringLiteral("Instruksi Presiden ini"), president, QStringLiteral("Inpres"), 1970, 2020, 3},
        {QStringLiteral("Keputusan Menteri Kehutanan"), 6, QStringLiteral("KEPUTUSAN MENTERI KEHUTANAN"),
         QStringLiteral("Keputusan Menteri ini"), minister, QStringLiteral("Kepmenhut"), 1983, 2012, 28},
        {QStringLiteral("Surat Edaran"), 7, QStringLiteral("SURAT EDARAN MENTERI KEHUTANAN"),
         QStringLiteral("Surat Edaran ini"), minister, QStringLiteral("SE"), 1985, 2024, 6},
        {QStringLiteral("Keputusan Kepala BAPEDAL"), 8,
         QStringLiteral("KEPUTUSAN KEPALA BADAN PENGENDALIAN DAMPAK LINGKUNGAN"),
         QStringLiteral("Keputusan Kepala Badan ini"), QStringLiteral("KEPALA BADAN PENGENDALIAN DAMPAK LINGKUNGAN"),
         QStringLiteral("Kep-BAPEDAL"), 1991, 2002, 5},
        {QStringLiteral("Keputusan Eselon I"), 9,
         QStringLiteral("KEPUTUSAN DIREKTUR JENDERAL PERLINDUNGAN HUTAN DAN KONSERVASI ALAM"),
         QStringLiteral("Keputusan Direktur Jenderal ini"),
         QStringLiteral("DIREKTUR JENDERAL PERLINDUNGAN HUTAN DAN KONSERVASI ALAM"), QStringLiteral("SK Dirjen"), 1975,
         2024, 13},
    };
    return types;
}

const SampleDocumentType &sampleTypeOfNumber(int noData)
{
    const QString digits = QString::number(noData);
    // 1003 gives 1. For a negative number the first character is '-', whose digit value is -1, so
    // no type matches and the first one is returned, as for 0.
    const int first = digits.isEmpty() ? 0 : digits.at(0).digitValue();
    for (const SampleDocumentType &type : sampleDocumentTypes()) {
        if (type.firstDigit == first) {
            return type;
        }
    }
    return sampleDocumentTypes().front();
}

namespace {

// How far apart the document numbers of one type lie within one year, and where they start.
int numberStep(int firstDigit)
{
    // The value is the largest step, not a fixed one: planCatalogue adds between 1 and this many
    // to the previous document number of the year. A larger step gives a type higher document
    // numbers, as if more had been issued.
    switch (firstDigit) {
    case 1:
        return 4;
    case 2:
        return 6;
    case 5:
        return 3;
    case 6:
        return 40;
    case 9:
        return 20;
    default:
        return 8;
    }
}

// "Nomor 41 Tahun 1999", "P.12/Menhut-II/2004", "SK.456/Kpts-II/1999", "KEP-56/BAPEDAL/03/1994", ...
QString documentNumber(int firstDigit, int number, const QDate &date)
{
    const QString n = QString::number(number);
    const QString year = QString::number(date.year());
    const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    // The pattern depends on the type and, for 4, 6, 7 and 9, on the year as well. Number 12 of
    // type 6 reads "12/Kpts-II/1985", "SK.12/Kpts-II/1999" or "SK.12/Menhut-II/2005". The month,
    // padded to two digits, appears only for type 8 and for type 4 from 2015 on.
    switch (firstDigit) {
    case 4:
        return date.year() < 2015 ? QStringLiteral("P.%1/Menhut-II/%2").arg(n, year)
                                  : QStringLiteral("P.%1/MENLHK/SETJEN/KUM.1/%2/%3").arg(n, month, year);
    case 6:
        if (date.year() < 1990) {
            return QStringLiteral("%1/Kpts-II/%2").arg(n, year);
        }
        return date.year() < 2003 ? QStringLiteral("SK.%1/Kpts-II/%2").arg(n, year)
                                  : QStringLiteral("SK.%1/Menhut-II/%2").arg(n, year);
    case 7:
        return date.year() < 2000 ? QStringLiteral("%1/Menhut-II/%2").arg(n, year)
                                  : QStringLiteral("SE.%1/Menhut-II/%2").arg(n, year);
    case 8:
        return QStringLiteral("KEP-%1/BAPEDAL/%2/%3").arg(n, month, year);
    case 9:
        return date.year() < 2000 ? QStringLiteral("%1/Kpts/DJ-VI/%2").arg(n, year)
                                  : QStringLiteral("SK.%1/IV-SET/%2").arg(n, year);
    default:
        return QStringLiteral("Nomor %1 Tahun %2").arg(n, year);
    }
}

int weightedType(SampleRandom &random)
{
    const auto &types = sampleDocumentTypes();
    int draw = random.below(100);
    for (int i = 0; i < int(types.size()); ++i) {
        // Subtracting the weights in turn finds the share the draw falls into: 17 becomes 11 after
        // the first type (6) and -1 after the second (12), so index 1 is returned. Draws 0 to 5
        // give index 0.
        draw -= types[i].weight;
        if (draw < 0) {
            return i;
        }
    }
    // Reached only if the weights add up to less than 100; the last type then takes the rest.
    return int(types.size()) - 1;
}

// One regulation of the list, drawn from the rows not yet given a role.
int drawIndex(SampleRandom &random, const std::vector<char> &taken, const std::function<bool(int)> &fits)
{
    // The candidates are collected first, so one draw is enough and each has its place in it. With
    // no candidate nothing is drawn and -1 is returned, which callers must test before using it as
    // an index.
    std::vector<int> free;
    for (int i = 0; i < int(taken.size()); ++i) {
        if (!taken[i] && fits(i)) {
            free.push_back(i);
        }
    }
    return free.empty() ? -1 : free[random.below(int(free.size()))];
}

} // namespace

std::vector<SampleRegulation> planCatalogue(int count, quint32 seed)
{
    const auto &types = sampleDocumentTypes();
    const int typeCount = int(types.size());
    // One generator serves the whole plan, so adding, removing or moving a draw anywhere below
    // shifts the values of the draws after it, and the same seed then gives a different catalogue.
    SampleRandom random(seed, 1);

    struct Draft
    {
        // Index into `types`, not the first digit of the catalogue number.
        int type;
        QDate date;
    };
    std::vector<Draft> drafts;
    drafts.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The first drafts take each type once, and only the rest are drawn by weight. This is why
        // `count` must not be smaller than the number of types if each is to occur.
        const int type = i < typeCount ? i : weightedType(random);
        const SampleDocumentType &t = types[type];
        const int year = random.between(t.firstYear, t.lastYear);
        const int month = random.between(1, 12);
        const int day = random.between(1, QDate(year, month, 1).daysInMonth());
        drafts.push_back({type, QDate(year, month, day)});
    }

    // Catalogue numbers run in date order within a type, with small gaps, in a range wide enough that the
    // numbers of one type never reach the next digit: "1001", "1003", ... for a few hundred regulations.
    int range = 1000;
    // A type's numbers start at most 9 above its base and rise by at most 2 per row, so a range
    // above twice the count holds them. For 499 regulations it stays 1000; for 500 it becomes
    // 10000, and type 1 then starts at 10001 or later.
    while (range <= 2 * count) {
        range *= 10;
    }
    std::vector<SampleRegulation> regulations;
    regulations.reserve(count);
    for (int type = 0; type < typeCount; ++type) {
        std::vector<const Draft *> ofType;
        for (const Draft &d : drafts) {
            if (d.type == type) {
                // The pointers lead into `drafts`, which must not grow or be reordered from here
                // on.
                ofType.push_back(&d);
            }
        }
        // Sorting by date before numbering makes both the catalogue number and, within a year, the
        // document number rise with the date.
        std::stable_sort(ofType.begin(), ofType.end(),
                         [](const Draft *a, const Draft *b) { return a->date < b->date; });
        const SampleDocumentType &t = types[type];
        int number = t.firstDigit * range + random.between(1, 9);
        QHash<int, int> lastNumberOfYear;
        for (const Draft *d : ofType) {
            SampleRegulation r;
            r.noData = number;
            number += random.between(1, 2);
            r.jenisDokumen = t.name;
            r.tanggal = d->date;
            // A year seen for the first time is inserted with 0, which marks its first document.
            // Drawing 5 and then a step of 3 gives numbers 5 and 8 for that year; another year
            // starts afresh. The reference writes the new number back into the hash.
            int &documentNo = lastNumberOfYear[d->date.year()];
            documentNo += documentNo == 0 ? random.between(1, 12) : random.between(1, numberStep(t.firstDigit));
            r.noDokumen = documentNumber(t.firstDigit, documentNo, d->date);
            r.singkatan = QStringLiteral("%1 %2/%3").arg(t.shortForm).arg(documentNo).arg(d->date.year());
            regulations.push_back(r);
        }
    }
    // Numbers are unique, since types have separate ranges and each step is at least 1. The sort
    // gives catalogue order even if the type table is not in order of its digits.
    std::sort(regulations.begin(), regulations.end(),
              [](const SampleRegulation &a, const SampleRegulation &b) { return a.noData < b.noData; });

    // The first row of every type keeps its type and date, so every type stays in the catalogue.
    std::vector<char> taken(regulations.size(), 0);
    // The match by name works only while no type has been cleared, so this must come before the
    // gaps are made. As the list is sorted, the row kept is the one with the type's lowest number.
    for (int type = 0; type < typeCount; ++type) {
        for (int i = 0; i < int(regulations.size()); ++i) {
            if (regulations[i].jenisDokumen == types[type].name) {
                taken[i] = 1;
                break;
            }
        }
    }
    const auto any = [](int) { return true; };
    // The type is derived from the catalogue number here, not from `jenisDokumen`, because the
    // number is what has to identify it.
    const auto namedByNumber = [&](int i) {
        const int digit = sampleTypeOfNumber(regulations[i].noData).firstDigit;
        return digit != 3 && digit != 5 && digit != 7;
    };
    // The minimum matters for small samples: 30 regulations would give 0 by the percentage and get
    // 3, while 500 give 15.
    const int uncatalogued = std::max(3, count * 3 / 100);
    for (int k = 0; k < uncatalogued; ++k) {
        // Only the first row left out has to meet the condition on its number. Marking it as taken
        // keeps the later loops from giving it a gap, which would never show in the catalogue.
        const int i = drawIndex(random, taken, k == 0 ? std::function<bool(int)>(namedByNumber) : any);
        if (i >= 0) {
            regulations[i].catalogued = false;
            taken[i] = 1;
        }
    }
    // Used twice, for rows without a type and for rows without a date: 30 regulations get 2 of
    // each, 500 get 5 of each. No row gets both, as each one chosen is marked as taken.
    const int gaps = std::max(2, count / 100);
    for (int k = 0; k < gaps; ++k) {
        const int i = drawIndex(random, taken, any);
        if (i >= 0) {
            regulations[i].jenisDokumen.clear();
            taken[i] = 1;
        }
    }
    for (int k = 0; k < gaps; ++k) {
        const int i = drawIndex(random, taken, any);
        if (i >= 0) {
            // Only the date field is emptied. The document number and the short form were made
            // from the date earlier and still show its year.
            regulations[i].tanggal = QDate();
            taken[i] = 1;
        }
    }
    return regulations;
}

int unusedCatalogueNumber(const std::vector<SampleRegulation> &regulations)
{
    // The floor of 9000 makes the result 9007 for an empty list. For a planned list the highest
    // number belongs to type 9, and its range leaves room for 7 more without changing the first
    // digit.
    int highest = 9000;
    for (const SampleRegulation &r : regulations) {
        highest = std::max(highest, r.noData);
    }
    return highest + 7;
}

QString storedDateOf(const SampleRegulation &regulation)
{
    if (!regulation.tanggal.isValid()) {
        return QString();
    }
    const QString day = regulation.tanggal.toString(QStringLiteral("yyyy-MM-dd"));
    // About one number in 47 gets a time. 1037 leaves 3 and gives 14:17:59: hour 7 + 7, minute
    // 1037 % 60, second 7259 % 60. The hour stays between 7 and 16, so the time is never midnight.
    // Using the number instead of a random draw gives the same text on each call.
    if (regulation.noData % 47 != 3) {
        return day;
    }
    const int n = regulation.noData;
    return day + QStringLiteral(" %1:%2:%3")
                     .arg(7 + n % 10, 2, 10, QLatin1Char('0'))
                     .arg(n % 60, 2, 10, QLatin1Char('0'))
                     .arg(n * 7 % 60, 2, 10, QLatin1Char('0'));
}

namespace {

catalogue::CatalogueRecord catalogueRecordOf(const SampleRegulation &regulation)
{
    QString type = regulation.jenisDokumen;
    if (type.isEmpty()) {
        type = regulation.noData % 2 == 1 ? QString() : QStringLiteral("");
    }
    // planCatalogue leaves `perihal` and `tentang` unset, so they must be filled in before this
    // point to reach the database.
    return catalogue::CatalogueRecord{type,
                                      regulation.noData,
                                      regulation.noDokumen,
                                      storedDateOf(regulation),
                                      regulation.perihal,
                                      regulation.tentang,
                                      regulation.singkatan,
                                      QString()};
}

} // namespace

int writeCatalogue(const QString &path, const std::vector<SampleRegulation> &regulations)
{
    // This stands outside the try block, so a file that cannot be removed is reported with its own
    // message, before anything new is created.
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw Failure(QStringLiteral("cannot replace %1").arg(path));
    }
    int written = 0;
    try {
        catalogue::createCatalogue(path);
        catalogue::Connection connection;
        connection.setConnectionString(catalogue::connectionStringFor(path));
        QSqlDatabase db = connection.database();
        // A single transaction spares SQLite a commit per row. If an insert throws, the commit is
        // never reached and none of the rows are kept.
        if (!db.transaction()) {
            throw Failure(db.lastError().text());
        }
        for (const SampleRegulation &regulation : regulations) {
            if (regulation.catalogued) {
                catalogue::insertRecord(connection, catalogueRecordOf(regulation));
                ++written;
            }
        }
        if (!db.commit()) {
            throw Failure(db.lastError().text());
        }
    } catch (const Failure &failure) {
        // Adds the path, which the inner messages may not name. Only Failure is caught here; other
        // exceptions pass through unchanged.
        throw Failure(QStringLiteral("cannot write the catalogue %1: %2").arg(path, failure.message()));
    }
    return written;
}

} // namespace verdalis::tool
