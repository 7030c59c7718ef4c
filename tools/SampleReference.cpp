// The six reference databases of a sample installation: the forester dictionary, the government dictionary
// (whose terms are the abbreviation list), the conservation dictionary, the agency addresses, the tasks and
// functions of agencies and the addresses of structural officials. Every entry is invented here; the
// abbreviations of the government dictionary occur in the explanations of the other works, some explanations
// run over several lines, some carry accented characters, and some terms are part of longer terms that sort
// before them ("Batas Hutan" and "Hasil Hutan" before "Hutan").

#include "base/Failure.h"
#include "reference/ReferenceDatabase.h"
#include "session/Settings.h"
#include "tools/SampleData.h"
#include "tools/SampleRandom.h"
#include "tools/ToolRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace verdalis;
using reference::PlainEntry;
using tool::SampleRandom;

// Separates the lines within one explanation. The methods below put it in front of each further
// line, so an explanation never ends with a line end.
const QString kLineEnd = QStringLiteral("\r\n");

// A term of a work and its meaning; for an abbreviation, what it stands for.
struct Term
{
    QString term;
    QString meaning;
};

const QString kWordsFile = QStringLiteral("reference-words.txt");

// The words of the six works, from the lists of reference-words.txt named in the comments.
struct ReferenceWords
{
    // abbreviationSentence indexes this list with a drawn number, so it must hold at least one
    // term; below(0) would still return 0.
    std::vector<Term> coreAbbreviations;  // [core-abbreviations] those every work draws on
    // buildAbbreviations makes 19 abbreviations of each of these: the plain one and one for each
    // of its 18 region numbers.
    std::vector<Term> unitAbbreviations;  // [unit-abbreviations] with a region number: "BPKH-III"
    // Runs parallel to cities: provinces[p] and cities[p] come from the same record, and both
    // address works index the two lists with one p.
    QStringList provinces;                // [provinces] "Aceh", ...
    QStringList cities;                   // [provinces] the city of each province's offices: "Banda Aceh", ...
    QStringList places;                   // [places] invented names of parks, rivers and mountains
    QStringList streets;                  // [streets] "Jl. Merdeka", ...
    QStringList officialFirstNames;       // [official-first-names] "Ir. Budi", ...
    QStringList officialLastNames;        // [official-last-names] "Santoso", ...
    QStringList abbreviationSentences;    // [abbreviation-sentences] naming two abbreviations, "%1" and "%2"
    QStringList abbreviationRemarks;      // [abbreviation-remarks] closing an entry of the government dictionary
    std::vector<Term> foresterTerms;      // [forester-terms] the base terms of the forester dictionary
    std::vector<Term> foresterQualifiers; // [forester-qualifiers] "Lindung" in "Hutan Lindung"
    std::vector<Term> conservationTerms;  // [conservation-terms] the base terms of the conservation dictionary
    QStringList animals;                  // [animals] "Harimau", ...
    QStringList animalEntryKinds;         // [animal-entry-kinds] "Habitat" in "Habitat Harimau"
    QStringList taskSubjects;             // [task-subjects] what a unit's tasks are about
    QStringList taskActions;              // [task-actions] what a unit's functions do about it
    QStringList unitKinds;                // [unit-kinds] "Direktorat", "Balai", ...
    QStringList regionalPositions;        // [regional-positions] the officials of each province
    QStringList centralPositions;         // [central-positions] the officials in Jakarta
};

QStringList referenceWordList(const QString &name)
{
    return tool::sampleList(kWordsFile, name);
}

// Reads fields 0 and 1 without a check, so it relies on sampleRecords to deliver two fields. The
// order of the records matters too: terms are later drawn by position, so moving a record changes
// what a seed produces.
std::vector<Term> referenceTerms(const QString &name)
{
    std::vector<Term> terms;
    for (const QStringList &fields : tool::sampleRecords(kWordsFile, name, 2, 2)) {
        terms.push_back({fields[0], fields[1]});
    }
    return terms;
}

// Fills both lists from the same record, which keeps them equally long and in step. Read
// separately, a province could end up beside the city of another.
void readProvinces(ReferenceWords &words)
{
    for (const QStringList &fields : tool::sampleRecords(kWordsFile, QStringLiteral("provinces"), 2, 2)) {
        words.provinces.append(fields[0]);
        words.cities.append(fields[1]);
    }
}

