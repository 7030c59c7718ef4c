/*
 * Brings a regulation into the collection in two stages. `prepare` reads a file into a draft
 * without using a session; `store` checks that draft against the catalogue, the source register
 * and the folders and then writes it. In `store` the file changes are staged and the record is
 * changed inside an open transaction; then the files are put in place and the transaction is
 * committed last, so that a failed commit can still be answered by undoing the files.
 * `existingFor` and `nextFreeNumber` look at the same keys without the lock, so their answers are
 * a forecast that `store` works out again.
 */
#include "collection/RegulationAdder.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DateText.h"
#include "catalogue/DocumentFiles.h"
#include "collection/ContentFileText.h"
#include "collection/SourceRegister.h"
#include "collection/StagedFiles.h"
#include "search/CatalogueFilter.h"
#include "session/Session.h"
#include "viewer/DocumentFormat.h"
#include "viewer/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

namespace verdalis::collection {

namespace {

// Types and document numbers are told apart without regard to letter case and runs of blanks:
// "Peraturan  pemerintah" and "PERATURAN PEMERINTAH" are one type.
QString keyOf(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// Gives 0 for a name that yields no number, which can never win the search for the highest.
qint64 numberOfName(const QString &fileName)
{
    bool ok = false;
    const qint64 number = base::catalogueNumberOf(fileName).toLongLong(&ok);
    return ok ? number : 0;
}

// A folder that does not exist lists no names and gives 0. Hidden and system entries are asked for
// as well, because a number one of them carries is taken too.
qint64 highestNumberIn(const QString &folder)
{
    qint64 highest = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        highest = std::max(highest, numberOfName(name));
    }
    return highest;
}

// The write lock of the catalogue for as long as it lives; taken back unless committed.
class WriteLock
{
public:
    explicit WriteLock(catalogue::Connection &connection) : m_connection(connection)
    {
        // An immediate transaction takes the write lock now and not at the first write, so what is
        // read after this line still holds at the commit. If it throws, the object was never built
        // and no rollback follows.
        m_connection.execute(QStringLiteral("begin immediate transaction"));
    }
    ~WriteLock()
    {
        if (!m_done) {
            // A destructor that throws ends the program, and this one may run while another
            // failure is on its way up.
            try {
                m_connection.execute(QStringLiteral("rollback"));
            } catch (const Failure &) {
            }
        }
    }
    void commit()
    {
        m_connection.execute(QStringLiteral("commit"));
        // Reached only when the commit went through; after a failed one the destructor still rolls
        // back.
        m_done = true;
    }

private:
    catalogue::Connection &m_connection;
    bool m_done = false;
};

} // namespace

// What the catalogue and the folders hold at one moment. `type` and `number` are folded by `keyOf`
// for comparing, while `shown` keeps the catalogue's spelling for messages.
struct RegulationAdder::Keys
{
    struct Row
    {
        qint64 noData;
        QString type;
        QString number;
        QString shown; // "Peraturan Pemerintah Nomor 23 Tahun 2021"
    };
    std::vector<Row> rows;
    QSet<qint64> numbers;
    // May lie above every entry of `numbers`, since file names count here too.
    qint64 highest = 0;
};

RegulationAdder::RegulationAdder(session::Session &session) : m_session(session) {}

QString RegulationAdder::whyNotWritable() const
{
    const QString catalogue = m_session.Koneksi1.databasePath();
    if (catalogue.isEmpty() || !QFileInfo::exists(catalogue)) {
        return QStringLiteral("katalog peraturan tidak ditemukan (%1)").arg(catalogue);
    }
    if (!session::canReplaceFile(catalogue)) {
        return QStringLiteral("katalog peraturan %1 tidak dapat ditulis oleh pengguna ini").arg(catalogue);
    }
    for (const QString &folder : {m_session.folders.pathContent, m_session.folders.pathFull}) {
        // Without its final separator, so that a file standing where the folder should be is seen as one.
        const QFileInfo info(QDir::cleanPath(folder));
        // An existing path must be a writable folder. For a missing one its parent must be
        // writable: for "/data/isi" that is "/data".
        if (info.exists() ? !(info.isDir() && info.isWritable()) : !QFileInfo(info.absolutePath()).isWritable()) {
            return QStringLiteral("folder %1 tidak dapat ditulis oleh pengguna ini").arg(QDir::cleanPath(folder));
        }
    }
    return QString();
}

QStringList RegulationAdder::knownTypes()
{
    return search::loadTypes(m_session.Koneksi1);
}

RegulationDraft RegulationAdder::prepare(const QString &path, const RegulationFields &given,
                                         const QStringList &knownTypes, const ImportProgress &progress)
{
    // The digest is that of the source file, not of the text made from it, so the same file is
    // found again by `existingIn` even when the user changed the fields.
    const QByteArray digest = SourceRegister::digestOfFile(path);
    return draftOf(path, digest, importDocument(path, progress), given, knownTypes);
}

RegulationAdder::Keys RegulationAdder::readKeys()
{
    Keys keys;
    QSqlQuery query(m_session.Koneksi1.database());
    query.setForwardOnly(true);
    if (!query.exec(catalogue::catalogueKeysStatement())) {
        throw Failure(QStringLiteral("katalog peraturan tidak dapat dibaca: %1").arg(query.lastError().text()));
    }
    while (query.next()) {
        Keys::Row row;
        row.noData = query.value(0).toLongLong();
        const QString type = query.value(1).toString();
        const QString number = query.value(2).toString();
        row.type = keyOf(type);
        row.number = keyOf(number);
        row.shown = (type + QLatin1Char(' ') + number).simplified();
        keys.numbers.insert(row.noData);
        keys.highest = std::max(keys.highest, row.noData);
        keys.rows.push_back(std::move(row));
    }
    // A file without a record still holds its number: with 2044 as the highest record and a file
    // numbered 2050, the next regulation gets 2051.
    keys.highest = std::max(
        {keys.highest, highestNumberIn(m_session.folders.pathContent), highestNumberIn(m_session.folders.pathFull)});
    return keys;
}

// The first match wins: type and document number, then source file, then the catalogue number
// given. The order decides which number and which reason the user is told.
RegulationAdder::Existing RegulationAdder::existingIn(const Keys &keys, const SourceRegister &sources,
                                                      const RegulationDraft &draft) const
{
    const QString type = keyOf(draft.fields.jenisDokumen);
    const QString number = keyOf(draft.fields.noDokumen);
    for (const Keys::Row &row : keys.rows) {
        // Drafts may come here before their fields are complete, and an empty document number must
        // not match a record that has none either.
        if (!number.isEmpty() && row.type == type && row.number == number) {
            return {row.noData, QStringLiteral("%1 sudah ada sebagai No_Data %2").arg(row.shown).arg(row.noData)};
        }
    }
    if (const qint64 from = sources.numberOf(draft.sourceDigest)) {
        return {from, QStringLiteral("berkas yang sama sudah ditambahkan sebagai No_Data %1").arg(from)};
    }
    if (!draft.fields.noData.isEmpty()) {
        const qint64 given = draft.fields.noData.toLongLong();
        // The name is built from the parsed number, so a given "0012" is looked for under the file
        // name of 12.
        const QString name = base::documentFileName(QString::number(given));
        if (keys.numbers.contains(given) || QFileInfo::exists(m_session.folders.pathContent + name) ||
            QFileInfo::exists(m_session.folders.pathFull + name)) {
            return {given, QStringLiteral("No_Data %1 sudah dipakai").arg(given)};
        }
    }
    return {};
}

RegulationAdder::Existing RegulationAdder::existingFor(const RegulationDraft &draft)
{
    return existingIn(readKeys(), SourceRegister::read(SourceRegister::pathIn(m_session.AppPath)), draft);
}

qint64 RegulationAdder::nextFreeNumber()
{
    return readKeys().highest + 1;
}

// Needs the final catalogue number, because the scrambling takes it as input. Text free of mark
// characters is scrambled as it came; only text that holds some is first loaded and written anew.
QByteArray RegulationAdder::fullDocumentOf(const RegulationDraft &draft, const QString &noData) const
{
    QByteArray rtf = draft.document.rtf;
    // A UTF-8 byte order mark is dropped so that the RTF starts with its first byte.
    if (rtf.startsWith("\xEF\xBB\xBF")) {
        rtf.remove(0, 3);
    }
    if (!viewer::RtfReader::looksLikeRtf(rtf)) {
        throw Failure(QStringLiteral("dokumen lengkap %1 bukan RTF").arg(draft.sourcePath));
    }
    QString text = text::decode1252(rtf);
    if (catalogue::holdsMarkCharacters(text)) {
        // Written again by our own writer, whose RTF is 7-bit: the scrambling marks can then stand in it.
        QTextDocument document;
        viewer::readDocumentBytes(rtf, viewer::DocumentFormat::Rtf, &document);
        text = text::decode1252(viewer::encodeDocument(document, viewer::DocumentFormat::Rtf));
    }
    return text::encode1252(catalogue::scrambleText(text, noData));
}

// The order of steps matters. Checks that need no lock come first; everything that depends on the
// present state of the collection is read after the lock is taken.
RegulationAdder::Stored RegulationAdder::store(const RegulationDraft &draft, bool replace)
{
    const std::vector<FieldProblem> problems = draft.problems();
    if (!problems.empty()) {
        QStringList texts;
        for (const FieldProblem &problem : problems) {
            texts.append(problem.text);
        }
        throw Failure(texts.join(QStringLiteral("; ")));
    }
    const QString why = whyNotWritable();
    if (!why.isEmpty()) {
        throw Failure(why);
    }

    catalogue::Connection &connection = m_session.Koneksi1;
    WriteLock lock(connection);
    const Keys keys = readKeys();
    // Read under the lock because the whole register is written back below; a copy read earlier
    // could drop a line added in between.
    SourceRegister sources = SourceRegister::read(SourceRegister::pathIn(m_session.AppPath));
    const Existing existing = existingIn(keys, sources, draft);
    if (!existing.isEmpty() && !replace) {
        throw AlreadyInCollection(existing.noData, existing.reason + QStringLiteral("; tidak ditambahkan"));
    }

    Stored stored;
    // A number given in the draft comes first, then that of the regulation being replaced, then
    // the next free one. With 2044 as the highest, a new draft gets 2045, while one that replaces
    // 2021 stays 2021.
    qint64 number = keys.highest + 1;
    if (!draft.fields.noData.isEmpty()) {
        number = draft.fields.noData.toLongLong();
    } else if (!existing.isEmpty()) {
        number = existing.noData;
    }
    // Can only happen with a given number: if the draft matches 2044 but gives 2050, storing it
    // would leave the regulation in the collection twice.
    if (!existing.isEmpty() && existing.noData != number) {
        throw Failure(existing.reason +
                      QStringLiteral("; tidak dapat diganti dengan No_Data %1 yang lain").arg(number));
    }
    const QString noData = QString::number(number);
    const QString name = base::documentFileName(noData);
    stored.noData = number;
    stored.contentFile = name;
    // Also true when only the content file exists and the catalogue has no record of that number.
    stored.replaced = keys.numbers.contains(number) || QFileInfo::exists(m_session.folders.pathContent + name);

    catalogue::HeaderValues header;
    header.jenisDokumen = draft.fields.jenisDokumen;
    header.noDokumen = draft.fields.noDokumen;
    header.tanggal = draft.fields.tanggal;
    header.tentang = draft.fields.tentang;
    header.perihal = draft.fields.perihal;
    const QString content = contentFileText(header, draft.document.text);

    sources.record(number, draft.sourceDigest, QFileInfo(draft.sourcePath).fileName());

    StagedFiles files;
    files.stage(m_session.folders.pathContent + name, encodeContentFile(content));
    files.stage(m_session.folders.pathFull + name, fullDocumentOf(draft, noData));
    const QString pdf = catalogue::pageDocumentFileName(m_session.folders.pathFull, noData);
    // When a scan is replaced by a document without a PDF, the old PDF must not stay beside the
    // new text.
    if (draft.document.pdf.isEmpty()) {
        files.stageRemoval(pdf);
    } else {
        files.stage(pdf, draft.document.pdf);
    }
    files.stage(SourceRegister::pathIn(m_session.AppPath), sources.bytes());

    catalogue::CatalogueRecord record;
    record.jenisDokumen = draft.fields.jenisDokumen;
    record.noData = number;
    record.noDokumen = draft.fields.noDokumen;
    // `problems` has already converted this date without complaint, so there is an ISO date to
    // take.
    record.tanggal = catalogue::isoDateFromText(draft.fields.tanggal).iso;
    record.perihal = draft.fields.perihal;
    record.tentang = draft.fields.tentang;
    record.singkatan = draft.fields.singkatan.isEmpty() ? QString() : draft.fields.singkatan;
    if (stored.replaced) {
        // Runs in the same transaction as the insert, so a later failure brings the old record
        // back.
        catalogue::removeRecords(connection, number);
    }
    catalogue::insertRecord(connection, record);

    // If this throws, `lock` rolls the catalogue back on the way out. It stands before the commit
    // because a commit cannot be taken back, while installed files can.
    files.install();
    try {
        lock.commit();
    } catch (const Failure &) {
        files.undo();
        throw;
    }
    // Only after the commit, since `undo` may be needed until then.
    files.keep();
    // A replaced regulation is usually listed already and must not appear twice.
    if (!m_session.FileList.contains(name)) {
        m_session.FileList.append(name);
    }
    return stored;
}

} // namespace verdalis::collection
