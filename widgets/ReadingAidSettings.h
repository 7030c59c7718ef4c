#pragma once

#include <QString>

namespace verdalis::ui {

// The reading aids a user can switch off, each where it changes what the windows show.
enum class ReadingAid {
    ResultContext, // the "Hasil" and "Konteks" columns of the result list and the context line of the cards
    ResultSorting, // a click on a title of the result list sorts it
    SearchHistory, // the completion and the drop-down of the last searches on the search box
    HitNavigation, // "Hasil 3 dari 17", the current hit in a stronger colour, the marks beside the scroll bar
    Outline,       // the structure pane beside the text and the Pasal in the status bar
    Citations,     // references to catalogued regulations as links, and the "Dasar hukum" list
    Definitions,   // the definition of a defined term as a tooltip and as the context menu's "Definisi"
};

// The user's choice of reading aids, kept between runs in "alat-baca.ini" beside the search history (the
// application's configuration folder of the user). Every aid is on until the user switches it off.
class ReadingAidSettings
{
public:
    // `filePath` empty: the user's file, `defaultFilePath()`.
    explicit ReadingAidSettings(QString filePath = QString());

    static QString defaultFilePath();
    QString filePath() const { return m_filePath; }

    bool isOn(ReadingAid aid) const;
    void setOn(ReadingAid aid, bool on);

    // The menu caption of an aid's switch.
    static QString caption(ReadingAid aid);

private:
    QString m_filePath;
};

} // namespace verdalis::ui
