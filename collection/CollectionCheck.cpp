#include "collection/CollectionCheck.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DateText.h"
#include "catalogue/HeaderTags.h"
#include "session/Session.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

#include <optional>

namespace verdalis::collection {

namespace {

using Kind = CollectionProblem::Kind;

struct Record
{
    int count = 0;
    catalogue::HeaderValues values;
    QString day; // "2004-03-17"
};

QHash<qint64, Record> readRecords(catalogue::Connection &connection)
{
    QHash<qint64, Record> records;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(catalogue::catalogueTagValuesStatement())) {
        throw Failure(QStringLiteral("katalog peraturan tidak dapat dibaca: %1").arg(query.lastError().text()));
    }
    while (query.next()) {
        Record &r = records[query.value(0).toLongLong()];
        ++r.count;
        r.values.jenisDokumen = query.value(1).toString();
        r.values.noDokumen = query.value(2).toString();
        r.day = query.value(3).toString().left(10);
        r.values.tentang = query.value(4).toString();
        r.values.perihal = query.value(5).toString();
    }
    return records;
}

bool validUtf8(const char *bytes, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(QByteArrayView(bytes, size));
    return !decoder.hasError();
}

bool holdsHighBytes(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// What keeps the bytes of a content file from being read as they were meant, if anything.
std::optional<std::pair<Kind, QString>> encodingProblem(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (!validUtf8(bytes.constData() + 3, bytes.size() - 3)) {
            return std::make_pair(Kind::Undecodable,
                                  QStringLiteral("bertanda UTF-8 tetapi memuat urutan bita yang bukan UTF-8"));
        }
        return std::nullopt;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 != 0) {
            return std::make_pair(Kind::Undecodable, QStringLiteral("bertanda UTF-16 tetapi jumlah bitanya ganjil"));
        }
        return std::nullopt;
    }
    if (holdsHighBytes(bytes) && validUtf8(bytes.constData(), bytes.size())) {
        return std::make_pair(Kind::MisEncoded,
                              QStringLiteral("teks UTF-8 tanpa tanda urutan bita, dibaca sebagai Windows-1252 "
                                             "(\"—\" tampil sebagai \"â€”\"); simpan dengan tanda UTF-8 atau "
                                             "sebagai Windows-1252"));
    }
    return std::nullopt;
}

// The fields whose header tag says other than the record: "Tentang: berkas \"...\", katalog \"...\"".
QStringList disagreements(const catalogue::HeaderValues &tags, const Record &record)
{
    QStringList found;
    const auto compare = [&](const QString &column, const QString &tag, const QString &stored) {
        if (tag.simplified() != stored.simplified()) {
            found.append(QStringLiteral("%1: berkas \"%2\", katalog \"%3\"").arg(column, tag.simplified(), stored));
        }
    };
    if (!tags.jenisDokumen.isEmpty()) {
        compare(QStringLiteral("Jenis_Dokumen"), tags.jenisDokumen, record.values.jenisDokumen);
    }
    compare(QStringLiteral("No_Dokumen"), tags.noDokumen, record.values.noDokumen);
    compare(QStringLiteral("Tentang"), tags.tentang, record.values.tentang);
    compare(QStringLiteral("Perihal"), tags.perihal, record.values.perihal);
    const catalogue::DateConversion date = catalogue::isoDateFromText(tags.tanggal);
    if (date.iso != record.day) {
        found.append(QStringLiteral("Tanggal: berkas \"%1\", katalog \"%2\"")
                         .arg(tags.tanggal.simplified(), catalogue::formatStoredDay(record.day)));
    }
    return found;
}

bool isTemporaryName(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1String(".tmp-"));
    return at > 0 && name.size() - at == 11;
}

void findLeftovers(const QString &folder, std::vector<CollectionProblem> &problems)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isTemporaryName(it.fileName())) {
            problems.push_back({Kind::Leftover, QDir::cleanPath(path),
                                QStringLiteral("berkas sementara dari penulisan yang terhenti; boleh dihapus")});
        }
    }
}

} // namespace

