#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace verdalis::session {
class Session;
}

namespace verdalis::collection {

// One thing wrong with a collection, with the file or record it concerns.
struct CollectionProblem
{
    enum class Kind {
        ContentWithoutRecord,  // a content file whose number has no catalogue record (tagged ones await the update)
        RecordWithoutContent,  // a record whose content file is missing
        RecordWithoutDocument, // a record whose full document is missing
        DuplicateRecord,       // two records of one number
        NotANumber,            // a content file whose name gives no catalogue number
        Undecodable,           // a content file that its byte-order mark or Windows-1252 cannot read
        MisEncoded,            // a UTF-8 content file without a byte-order mark, read as Windows-1252
        Unreadable,            // a file the search cannot read
        TagsDisagree,          // header tags that say other than the record
        Leftover,              // a temporary file a killed write left behind
    };
    Kind kind;
    QString name;   // the file or "No_Data N"
    QString detail; // in the data keeper's words
};

// The word for a kind in a report: "tanpa-catatan", "tanpa-isi", ...
QString kindName(CollectionProblem::Kind kind);

// The health of the collection a session has opened: every content file read once, every record looked at once.
// Throws verdalis::Failure when the catalogue cannot be read at all.
struct CollectionHealth
{
    int records = 0;
    int contentFiles = 0;
    std::vector<CollectionProblem> problems;
};
CollectionHealth checkCollection(session::Session &session);

} // namespace verdalis::collection
