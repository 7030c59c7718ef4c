#include "catalogue/CatalogueUpdate.h"

#include "base/ContentFileNames.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DateText.h"
#include "catalogue/HeaderTags.h"

#include <QRegularExpression>
#include <QSet>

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
            text = text::readLines(pathContent + fileName).join(QStringLiteral("\r\n"));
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
        try {
            // Singkatan and LinkFiles stay null: the content file names neither.
            insertRecord(connection, CatalogueRecord{type, number, values.noDokumen, date.iso, values.perihal,
                                                     values.tentang, QString(), QString()});
        } catch (const Failure &failure) {
            outcome.notAdded.append(
                QStringLiteral("%1: basis data menolak catatan baru: %2").arg(hit, failure.message()));
            continue;
        }
        addedFrom.insert(number, hit);
        ++outcome.added;
    }
    return outcome;
}

} // namespace verdalis::catalogue
