#pragma once

#include "catalogue/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace verdalis::catalogue {

// What the start-up update did: how many records it added, the content files it could not add, each as
// "NAME: reason", and the candidates it passed over because their number begins with 3, 5 or 7 and they
// name no document type (those are left out on purpose and are not failures).
struct UpdateOutcome
{
    int added = 0;
    QStringList addedFiles; // the content files that got a record, in the order they were added
    QStringList notAdded;
    QStringList passedOver;
};

// The document type a catalogue number stands for when the content file names none: "1..." is
// "Undang-Undang", "2..." "Peraturan Pemerintah", "4..." "Peraturan Menteri Kehutanan", "6..." "Keputusan
// Menteri Kehutanan", "8..." "Keputusan Kepala BAPEDAL", "9..." "Keputusan Eselon I"; any other first
// character gives the empty type. `passOver` is set for "3...", "5..." and "7...", which get no record.
QString typeOfNumber(const QString &number, bool *passOver);

// Adds a catalogue record for every hit (a content file holding "<No_Dokumen>") whose number is not in
// `catalogue`, which must be open on every record of Peraturan; its record filter is left on the last hit
// tested. Each candidate's values come from the header tags of the file named by its number and ".mil" in
// `pathContent`. `status` receives "Tambah Data (i-n) : NOMOR DOKUMEN" before each insert, i counting every
// candidate from 0. A candidate that cannot be added (unreadable file, a number that is not a whole
// number, a date text that no accepted form reads, an insert the database rejects, a number already added
// in this run) stores nothing, is listed in `notAdded` and the run goes on; nothing here throws.
UpdateOutcome addTaggedContentFiles(const QStringList &hits, const QString &pathContent, Query &catalogue,
                                    Connection &connection, const std::function<void(const QString &)> &status);

} // namespace verdalis::catalogue