// The names passed here must match the list names in the word file exactly; a new field needs its
// line here, or it stays empty.
ReferenceWords readReferenceWords()
{
    ReferenceWords w;
    w.coreAbbreviations = referenceTerms(QStringLiteral("core-abbreviations"));
    w.unitAbbreviations = referenceTerms(QStringLiteral("unit-abbreviations"));
    readProvinces(w);
    w.places = referenceWordList(QStringLiteral("places"));
    w.streets = referenceWordList(QStringLiteral("streets"));
    w.officialFirstNames = referenceWordList(QStringLiteral("official-first-names"));
    w.officialLastNames = referenceWordList(QStringLiteral("official-last-names"));
    w.abbreviationSentences = referenceWordList(QStringLiteral("abbreviation-sentences"));
    w.abbreviationRemarks = referenceWordList(QStringLiteral("abbreviation-remarks"));
    w.foresterTerms = referenceTerms(QStringLiteral("forester-terms"));
    w.foresterQualifiers = referenceTerms(QStringLiteral("forester-qualifiers"));
    w.conservationTerms = referenceTerms(QStringLiteral("conservation-terms"));
    w.animals = referenceWordList(QStringLiteral("animals"));
    w.animalEntryKinds = referenceWordList(QStringLiteral("animal-entry-kinds"));
    w.taskSubjects = referenceWordList(QStringLiteral("task-subjects"));
    w.taskActions = referenceWordList(QStringLiteral("task-actions"));
    w.unitKinds = referenceWordList(QStringLiteral("unit-kinds"));
    w.regionalPositions = referenceWordList(QStringLiteral("regional-positions"));
    w.centralPositions = referenceWordList(QStringLiteral("central-positions"));
    return w;
}

// The lists are read on the first call and kept until the program ends, so references into them
// stay valid. Being a local static, they are initialised once even if several threads arrive
// together.
const ReferenceWords &referenceWords()
{
    static const ReferenceWords all = readReferenceWords();
    return all;
}

// Builds the entries of the six works. Each public method starts its own generator from the seed
// and a stream number used by no other method here, so the works can be built in any order, and a
// change to the draws of one leaves the others as they were. What they share is the abbreviation
// list, which is not changed after construction.
class ReferenceWriter
{
public:
    // The abbreviations are built first because the const methods take them as complete. Building
    // them draws no random numbers.
    explicit ReferenceWriter(quint32 seed) : m_seed(seed) { buildAbbreviations(); }

    std::vector<PlainEntry> kamusPemerintahan() const;
    std::vector<PlainEntry> kamusRimbawan() const;
    std::vector<PlainEntry> kamusKonservasi() const;
    std::vector<PlainEntry> alamatInstansi() const;
    std::vector<PlainEntry> tupoksi() const;
    std::vector<PlainEntry> alamatPejabat() const;

private:
    void buildAbbreviations();
    // A sentence that names one or two abbreviations of the list.
    QString abbreviationSentence(SampleRandom &random) const;
    QString phone(SampleRandom &random) const;
    QString address(SampleRandom &random, const QString &city) const;
    static std::vector<PlainEntry> uniqueTerms(std::vector<PlainEntry> entries);

    quint32 m_seed;
    // Core abbreviations first, then each unit followed by its numbered forms. With 40 core terms
    // and 10 units that makes 40 + 10 * 19 = 230 entries.
    std::vector<Term> m_abbreviations;
};

void ReferenceWriter::buildAbbreviations()
{
    // Starts from a copy, since the core list must also remain available on its own for the first
    // pick in abbreviationSentence.
    m_abbreviations = referenceWords().coreAbbreviations;
    // Unit abbreviations with a region number: "BPKH Wilayah III" is "BPKH-III".
    const QStringList numerals{"I", "II", "III", "IV",   "V",   "VI", "VII", "VIII", "IX",
                               "X", "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII"};
    // The plain unit goes in ahead of its regions, so "BPKH" precedes "BPKH-I" to "BPKH-XVIII" in
    // the list.
    for (const Term &unit : referenceWords().unitAbbreviations) {
        m_abbreviations.push_back(unit);
        for (const QString &n : numerals) {
            // The two-argument arg() fills both markers in one pass, so a percent sign in the
            // meaning cannot be mistaken for the second marker.
            m_abbreviations.push_back({unit.term + "-" + n, QStringLiteral("%1 Wilayah %2").arg(unit.meaning, n)});
        }
    }
}

