// verdalis-tool sample: the installation it writes, read back the way the program reads it.

#include "base/TextFile.h"
#include "base/Version.h"
#include "catalogue/Database.h"
#include "catalogue/DateText.h"
#include "session/Settings.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>

using namespace verdalis;

namespace {

// Must equal the number of regulations the tool writes when no --regulations is given, because
// initTestCase passes none. The expected counts follow from it: 9 uncatalogued regulations, 291
// rows and 301 content files.
constexpr int kDefaultCount = 300;

using testing::ToolRun;

ToolRun runSample(const QStringList &arguments)
{
    return testing::runTool(QStringList{QStringLiteral("sample")} + arguments);
}

// A file that cannot be opened reads as empty, so callers see a missing file only through the
// content they then compare.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The header tag rule of the catalogue update: every copy of the tag becomes "|", and the value is the text
// between the first and the second "|".
QString tagValue(const QString &text, const QString &tag)
{
    // Works on a copy. "<Tanggal>05/06/1990<Tanggal>" becomes "|05/06/1990|", which splits into an
    // empty part, the date and an empty part. A "|" already in the text would shift the parts.
    const QStringList parts = QString(text).replace(tag, QStringLiteral("|")).split(QLatin1Char('|'));
    // Three parts mean that the tag stands at least twice. A single tag gives two parts and counts
    // as no value, the same as a tag pair with nothing between.
    return parts.size() >= 3 ? parts.at(1) : QString();
}

// Every row of the catalogue, all columns as text, in catalogue-number order.
QStringList catalogueDump(const QString &folder)
{
    // The result serves two purposes: whole dumps are compared between installations, and callers
    // split a row at the tabs to read fields by position, where 1 is the catalogue number and 5
    // the title.
    catalogue::Connection connection;
    connection.setConnectionString(catalogue::connectionStringFor(folder + QStringLiteral("Database/Peraturan.mdb")));
    catalogue::Query query(&connection);
    // The fixed order makes dumps of two catalogues comparable line by line.
    query.setStatement(QStringLiteral("select * from Peraturan order by No_Data"));
    query.open();
    QStringList rows;
    // Records are numbered from 1, so the loop includes recordCount itself.
    for (int n = 1; n <= query.recordCount(); ++n) {
        query.moveTo(n);
        QStringList row;
        for (const QString &column : query.columns()) {
            // Null gets its own mark because as text it could not be told from an empty string,
            // and the catalogue holds both.
            row.append(query.value(column).isNull() ? QStringLiteral("<null>") : query.fieldAsText(column));
        }
        rows.append(row.join(QLatin1Char('\t')));
    }
    return rows;
}

// File names mapped to their bytes. Comparing two such maps with == therefore compares the set of
// names and the whole content at once.
QMap<QString, QByteArray> contentFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir content(folder + QStringLiteral("File/Content"));
    for (const QString &name : content.entryList(QDir::Files)) {
        files.insert(name, readBytes(content.filePath(name)));
    }
    return files;
}

} // namespace

// Most tests read one default installation that is written before the first of them. Tests that
// need other arguments or change files work below m_tmp, which is replaced before each test
// function and each data row, so they leave nothing behind for one another.
class TestSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void settingsFileNamesTheInstallation_data();
    void settingsFileNamesTheInstallation();
    void catalogueHoldsEveryTypeWithMatchingNumbers();
    void catalogueHasGapsAndTimesOfDay();
    void everyCataloguedRowHasItsContentFile();
    void uncataloguedFilesCarryReadableTags();
    void contentFilesVaryInEncodingAndSize();
    void helpPagesCarryTheStyleTheTitleAndTheDateForms_data();
    void helpPagesCarryTheStyleTheTitleAndTheDateForms();
    void sameSeedGivesSameInstallation();
    void nonEmptyFolderIsRefusedWithoutForce();
    void forceReplacesOnlyTheInstallation();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();

