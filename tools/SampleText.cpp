/*
 * Invents the text of sample regulations from word lists, driven by a seed and the number of each
 * regulation. A SampleText settles its topic on construction; writeRegulation then fills in title,
 * chapters and table, measuring the text against a wanted size as it goes. contentLines flattens
 * the finished structure into lines and draws nothing, so it must come after writeRegulation.
 * SampleLegalBasis works on the whole set instead and picks earlier, higher-ranking regulations to
 * cite, so their dates, types and titles must be filled in before it is used. The word lists are
 * read on first use and then shared.
 */
#include "tools/SampleText.h"

#include "tools/SampleCatalogue.h"
#include "tools/SampleData.h"

#include <algorithm>

namespace verdalis::tool {

// The matter a regulation is about: its title forms, subject and the words its articles draw on.
struct SampleTopic
{
    // Copied into the regulation, and compared by the constructor of SampleText to find one
    // particular topic, so renaming it in the topic file has an effect there.
    QString perihal;
    QStringList titles; // "%1" stands for a place of `places`
    // Used just for titles that contain "%1"; a topic with such a title needs at least one place.
    QStringList places;
    QStringList chapters;
    // activity() picks from this list without checking, so a topic needs at least one entry; the
    // same holds for areas and area().
    QStringList activities;
    QStringList areas;
    // Relative, not a percentage: with weights 3 and 1 the first topic is chosen three times in
    // four.
    int weight = 0; // share among the topics
};

namespace {

const QString kWordsFile = QStringLiteral("regulation-words.txt");
const QString kTopicsFile = QStringLiteral("topics.txt");

// The vocabulary of the sample regulations, from the lists of regulation-words.txt named in the comments.
struct RegulationWords
{
    // table() cuts off the first nine characters, the length of "Provinsi ", so every entry must
    // start with that word.
    QStringList provinces;          // [provinces] "Provinsi Aceh", ...
    QStringList rivers;             // [rivers] "Citarum", ...
    QStringList parks;              // [parks] "Gunung Leuser", ...
    QStringList generalActivities;  // [general-activities] what any regulation may be about
    QStringList generalAreas;       // [general-areas] where any regulation may apply
    QStringList actors;             // [actors] officials who act: "Menteri", "Gubernur", ...
    QStringList parties;            // [parties] those bound: "Setiap pemegang izin", ...
    QStringList obligations;        // [obligations] "menyusun rencana kerja tahunan", ...
    QStringList prohibitions;       // [prohibitions] "menebang pohon tanpa hak", ...
    QStringList qualifiers;         // [qualifiers] "secara terpadu dan berkelanjutan", ...
    QStringList matters;            // [matters] what a further regulation settles
    QStringList conditions;         // [conditions] "Dalam hal ..."
    QStringList responses;          // [responses] what an official may do then
    QStringList goals;              // [goals] "bertujuan untuk ..."
    // sentence() draws until it has three different ones, so the list must hold at least three
    // distinct entries or that loop would not end.
    QStringList principles;         // [principles] "berasaskan ..."
    QStringList funds;              // [funds] "dibebankan pada ..."
    QStringList sanctions;          // [sanctions] administrative sanctions
    QStringList rareSpecies;        // [rare-species] named by only a few regulations, so a search finds a handful
    QStringList flavouredSentences; // [flavoured-sentences] loanwords, typographic quotes and dashes
    QStringList generalChapters;    // [general-chapters] chapter headings of any topic
    // chapterHeadings divides by the size of this list, so it must not be empty.
    QStringList chapterVerbs;       // [chapter-verbs] "PELAKSANAAN" in "PELAKSANAAN PENGHIJAUAN"
    // The tab separates the common from the scientific name; table() splits there and reads both
    // halves.
    QStringList plants;             // [plants] "Jati\tTectona grandis"
    QStringList signerFirstNames;   // [signer-first-names]
    QStringList signerLastNames;    // [signer-last-names]
    // The marker must be present, as signerOf puts the name in its place.
    QStringList signerTitles;       // [signer-titles] "Ir. %1", the name standing for "%1"
};

QStringList regulationWordList(const QString &name)
{
    return sampleList(kWordsFile, name);
}

// Each name must match a list in the word file. The order of entries within a list counts as well,
// since they are drawn by position.
RegulationWords readRegulationWords()
{
    RegulationWords w;
    w.provinces = regulationWordList(QStringLiteral("provinces"));
    w.rivers = regulationWordList(QStringLiteral("rivers"));
    w.parks = regulationWordList(QStringLiteral("parks"));
    w.generalActivities = regulationWordList(QStringLiteral("general-activities"));
    w.generalAreas = regulationWordList(QStringLiteral("general-areas"));
    w.actors = regulationWordList(QStringLiteral("actors"));
    w.parties = regulationWordList(QStringLiteral("parties"));
    w.obligations = regulationWordList(QStringLiteral("obligations"));
    w.prohibitions = regulationWordList(QStringLiteral("prohibitions"));
    w.qualifiers = regulationWordList(QStringLiteral("qualifiers"));
    w.matters = regulationWordList(QStringLiteral("matters"));
    w.conditions = regulationWordList(QStringLiteral("conditions"));
    w.responses = regulationWordList(QStringLiteral("responses"));
    w.goals = regulationWordList(QStringLiteral("goals"));
    w.principles = regulationWordList(QStringLiteral("principles"));
    w.funds = regulationWordList(QStringLiteral("funds"));
    w.sanctions = regulationWordList(QStringLiteral("sanctions"));
    w.rareSpecies = regulationWordList(QStringLiteral("rare-species"));
    w.flavouredSentences = regulationWordList(QStringLiteral("flavoured-sentences"));
    w.generalChapters = regulationWordList(QStringLiteral("general-chapters"));
    w.chapterVerbs = regulationWordList(QStringLiteral("chapter-verbs"));
    w.plants = regulationWordList(QStringLiteral("plants"));
    w.signerFirstNames = regulationWordList(QStringLiteral("signer-first-names"));
    w.signerLastNames = regulationWordList(QStringLiteral("signer-last-names"));
    w.signerTitles = regulationWordList(QStringLiteral("signer-titles"));
    return w;
}

// Read once, on the first call, and unchanged from then on, so every SampleText works from the
// same lists.
const RegulationWords &words()
{
    static const RegulationWords all = readRegulationWords();
    return all;
}

// One [topic] of topics.txt: "perihal", "weight" and "places" once, "title", "chapter", "activity" and
// "area" once per entry of those lists, each a key and a value separated by a tab.
SampleTopic topicOf(const SampleList &list)
{
    SampleTopic topic;
    // Set by toInt(), so it stays false both when the weight is absent and when it is not a
    // number. A weight of 0 is accepted.
    bool weighed = false;
    for (const QStringList &field : sampleRecords(list, 2, 2)) {
        const QString &key = field[0];
        const QString &value = field[1];
        if (key == QLatin1String("perihal")) {
            topic.perihal = value;
        } else if (key == QLatin1String("weight")) {
            topic.weight = value.toInt(&weighed);
        } else if (key == QLatin1String("places")) {
            // The value is the name of a list in regulation-words.txt, not a place: "provinces"
            // gives the topic all the provinces. Several topics can share one list this way.
            topic.places = regulationWordList(value);
        } else if (key == QLatin1String("title")) {
            topic.titles.append(value);
        } else if (key == QLatin1String("chapter")) {
            topic.chapters.append(value);
        } else if (key == QLatin1String("activity")) {
            topic.activities.append(value);
        } else if (key == QLatin1String("area")) {
            topic.areas.append(value);
        } else {
            // qFatal ends the program, so a misspelt key is noticed at once instead of quietly
            // losing an entry.
            qFatal("verdalis-tool: a sample topic has the unknown key \"%s\"", qPrintable(key));
        }
    }
    if (topic.perihal.isEmpty() || !weighed || topic.titles.isEmpty()) {
        qFatal("verdalis-tool: a sample topic lacks its subject, its weight or its titles");
    }
    return topic;
}

// The vector is not changed after it is built, which lets SampleText keep a pointer to one of its
// elements.
const std::vector<SampleTopic> &topics()
{
    static const std::vector<SampleTopic> all = [] {
        std::vector<SampleTopic> read;
        for (const SampleList &list : sampleLists(kTopicsFile)) {
            read.push_back(topicOf(list));
        }
        return read;
    }();
    return all;
}

// One entry of the glossary that definitions() draws from. The last two fields are empty for a
// term without a short name, and naming is read just when shortName is set.
struct Definition
{
    QString term;
    QString meaning;
    QString shortName; // "KPH": the text names the term by it from here on
    QString naming;    // "disingkat" for an abbreviation, "disebut" for a shorter name
};

// [definitions]: a term and its meaning, some with a short name and how the text introduces it.
const std::vector<Definition> &glossary()
{
    static const std::vector<Definition> all = [] {
        std::vector<Definition> read;
        for (const QStringList &field : sampleRecords(kWordsFile, QStringLiteral("definitions"), 2, 4)) {
            // value() returns an empty string for a field that is not there, so records of two
            // fields work; the first two fields are indexed directly and must exist.
            read.push_back({field[0], field[1], field.value(2), field.value(3)});
        }
        return read;
    }();
    return all;
}

// The test for empty text is needed because at(0) requires a character.
QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

// 125000 -> "125.000", as Indonesian texts group thousands.
QString groupedThousands(int n)
{
    // Works from the right so that positions further left stay valid: 1000000 becomes "1000.000",
    // then "1.000.000". Stopping at i > 0 avoids a leading dot on 125000. Expects n not to be
    // negative, since a minus sign would count as a digit.
    QString digits = QString::number(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char('.'));
    }
    return digits;
}

// Decides two things: whether an article may threaten prison and fines, and whether the regulation
// takes effect on "diundangkan" or "ditetapkan".
bool isStatute(int firstDigit)
{
    return firstDigit == 1 || firstDigit == 2;
}

// A document number such as "P.12/Menhut-II/2004" stands after "NOMOR :"; "Nomor 41 Tahun 1999" stands alone.
bool numberedByYear(int firstDigit)
{
    return firstDigit == 1 || firstDigit == 2 || firstDigit == 3 || firstDigit == 5;
}

} // namespace