// Costs three draws: two abbreviations and the sentence pattern. The first abbreviation comes from
// the core list alone, so common ones stay frequent however many regional forms the full list
// holds. Both draws can hit the same term, in which case the sentence names just one.
QString ReferenceWriter::abbreviationSentence(SampleRandom &random) const
{
    const auto &core = referenceWords().coreAbbreviations;
    const QString a = core[random.below(int(core.size()))].term;
    const QString b = m_abbreviations[random.below(int(m_abbreviations.size()))].term;
    return random.pick(referenceWords().abbreviationSentences).arg(a, b);
}

// Draws of 21, 345 and 6789 give "(021) 345 6789"; the zero of the area code is part of the
// pattern.
QString ReferenceWriter::phone(SampleRandom &random) const
{
    return QStringLiteral("(0%1) %2 %3")
        .arg(random.between(21, 986))
        .arg(random.between(300, 899))
        .arg(random.between(1000, 9999));
}

// Gives two lines, for example "Jl. Merdeka No. 12" and "Banda Aceh 23115". The range keeps the
// postal code at five digits; it is not matched to the city.
QString ReferenceWriter::address(SampleRandom &random, const QString &city) const
{
    return QStringLiteral("%1 No. %2").arg(random.pick(referenceWords().streets)).arg(random.between(1, 180)) +
           kLineEnd + city + QStringLiteral(" %1").arg(random.between(10110, 99351));
}

// Keeps the first entry of each term and drops later ones, ignoring case, without changing the
// order. The order in which a work adds its entries therefore decides which explanation survives.
// The list is taken by value because its entries are moved out.
std::vector<PlainEntry> ReferenceWriter::uniqueTerms(std::vector<PlainEntry> entries)
{
    QSet<QString> seen;
    std::vector<PlainEntry> unique;
    for (PlainEntry &entry : entries) {
        if (!seen.contains(entry.kata.toLower())) {
            // The key is stored before the move, as entry.kata can no longer be relied on
            // afterwards.
            seen.insert(entry.kata.toLower());
            unique.push_back(std::move(entry));
        }
    }
    return unique;
}

// One entry per abbreviation, in list order. The explanation is the meaning, a drawn remark and,
// for about one in five, an example of use on a second line.
std::vector<PlainEntry> ReferenceWriter::kamusPemerintahan() const
{
    SampleRandom random(m_seed, 601);
    std::vector<PlainEntry> entries;
    for (const Term &a : m_abbreviations) {
        QString text = a.meaning + ". " + random.pick(referenceWords().abbreviationRemarks);
        if (random.chance(20)) {
            // The term goes in before the year, so it must not contain a marker such as "%1"
            // itself, or the year would land there.
            text += kLineEnd + QStringLiteral("Contoh pemakaian: \"laporan %1 tahun %2\".")
                                   .arg(a.term)
                                   .arg(random.between(1995, 2010));
        }
        entries.push_back({a.term, text});
    }
    // Core terms come first in the list, so one that is also a unit abbreviation keeps its core
    // meaning.
    return uniqueTerms(entries);
}