QString kindName(CollectionProblem::Kind kind)
{
    switch (kind) {
    case Kind::ContentWithoutRecord:
        return QStringLiteral("tanpa-catatan");
    case Kind::RecordWithoutContent:
        return QStringLiteral("tanpa-isi");
    case Kind::RecordWithoutDocument:
        return QStringLiteral("tanpa-dokumen");
    case Kind::DuplicateRecord:
        return QStringLiteral("catatan-ganda");
    case Kind::NotANumber:
        return QStringLiteral("bukan-nomor");
    case Kind::Undecodable:
        return QStringLiteral("tak-terbaca-kodenya");
    case Kind::MisEncoded:
        return QStringLiteral("salah-kode");
    case Kind::Unreadable:
        return QStringLiteral("tak-terbaca");
    case Kind::TagsDisagree:
        return QStringLiteral("tag-berbeda");
    case Kind::Leftover:
        return QStringLiteral("sisa");
    }
    return QString();
}

CollectionHealth checkCollection(session::Session &session)
{
    CollectionHealth health;
    const QHash<qint64, Record> records = readRecords(session.Koneksi1);
    health.records = int(records.size());
    health.contentFiles = int(session.FileList.size());
    std::vector<CollectionProblem> &problems = health.problems;

    for (const QString &skipped : std::as_const(session.skippedFiles)) {
        const qsizetype colon = skipped.indexOf(QLatin1String(": "));
        problems.push_back({Kind::Unreadable, skipped.left(colon), skipped.mid(colon + 2)});
    }

    QSet<qint64> withContent;
    for (const QString &name : std::as_const(session.FileList)) {
        bool ok = false;
        const qint64 number = base::catalogueNumberOf(name).toLongLong(&ok);
        QByteArray bytes;
        try {
            bytes = text::readFileBytes(session.folders.pathContent + name);
        } catch (const Failure &failure) {
            problems.push_back({Kind::Unreadable, name, failure.message()});
            continue;
        }
        if (const auto encoding = encodingProblem(bytes)) {
            problems.push_back({encoding->first, name, encoding->second});
        }
        if (!ok) {
            problems.push_back(
                {Kind::NotANumber, name, QStringLiteral("teks sebelum titik pertama nama berkas bukan nomor katalog")});
            continue;
        }
        withContent.insert(number);
        const QString text = text::joinedLines(text::decodeText(bytes).text);
        const bool tagged = text.contains(catalogue::tag::noDokumen(), Qt::CaseInsensitive);
        const auto record = records.constFind(number);
        if (record == records.cend()) {
            problems.push_back({Kind::ContentWithoutRecord, name,
                                tagged ? QStringLiteral("bertag; menunggu pembaruan katalog (verdalis-tool update)")
                                       : QStringLiteral("tidak bertag, jadi pembaruan katalog tidak menambahkannya")});
            continue;
        }
        if (tagged) {
            const QStringList differ = disagreements(catalogue::readHeaderValues(text), record.value());
            if (!differ.isEmpty()) {
                problems.push_back({Kind::TagsDisagree, name, differ.join(QStringLiteral("; "))});
            }
        }
    }

    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const QString label = QStringLiteral("No_Data %1").arg(it.key());
        const QString name = base::documentFileName(QString::number(it.key()));
        if (it.value().count > 1) {
            problems.push_back({Kind::DuplicateRecord, label, QStringLiteral("%1 catatan").arg(it.value().count)});
        }
        if (!withContent.contains(it.key())) {
            problems.push_back(
                {Kind::RecordWithoutContent, label,
                 QStringLiteral("berkas isi %1 tidak ada, jadi pencarian tidak menemukannya").arg(name)});
        }
        if (!QFileInfo::exists(session.folders.pathFull + name)) {
            problems.push_back({Kind::RecordWithoutDocument, label,
                                QStringLiteral("dokumen lengkap %1 tidak ada, jadi tidak dapat dibuka").arg(name)});
        }
    }

    findLeftovers(QDir::cleanPath(session.AppPath), problems);
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CollectionProblem &a, const CollectionProblem &b) { return int(a.kind) < int(b.kind); });
    return health;
}

} // namespace verdalis::collection