private:
    // The default installation, written once and only read by the tests.
    QTemporaryDir m_defaultRoot;
    // Ends in a slash; the tests append relative paths to it, and the settings file test puts it
    // in place of "@".
    QString m_default;
    // The content files as read once after the sample was written, so that several tests can go
    // through them without reading the folder again.
    QMap<QString, QByteArray> m_defaultContent;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestSample::initTestCase()
{
    QVERIFY(m_defaultRoot.isValid());
    m_default = m_defaultRoot.filePath(QStringLiteral("verdalis")) + QLatin1Char('/');
    // Neither count nor seed is given, so this run also covers the tool's defaults.
    const ToolRun run = runSample({m_default});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.startsWith(QStringLiteral("Sample installation written to ")), qPrintable(run.out));
    m_defaultContent = contentFiles(m_default);
}

void TestSample::init()
{
    // Assigning a new folder destroys the previous object, which removes the old folder with all
    // the test put there.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

void TestSample::settingsFileNamesTheInstallation_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected"); // "@" stands for the installation folder
    // The position in this list is the line number in the settings file, counted from 0. Empty
    // strings are lines that must be there and be empty; leaving one out would shift all the lines
    // after it.
    const QStringList expected = {
        QStringLiteral("@Database/Peraturan.mdb"),
        QStringLiteral("File/Intro/index.htm"),
        QStringLiteral("1"),
        QString(),
        QString(),
        QStringLiteral("@Database/KamusRimbawan.mdb"),
        QStringLiteral("@Database/KamusPemerintahan.mdb"),
        QStringLiteral("File/Bantuan/panduan.htm"),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("@Database/KamusKonservasi.mdb"),
        QStringLiteral("@Database/AlamatInstansi.mdb"),
        QStringLiteral("@Database/Tupoksi.mdb"),
        QString(),
        QString(),
        QStringLiteral("@Database/AlamatPejabat.mdb"),
    };
    for (int i = 0; i < expected.size(); ++i) {
        QTest::addRow("line %d", i) << i << expected[i];
    }
}

// Checks the raw bytes first and then the same file through the program's own reader, once per
// expected line.
void TestSample::settingsFileNamesTheInstallation()
{
    QFETCH(int, line);
    QFETCH(QString, expected);
    const QByteArray bytes = readBytes(m_default + session::settingsFileName());
    QCOMPARE(bytes.count("\r\n"), session::line::Count);
    // As many line feeds as CR LF pairs means that no line feed stands alone. With the check
    // below, each line, the last included, ends in CR LF.
    QCOMPARE(bytes.count('\n'), session::line::Count);
    QVERIFY(bytes.endsWith("\r\n"));

    const session::SettingsFile settings = session::SettingsFile::read(m_default + session::settingsFileName());
    QCOMPARE(settings.encoding, text::Encoding::Ansi);
    QCOMPARE(settings.lines.size(), session::line::Count);
    // replace changes the fetched copy, so "@Database/Tupoksi.mdb" becomes the full path inside
    // the installation.
    QCOMPARE(settings.lines.at(line), expected.replace(QLatin1Char('@'), m_default));
}