// Adds entries in four stages: the base terms, compounds of base and qualifier, one fixed entry,
// and place names to fill up. Where two stages yield the same term, the earlier one wins in
// uniqueTerms.
std::vector<PlainEntry> ReferenceWriter::kamusRimbawan() const
{
    SampleRandom random(m_seed, 605);
    const std::vector<Term> &bases = referenceWords().foresterTerms;
    const std::vector<Term> &qualifiers = referenceWords().foresterQualifiers;
    std::vector<PlainEntry> entries;
    // Captures the generator by reference, so each call moves the one stream on; adding a draw
    // here changes the entries that follow. left(1) and mid(1) also cope with an empty meaning,
    // where at(0) would not.
    const auto explain = [&](const QString &meaning, bool multiLine) {
        QString text = meaning.left(1).toUpper() + meaning.mid(1) + ". " + abbreviationSentence(random);
        if (multiLine) {
            // pick() returns a reference into the temporary list of three names. That holds
            // because the list lives until the end of this whole statement; do not store the
            // reference.
            text +=
                kLineEnd + QStringLiteral("Unsur-unsurnya:") + kLineEnd +
                QStringLiteral("1. pengukuran di lapangan oleh petugas %1;").arg(random.pick({"KPH", "BPKH", "UPT"})) +
                kLineEnd + QStringLiteral("2. pencatatan dalam buku register sesuai RKT;") + kLineEnd +
                QStringLiteral("3. pelaporan kepada Kadishut setempat.");
        }
        // Drawn whether or not the list was added, so this remark can also follow the last list
        // line. It brings in characters outside ASCII.
        if (random.chance(8)) {
            text += QStringLiteral(" Istilah ini dibahas pula dalam catatan Ir. José Sitompul tentang « rimba » dan "
                                   "« forêt » (hutan) ±%1 ha.")
                        .arg(random.between(5, 900));
        }
        return text;
    };
    for (const Term &base : bases) {
        entries.push_back({base.term, explain(base.meaning, random.chance(25))});
    }
    // Compound terms: "Hutan Lindung", "Kawasan Hutan Produksi", "Hasil Hutan Konservasi" ...
    for (const Term &base : bases) {
        // A term containing "Hutan" goes on without a draw, because || and && stop early; others
        // pass in 30 of 100 cases. The comparison is case-sensitive.
        if (!base.term.contains(QLatin1String("Hutan")) && !random.chance(30)) {
            continue;
        }
        for (const Term &q : qualifiers) {
            // "Hutan" itself takes every qualifier, other terms about 40 in 100. A base without
            // "Hutan" thus gets a given qualifier in 0.30 * 0.40 = 12 of 100 cases.
            if (base.term == QLatin1String("Hutan") || random.chance(40)) {
                entries.push_back(
                    {base.term + " " + q.term, explain(base.meaning + " " + q.meaning, random.chance(20))});
            }
        }
    }
    // "Hasil Hutan Bukan Kayu", abbreviated in the government dictionary, is spelt out here.
    entries.push_back(
        {"Hasil Hutan Bukan Kayu", "Hasil hutan hayati selain kayu, seperti rotan, madu, getah dan gaharu (HHBK)." +
                                       kLineEnd + "Pemungutannya memerlukan IUPHHBK dan dikenai PSDH."});
    // Fills up to 320 entries and does nothing if the stages above reached that. Repeated terms
    // count towards the 320 here, so the finished work can be smaller.
    for (int i = 0; entries.size() < 320 && i < 400; ++i) {
        const Term &base = bases[random.below(int(bases.size()))];
        const QString place = random.pick(referenceWords().places);
        entries.push_back({base.term + " " + place,
                           explain(base.meaning + QStringLiteral(" di wilayah %1").arg(place), random.chance(15))});
    }
    return uniqueTerms(entries);
}

// Adds the base terms, then each protected area type at every place, then every pairing of animal
// and entry kind. No stage is capped, so the size of this work grows with the product of its word
// lists.
std::vector<PlainEntry> ReferenceWriter::kamusKonservasi() const
{
    SampleRandom random(m_seed, 612);
    const std::vector<Term> &bases = referenceWords().conservationTerms;
    std::vector<PlainEntry> entries;
    // Unlike its counterpart in kamusRimbawan, this one draws for the list itself instead of being
    // told by the caller.
    const auto explain = [&](const QString &meaning) {
        QString text = meaning.left(1).toUpper() + meaning.mid(1) + ". " + abbreviationSentence(random);
        if (random.chance(25)) {
            text += kLineEnd + QStringLiteral("Pengelolaannya meliputi:") + kLineEnd +
                    QStringLiteral("a. perlindungan oleh Polhut dan PPNS;") + kLineEnd +
                    QStringLiteral("b. pengawetan jenis sesuai daftar CITES;") + kLineEnd +
                    QStringLiteral("c. pemanfaatan lestari bersama MHA dan Pemda.");
        }
        if (random.chance(8)) {
            text += QStringLiteral(" Suhu rata-rata %1°C, curah hujan ±%2 mm per tahun.")
                        .arg(random.between(18, 31))
                        .arg(random.between(1500, 4200));
        }
        return text;
    };
    for (const auto &[term, meaning] : bases) {
        entries.push_back({term, explain(meaning)});
    }
    for (const auto &[term, meaning] : bases) {
        // Just terms beginning with one of these three words are combined with places: 4 such
        // terms and 30 places add 120 entries.
        if (!(term.startsWith(QLatin1String("Taman")) || term.startsWith(QLatin1String("Suaka")) ||
              term.startsWith(QLatin1String("Cagar")))) {
            continue;
        }
        for (const QString &place : referenceWords().places) {
            entries.push_back({term + " " + place, explain(meaning + QStringLiteral(" di wilayah %1").arg(place))});
        }
    }
    for (const QString &animal : referenceWords().animals) {
        for (const QString &kind : referenceWords().animalEntryKinds) {
            // "Habitat" and "Harimau" become "Habitat Harimau", explained as "habitat jenis
            // harimau, ..."; explain() then restores the capital at the start.
            entries.push_back(
                {kind + " " + animal, explain(QStringLiteral("%1 jenis %2, dipantau oleh BBKSDA dan TN setempat")
                                                  .arg(kind.toLower(), animal.toLower()))});
        }
    }
    return uniqueTerms(entries);
}

