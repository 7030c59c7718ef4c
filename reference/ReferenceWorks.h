#pragma once

#include <QString>

#include <array>

namespace verdalis::reference {

// The six reference works, each with a database of its own named by a settings line.
enum class Work { KamusRimbawan, KamusPemerintahan, KamusKonservasi, AlamatInstansi, AlamatPejabat, Tupoksi };

struct ReferenceWork
{
    Work work;
    QString windowName;     // the window's object name: "TKamusRimbawan1"
    QString windowCaption;  // "Kamus Rimbawan"
    QString fullName;       // as the launcher and the about window list it: "Alamat Instansi Kehutanan"
    QString launcherButton; // "bPustaka1"
    QString launcherHint;   // the launcher button's tooltip
    QString countLabel;     // the about window's number label: "km1"
    int settingsLine;       // the settings line that names its database
    bool decodes;           // false: the explanations are stored as plain text
    bool tasksAndFunctions; // the search compares the columns chosen by two check boxes
    bool dictionary;        // one of the three dictionaries the viewers and reference windows look terms up in
};

// In the order the main window places their windows and the about window lists them: Kamus Rimbawan, Kamus
// Pemerintahan, Kamus Konservasi, Alamat Instansi, Alamat Pejabat, Tupoksi.
const std::array<ReferenceWork, 6> &referenceWorks();
const ReferenceWork &referenceWork(Work work);

// The order the statistics count them in: km1, km2, km3, pt1, pt2, pt3.
std::array<Work, 6> countingOrder();
// The order of the launcher's buttons, top to bottom.
std::array<Work, 6> launcherOrder();

} // namespace verdalis::reference