// Takes the catalogue through one query object with three statements in turn: the types in use,
// all rows, and the rows of each type.
void TestSample::catalogueHoldsEveryTypeWithMatchingNumbers()
{
    // The first digit of a catalogue number tells the type of the regulation. The map is also the
    // full list of types that may occur.
    const QMap<QString, QChar> firstDigit = {
        {QStringLiteral("Undang-Undang"), u'1'},      {QStringLiteral("Peraturan Pemerintah"), u'2'},
        {QStringLiteral("Keputusan Presiden"), u'3'}, {QStringLiteral("Peraturan Menteri Kehutanan"), u'4'},
        {QStringLiteral("Instruksi Presiden"), u'5'}, {QStringLiteral("Keputusan Menteri Kehutanan"), u'6'},
        {QStringLiteral("Surat Edaran"), u'7'},       {QStringLiteral("Keputusan Kepala BAPEDAL"), u'8'},
        {QStringLiteral("Keputusan Eselon I"), u'9'},
    };
    catalogue::Connection connection;
    connection.setConnectionString(
        catalogue::connectionStringFor(m_default + QStringLiteral("Database/Peraturan.mdb")));
    catalogue::Query query(&connection);
    query.setStatement(QStringLiteral("select distinct Jenis_Dokumen from Peraturan order by Jenis_Dokumen"));
    query.open();
    QStringList types;
    for (int n = 1; n <= query.recordCount(); ++n) {
        query.moveTo(n);
        // Some rows have a null or empty type on purpose, which catalogueHasGapsAndTimesOfDay
        // counts; they are no type of their own.
        if (!query.fieldAsText(QStringLiteral("Jenis_Dokumen")).isEmpty()) {
            types.append(query.fieldAsText(QStringLiteral("Jenis_Dokumen")));
        }
    }
    // Both sides are sorted, the keys by QMap and the rows by the statement, so an unexpected type
    // fails as well as a missing one.
    QCOMPARE(types, QStringList(firstDigit.keys()));

    // The uncatalogued regulations are about 3%, at least 3; every other one is a row.
    const int uncatalogued = std::max(3, kDefaultCount * 3 / 100);
    query.setStatement(QStringLiteral("select * from Peraturan"));
    query.open();
    QCOMPARE(query.recordCount(), kDefaultCount - uncatalogued);

    for (int n = 1; n <= query.recordCount(); ++n) {
        query.moveTo(n);
        const QString type = query.fieldAsText(QStringLiteral("Jenis_Dokumen"));
        const QString number = query.fieldAsText(QStringLiteral("No_Data"));
        const QString date = query.fieldAsText(QStringLiteral("Tanggal"));
        const QString documentNumber = query.fieldAsText(QStringLiteral("No_Dokumen"));
        // Without a type there is no digit to expect, so such a row skips this check but not the
        // ones below.
        if (!type.isEmpty()) {
            QVERIFY2(number.at(0) == firstDigit.value(type), qPrintable(number + QLatin1Char(' ') + type));
        }
        if (!date.isEmpty()) {
            // The date reads as dd/MM/yyyy, so the year is the four characters from position 6:
            // "1990" in "05/06/1990". A time of day after the date does not move it.
            QVERIFY2(documentNumber.endsWith(date.mid(6, 4)), qPrintable(documentNumber + QLatin1Char(' ') + date));
        }
        QVERIFY(!query.fieldAsText(QStringLiteral("Tentang")).isEmpty());
        QVERIFY(!query.fieldAsText(QStringLiteral("Perihal")).isEmpty());
    }

    for (auto it = firstDigit.cbegin(); it != firstDigit.cend(); ++it) {
        query.setStatement(QStringLiteral("select No_Data from Peraturan where Jenis_Dokumen = ?"), {it.key()});
        query.open();
        QVERIFY2(query.recordCount() > 0, qPrintable(it.key()));
    }
}

// The sample must hold the irregular values the program has to cope with: missing types, missing
// dates and dates with a time.
void TestSample::catalogueHasGapsAndTimesOfDay()
{
    catalogue::Connection connection;
    connection.setConnectionString(
        catalogue::connectionStringFor(m_default + QStringLiteral("Database/Peraturan.mdb")));
    catalogue::Query query(&connection);
    // Each call replaces the statement of the shared query, so a count has to be used before the
    // next call.
    const auto count = [&](const QString &statement) {
        query.setStatement(statement);
        query.open();
        return query.recordCount();
    };
    // Null and the empty string are asked for separately, since in SQL a comparison with '' does
    // not find null.
    QVERIFY(count(QStringLiteral("select No_Data from Peraturan where Jenis_Dokumen is null")) >= 1);
    QVERIFY(count(QStringLiteral("select No_Data from Peraturan where Jenis_Dokumen = ''")) >= 1);
    QVERIFY(count(QStringLiteral("select No_Data from Peraturan where Tanggal is null")) >= 2);
    // Each underscore matches exactly one character, so the pattern wants a blank and a time such
    // as 10:20:30 at the end of the value.
    QVERIFY(count(QStringLiteral("select No_Data from Peraturan where Tanggal like '% __:__:__'")) >= 2);

    // The aggregates skip null, so rows without a date do not disturb them. Four-digit years sort
    // the same as text and as numbers. The result is one row, read without a moveTo.
    query.setStatement(QStringLiteral("select min(strftime('%Y', Tanggal)) as First, max(strftime('%Y', Tanggal)) as "
                                      "Last, count(distinct strftime('%Y', Tanggal)) as Years from Peraturan"));
    query.open();
    QVERIFY(query.fieldAsText(QStringLiteral("First")).toInt() <= 1975);
    QVERIFY(query.fieldAsText(QStringLiteral("Last")).toInt() >= 2020);
    QVERIFY(query.fieldAsText(QStringLiteral("Years")).toInt() >= 30);
}