// Gives each province seven fixed offices and up to three drawn ones, all located in the city at
// the same position p.
std::vector<PlainEntry> ReferenceWriter::alamatInstansi() const
{
    SampleRandom random(m_seed, 613);
    std::vector<PlainEntry> entries;
    for (int p = 0; p < referenceWords().provinces.size(); ++p) {
        const QString province = referenceWords().provinces[p];
        const QString city = referenceWords().cities[p];
        // Each call draws a fresh address and two phone numbers, so offices in the same city
        // differ.
        const auto add = [&](const QString &agency) {
            entries.push_back({agency, address(random, city) + kLineEnd + "Telp. " + phone(random) + kLineEnd +
                                           "Faks. " + phone(random) + kLineEnd +
                                           QStringLiteral("Wilayah kerja: Provinsi %1.").arg(province)});
        };
        add("Dinas Kehutanan Provinsi " + province);
        add("BKSDA " + province);
        add("BPDAS " + random.pick(referenceWords().places) + " " + province);
        add("Balai Pemantapan Kawasan Hutan " + province);
        if (random.chance(60)) {
            add("KPHL " + random.pick(referenceWords().places) + " " + province);
        }
        if (random.chance(60)) {
            add("KPHP " + random.pick(referenceWords().places) + " " + province);
        }
        if (random.chance(50)) {
            // This name carries no province, so two provinces can draw the same place; uniqueTerms
            // then keeps the office of the earlier one.
            add("Balai TN " + random.pick(referenceWords().places));
        }
        add("UPT Perbenihan Tanaman Hutan " + province);
        add(QStringLiteral("Balai Diklat Kehutanan %1").arg(city));
        add(QStringLiteral("Kantor Polhut %1").arg(city));
    }
    entries.push_back({"Manggala Wanabakti", QStringLiteral("Jl. Gatot Subroto, Senayan") + kLineEnd + "Jakarta 10270" +
                                                 kLineEnd + "Gedung perkantoran Dephut, Sekjen dan Irjen."});
    return uniqueTerms(entries);
}

std::vector<PlainEntry> ReferenceWriter::tupoksi() const
{
    SampleRandom random(m_seed, 614);
    std::vector<PlainEntry> entries;
    // "rehabilitasi hutan dan lahan" becomes "Rehabilitasi Hutan dan Lahan". Splitting and joining
    // on single spaces leaves the spacing unchanged.
    const auto titled = [](const QString &phrase) {
        QStringList words = phrase.split(QLatin1Char(' '));
        for (QString &word : words) {
            if (word != QLatin1String("dan")) {
                word = word.left(1).toUpper() + word.mid(1);
            }
        }
        return words.join(QLatin1Char(' '));
    };
    // The 280 includes repeated agency names, which uniqueTerms drops afterwards, so fewer may
    // remain.
    for (int i = 0; entries.size() < 280 && i < 3000; ++i) {
        const QString subject = random.pick(referenceWords().taskSubjects);
        const QString kind = random.pick(referenceWords().unitKinds);
        QString agency = kind + " " + titled(subject);
        // These two kinds are central and get no province. Their names have fewer variations and
        // so repeat sooner.
        if (kind != QLatin1String("Direktorat") && kind != QLatin1String("Subdirektorat")) {
            agency += " " + random.pick(referenceWords().provinces);
        }
        QString text =
            QStringLiteral("Tugas:") + kLineEnd +
            QStringLiteral("Melaksanakan %1 sesuai kebijakan Ditjen dan Permenhut yang berlaku.").arg(subject) +
            kLineEnd + QStringLiteral("Fungsi:");
        // Two to five functions, lettered "a." to "e.". Actions are drawn independently, so one
        // can occur twice.
        const int count = random.between(2, 5);
        for (int f = 0; f < count; ++f) {
            text += kLineEnd + QStringLiteral("%1. %2 %3;")
                                   .arg(QChar('a' + f))
                                   .arg(random.pick(referenceWords().taskActions), subject);
        }
        text += kLineEnd + abbreviationSentence(random);
        entries.push_back({agency, text});
    }
    return uniqueTerms(entries);
}