// Each regulation number has its own stream, so its text does not depend on which others were
// generated before it. The offset of 1000 keeps these streams apart from the low stream number
// used in bodySizes.
SampleText::SampleText(quint32 seed, int noData) : m_random(seed, quint64(noData) + 1000)
{
    const SampleDocumentType &type = sampleTypeOfNumber(noData);
    m_selfReference = type.selfReference;
    m_criminalLaw = isStatute(type.firstDigit);
    // Decided once per regulation, so either all its defined terms stand in quotes or none do.
    m_quotedTerms = m_random.chance(25);

    const auto &all = topics();
    int chosen = -1;
    // Type 8 takes this topic in 70 of 100 cases. If no topic has that name, chosen stays -1 and
    // the weighted draw below decides, as it does for the remaining cases.
    if (type.firstDigit == 8 && m_random.chance(70)) {
        for (int i = 0; i < int(all.size()); ++i) {
            if (all[i].perihal == QLatin1String("Dampak Lingkungan")) {
                chosen = i;
            }
        }
    }
    if (chosen < 0) {
        int total = 0;
        for (const SampleTopic &t : all) {
            total += t.weight;
        }
        // Subtracts weights until the draw falls below zero. With weights 3, 5 and 2 the draw is 0
        // to 9; a 4 becomes 1, then -4, so the second topic is chosen. Draws 3 to 7 all end there,
        // matching its weight of 5.
        int draw = m_random.below(total);
        for (int i = 0; i < int(all.size()) && chosen < 0; ++i) {
            draw -= all[i].weight;
            if (draw < 0) {
                chosen = i;
            }
        }
    }
    // The first topic serves when no weight claimed the draw, as when all weights are zero. The
    // list of topics itself must not be empty.
    m_topic = &all[std::max(chosen, 0)];
}

