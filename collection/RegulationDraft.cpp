/*
 * Builds the draft of a regulation and judges whether it can be stored. `draftOf` takes the values
 * found in the title block, lays the given ones over them and notes which were given; `problems`
 * then checks the merged values. Both walk through `allFields` and reach the members through
 * `slotOf`, so a new field has to be added to the list and to each switch.
 */
#include "collection/RegulationDraft.h"

#include "catalogue/DateText.h"
#include "collection/ContentFileText.h"
#include "collection/TitleBlock.h"

#include <QRegularExpression>

namespace verdalis::collection {

namespace {

QString simplified(const QString &value)
{
    return value.simplified();
}

// The pointer leads into `fields` and is valid only as long as that object. The last return serves
// a value outside the enumeration, so callers may dereference without a check.
QString *slotOf(RegulationFields &fields, Field field)
{
    switch (field) {
    case Field::NoData:
        return &fields.noData;
    case Field::JenisDokumen:
        return &fields.jenisDokumen;
    case Field::NoDokumen:
        return &fields.noDokumen;
    case Field::Tanggal:
        return &fields.tanggal;
    case Field::Tentang:
        return &fields.tentang;
    case Field::Perihal:
        return &fields.perihal;
    case Field::Singkatan:
        return &fields.singkatan;
    }
    return &fields.noData;
}

} // namespace

QString RegulationFields::value(Field field) const
{
    // The cast only lets `slotOf` serve both accessors; the value is copied out and nothing is
    // written.
    return *slotOf(const_cast<RegulationFields &>(*this), field);
}

void RegulationFields::setValue(Field field, const QString &value)
{
    *slotOf(*this, field) = value;
}

// The order here is also the order of the first messages from `problems` and of the names in
// `givenFields`.
const std::vector<Field> &allFields()
{
    static const std::vector<Field> fields{Field::NoData,  Field::JenisDokumen, Field::NoDokumen, Field::Tanggal,
                                           Field::Tentang, Field::Perihal,      Field::Singkatan};
    return fields;
}

QString columnOf(Field field)
{
    switch (field) {
    case Field::NoData:
        return QStringLiteral("No_Data");
    case Field::JenisDokumen:
        return QStringLiteral("Jenis_Dokumen");
    case Field::NoDokumen:
        return QStringLiteral("No_Dokumen");
    case Field::Tanggal:
        return QStringLiteral("Tanggal");
    case Field::Tentang:
        return QStringLiteral("Tentang");
    case Field::Perihal:
        return QStringLiteral("Perihal");
    case Field::Singkatan:
        return QStringLiteral("Singkatan");
    }
    return QString();
}

// `No_Data` may stay empty because `RegulationAdder::store` then picks a number.
bool isRequired(Field field)
{
    return field == Field::JenisDokumen || field == Field::NoDokumen || field == Field::Tanggal ||
           field == Field::Tentang;
}

// An empty result is what `RegulationAdder::store` demands. All problems are gathered, and one
// field can add several, so that the user can mend them in one go.
std::vector<FieldProblem> RegulationDraft::problems() const
{
    std::vector<FieldProblem> found;
    for (Field field : allFields()) {
        const QString value = fields.value(field);
        if (value.isEmpty()) {
            if (isRequired(field)) {
                found.push_back(
                    {field, QStringLiteral("%1 tidak ditemukan di berkas dan harus diisi").arg(columnOf(field))});
            }
            continue;
        }
        const QString headerProblem = headerValueProblem(value);
        if (!headerProblem.isEmpty()) {
            found.push_back({field, QStringLiteral("%1 %2").arg(columnOf(field), headerProblem)});
        }
    }
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    // At most nine digits always fit the conversion. "2045" passes; "-5" and a number of ten
    // digits fail the pattern; "000" matches it but is refused as zero, which `Existing` uses for
    // "none".
    if (!fields.noData.isEmpty() && (!wholeNumber.match(fields.noData).hasMatch() || fields.noData.toLongLong() == 0)) {
        found.push_back(
            {Field::NoData,
             QStringLiteral("No_Data harus bilangan bulat 1 sampai 999999999, bukan \"%1\"").arg(fields.noData)});
    }
    if (!fields.tanggal.isEmpty()) {
        const catalogue::DateConversion date = catalogue::isoDateFromText(fields.tanggal);
        if (!date.ok()) {
            found.push_back({Field::Tanggal, QStringLiteral("Tanggal \"%1\": %2").arg(fields.tanggal, date.problem)});
        }
    }
    return found;
}

RegulationDraft draftOf(const QString &sourcePath, const QByteArray &sourceDigest, ImportedDocument document,
                        const RegulationFields &given, const QStringList &knownTypes)
{
    RegulationDraft draft;
    draft.sourcePath = sourcePath;
    draft.sourceDigest = sourceDigest;
    // Must come before the move in the next line, which takes the text out of `document`.
    const TitleBlock block = readTitleBlock(document.text, knownTypes);
    draft.document = std::move(document);
    draft.found.jenisDokumen = simplified(block.jenisDokumen);
    draft.found.noDokumen = simplified(block.noDokumen);
    // A date that was not found becomes an empty string, which `problems` reports as missing; 5
    // March 2021 becomes "05/03/2021".
    draft.found.tanggal = block.tanggal.isValid() ? block.tanggal.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    draft.found.tentang = simplified(block.tentang);
    draft.found.singkatan = simplified(block.singkatan);
    // `found` stays as the file gave it, while `fields` takes the changes. `noData` and `perihal`
    // are not filled from the title block, so they can only come from `given`.
    draft.fields = draft.found;
    for (Field field : allFields()) {
        const QString value = simplified(given.value(field));
        // A blank given value counts as not given, so it cannot clear a value that was found.
        if (!value.isEmpty()) {
            draft.fields.setValue(field, value);
            draft.givenFields.append(columnOf(field));
        }
    }
    return draft;
}

} // namespace verdalis::collection