// Each regional position is filled in about 90 of 100 cases, leaving gaps between provinces; the
// central positions are always filled.
std::vector<PlainEntry> ReferenceWriter::alamatPejabat() const
{
    SampleRandom random(m_seed, 617);
    std::vector<PlainEntry> entries;
    for (int p = 0; p < referenceWords().provinces.size(); ++p) {
        for (const QString &position : referenceWords().regionalPositions) {
            if (!random.chance(90)) {
                continue;
            }
            const QString name = random.pick(referenceWords().officialFirstNames) + " " +
                                 random.pick(referenceWords().officialLastNames) +
                                 (random.chance(50) ? QStringLiteral(", M.Sc.") : QStringLiteral(", M.M."));
            // Draws of 63, 1204 and 123456 give "NIP. 19631204 123456". The lower bounds keep
            // every part at its full number of digits.
            entries.push_back({position + " " + referenceWords().provinces[p],
                               "Nama: " + name + kLineEnd +
                                   QStringLiteral("NIP. 19%1%2 %3")
                                       .arg(random.between(55, 79))
                                       .arg(random.between(1000, 9999))
                                       .arg(random.between(100000, 999999)) +
                                   kLineEnd + "Alamat kantor: " + address(random, referenceWords().cities[p]) +
                                   kLineEnd + "Telp. " + phone(random)});
        }
    }
    for (const QString &position : referenceWords().centralPositions) {
        entries.push_back(
            {position, "Nama: " + random.pick(referenceWords().officialFirstNames) + " " +
                           random.pick(referenceWords().officialLastNames) + kLineEnd +
                           QStringLiteral("Gedung Manggala Wanabakti Blok I Lantai %1").arg(random.between(2, 12)) +
                           kLineEnd + "Jakarta 10270" + kLineEnd + "Telp. " + phone(random)});
    }
    return uniqueTerms(entries);
}

// The settings file must already be in the installation folder, because its lines name the six
// target paths. A Failure is reported on stderr and turned into false; databases written before it
// are not removed here.
bool writeReferenceDatabases(const tool::SampleInstallation &installation)
{
    QTextStream err(stderr);
    try {
        const session::SettingsFile settings =
            session::SettingsFile::read(installation.folder + session::settingsFileName());
        const ReferenceWriter writer(installation.seed);
        // Captures settings and writer's results by use, creating the target folder first since
        // the path may lead into one that does not exist yet.
        const auto write = [&](int line, const std::vector<PlainEntry> &entries, bool encode) {
            const QString path = settings.lines.at(line);
            QDir().mkpath(QFileInfo(path).absolutePath());
            reference::writeReferenceDatabase(path, entries, encode);
        };
        write(session::line::KamusRimbawan, writer.kamusRimbawan(), true);
        write(session::line::KamusPemerintahan, writer.kamusPemerintahan(), true);
        write(session::line::KamusKonservasi, writer.kamusKonservasi(), true);
        write(session::line::AlamatInstansi, writer.alamatInstansi(), true);
        write(session::line::Tupoksi, writer.tupoksi(), true);
        // The one work written with encode off.
        write(session::line::AlamatPejabat, writer.alamatPejabat(), false);
        return true;
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: " << failure.message() << "\n";
        return false;
    }
}

// Constructed during static initialisation; nothing else in this file refers to
// writeReferenceDatabases, so without this object the step would not be known.
const tool::SampleStepRegistration referenceDatabases{
    tool::SampleStep{20, QStringLiteral("reference databases"), writeReferenceDatabases}};

} // namespace