// A place is drawn just for titles with a marker; calling arg() on a title without one would make
// Qt print a warning.
QString SampleText::pickTitle()
{
    QString title = m_random.pick(m_topic->titles);
    if (title.contains(QLatin1String("%1"))) {
        title = title.arg(m_random.pick(m_topic->places));
    }
    return title;
}

// Leans towards the topic so that the text stays recognisably about its subject, while the general
// list adds variety. Takes two draws.
QString SampleText::activity()
{
    return m_random.chance(60) ? m_random.pick(m_topic->activities) : m_random.pick(words().generalActivities);
}

QString SampleText::area()
{
    return m_random.chance(50) ? m_random.pick(m_topic->areas) : m_random.pick(words().generalAreas);
}

QString SampleText::party()
{
    return m_random.pick(words().parties);
}

QString SampleText::actor()
{
    return m_random.pick(words().actors);
}

// Refers backwards only, so a cited paragraph or article always exists. In Pasal 5, paragraph 3,
// it gives "pada ayat (1)" or "(2)" in 60 of 100 cases, otherwise one of Pasal 1 to 4. The first
// paragraph of Pasal 1 has nothing before it and refers to the regulation as a whole. The
// preposition is included, so callers write it after "sebagaimana dimaksud".
QString SampleText::reference(const Context &context)
{
    if (context.paragraph > 1 && m_random.chance(60)) {
        return QStringLiteral("pada ayat (%1)").arg(m_random.between(1, context.paragraph - 1));
    }
    if (context.pasal > 1) {
        return QStringLiteral("dalam Pasal %1").arg(m_random.between(1, context.pasal - 1));
    }
    return QStringLiteral("dalam ") + m_selfReference;
}

// Each of the fourteen patterns is equally likely: cases 0 to 12 and the default for 13. A new
// case needs a higher bound here, or it would never be drawn. Texts passed together to one arg()
// call are inserted in a single pass.
QString SampleText::sentence(const Context &context)
{
    switch (m_random.below(14)) {
    case 0:
        return QStringLiteral("%1 wajib %2 %3.")
            .arg(party(), m_random.pick(words().obligations), m_random.pick(words().qualifiers));
    case 1:
        return QStringLiteral("%1 dilarang %2 di dalam %3.").arg(party(), m_random.pick(words().prohibitions), area());
    case 2:
        return QStringLiteral("Ketentuan lebih lanjut mengenai %1 %2 sebagaimana dimaksud %3 diatur dengan %4.")
            .arg(m_random.pick(words().matters), activity(), reference(context),
                 m_random.chance(50) ? QStringLiteral("Peraturan Menteri")
                                     : QStringLiteral("Keputusan Direktur Jenderal"));
    case 3:
        return QStringLiteral("%1 melakukan pembinaan dan pengawasan terhadap pelaksanaan %2 di %3.")
            .arg(actor(), activity(), area());
    case 4: {
        static const int spans[] = {5, 10, 20, 25, 35, 45, 60};
        // The bound must equal the number of entries in spans.
        const int span = spans[m_random.below(7)];
        return QStringLiteral("Izin %1 sebagaimana dimaksud %2 diberikan untuk jangka waktu paling lama %3 (%4) tahun "
                              "dan dapat diperpanjang berdasarkan hasil evaluasi.")
            .arg(activity(), reference(context))
            .arg(span)
            .arg(numberInWords(span));
    }
    case 5:
        return QStringLiteral("%1 menyampaikan laporan pelaksanaan %2 kepada %3 %4.")
            .arg(party(), activity(), actor(),
                 m_random.chance(50) ? QStringLiteral("setiap 3 (tiga) bulan")
                                     : QStringLiteral("paling lambat pada akhir tahun anggaran berjalan"));
    case 6: {
        // The minimum is a multiple of 5 from 5 to 100, and the maximum lies 50 to 1000 above it,
        // so the range can never be reversed: 7 and 4 give 35 and 135.
        const int low = m_random.between(1, 20) * 5;
        const int high = low + m_random.between(2, 40) * 25;
        return QStringLiteral("Luas areal %1 paling sedikit %2 (%3) hektare dan paling banyak %4 (%5) hektare.")
            .arg(activity())
            .arg(low)
            .arg(numberInWords(low))
            .arg(high)
            .arg(numberInWords(high));
    }
    case 7:
        return QStringLiteral("Dalam hal %1, %2 dapat %3.")
            .arg(m_random.pick(words().conditions), actor(), m_random.pick(words().responses));
    case 8: {
        QStringList chosen;
        // Repeats are thrown away and drawn again, as the sentence lists three different
        // principles.
        while (chosen.size() < 3) {
            const QString p = m_random.pick(words().principles);
            if (!chosen.contains(p)) {
                chosen.append(p);
            }
        }
        return QStringLiteral("Penyelenggaraan %1 berasaskan %2, %3, dan %4.")
            .arg(activity(), chosen[0], chosen[1], chosen[2]);
    }
    case 9:
        return QStringLiteral("Biaya pelaksanaan %1 dibebankan pada %2.").arg(activity(), m_random.pick(words().funds));
    case 10:
        // Criminal penalties are reserved for the types isStatute() accepts; all others fall
        // through to the administrative sanction below.
        if (m_criminalLaw) {
            const int years = m_random.between(1, 15);
            const int billions = m_random.between(1, 10);
            return QStringLiteral("Setiap orang yang dengan sengaja %1 di dalam %2 dipidana dengan pidana penjara "
                                  "paling lama %3 (%4) tahun dan denda paling banyak Rp%5.000.000.000,00 (%6 miliar "
                                  "rupiah).")
                .arg(m_random.pick(words().prohibitions), area())
                .arg(years)
                .arg(numberInWords(years))
                .arg(billions)
                .arg(numberInWords(billions));
        }
        return QStringLiteral("Pelanggaran terhadap ketentuan sebagaimana dimaksud %1 dikenakan sanksi administratif "
                              "berupa %2.")
            .arg(reference(context), m_random.pick(words().sanctions));
    case 11:
        return QStringLiteral("%1 bertujuan untuk %2.").arg(capitalised(activity()), m_random.pick(words().goals));
    case 12:
        return QStringLiteral("%1 berkoordinasi dengan %2 dalam pelaksanaan %3 %4.")
            .arg(actor(), actor(), activity(), m_random.pick(words().qualifiers));
    default:
        return QStringLiteral("%1 dapat menetapkan %2 sebagai areal %3 setelah mendapat pertimbangan teknis dari %4.")
            .arg(actor(), area(), activity(), actor());
    }
}

