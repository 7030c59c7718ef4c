/*
 * Stores one on/off value per reading aid in an INI file and gives each aid its menu text. isOn
 * and setOn both turn the aid into a key through keyOf and make a new QSettings on m_filePath, so
 * the object holds no choice itself and two objects on the same path see each other's changes.
 */
#include "widgets/ReadingAidSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace verdalis::ui {

namespace {

// These strings are the stored format: with a key changed, an earlier choice is no longer found
// and the aid reads as on. The switch has no default, so compilers can warn about an aid without a
// key.
QString keyOf(ReadingAid aid)
{
    switch (aid) {
    case ReadingAid::ResultContext:
        return QStringLiteral("AlatBaca/KonteksHasil");
    case ReadingAid::ResultSorting:
        return QStringLiteral("AlatBaca/UrutkanDaftar");
    case ReadingAid::SearchHistory:
        return QStringLiteral("AlatBaca/RiwayatPencarian");
    case ReadingAid::HitNavigation:
        return QStringLiteral("AlatBaca/NavigasiHasil");
    case ReadingAid::Outline:
        return QStringLiteral("AlatBaca/StrukturDokumen");
    case ReadingAid::Citations:
        return QStringLiteral("AlatBaca/TautanPeraturan");
    case ReadingAid::Definitions:
        return QStringLiteral("AlatBaca/DefinisiIstilah");
    }
    return QString();
}

} // namespace

ReadingAidSettings::ReadingAidSettings(QString filePath)
    : m_filePath(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{}

QString ReadingAidSettings::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("alat-baca.ini"));
}

bool ReadingAidSettings::isOn(ReadingAid aid) const
{
    const QSettings settings(m_filePath, QSettings::IniFormat);
    // A key that is not there gives true, so a missing or empty file means that every aid is on.
    return settings.value(keyOf(aid), true).toBool();
}

void ReadingAidSettings::setOn(ReadingAid aid, bool on)
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.setValue(keyOf(aid), on);
    settings.sync();
}

// The wording is apart from the keys in keyOf, so it can change without losing stored choices.
QString ReadingAidSettings::caption(ReadingAid aid)
{
    switch (aid) {
    case ReadingAid::ResultContext:
        return QStringLiteral("Konteks dan jumlah hasil");
    case ReadingAid::ResultSorting:
        return QStringLiteral("Urutkan daftar dengan klik judul kolom");
    case ReadingAid::SearchHistory:
        return QStringLiteral("Riwayat pencarian");
    case ReadingAid::HitNavigation:
        return QStringLiteral("Navigasi hasil");
    case ReadingAid::Outline:
        return QStringLiteral("Struktur dokumen");
    case ReadingAid::Citations:
        return QStringLiteral("Tautan peraturan dan dasar hukum");
    case ReadingAid::Definitions:
        return QStringLiteral("Definisi istilah");
    }
    return QString();
}

} // namespace verdalis::ui
