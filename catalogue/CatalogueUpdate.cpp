#include "catalogue/CatalogueUpdate.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DateText.h"
#include "catalogue/HeaderTags.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace verdalis::catalogue {

namespace {

// A catalogue number is a whole number written in digits only: "0123" is 123, "12a" and "-4" are not.
bool wholeNumberOf(const QString &text, qint64 *number)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(text).hasMatch()) {
        return false;
    }
    bool ok = false;
    *number = text.toLongLong(&ok);
    return ok;
}

// The records of one update, written in one transaction: one write of the catalogue file for the whole run
// instead of one for every record. The transaction takes the write lock first, and each candidate is
// checked inside it again, so that two programs updating at once add a record once. Each record is its own
// savepoint: a rejected insert takes back that record only. A catalogue another program keeps locked is
// found out once, and no later candidate waits for it again.
class RecordWriter
{
public:
    enum Result { Added, AlreadyThere, Rejected };

    explicit RecordWriter(Connection &connection) : m_connection(connection) {}
    ~RecordWriter()
    {
        if (m_open) {
            rollback();
        }
    }

    bool begin()
    {
        if (m_open) {
            return true;
        }
        if (m_failedToBegin) {
            return false;
        }
        try {
            m_connection.execute(QStringLiteral("begin immediate transaction"));
            m_open = true;
            // The numbers as they are now that no other program can add one: read once, in one pass over the
            // table (No_Data carries no index in every catalogue).
            QSqlQuery query(m_connection.database());
            query.setForwardOnly(true);
            if (!query.exec(catalogueNumbersStatement())) {
                throw Failure(query.lastError().text());
            }
            while (query.next()) {
                bool ok = false;
                const qint64 number = query.value(0).toLongLong(&ok);
                if (ok) {
                    m_present.insert(number);
                }
            }
        } catch (const Failure &failure) {
            if (m_open) {
                rollback();
            }
            m_failedToBegin = true;
            m_beginProblem = failure.message();
        }
        return m_open;
    }

    Result add(const CatalogueRecord &record, const QString &hit)
    {
        if (m_present.contains(record.noData)) {
            return AlreadyThere;
        }
        try {
            m_connection.execute(QStringLiteral("savepoint kandidat"));
        } catch (const Failure &failure) {
            m_problem = failure.message();
            return Rejected;
        }
        try {
            insertRecord(m_connection, record);
            m_connection.execute(QStringLiteral("release kandidat"));
            m_pending.append(hit);
            m_present.insert(record.noData);
            return Added;
        } catch (const Failure &failure) {
            m_problem = failure.message();
        }
        try {
            m_connection.execute(QStringLiteral("rollback to kandidat"));
            m_connection.execute(QStringLiteral("release kandidat"));
        } catch (const Failure &) {
            // The database ended the whole transaction (a full disk, an I/O error): the records before this
            // one are gone with it.
            lose(QStringLiteral("basis data membatalkan penambahan: ") + m_problem);
            m_open = false;
        }
        return Rejected;
    }

    // Commits and counts what was written; on a failed commit nothing of this run is stored and every record
    // of it is listed as not added.
    void finish(UpdateOutcome &outcome)
    {
        if (m_open) {
            try {
                m_connection.execute(QStringLiteral("commit"));
                m_open = false;
            } catch (const Failure &failure) {
                rollback();
                lose(QStringLiteral("basis data tidak dapat menyimpan penambahan: ") + failure.message());
            }
        }
        outcome.added += int(m_pending.size());
        outcome.addedFiles += m_pending;
        m_pending.clear();
        outcome.notAdded.append(m_lost);
    }

    QString lastProblem() const { return m_problem; }
    QString beginProblem() const { return m_beginProblem; }

private:
    void rollback()
    {
        try {
            m_connection.execute(QStringLiteral("rollback"));
        } catch (const Failure &) {
        }
        m_open = false;
    }

    void lose(const QString &reason)
    {
        for (const QString &hit : std::as_const(m_pending)) {
            m_lost.append(QStringLiteral("%1: %2").arg(hit, reason));
        }
        m_pending.clear();
    }

    Connection &m_connection;
    bool m_open = false;
    bool m_failedToBegin = false;
    QString m_beginProblem;
    QString m_problem;
    QStringList m_pending;  // added in the open transaction
    QSet<qint64> m_present; // the numbers in the catalogue
    QStringList m_lost;
};

} // namespace