// One sentence, with a second in 30 of 100 cases. Both get the same context, so neither can refer
// to its own paragraph or a later one.
QString SampleText::paragraphText(const Context &context)
{
    QString text = sentence(context);
    if (m_random.chance(30)) {
        text += QLatin1Char(' ') + sentence(context);
    }
    // At most two such sentences per regulation, never the same one twice.
    if (m_flavoursUsed.size() < 2 && m_random.chancePerMille(40)) {
        // A sentence already used is not replaced by another draw; the paragraph simply goes
        // without. m_flavoursUsed is not reset, so it counts over the life of the object, which
        // should therefore serve one regulation.
        const QString flavour = m_random.pick(words().flavouredSentences);
        if (!m_flavoursUsed.contains(flavour)) {
            m_flavoursUsed.append(flavour);
            text += QLatin1Char(' ') + flavour;
        }
    }
    return text;
}

// Gives two to six lettered lines: obligations if actions is true, to follow "wajib:", otherwise
// activities, some with an area.
QStringList SampleText::listItems(bool actions)
{
    const int count = m_random.between(2, 6);
    QStringList items;
    for (int i = 0; i < count; ++i) {
        QString item;
        // A repeated item is redrawn in 80 of 100 cases. The remaining 20 let it stand, which
        // guarantees in practice that the loop ends even when the list has fewer different items
        // than count.
        do {
            item = actions ? m_random.pick(words().obligations)
                           : (m_random.chance(50) ? activity() : activity() + QStringLiteral(" di ") + area());
        } while (items.contains(item) && m_random.chance(80));
        items.append(item);
    }
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // Three items end in ";", "; dan" and "."; with two, the first already takes "; dan".
        const QString end =
            i == count - 1 ? QStringLiteral(".") : (i == count - 2 ? QStringLiteral("; dan") : QStringLiteral(";"));
        lines.append(QStringLiteral("%1. %2%3").arg(QChar(char16_t(u'a' + i))).arg(items[i], end));
    }
    return lines;
}

// Builds the article of definitions. The glossary must hold at least four entries, since at least
// four different ones are always wanted and the loop below would otherwise not end.
SampleRegulation::Pasal SampleText::definitions(int pasal)
{
    SampleRegulation::Pasal p;
    p.title = QStringLiteral("Pasal %1").arg(pasal);
    p.paragraphs.append(QStringLiteral("Dalam %1 yang dimaksud dengan:").arg(m_selfReference));
    const auto &all = glossary();
    const int wanted = m_random.between(4, std::min(12, int(all.size())));
    std::vector<int> chosen;
    while (int(chosen.size()) < wanted) {
        const int i = m_random.below(int(all.size()));
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) {
            chosen.push_back(i);
        }
    }
    // Brings the chosen terms back into glossary order, so the order in the word file decides how
    // they appear, not the order of drawing.
    std::sort(chosen.begin(), chosen.end());
    for (int k = 0; k < int(chosen.size()); ++k) {
        const Definition &d = all[chosen[k]];
        // The quotes enclose the full term alone; the short name is added after them.
        QString term = m_quotedTerms ? QStringLiteral("“%1”").arg(d.term) : d.term;
        if (!d.shortName.isEmpty()) {
            // Yields for example the term followed by "yang selanjutnya disingkat KPH", so naming
            // has to fit the kind of short name.
            term += QStringLiteral(" yang selanjutnya %1 %2").arg(d.naming, d.shortName);
        }
        const QString end = k == int(chosen.size()) - 1 ? QStringLiteral(".") : QStringLiteral(";");
        // The general provisions number their definitions "1.", "2.", ...
        p.listItems.append(QStringLiteral("%1. %2 adalah %3%4").arg(k + 1).arg(term, d.meaning, end));
    }
    return p;
}

// Writes one paragraph in a quarter of the cases, otherwise two to five. About 35 in 100 articles
// end in a list, which the last paragraph then introduces.
SampleRegulation::Pasal SampleText::article(int pasal)
{
    SampleRegulation::Pasal p;
    p.title = QStringLiteral("Pasal %1").arg(pasal);
    const int count = m_random.chance(25) ? 1 : m_random.between(2, 5);
    const bool withList = m_random.chance(35);
    for (int k = 1; k <= count; ++k) {
        // Carries the number of the paragraph being written, which is what limits reference() to
        // earlier ones.
        const Context context{pasal, k};
        QString text;
        // Just the last paragraph may introduce the list, because bodyLines prints all paragraphs
        // first and the items after them.
        if (withList && k == count) {
            text = m_random.chance(50)
                       ? QStringLiteral("%1 sebagaimana dimaksud %2 meliputi:")
                             .arg(capitalised(activity()), reference(context))
                       : QStringLiteral("Dalam melaksanakan %1, %2 wajib:").arg(activity(), party().toLower());
        } else {
            text = paragraphText(context);
        }
        // A single paragraph stays unnumbered. The text is inserted last, so nothing in it can be
        // taken for a marker.
        p.paragraphs.append(count == 1 ? text : QStringLiteral("(%1) %2").arg(k).arg(text));
    }
    if (withList) {
        // The kind of list is read off the wording chosen above: "wajib:" needs duties,
        // "meliputi:" needs activities. Rewording that sentence means changing this test too.
        p.listItems = listItems(p.paragraphs.last().endsWith(QLatin1String("wajib:")));
    }
    return p;
}

