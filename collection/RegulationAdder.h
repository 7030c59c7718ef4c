#pragma once

#include "base/Failure.h"
#include "collection/RegulationDraft.h"

#include <QString>
#include <QStringList>

namespace verdalis::session {
class Session;
}

namespace verdalis::collection {

class SourceRegister;

// The failure of a store that would duplicate a regulation the collection has: the caller tells the user how to
// replace it (an option, a check box).
class AlreadyInCollection : public Failure
{
public:
    AlreadyInCollection(qint64 noData, const QString &reason) : Failure(reason), m_noData(noData) {}
    qint64 noData() const { return m_noData; }

private:
    qint64 m_noData;
};

// Adds regulations to the collection a session has opened: each one is its content file with header tags, its
// full document (and, for a PDF or a scan, the PDF beside it: the file's own, or the scan's with its text layer), its
// catalogue record and its line in the source register, stored all together or not at all.
class RegulationAdder
{
public:
    explicit RegulationAdder(session::Session &session);

    // Why regulations cannot be added to this collection (a catalogue or a folder this user may not write), or
    // empty when they can.
    QString whyNotWritable() const;

    // The document types the catalogue holds, as it spells them.
    QStringList knownTypes();

    // Reads a file and its title block, with `given` in place of what was found: the slow part (conversion, OCR),
    // which touches no database and may run on a worker thread. Throws verdalis::Failure when the file cannot be
    // read.
    static RegulationDraft prepare(const QString &path, const RegulationFields &given, const QStringList &knownTypes,
                                   const ImportProgress &progress = {});

    // The regulation already in the collection that a draft would duplicate: the same document type and number
    // (letter case and blanks aside), the same source file, or the catalogue number it gives. Empty when none.
    struct Existing
    {
        qint64 noData = 0;
        QString reason; // "Peraturan Pemerintah Nomor 23 Tahun 2021 sudah ada sebagai No_Data 2044"
        bool isEmpty() const { return noData == 0; }
    };
    Existing existingFor(const RegulationDraft &draft);

    struct Stored
    {
        qint64 noData = 0;
        bool replaced = false;
        QString contentFile; // "2045.mil"
    };
    // Stores a draft that has no problems, under its own catalogue number or the next free one. A draft that
    // duplicates a regulation is refused unless `replace` (AlreadyInCollection), which stores it in that regulation's
    // place (its number kept). Holds the catalogue's write lock from the first check to the last file, so that two data
    // keepers adding at once never take one number twice. Throws verdalis::Failure, after which nothing of the draft is
    // stored and a replaced regulation is as it was.
    Stored store(const RegulationDraft &draft, bool replace);

    // The number a regulation added now would get: one more than the highest of the catalogue's numbers and of the
    // names of the content and full documents.
    qint64 nextFreeNumber();

private:
    struct Keys;
    Keys readKeys();
    Existing existingIn(const Keys &keys, const SourceRegister &sources, const RegulationDraft &draft) const;
    QByteArray fullDocumentOf(const RegulationDraft &draft, const QString &noData) const;

    session::Session &m_session;
};

} // namespace verdalis::collection