void TestSample::everyCataloguedRowHasItsContentFile()
{
    const QStringList rows = catalogueDump(m_default);
    QVERIFY(!rows.isEmpty());
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        // Column 1 is the catalogue number, which is also the base name of the content file.
        const QString name = fields.at(1) + QStringLiteral(".mil");
        QVERIFY2(m_defaultContent.contains(name), qPrintable(name));
        // The first lines repeat the title block: "TENTANG" and the title in capitals.
        const QStringList lines = text::splitLines(text::decodeText(m_defaultContent.value(name)).text);
        const int about = int(lines.indexOf(QStringLiteral("TENTANG")));
        // indexOf gives -1 when the line is missing. The bounds accept positions 1 to 11, so at
        // least one line comes before "TENTANG" and it still belongs to the head of the file.
        QVERIFY2(about > 0 && about < 12, qPrintable(name));
        // The whole title must stand on the one line after "TENTANG"; a title wrapped over two
        // lines would fail here.
        QCOMPARE(lines.at(about + 1), fields.at(5).toUpper());
    }
    QVERIFY(QFileInfo(m_default + QStringLiteral("File/Full")).isDir());
    QVERIFY(QFileInfo(m_default + QStringLiteral("File/Temp")).isDir());
}

// Sorts the content files without a catalogue row into those with header tags, which the catalogue
// update can read, and those without, and checks the tag values of the first kind.
void TestSample::uncataloguedFilesCarryReadableTags()
{
    const QStringList rows = catalogueDump(m_default);
    QSet<QString> catalogued;
    for (const QString &row : rows) {
        catalogued.insert(row.split(QLatin1Char('\t')).at(1));
    }
    int tagged = 0;
    int typeFromNumber = 0;
    int withoutRecord = 0;
    for (auto it = m_defaultContent.cbegin(); it != m_defaultContent.cend(); ++it) {
        // The part before the first dot: "4012.mil" gives "4012".
        const QString number = it.key().section(QLatin1Char('.'), 0, 0);
        if (catalogued.contains(number)) {
            continue;
        }
        const QString text = text::decodeText(it.value()).text;
        // A file with neither a row nor a document number tag has nothing to be catalogued from.
        // The sample holds exactly one, counted below.
        if (!text.contains(QStringLiteral("<No_Dokumen>"))) {
            ++withoutRecord;
            continue;
        }
        ++tagged;
        // tagValue uses "|" as its separator, so one in the text would cut a value short or shift
        // it.
        QVERIFY2(!text.contains(QLatin1Char('|')), qPrintable(it.key()));
        for (const QString &tag : {QStringLiteral("<No_Dokumen>"), QStringLiteral("<Tanggal>"),
                                   QStringLiteral("<Tentang>"), QStringLiteral("<Perihal>")}) {
            QVERIFY2(!tagValue(text, tag).isEmpty(), qPrintable(it.key() + QLatin1Char(' ') + tag));
        }
        const QString date = tagValue(text, QStringLiteral("<Tanggal>"));
        QVERIFY2(QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid(), qPrintable(date));
        // The document number of a tagged file ends in the year of its date, the same rule the
        // catalogue rows keep.
        QVERIFY(tagValue(text, QStringLiteral("<No_Dokumen>")).endsWith(date.right(4)));
        // A missing type tag and an empty one both come back as empty. The type then has to follow
        // from the first digit, and only the digits listed are accepted, which leaves out 3, 5 and
        // 7.
        if (tagValue(text, QStringLiteral("<Jenis_Dokumen>")).isEmpty()) {
            QVERIFY2(QStringLiteral("124689").contains(number.at(0)), qPrintable(it.key()));
            ++typeFromNumber;
        }
    }
    QCOMPARE(tagged, std::max(3, kDefaultCount * 3 / 100));
    QVERIFY(typeFromNumber >= 1);
    QCOMPARE(withoutRecord, 1);
    // 291 catalogued files, 9 tagged ones and the one without a record make 301.
    QCOMPARE(m_defaultContent.size(), kDefaultCount + 1);
}