// States when the regulation takes effect and, in half the cases, that older rules lapse.
SampleRegulation::Pasal SampleText::finalArticle(int pasal)
{
    SampleRegulation::Pasal p;
    p.title = QStringLiteral("Pasal %1").arg(pasal);
    p.paragraphs.append(QStringLiteral("%1 mulai berlaku pada tanggal %2.")
                            .arg(capitalised(m_selfReference),
                                 m_criminalLaw ? QStringLiteral("diundangkan") : QStringLiteral("ditetapkan")));
    if (m_random.chance(50)) {
        p.paragraphs.prepend(QStringLiteral("Pada saat %1 mulai berlaku, ketentuan lama yang mengatur %2 dinyatakan "
                                            "tidak berlaku.")
                                 .arg(m_selfReference, activity()));
        // Numbers are added only once there are two paragraphs. The older rules were prepended, so
        // they become (1) and the original sentence (2).
        p.paragraphs[0] = QStringLiteral("(1) ") + p.paragraphs[0];
        p.paragraphs[1] = QStringLiteral("(2) ") + p.paragraphs[1];
    }
    return p;
}

// Returns at least the wanted number of headings, from three sources in turn: the chapters of the
// topic, all of them even if fewer are wanted, then general ones in random order, then verbs
// combined with activities.
QStringList SampleText::chapterHeadings(int wanted)
{
    QStringList headings = m_topic->chapters;
    // A copy, because takeAt() removes each heading used and so prevents repeats among the general
    // ones.
    QStringList general = words().generalChapters;
    while (!general.isEmpty() && headings.size() < wanted) {
        headings.append(general.takeAt(m_random.below(int(general.size()))));
    }
    // Very long regulations name a chapter after one activity each: "PEMANFAATAN HUTAN DESA".
    const QStringList &verbs = words().chapterVerbs;
    // Counts attempts, including rejected ones, so the verb changes even after a repeat.
    int round = 0;
    while (headings.size() < wanted) {
        QString heading = verbs[round % verbs.size()] + QLatin1Char(' ') + activity().toUpper();
        // From the fifth pass over the verbs a stage number is added. With 10 verbs, round 40
        // gives 40 / 10 - 2 = 2, hence "TAHAP II", and round 50 "TAHAP III". As the number keeps
        // growing, new headings never run out and the loop ends.
        if (round / int(verbs.size()) > 3) {
            heading += QStringLiteral(" TAHAP ") + romanNumeral(round / int(verbs.size()) - 2);
        }
        if (!headings.contains(heading)) {
            headings.append(heading);
        }
        ++round;
    }
    return headings;
}

// Returns a header row and three to seven data rows, in one of four layouts. The fourth has three
// columns, the others four, so readers must not assume a fixed width.
std::vector<QStringList> SampleText::table()
{
    std::vector<QStringList> rows;
    const int kind = m_random.below(4);
    const int count = m_random.between(3, 7);
    if (kind == 0) {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Nama Kawasan"), QStringLiteral("Provinsi"),
                        QStringLiteral("Luas (ha)")});
        const QStringList parkNames = words().parks;
        const QStringList provinceNames = words().provinces;
        for (int i = 1; i <= count; ++i) {
            // mid(9) turns "Provinsi Aceh" into "Aceh", as the column heading already says what it
            // is.
            rows.push_back({QString::number(i), QStringLiteral("Taman Nasional ") + m_random.pick(parkNames),
                            m_random.pick(provinceNames).mid(9), groupedThousands(m_random.between(1000, 900000))});
        }
    } else if (kind == 1) {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Jenis Kegiatan"), QStringLiteral("Satuan"),
                        QStringLiteral("Target")});
        for (int i = 1; i <= count; ++i) {
            rows.push_back({QString::number(i), capitalised(activity()),
                            m_random.chance(50) ? QStringLiteral("hektare") : QStringLiteral("unit"),
                            QString::number(m_random.between(5, 5000))});
        }
    } else if (kind == 2) {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Jenis Tanaman"), QStringLiteral("Nama Ilmiah"),
                        QStringLiteral("Jarak Tanam (m)")});
        for (int i = 1; i <= count; ++i) {
            const QStringList plant = m_random.pick(words().plants).split(QLatin1Char('\t'));
            const int spacing = m_random.between(2, 6);
            // One arg() call replaces both markers, so a spacing of 3 reads "3 x 3".
            rows.push_back({QString::number(i), plant[0], plant[1], QStringLiteral("%1 x %1").arg(spacing)});
        }
    } else {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Jenis Pelanggaran"), QStringLiteral("Sanksi")});
        for (int i = 1; i <= count; ++i) {
            rows.push_back({QString::number(i), capitalised(m_random.pick(words().prohibitions)),
                            capitalised(m_random.pick(words().sanctions))});
        }
    }
    return rows;
}