QString typeOfNumber(const QString &number, bool *passOver)
{
    *passOver = false;
    const QChar first = number.isEmpty() ? QChar() : number.front();
    switch (first.unicode()) {
    case '1':
        return QStringLiteral("Undang-Undang");
    case '2':
        return QStringLiteral("Peraturan Pemerintah");
    case '3':
    case '5':
    case '7':
        *passOver = true;
        return {};
    case '4':
        return QStringLiteral("Peraturan Menteri Kehutanan");
    case '6':
        return QStringLiteral("Keputusan Menteri Kehutanan");
    case '8':
        return QStringLiteral("Keputusan Kepala BAPEDAL");
    case '9':
        return QStringLiteral("Keputusan Eselon I");
    default:
        return {};
    }
}

UpdateOutcome addTaggedContentFiles(const QStringList &hits, const QString &pathContent, Query &catalogue,
                                    Connection &connection, const std::function<void(const QString &)> &status)
{
    UpdateOutcome outcome;
    if (!catalogue.isOpen()) {
        // Without the catalogue nothing tells a new regulation from a known one; adding would duplicate.
        for (const QString &hit : hits) {
            outcome.notAdded.append(QStringLiteral("%1: katalog peraturan tidak terbuka").arg(hit));
        }
        return outcome;
    }

    QStringList candidates;
    for (const QString &hit : hits) {
        if (!catalogue.locateRecord(base::catalogueNumberOf(hit))) {
            candidates.append(hit);
        }
    }

    const int n = static_cast<int>(candidates.size());
    RecordWriter writer(connection);
    QStringList locked;               // candidates left out because the catalogue could not be written
    QHash<qint64, QString> addedFrom; // number -> the content file its record came from in this run
    for (int i = 0; i < n; ++i) {
        const QString &hit = candidates[i];
        const QString no = base::catalogueNumberOf(hit);
        qint64 number = 0;
        if (!wholeNumberOf(no, &number)) {
            outcome.notAdded.append(
                QStringLiteral(
                    "%1: teks sebelum titik pertama nama berkas bukan bilangan bulat, jadi bukan nomor katalog")
                    .arg(hit));
            continue;
        }
        if (addedFrom.contains(number)) {
            outcome.notAdded.append(QStringLiteral("%1: nomor katalog %2 sudah ditambahkan dari berkas %3")
                                        .arg(hit)
                                        .arg(number)
                                        .arg(addedFrom.value(number)));
            continue;
        }

        const QString fileName = no + QStringLiteral(".mil");
        QString text;
        try {
            text = text::joinedLines(text::readTextFile(pathContent + fileName).text);
        } catch (const Failure &failure) {
            outcome.notAdded.append(QStringLiteral("%1: %2").arg(hit, failure.message()));
            continue;
        }

        const HeaderValues values = readHeaderValues(text);
        QString type = values.jenisDokumen;
        if (type.isEmpty()) {
            bool passOver = false;
            type = typeOfNumber(no, &passOver);
            if (passOver) {
                outcome.passedOver.append(hit);
                continue;
            }
        }

        const DateConversion date = isoDateFromText(values.tanggal);
        if (!date.ok()) {
            outcome.notAdded.append(QStringLiteral("%1: %2").arg(hit, date.problem));
            continue;
        }

        if (status) {
            status(QStringLiteral("Tambah Data (%1-%2) : %3").arg(i).arg(n).arg(values.noDokumen));
        }
        if (!writer.begin()) {
            locked.append(hit);
            continue;
        }
        switch (writer.add(CatalogueRecord{type, number, values.noDokumen, date.iso, values.perihal, values.tentang,
                                           QString(), QString()},
                           hit)) {
        case RecordWriter::Added:
            addedFrom.insert(number, hit);
            break;
        case RecordWriter::AlreadyThere:
            break; // added by another program since the catalogue was read: once is enough
        case RecordWriter::Rejected:
            outcome.notAdded.append(
                QStringLiteral("%1: basis data menolak catatan baru: %2").arg(hit, writer.lastProblem()));
            break;
        }
    }
    writer.finish(outcome);
    if (!locked.isEmpty()) {
        // One cause, told once: the catalogue could not be written at all in this run.
        outcome.notAdded.append(QStringLiteral("Katalog peraturan tidak dapat ditulis (%1); %2 berkas belum "
                                               "ditambahkan: %3")
                                    .arg(writer.beginProblem())
                                    .arg(locked.size())
                                    .arg(locked.join(QStringLiteral(", "))));
    }
    return outcome;
}

} // namespace verdalis::catalogue