// Gathers figures over all content files in one pass, checks line ends and encoding per file, and
// then the spread of sizes and encodings as a whole.
void TestSample::contentFilesVaryInEncodingAndSize()
{
    int utf8 = 0;
    int accentedAnsi = 0;
    // Starts at the highest value so that the first file replaces it.
    int smallest = INT_MAX;
    int largest = 0;
    int hutanLindung = 0;
    for (auto it = m_defaultContent.cbegin(); it != m_defaultContent.cend(); ++it) {
        const QByteArray &bytes = it.value();
        smallest = std::min(smallest, int(bytes.size()));
        largest = std::max(largest, int(bytes.size()));
        // Equal counts mean that each line feed follows a carriage return; the first condition
        // keeps a file without line breaks from passing with two zeros.
        QVERIFY2(bytes.contains("\r\n") && !bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"),
                 qPrintable(it.key()));
        const text::DecodedText decoded = text::decodeText(bytes);
        if (decoded.encoding == text::Encoding::Utf8) {
            ++utf8;
            // Pure ASCII text has the same bytes in both encodings, so a UTF-8 file tests its
            // decoding only if it holds a character beyond 0x7F.
            QVERIFY2(
                std::any_of(decoded.text.cbegin(), decoded.text.cend(), [](QChar c) { return c.unicode() > 0x7F; }),
                qPrintable(it.key()));
        } else {
            QCOMPARE(decoded.encoding, text::Encoding::Ansi);
            accentedAnsi += decoded.text.contains(QStringLiteral("é")) ? 1 : 0;
        }
        hutanLindung += decoded.text.contains(QStringLiteral("hutan lindung"), Qt::CaseInsensitive) ? 1 : 0;
    }
    QVERIFY(utf8 >= 1);
    // Fewer than 30 of the 301 files may be UTF-8; ANSI has to stay the usual case.
    QVERIFY(utf8 < kDefaultCount / 10);
    QVERIFY(accentedAnsi >= 1);
    QVERIFY2(smallest >= 1500, qPrintable(QString::number(smallest)));
    QVERIFY2(largest >= 400000 && largest <= 1100000, qPrintable(QString::number(largest)));
    // More than 100 files contain the phrase in some letter case, so a search for it has plenty to
    // find.
    QVERIFY(hutanLindung > kDefaultCount / 3);
}

void TestSample::helpPagesCarryTheStyleTheTitleAndTheDateForms_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("titled"); // a line that names the program by its title
    // Only the user guide lists the date forms; for the welcome page the test demands that the
    // list is absent.
    QTest::addColumn<bool>("listsDateForms");
    const QString title = base::applicationTitle();
    QTest::newRow("welcome page") << QStringLiteral("File/Intro/index.htm")
                                  << QStringLiteral("<h1>Selamat Datang di Verdalis</h1>")
                                  << QStringLiteral("<p><b>%1</b> adalah sistem").arg(title) << false;
    QTest::newRow("user guide") << QStringLiteral("File/Bantuan/panduan.htm")
                                << QStringLiteral("<h1>Petunjuk Pengguna %1</h1>").arg(title)
                                << QStringLiteral("%1 &mdash; Tim Pengembang Verdalis</p>").arg(title) << true;
}