// Fills one regulation whose noData is already set, since the type is looked up from it. The
// length is steered by counting characters as articles are added; bodyCharacters is a target that
// the last article and the closing parts can overshoot.
void SampleText::writeRegulation(SampleRegulation &regulation, int bodyCharacters)
{
    QString title = pickTitle();
    const int digit = sampleTypeOfNumber(regulation.noData).firstDigit;
    if (digit == 9 && m_random.chance(50)) {
        title = QStringLiteral("Petunjuk Teknis ") + title;
    } else if (digit == 7 && m_random.chance(50)) {
        title = QStringLiteral("Pelaksanaan ") + title;
    }
    regulation.tentang = title;
    regulation.perihal = m_topic->perihal;
    // Cleared because chapters are appended below; a second call would otherwise add to the first
    // text.
    regulation.bab.clear();
    regulation.table.clear();

    // Longer texts get longer chapters: 8000 characters allow 2 articles per chapter, 160000 allow
    // 13 + 2 = 15, and 1000000 would allow 85 but is held at 40.
    const int perChapter = std::clamp(bodyCharacters / 12000 + 2, 2, 40);
    const int estimatedArticles = std::max(1, bodyCharacters / 520);
    // Estimates the chapters needed from an average article of 520 characters. For 160000 that is
    // 307 articles at about 8 per chapter, so 38 + 2 = 40 headings.
    const QStringList headings = chapterHeadings(estimatedArticles / std::max(1, perChapter / 2 + 1) + 2);
    // Drawn here but applied after the chapters are written; moving the draw would change every
    // text that follows from the same seed.
    const bool rare = m_random.chance(3);
    int size = 0;
    int pasal = 1;
    // Counts titles, paragraphs and list items, with two characters extra per line. Chapter
    // headings and the table are not counted.
    const auto measure = [&size](const SampleRegulation::Pasal &p) {
        size += int(p.title.size()) + 2;
        for (const QString &t : p.paragraphs) {
            size += int(t.size()) + 2;
        }
        for (const QString &t : p.listItems) {
            size += int(t.size()) + 2;
        }
    };

    SampleRegulation::Bab general;
    general.heading = QStringLiteral("KETENTUAN UMUM");
    // pasal++ hands out the current number and moves on, so articles are numbered through across
    // chapters, starting with the definitions as Pasal 1.
    general.pasal.push_back(definitions(pasal++));
    measure(general.pasal.back());
    if (bodyCharacters > 6000 && m_random.chance(60)) {
        SampleRegulation::Pasal purpose;
        purpose.title = QStringLiteral("Pasal %1").arg(pasal++);
        purpose.paragraphs.append(QStringLiteral("(1) %1 dimaksudkan sebagai pedoman dalam %2.")
                                      .arg(capitalised(m_selfReference), activity()));
        purpose.paragraphs.append(QStringLiteral("(2) %1 bertujuan untuk %2.")
                                      .arg(capitalised(m_selfReference), m_random.pick(words().goals)));
        general.pasal.push_back(purpose);
        measure(purpose);
    }
    regulation.bab.push_back(general);

    // Room kept for the closing chapter, which is added after the loop without being measured.
    const int closingSize = 300;
    int heading = 0;
    // Runs at least once, so even a very short regulation has a chapter between the general and
    // the closing provisions.
    do {
        SampleRegulation::Bab bab;
        // Starts over with the first heading if the estimate above was too low.
        bab.heading = headings.at(heading % headings.size());
        ++heading;
        const int articles = m_random.between(1, perChapter);
        // The first article is written regardless of size, so no chapter is empty; further ones
        // stop as soon as the target is reached.
        for (int k = 0; k < articles && (k == 0 || size + closingSize < bodyCharacters); ++k) {
            bab.pasal.push_back(article(pasal++));
            measure(bab.pasal.back());
        }
        regulation.bab.push_back(bab);
    } while (size + closingSize < bodyCharacters);

    if (rare) {
        // Both back() calls are valid because the loop above added at least one chapter with at
        // least one article. This must come before the closing chapter is appended, or the
        // sentence would land there.
        SampleRegulation::Pasal &p = regulation.bab.back().pasal.back();
        p.paragraphs.append(QStringLiteral("Perlindungan khusus diberikan kepada %1 beserta habitatnya di %2.")
                                .arg(m_random.pick(words().rareSpecies), area()));
    }
    if (m_random.chance(40)) {
        regulation.table = table();
    }
    SampleRegulation::Bab closing;
    closing.heading = QStringLiteral("KETENTUAN PENUTUP");
    closing.pasal.push_back(finalArticle(pasal++));
    regulation.bab.push_back(closing);

    // Chapters are numbered last, when all are in place: the general provisions become "BAB I" and
    // the closing provisions take the highest number.
    for (int i = 0; i < int(regulation.bab.size()); ++i) {
        regulation.bab[i].title = QStringLiteral("BAB ") + romanNumeral(i + 1);
    }
}

QStringList SampleText::titleBlockLines(const SampleRegulation &regulation)
{
    const SampleDocumentType &type = sampleTypeOfNumber(regulation.noData);
    QStringList lines;
    lines.append(type.heading);
    // "Nomor 41 Tahun 1999" becomes "NOMOR 41 TAHUN 1999", while "P.12/Menhut-II/2004" gets the
    // prefix and keeps its own capitals.
    lines.append(numberedByYear(type.firstDigit) ? regulation.noDokumen.toUpper()
                                                 : QStringLiteral("NOMOR : ") + regulation.noDokumen);
    lines.append(QStringLiteral("TENTANG"));
    lines.append(regulation.tentang.toUpper());
    lines.append(QString());
    if (type.firstDigit <= 4) {
        lines.append(QStringLiteral("DENGAN RAHMAT TUHAN YANG MAHA ESA"));
    }
    lines.append(type.official + QLatin1Char(','));
    lines.append(QString());
    return lines;
}

// Keeps the order of the structure, with paragraphs ahead of list items and an empty line after
// each chapter.
QStringList SampleText::bodyLines(const SampleRegulation &regulation)
{
    QStringList lines;
    for (const SampleRegulation::Bab &bab : regulation.bab) {
        lines.append(bab.title);
        lines.append(bab.heading);
        for (const SampleRegulation::Pasal &pasal : bab.pasal) {
            lines.append(pasal.title);
            lines.append(pasal.paragraphs);
            lines.append(pasal.listItems);
        }
        lines.append(QString());
    }
    return lines;
}

// Gives no lines at all for a regulation without a table, so contentLines can append the result
// unconditionally. Cells are separated by tabs and therefore must not contain one.
QStringList SampleText::tableLines(const SampleRegulation &regulation)
{
    QStringList lines;
    if (regulation.table.empty()) {
        return lines;
    }
    lines.append(QStringLiteral("LAMPIRAN"));
    for (const QStringList &row : regulation.table) {
        lines.append(row.join(QLatin1Char('\t')));
    }
    lines.append(QString());
    return lines;
}

