#pragma once

#include <QString>
#include <QStringList>

namespace verdalis::catalogue {

// The date text of a content file's "<Tanggal>" tag, converted into the stored form "yyyy-MM-dd".
struct DateConversion
{
    QString iso;     // "2004-03-17"; empty when the text was not read
    QString problem; // why the text was not read, in the user's words; empty when it was
    bool ok() const { return problem.isEmpty(); }
};

// Reads the forms "dd/MM/yyyy" ("17/03/2004", also "7/3/2004"), "yyyy-MM-dd" ("2004-03-17") and
// "d MMMM yyyy" with an Indonesian month name in any letter case ("17 Maret 2004", also the older
// spellings "Pebruari" and "Nopember"). Blanks and line breaks around the text are ignored. An empty
// text, another form or a day that the calendar does not have ("31/02/2004") is not read.
DateConversion isoDateFromText(const QString &text);

// The accepted forms with an example each, for the data keeper: "dd/MM/yyyy (17/03/2004)", ...
QStringList acceptedDateForms();

} // namespace verdalis::catalogue