// The pages are written from texts in which the style sheet, the program's title and the accepted date forms
// stand as placeholders: each is filled in, and nothing of a placeholder is left.
void TestSample::helpPagesCarryTheStyleTheTitleAndTheDateForms()
{
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QFETCH(QString, titled);
    QFETCH(bool, listsDateForms);
    const QString html = QString::fromUtf8(readBytes(m_default + page));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"id\"><head><meta charset=\"utf-8\">")));
    QVERIFY(html.endsWith(QStringLiteral("</body></html>\n")));
    QVERIFY2(html.contains(heading), qPrintable(heading));
    QVERIFY2(html.contains(titled), qPrintable(titled));
    // Exactly one means that the style sheet was filled in and not inserted twice.
    QCOMPARE(html.count(QStringLiteral("<style>\nbody { font-family: Arial")), 1);
    QCOMPARE(html.count(QStringLiteral("</style></head>")), 1);
    // "@" marks a placeholder, so none may be left anywhere in the page. It follows that the page
    // texts cannot use the character for anything else. On failure the message shows the 40
    // characters from the first one on.
    QVERIFY2(!html.contains(QLatin1Char('@')), qPrintable(html.mid(html.indexOf(QLatin1Char('@')), 40)));

    QString dateForms;
    for (const QString &form : catalogue::acceptedDateForms()) {
        // Built from the program's own list of forms, so the guide has to name the same forms in
        // the same order. Escaping matches what the page must contain for characters that are
        // special in HTML.
        dateForms += QStringLiteral("<li><code>%1</code></li>\n").arg(form.toHtmlEscaped());
    }
    QCOMPARE(html.contains(QStringLiteral("<ul>\n") + dateForms + QStringLiteral("</ul>")), listsDateForms);
}

// Writes three installations, two with seed 77 and one with 78, and compares content files and
// catalogue rows. The settings files are left out, since they contain the path of their own folder
// and differ in any case.
void TestSample::sameSeedGivesSameInstallation()
{
    const QString first = m_tmp->filePath(QStringLiteral("a")) + QLatin1Char('/');
    const QString second = m_tmp->filePath(QStringLiteral("b")) + QLatin1Char('/');
    const QString other = m_tmp->filePath(QStringLiteral("c")) + QLatin1Char('/');
    QCOMPARE(runSample({first, QStringLiteral("--regulations"), QStringLiteral("40"), QStringLiteral("--seed"),
                        QStringLiteral("77")})
                 .exitCode,
             0);
    // The same arguments in another order, with the folder between the options: the order must
    // make no difference to the result.
    QCOMPARE(runSample({QStringLiteral("--seed"), QStringLiteral("77"), second, QStringLiteral("--regulations"),
                        QStringLiteral("40")})
                 .exitCode,
             0);
    QCOMPARE(runSample({other, QStringLiteral("--regulations"), QStringLiteral("40"), QStringLiteral("--seed"),
                        QStringLiteral("78")})
                 .exitCode,
             0);

    const QMap<QString, QByteArray> a = contentFiles(first);
    // 40 regulations and the one file without a record.
    QCOMPARE(a.size(), 41);
    QVERIFY(a == contentFiles(second));
    QCOMPARE(catalogueDump(first), catalogueDump(second));

    // Without this a generator that ignored the seed would pass the checks above.
    QVERIFY(a != contentFiles(other));
    QVERIFY(catalogueDump(first) != catalogueDump(other));
}