QStringList SampleText::closingLines(const SampleRegulation &regulation)
{
    QStringList lines;
    lines.append(QStringLiteral("Ditetapkan di Jakarta"));
    // An undated regulation simply lacks this line; indonesianDate must not be called with an
    // invalid date.
    if (regulation.tanggal.isValid()) {
        lines.append(QStringLiteral("pada tanggal ") + indonesianDate(regulation.tanggal));
    }
    lines.append(sampleTypeOfNumber(regulation.noData).official + QLatin1Char(','));
    lines.append(QStringLiteral("ttd."));
    lines.append(signerOf(regulation.noData));
    return lines;
}

// Puts the parts in reading order. The legal basis is not among them: it comes separately from
// SampleLegalBasis::lines.
QStringList SampleText::contentLines(const SampleRegulation &regulation)
{
    QStringList lines = titleBlockLines(regulation);
    lines.append(bodyLines(regulation));
    lines.append(tableLines(regulation));
    lines.append(closingLines(regulation));
    return lines;
}

// Uses the number alone, no random draw, so a regulation has the same signer under every seed.
// Seven consecutive numbers share one: 147 to 153 all give n = 21, and so first name 21, last name
// 7 and title 4, each modulo its list. Expects noData not to be negative.
QString SampleText::signerOf(int noData)
{
    const QStringList &first = words().signerFirstNames;
    const QStringList &last = words().signerLastNames;
    const QStringList &titles = words().signerTitles;
    const int n = noData / 7;
    const QString name = first[n % first.size()] + QLatin1Char(' ') + last[(n / 3) % last.size()];
    return titles[(n / 5) % titles.size()].arg(name);
}

// Takes the largest value that still fits, again and again; the pairs such as 9 and 4 have entries
// of their own. 14 gives "X", then "IV". Zero or less gives an empty string.
QString SampleText::romanNumeral(int n)
{
    // Must stay in descending order and in step with symbols; the loop below counts the same 13
    // entries.
    static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char *const symbols[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};
    QString out;
    for (int i = 0; i < 13; ++i) {
        while (n >= values[i]) {
            out += QLatin1String(symbols[i]);
            n -= values[i];
        }
    }
    return out;
}

// Needs a valid date, since month() is 0 for an invalid one and would index before the first name.
QString SampleText::indonesianDate(const QDate &date)
{
    static const QStringList months = {
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(months[date.month() - 1]).arg(date.year());
}

// Spells n out by splitting off thousands and hundreds and calling itself for the parts. 342
// becomes "tiga ratus empat puluh dua". Expects n not to be negative; from one million on it
// returns digits.
QString SampleText::numberInWords(int n)
{
    static const QStringList units = {QString(),
                                      QStringLiteral("satu"),
                                      QStringLiteral("dua"),
                                      QStringLiteral("tiga"),
                                      QStringLiteral("empat"),
                                      QStringLiteral("lima"),
                                      QStringLiteral("enam"),
                                      QStringLiteral("tujuh"),
                                      QStringLiteral("delapan"),
                                      QStringLiteral("sembilan")};
    // Zero is handled just for the whole number. The calls below pass on a remainder only when it
    // is not zero, so "nol" never appears inside a longer number.
    if (n == 0) {
        return QStringLiteral("nol");
    }
    if (n < 10) {
        return units[n];
    }
    if (n == 10) {
        return QStringLiteral("sepuluh");
    }
    if (n == 11) {
        return QStringLiteral("sebelas");
    }
    if (n < 20) {
        // 15 uses units[5] and gives "lima belas"; 10 and 11 are irregular and were dealt with
        // above.
        return units[n - 10] + QStringLiteral(" belas");
    }
    if (n < 100) {
        const QString rest = n % 10 ? QLatin1Char(' ') + units[n % 10] : QString();
        return units[n / 10] + QStringLiteral(" puluh") + rest;
    }
    if (n < 1000) {
        // One hundred is "seratus", not "satu ratus"; one thousand is treated the same way below.
        const QString hundreds = n / 100 == 1 ? QStringLiteral("seratus") : units[n / 100] + QStringLiteral(" ratus");
        return n % 100 ? hundreds + QLatin1Char(' ') + numberInWords(n % 100) : hundreds;
    }
    if (n < 1000000) {
        // The count of thousands is at most 999 here and is itself spelt out: 21000 gives "dua
        // puluh satu ribu".
        const QString thousands =
            n / 1000 == 1 ? QStringLiteral("seribu") : numberInWords(n / 1000) + QStringLiteral(" ribu");
        return n % 1000 ? thousands + QLatin1Char(' ') + numberInWords(n % 1000) : thousands;
    }
    return QString::number(n);
}

// Draws the target lengths for writeRegulation: about 78 in 100 short, 19.5 medium and 2.5 long,
// plus a few very large ones. Expects count to be positive, as the large ones are written into
// existing places.
std::vector<int> SampleText::bodySizes(int count, quint32 seed)
{
    SampleRandom random(seed, 2);
    std::vector<int> sizes;
    sizes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int draw = random.below(1000);
        if (draw < 780) {
            sizes.push_back(random.between(2000, 8000));
        } else if (draw < 975) {
            sizes.push_back(random.between(8000, 40000));
        } else {
            sizes.push_back(random.between(40000, 160000));
        }
    }
    // At least two very large texts are placed even in a small set; 5000 regulations get 5.
    const int large = std::max(2, count / 1000);
    for (int k = 0; k < large; ++k) {
        // Overwrites a size already drawn, so the number of sizes stays at count. Two draws can
        // hit the same place, leaving one large text fewer.
        sizes[random.below(count)] = random.between(400000, 1000000);
    }
    return sizes;
}

namespace {

// How high a type stands: a regulation rests on types that stand higher. By the first digit of the number.
int rankOfDigit(int digit)
{
    // A smaller number stands higher. Types sharing a rank, such as 3 and 5, do not cite each
    // other, because lines() asks for a strictly higher one.
    switch (digit) {
    case 1:
        return 0; // Undang-Undang
    case 2:
        return 1; // Peraturan Pemerintah
    case 3:
    case 5:
        return 2; // Keputusan and Instruksi Presiden
    case 4:
        return 3; // Peraturan Menteri
    case 6:
    case 8:
        return 4; // Keputusan Menteri, Kepala BAPEDAL
    default:
        return 5;
    }
}

// The types a regulation cites: statutes, government regulations, presidential decisions, minister's regulations.
constexpr int kCitableDigits[] = {1, 2, 3, 4};

} // namespace