// Puts one foreign file at the top and one where the sample's content files would go, then checks
// that the refused run has neither changed, removed nor added anything.
void TestSample::nonEmptyFolderIsRefusedWithoutForce()
{
    const QString folder = m_tmp->filePath(QStringLiteral("taken"));
    QVERIFY(testing::writeFile(folder + QStringLiteral("/catatan.txt"), "jangan dihapus"));
    QVERIFY(testing::writeFile(folder + QStringLiteral("/File/Content/5.mil"), "isi lama"));

    const ToolRun run = runSample({folder, QStringLiteral("--regulations"), QStringLiteral("30")});
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(QStringLiteral("--force")), qPrintable(run.err));
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Sorting by character code puts capitals first, so "File" comes before "catatan.txt" whatever
    // order the folder listing uses.
    entries.sort();
    QCOMPARE(entries, QStringList({QStringLiteral("File"), QStringLiteral("catatan.txt")}));
    QCOMPARE(readBytes(folder + QStringLiteral("/catatan.txt")), QByteArray("jangan dihapus"));
    QCOMPARE(QDir(folder + QStringLiteral("/File/Content")).entryList(QDir::Files), QStringList{"5.mil"});
    QCOMPARE(readBytes(folder + QStringLiteral("/File/Content/5.mil")), QByteArray("isi lama"));
}

// Installs 40 regulations, adds a file of the user's and a stray content file, and installs 30
// over them with --force.
void TestSample::forceReplacesOnlyTheInstallation()
{
    const QString folder = m_tmp->filePath(QStringLiteral("again")) + QLatin1Char('/');
    QCOMPARE(runSample({folder, QStringLiteral("--regulations"), QStringLiteral("40")}).exitCode, 0);
    QVERIFY(testing::writeFile(folder + QStringLiteral("catatan.txt"), "jangan dihapus"));
    QVERIFY(testing::writeFile(folder + QStringLiteral("File/Content/99999999.mil"), "sisa sampel lama"));

    const ToolRun run =
        runSample({folder, QStringLiteral("--regulations"), QStringLiteral("30"), QStringLiteral("--force")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(readBytes(folder + QStringLiteral("catatan.txt")), QByteArray("jangan dihapus"));
    const QMap<QString, QByteArray> files = contentFiles(folder);
    QVERIFY(!files.contains(QStringLiteral("99999999.mil")));
    // 30 regulations and the file without a record. The smaller second count matters: content
    // files left over from the first 40 would show here as a surplus.
    QCOMPARE(files.size(), 31);
    // 3% of 30 rounds down to 0, so the minimum of 3 uncatalogued regulations applies and 27 rows
    // remain.
    QCOMPARE(catalogueDump(folder).size(), 30 - 3);
}

void TestSample::badArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no folder") << QStringList{QStringLiteral("--regulations"), QStringLiteral("50")};
    // "@" becomes a folder name that does not exist yet, so "@2" becomes that name with a 2 at the
    // end, a second folder beside it.
    QTest::newRow("two folders") << QStringList{QStringLiteral("@"), QStringLiteral("@2")};
    QTest::newRow("count not a number") << QStringList{QStringLiteral("@"), QStringLiteral("--regulations"),
                                                       QStringLiteral("viele")};
    QTest::newRow("count too small") << QStringList{QStringLiteral("@"), QStringLiteral("--regulations"),
                                                    QStringLiteral("5")};
    // The option is the last argument and has no value after it.
    QTest::newRow("count missing") << QStringList{QStringLiteral("@"), QStringLiteral("--regulations")};
    QTest::newRow("negative seed") << QStringList{QStringLiteral("@"), QStringLiteral("--seed"), QStringLiteral("-1")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("@"), QStringLiteral("--fast")};
}

void TestSample::badArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    const QString folder = m_tmp->filePath(QStringLiteral("never"));
    // Changes the fetched list in place and replaces "@" inside longer arguments too, which is
    // what makes "@2" work.
    arguments.replaceInStrings(QStringLiteral("@"), folder);
    const ToolRun run = runSample(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("usage: verdalis-tool sample")));
    // Arguments have to be checked before anything is written: a refused call must not leave even
    // an empty folder, neither the first nor the second one of the row with two.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("2")));
}

// Nothing here draws or uses fonts, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestSample)
#include "tst_sample.moc"