SampleLegalBasis::SampleLegalBasis(const std::vector<SampleRegulation> &regulations, quint32 seed)
    : m_regulations(regulations), m_seed(seed)
{
    // Sorts positions in the list, not regulations, into one group per citable type. Entries that
    // are not catalogued, or lack a type name or a valid date, are left out, since a citation
    // needs all of these.
    for (int i = 0; i < int(regulations.size()); ++i) {
        const SampleRegulation &r = regulations[i];
        const int digit = sampleTypeOfNumber(r.noData).firstDigit;
        if (r.catalogued && !r.jenisDokumen.isEmpty() && r.tanggal.isValid() &&
            std::find(std::begin(kCitableDigits), std::end(kCitableDigits), digit) != std::end(kCitableDigits)) {
            m_byDigit[digit].push_back(i);
        }
    }
    for (auto &entry : m_byDigit) {
        // lines() runs a binary search by date over each group and depends on this order. The
        // stable sort keeps regulations of the same date in list order, so the result is
        // repeatable.
        std::stable_sort(entry.second.begin(), entry.second.end(),
                         [&](int a, int b) { return regulations[a].tanggal < regulations[b].tanggal; });
    }
}

// Avoids a doubled word: "Nomor 41 Tahun 1999" follows the type name directly, while
// "P.12/Menhut-II/2004" gets "Nomor" in front.
QString SampleLegalBasis::referenceTo(const SampleRegulation &cited)
{
    if (cited.noDokumen.startsWith(QLatin1String("Nomor "))) {
        return cited.jenisDokumen + QLatin1Char(' ') + cited.noDokumen;
    }
    return cited.jenisDokumen + QStringLiteral(" Nomor ") + cited.noDokumen;
}

// Picks up to four regulations to cite, sorts them and numbers them under "Mengingat:". Returns no
// lines if there is nothing to cite.
QStringList SampleLegalBasis::lines(const SampleRegulation &regulation) const
{
    const int digit = sampleTypeOfNumber(regulation.noData).firstDigit;
    const int rank = rankOfDigit(digit);
    std::vector<int> allowed;
    for (const int d : kCitableDigits) {
        // Type 3 may cite types 1 and 2, type 9 all four. Type 1 has nothing above it and is the
        // one type allowed to cite its own kind.
        if (rankOfDigit(d) < rank || (digit == 1 && d == 1)) {
            allowed.push_back(d);
        }
    }
    // A new generator for each call, so the result does not depend on the order of calls. The high
    // stream number keeps it apart from the streams of SampleText, which start at 1000.
    SampleRandom random(m_seed, (quint64(1) << 40) + quint64(regulation.noData));
    std::vector<int> picked;
    const int wanted = allowed.empty() ? 0 : random.between(1, 4);
    // Counts attempts, not hits: one that finds no group, no earlier regulation or a repeat is not
    // made up for, so fewer citations than wanted may result.
    for (int k = 0; k < wanted; ++k) {
        const auto found = m_byDigit.find(allowed[size_t(random.below(int(allowed.size())))]);
        if (found == m_byDigit.end()) {
            continue;
        }
        const std::vector<int> &ofType = found->second;
        // Only regulations issued before this one; an undated one may cite any.
        const auto end = regulation.tanggal.isValid()
                             ? std::lower_bound(ofType.begin(), ofType.end(), regulation.tanggal,
                                                [&](int i, const QDate &d) { return m_regulations[i].tanggal < d; })
                             : ofType.end();
        // The group is sorted by date, so the first count entries are exactly those that may be
        // cited; one of the same date is already excluded.
        const int count = int(end - ofType.begin());
        if (count == 0) {
            continue;
        }
        const int index = ofType[size_t(random.below(count))];
        if (m_regulations[index].noData != regulation.noData &&
            std::find(picked.begin(), picked.end(), index) == picked.end()) {
            picked.push_back(index);
        }
    }
    // Highest type first and oldest first within a type, so a statute of 1999 stands before a
    // government regulation of 1990.
    std::sort(picked.begin(), picked.end(), [&](int a, int b) {
        const int ra = rankOfDigit(sampleTypeOfNumber(m_regulations[a].noData).firstDigit);
        const int rb = rankOfDigit(sampleTypeOfNumber(m_regulations[b].noData).firstDigit);
        return ra != rb ? ra < rb : m_regulations[a].tanggal < m_regulations[b].tanggal;
    });

    QStringList references;
    // Types 1 and 2 rest on the constitution, so their list is never empty even if nothing was
    // picked.
    if (digit == 1) {
        references.append(QStringLiteral("Pasal 5 ayat (1), Pasal 20, dan Pasal 33 Undang-Undang Dasar Negara Republik "
                                         "Indonesia Tahun 1945"));
    } else if (digit == 2) {
        references.append(QStringLiteral("Pasal 5 ayat (2) Undang-Undang Dasar Negara Republik Indonesia Tahun 1945"));
    }
    for (const int i : picked) {
        references.append(referenceTo(m_regulations[i]) + QStringLiteral(" tentang ") + m_regulations[i].tentang);
    }
    // Leaves out the heading and "MEMUTUSKAN:" as well, so no empty section appears.
    if (references.isEmpty()) {
        return {};
    }
    QStringList lines{QStringLiteral("Mengingat:")};
    for (int k = 0; k < references.size(); ++k) {
        lines.append(QStringLiteral("%1. %2%3")
                         .arg(k + 1)
                         .arg(references[k], k + 1 == references.size() ? QStringLiteral(".") : QStringLiteral(";")));
    }
    lines.append(QStringLiteral("MEMUTUSKAN:"));
    return lines;
}

} // namespace verdalis::tool
