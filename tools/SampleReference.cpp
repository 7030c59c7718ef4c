// The six reference databases of a sample installation: the forester dictionary, the government dictionary
// (whose terms are the abbreviation list), the conservation dictionary, the agency addresses, the tasks and
// functions of agencies and the addresses of structural officials. Every entry is invented here; the
// abbreviations of the government dictionary occur in the explanations of the other works, some explanations
// run over several lines, some carry accented characters, and some terms are part of longer terms that sort
// before them ("Batas Hutan" and "Hasil Hutan" before "Hutan").

#include "base/Failure.h"
#include "reference/ReferenceDatabase.h"
#include "session/Settings.h"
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

const QString kLineEnd = QStringLiteral("\r\n");

struct Abbreviation
{
    QString term;
    QString meaning;
};

// The abbreviations every work draws on; more are made from unit names below.
const std::vector<Abbreviation> &coreAbbreviations()
{
    static const std::vector<Abbreviation> list{
        {"DAS", "Daerah Aliran Sungai"},
        {"Sub DAS", "bagian dari Daerah Aliran Sungai yang menerima air dari anak sungai"},
        {"BPDAS", "Balai Pengelolaan Daerah Aliran Sungai"},
        {"KSDA", "Konservasi Sumber Daya Alam"},
        {"BKSDA", "Balai Konservasi Sumber Daya Alam"},
        {"BBKSDA", "Balai Besar Konservasi Sumber Daya Alam"},
        {"HHBK", "Hasil Hutan Bukan Kayu"},
        {"HHK", "Hasil Hutan Kayu"},
        {"IUPHHK", "Izin Usaha Pemanfaatan Hasil Hutan Kayu"},
        {"IUPHHBK", "Izin Usaha Pemanfaatan Hasil Hutan Bukan Kayu"},
        {"RKT", "Rencana Kerja Tahunan"},
        {"RKU", "Rencana Kerja Usaha"},
        {"Dirjen", "Direktur Jenderal"},
        {"Ditjen", "Direktorat Jenderal"},
        {"Perhut", "Peraturan Menteri Kehutanan (bentuk singkat dalam nomor peraturan)"},
        {"Permenhut", "Peraturan Menteri Kehutanan"},
        {"Kepmenhut", "Keputusan Menteri Kehutanan"},
        {"Menhut", "Menteri Kehutanan"},
        {"Dephut", "Departemen Kehutanan"},
        {"Dishut", "Dinas Kehutanan"},
        {"KL", "Kementerian dan Lembaga"},
        {"KLH", "Kementerian Lingkungan Hidup"},
        {"KPH", "Kesatuan Pengelolaan Hutan"},
        {"KPHL", "Kesatuan Pengelolaan Hutan Lindung"},
        {"KPHP", "Kesatuan Pengelolaan Hutan Produksi"},
        {"HTI", "Hutan Tanaman Industri"},
        {"HTR", "Hutan Tanaman Rakyat"},
        {"HKm", "Hutan Kemasyarakatan"},
        {"RHL", "Rehabilitasi Hutan dan Lahan"},
        {"GNRHL", "Gerakan Nasional Rehabilitasi Hutan dan Lahan"},
        {"PSDH", "Provisi Sumber Daya Hutan"},
        {"DR", "Dana Reboisasi"},
        {"PNBP", "Penerimaan Negara Bukan Pajak"},
        {"SKSHH", "Surat Keterangan Sahnya Hasil Hutan"},
        {"TPTI", "Tebang Pilih Tanam Indonesia"},
        {"AMDAL", "Analisis Mengenai Dampak Lingkungan"},
        {"UPT", "Unit Pelaksana Teknis"},
        {"TN", "Taman Nasional"},
        {"TWA", "Taman Wisata Alam"},
        {"SM", "Suaka Margasatwa"},
        {"CA", "Cagar Alam"},
        {"Tahura", "Taman Hutan Raya"},
        {"Polhut", "Polisi Kehutanan"},
        {"PPNS", "Penyidik Pegawai Negeri Sipil"},
        {"Pemda", "Pemerintah Daerah"},
        {"Pemprov", "Pemerintah Provinsi"},
        {"Pemkab", "Pemerintah Kabupaten"},
        {"APBN", "Anggaran Pendapatan dan Belanja Negara"},
        {"APBD", "Anggaran Pendapatan dan Belanja Daerah"},
        {"Bappeda", "Badan Perencanaan Pembangunan Daerah"},
        {"Litbang", "Penelitian dan Pengembangan"},
        {"Diklat", "Pendidikan dan Pelatihan"},
        {"Sekjen", "Sekretaris Jenderal"},
        {"Irjen", "Inspektur Jenderal"},
        {"Kadishut", "Kepala Dinas Kehutanan"},
        {"Kasubdit", "Kepala Subdirektorat"},
        {"Kasie", "Kepala Seksi"},
        {"NIP", "Nomor Induk Pegawai"},
        {"RTRWP", "Rencana Tata Ruang Wilayah Provinsi"},
        {"TGHK", "Tata Guna Hutan Kesepakatan"},
        {"CITES", "konvensi perdagangan internasional jenis satwa dan tumbuhan liar yang terancam punah"},
        {"MHA", "Masyarakat Hukum Adat"},
        {"LPHD", "Lembaga Pengelola Hutan Desa"},
        {"Karhutla", "Kebakaran Hutan dan Lahan"},
    };
    return list;
}

const QStringList kProvinces{"Aceh",
                             "Sumatera Utara",
                             "Sumatera Barat",
                             "Riau",
                             "Jambi",
                             "Sumatera Selatan",
                             "Bengkulu",
                             "Lampung",
                             "Jawa Barat",
                             "Jawa Tengah",
                             "Jawa Timur",
                             "Bali",
                             "Nusa Tenggara Barat",
                             "Nusa Tenggara Timur",
                             "Kalimantan Barat",
                             "Kalimantan Tengah",
                             "Kalimantan Selatan",
                             "Kalimantan Timur",
                             "Sulawesi Utara",
                             "Sulawesi Tengah",
                             "Sulawesi Selatan",
                             "Sulawesi Tenggara",
                             "Maluku",
                             "Papua"};
const QStringList kCities{"Banda Aceh", "Medan",          "Padang",    "Pekanbaru",     "Jambi",      "Palembang",
                          "Bengkulu",   "Bandar Lampung", "Bandung",   "Semarang",      "Surabaya",   "Denpasar",
                          "Mataram",    "Kupang",         "Pontianak", "Palangka Raya", "Banjarbaru", "Samarinda",
                          "Manado",     "Palu",           "Makassar",  "Kendari",       "Ambon",      "Jayapura"};
// Invented names of parks, rivers and mountains.
const QStringList kPlaces{
    "Bukit Sembilan",       "Danau Biru",        "Lembah Kabut",       "Gunung Sarang Elang", "Rawa Pening Jaya",
    "Tanjung Karang Putih", "Sungai Batu Hijau", "Pegunungan Meranti", "Teluk Cendana",       "Bukit Awan",
    "Pulau Seribu Rotan",   "Hulu Lestari",      "Muara Enam",         "Batang Kuning",       "Sungai Ulin",
    "Gunung Kayu Manis",    "Lembah Anggrek",    "Riam Tujuh"};
const QStringList kStreets{"Jl. Merdeka", "Jl. Rimba Raya",        "Jl. Pahlawan",   "Jl. Cendrawasih",
                           "Jl. Meranti", "Jl. Gatot Subroto",     "Jl. Diponegoro", "Jl. Sudirman",
                           "Jl. Juanda",  "Jl. Ahmad Yani",        "Jl. Kenari",     "Jl. Beringin",
                           "Jl. Damar",   "Jl. Manggala Wanabakti"};
const QStringList kFirstNames{"Ir. Budi",      "Dr. Siti",      "Ir. Agus",    "Drs. Hendra",   "Ir. Made",
                              "Dr. Ir. Yusuf", "Ir. Ratna",     "Ir. José",    "Dra. Wulan",    "Ir. Rahmat",
                              "Dr. Andréas",   "Ir. Nurhayati", "Ir. Bambang", "Ir. Fransiska", "Dr. Ketut"};
const QStringList kLastNames{"Santoso", "Rahayu",  "Wibowo", "Sitompul", "Prasetyo", "Hidayat",     "Lestari",
                             "Nugroho", "Siregar", "Wijaya", "Kusuma",   "Hartono",  "Pangaribuan", "Sutrisno"};

class ReferenceWriter
{
public:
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
    std::vector<Abbreviation> m_abbreviations;
};

void ReferenceWriter::buildAbbreviations()
{
    m_abbreviations = coreAbbreviations();
    // Unit abbreviations with a region number: "BPKH Wilayah III" is "BPKH-III".
    const std::vector<Abbreviation> units{
        {"BPKH", "Balai Pemantapan Kawasan Hutan"},
        {"BPTH", "Balai Perbenihan Tanaman Hutan"},
        {"BP2HP", "Balai Pemantauan Pemanfaatan Hutan Produksi"},
        {"BPPHH", "Balai Pengelolaan Produksi Hasil Hutan"},
        {"BDK", "Balai Diklat Kehutanan"},
        {"BPK", "Balai Penelitian Kehutanan"},
        {"BTN", "Balai Taman Nasional"},
        {"BPSKL", "Balai Perhutanan Sosial dan Kemitraan Lingkungan"},
        {"BPPI", "Balai Pengendalian Perubahan Iklim"},
        {"BPKL", "Balai Pengendalian Kebakaran Lahan"},
    };
    const QStringList numerals{"I", "II", "III", "IV",   "V",   "VI", "VII", "VIII", "IX",
                               "X", "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII"};
    for (const Abbreviation &unit : units) {
        m_abbreviations.push_back(unit);
        for (const QString &n : numerals) {
            m_abbreviations.push_back({unit.term + "-" + n, QStringLiteral("%1 Wilayah %2").arg(unit.meaning, n)});
        }
    }
}

QString ReferenceWriter::abbreviationSentence(SampleRandom &random) const
{
    const auto &core = coreAbbreviations();
    const QString a = core[random.below(int(core.size()))].term;
    const QString b = m_abbreviations[random.below(int(m_abbreviations.size()))].term;
    static const QStringList forms{
        "Pelaksanaannya dikoordinasikan oleh %1 bersama %2.",
        "Ketentuan ini berlaku di wilayah kerja %1 dan dilaporkan kepada %2.",
        "Lihat pula pengaturan %1 serta pedoman dari %2.",
        "Data pendukung dihimpun oleh %1; penilaiannya dilakukan %2.",
        "Dalam praktik, istilah ini sering dipakai dalam dokumen %1 dan %2.",
    };
    return random.pick(forms).arg(a, b);
}

QString ReferenceWriter::phone(SampleRandom &random) const
{
    return QStringLiteral("(0%1) %2 %3")
        .arg(random.between(21, 986))
        .arg(random.between(300, 899))
        .arg(random.between(1000, 9999));
}

QString ReferenceWriter::address(SampleRandom &random, const QString &city) const
{
    return QStringLiteral("%1 No. %2").arg(random.pick(kStreets)).arg(random.between(1, 180)) + kLineEnd + city +
           QStringLiteral(" %1").arg(random.between(10110, 99351));
}

std::vector<PlainEntry> ReferenceWriter::uniqueTerms(std::vector<PlainEntry> entries)
{
    QSet<QString> seen;
    std::vector<PlainEntry> unique;
    for (PlainEntry &entry : entries) {
        if (!seen.contains(entry.kata.toLower())) {
            seen.insert(entry.kata.toLower());
            unique.push_back(std::move(entry));
        }
    }
    return unique;
}

std::vector<PlainEntry> ReferenceWriter::kamusPemerintahan() const
{
    SampleRandom random(m_seed, 601);
    std::vector<PlainEntry> entries;
    static const QStringList tails{
        "Singkatan ini lazim dipakai dalam surat dinas dan peraturan di bidang kehutanan.",
        "Dipakai dalam naskah dinas, laporan tahunan dan lampiran peraturan.",
        "Penulisan lengkapnya dipakai pada penyebutan pertama dalam suatu naskah.",
        "Bentuk singkat ini juga muncul dalam nama berkas dan nomor surat.",
    };
    for (const Abbreviation &a : m_abbreviations) {
        QString text = a.meaning + ". " + random.pick(tails);
        if (random.chance(20)) {
            text += kLineEnd + QStringLiteral("Contoh pemakaian: \"laporan %1 tahun %2\".")
                                   .arg(a.term)
                                   .arg(random.between(1995, 2010));
        }
        entries.push_back({a.term, text});
    }
    return uniqueTerms(entries);
}

std::vector<PlainEntry> ReferenceWriter::kamusRimbawan() const
{
    SampleRandom random(m_seed, 605);
    struct Base
    {
        QString term;
        QString meaning;
    };
    static const std::vector<Base> bases{
        {"Hutan",
         "suatu kesatuan ekosistem berupa hamparan lahan berisi sumber daya alam hayati yang didominasi pepohonan"},
        {"Kawasan Hutan",
         "wilayah tertentu yang ditetapkan pemerintah untuk dipertahankan keberadaannya sebagai hutan tetap"},
        {"Hasil Hutan", "benda hayati, nonhayati dan turunannya serta jasa yang berasal dari hutan"},
        {"Batas Hutan", "garis yang memisahkan kawasan hutan dari areal di luarnya, ditandai dengan pal batas"},
        {"Tegakan", "kumpulan pohon yang menempati suatu areal dengan susunan jenis dan umur yang seragam"},
        {"Reboisasi", "penanaman kembali hutan yang gundul atau rusak di dalam kawasan hutan"},
        {"Penghijauan", "penanaman pohon di luar kawasan hutan untuk memulihkan fungsi lahan"},
        {"Silvikultur", "ilmu dan seni membangun serta memelihara hutan"},
        {"Persemaian", "tempat membesarkan bibit tanaman hutan sebelum ditanam di lapangan"},
        {"Riap", "pertambahan ukuran pohon atau tegakan dalam suatu jangka waktu"},
        {"Inventarisasi Hutan", "pengumpulan dan penyusunan data mengenai potensi sumber daya hutan"},
        {"Penatausahaan Hasil Hutan",
         "pencatatan dan pelaporan perencanaan produksi, pemanenan, pengukuran dan pengangkutan"},
        {"Pal Batas", "tanda batas kawasan hutan yang dipasang di lapangan"},
        {"Tebangan", "kegiatan menebang pohon pada blok tebangan yang telah disahkan"},
        {"Kayu Bulat", "bagian batang pohon yang ditebang dan dipotong menjadi sortimen"},
        {"Gaharu", "kayu wangi yang terbentuk dari pohon tertentu sebagai hasil hutan bukan kayu"},
        {"Rotan", "tumbuhan memanjat berduri yang batangnya dimanfaatkan sebagai bahan anyaman"},
        {"Getah", "cairan yang disadap dari batang pohon hutan, seperti getah pinus"},
        {"Lahan Kritis", "lahan yang fungsinya sebagai media produksi dan tata air telah menurun"},
        {"Tata Hutan", "kegiatan rancang bangun unit pengelolaan hutan"},
        {"Agroforestri", "pola tanam yang memadukan tanaman kehutanan dengan tanaman pertanian"},
        {"Hutan Rakyat", "hutan yang tumbuh di atas tanah yang dibebani hak milik"},
        {"Pengukuhan Kawasan", "rangkaian penunjukan, penataan batas, pemetaan dan penetapan kawasan hutan"},
        {"Perambahan", "kegiatan membuka kawasan hutan tanpa izin untuk bercocok tanam atau permukiman"},
        {"Pembalakan Liar", "penebangan dan pengangkutan kayu tanpa izin yang sah"},
    };
    static const std::vector<Base> qualifiers{
        {"Lindung", "yang mempunyai fungsi pokok sebagai perlindungan sistem penyangga kehidupan"},
        {"Produksi", "yang mempunyai fungsi pokok memproduksi hasil hutan"},
        {"Produksi Terbatas", "yang hanya dapat dieksploitasi dengan cara tebang pilih"},
        {"Konservasi", "dengan ciri khas tertentu yang berfungsi mengawetkan keanekaragaman hayati"},
        {"Adat", "yang berada di dalam wilayah masyarakat hukum adat"},
        {"Kota", "yang tumbuh di wilayah perkotaan"},
        {"Mangrove", "di pesisir yang dipengaruhi pasang surut air laut"},
        {"Rawa Gambut", "di atas lahan gambut yang tergenang"},
        {"Tanaman", "yang dibangun melalui penanaman"},
        {"Alam", "yang tumbuh tanpa campur tangan manusia"},
        {"Sekunder", "yang tumbuh kembali setelah gangguan"},
        {"Desa", "yang dikelola oleh lembaga desa"},
    };
    std::vector<PlainEntry> entries;
    const auto explain = [&](const QString &meaning, bool multiLine) {
        QString text = meaning.left(1).toUpper() + meaning.mid(1) + ". " + abbreviationSentence(random);
        if (multiLine) {
            text +=
                kLineEnd + QStringLiteral("Unsur-unsurnya:") + kLineEnd +
                QStringLiteral("1. pengukuran di lapangan oleh petugas %1;").arg(random.pick({"KPH", "BPKH", "UPT"})) +
                kLineEnd + QStringLiteral("2. pencatatan dalam buku register sesuai RKT;") + kLineEnd +
                QStringLiteral("3. pelaporan kepada Kadishut setempat.");
        }
        if (random.chance(8)) {
            text += QStringLiteral(" Istilah ini dibahas pula dalam catatan Ir. José Sitompul tentang « rimba » dan "
                                   "« forêt » (hutan) ±%1 ha.")
                        .arg(random.between(5, 900));
        }
        return text;
    };
    for (const Base &base : bases) {
        entries.push_back({base.term, explain(base.meaning, random.chance(25))});
    }
    // Compound terms: "Hutan Lindung", "Kawasan Hutan Produksi", "Hasil Hutan Konservasi" ...
    for (const Base &base : bases) {
        if (!base.term.contains(QLatin1String("Hutan")) && !random.chance(30)) {
            continue;
        }
        for (const Base &q : qualifiers) {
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
    for (int i = 0; entries.size() < 320 && i < 400; ++i) {
        const Base &base = bases[random.below(int(bases.size()))];
        const QString place = random.pick(kPlaces);
        entries.push_back({base.term + " " + place,
                           explain(base.meaning + QStringLiteral(" di wilayah %1").arg(place), random.chance(15))});
    }
    return uniqueTerms(entries);
}

std::vector<PlainEntry> ReferenceWriter::kamusKonservasi() const
{
    SampleRandom random(m_seed, 612);
    static const std::vector<std::pair<QString, QString>> bases{
        {"Taman Nasional", "kawasan pelestarian alam yang mempunyai ekosistem asli dan dikelola dengan sistem zonasi"},
        {"Suaka Margasatwa", "kawasan suaka alam yang mempunyai keanekaragaman satwa yang tinggi"},
        {"Cagar Alam", "kawasan suaka alam yang mempunyai kekhasan tumbuhan, satwa dan ekosistemnya"},
        {"Taman Wisata Alam", "kawasan pelestarian alam yang terutama dimanfaatkan untuk wisata alam"},
        {"Zona Inti", "bagian taman nasional yang mutlak dilindungi dan tidak diperbolehkan perubahan apa pun"},
        {"Zona Pemanfaatan", "bagian taman nasional yang dijadikan pusat rekreasi dan kunjungan wisata"},
        {"Zona Rimba", "bagian taman nasional yang menunjang kepentingan zona inti"},
        {"Satwa Liar", "semua binatang yang hidup di darat, air atau udara yang masih mempunyai sifat liar"},
        {"Satwa Dilindungi", "satwa yang jenisnya ditetapkan dilindungi karena populasinya kecil"},
        {"Tumbuhan Langka", "jenis tumbuhan yang populasinya kecil dan terancam punah"},
        {"Koridor Satwa", "jalur habitat yang menghubungkan dua kawasan konservasi"},
        {"Penangkaran", "pengembangbiakan satwa atau tumbuhan di luar habitat alaminya"},
        {"Konservasi Ex Situ", "pelestarian jenis di luar habitat alaminya"},
        {"Konservasi In Situ", "pelestarian jenis di dalam habitat alaminya"},
        {"Keanekaragaman Hayati", "keanekaan makhluk hidup dari semua sumber termasuk ekosistem darat dan perairan"},
        {"Daerah Penyangga", "wilayah di luar kawasan konservasi yang menjaga kawasan dari gangguan"},
        {"Ekowisata", "wisata alam yang bertanggung jawab dan menyejahterakan masyarakat setempat"},
        {"Habitat", "lingkungan tempat tumbuhan atau satwa hidup dan berkembang secara alami"},
        {"Populasi", "kelompok individu dari jenis yang sama di suatu wilayah pada waktu tertentu"},
        {"Pelepasliaran", "pengembalian satwa hasil sitaan atau penangkaran ke habitat alaminya"},
    };
    std::vector<PlainEntry> entries;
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
        if (!(term.startsWith(QLatin1String("Taman")) || term.startsWith(QLatin1String("Suaka")) ||
              term.startsWith(QLatin1String("Cagar")))) {
            continue;
        }
        for (const QString &place : kPlaces) {
            entries.push_back({term + " " + place, explain(meaning + QStringLiteral(" di wilayah %1").arg(place))});
        }
    }
    static const QStringList animals{"Harimau",     "Gajah",        "Badak", "Orangutan", "Rangkong",
                                     "Elang",       "Penyu",        "Anoa",  "Tarsius",   "Kakatua",
                                     "Trenggiling", "Beruang Madu", "Owa",   "Bekantan",  "Cendrawasih",
                                     "Komodo",      "Babirusa",     "Maleo", "Kukang",    "Merak Hijau"};
    for (const QString &animal : animals) {
        for (const QString &kind :
             {QStringLiteral("Habitat"), QStringLiteral("Populasi"), QStringLiteral("Penangkaran"),
              QStringLiteral("Pelepasliaran"), QStringLiteral("Koridor Satwa")}) {
            entries.push_back(
                {kind + " " + animal, explain(QStringLiteral("%1 jenis %2, dipantau oleh BBKSDA dan TN setempat")
                                                  .arg(kind.toLower(), animal.toLower()))});
        }
    }
    return uniqueTerms(entries);
}

std::vector<PlainEntry> ReferenceWriter::alamatInstansi() const
{
    SampleRandom random(m_seed, 613);
    std::vector<PlainEntry> entries;
    for (int p = 0; p < kProvinces.size(); ++p) {
        const QString province = kProvinces[p];
        const QString city = kCities[p];
        const auto add = [&](const QString &agency) {
            entries.push_back({agency, address(random, city) + kLineEnd + "Telp. " + phone(random) + kLineEnd +
                                           "Faks. " + phone(random) + kLineEnd +
                                           QStringLiteral("Wilayah kerja: Provinsi %1.").arg(province)});
        };
        add("Dinas Kehutanan Provinsi " + province);
        add("BKSDA " + province);
        add("BPDAS " + random.pick(kPlaces) + " " + province);
        add("Balai Pemantapan Kawasan Hutan " + province);
        if (random.chance(60)) {
            add("KPHL " + random.pick(kPlaces) + " " + province);
        }
        if (random.chance(60)) {
            add("KPHP " + random.pick(kPlaces) + " " + province);
        }
        if (random.chance(50)) {
            add("Balai TN " + random.pick(kPlaces));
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
    static const QStringList subjects{"rehabilitasi hutan dan lahan",
                                      "konservasi sumber daya alam",
                                      "pemantapan kawasan hutan",
                                      "perbenihan tanaman hutan",
                                      "pengendalian kebakaran hutan",
                                      "perhutanan sosial",
                                      "penatausahaan hasil hutan",
                                      "pengelolaan DAS",
                                      "penyuluhan kehutanan",
                                      "perlindungan hutan",
                                      "pemanfaatan HHBK",
                                      "pengawasan IUPHHK"};
    static const QStringList actions{
        "penyusunan rencana dan program", "pelaksanaan", "pemantauan dan evaluasi", "pembinaan teknis", "pelaporan",
        "koordinasi dengan Pemda dalam"};
    static const QStringList kinds{"Direktorat", "Subdirektorat", "Balai", "Seksi", "Bidang", "Unit"};
    std::vector<PlainEntry> entries;
    const auto titled = [](const QString &phrase) {
        QStringList words = phrase.split(QLatin1Char(' '));
        for (QString &word : words) {
            if (word != QLatin1String("dan")) {
                word = word.left(1).toUpper() + word.mid(1);
            }
        }
        return words.join(QLatin1Char(' '));
    };
    for (int i = 0; entries.size() < 280 && i < 3000; ++i) {
        const QString subject = random.pick(subjects);
        const QString kind = random.pick(kinds);
        QString agency = kind + " " + titled(subject);
        if (kind != QLatin1String("Direktorat") && kind != QLatin1String("Subdirektorat")) {
            agency += " " + random.pick(kProvinces);
        }
        QString text =
            QStringLiteral("Tugas:") + kLineEnd +
            QStringLiteral("Melaksanakan %1 sesuai kebijakan Ditjen dan Permenhut yang berlaku.").arg(subject) +
            kLineEnd + QStringLiteral("Fungsi:");
        const int count = random.between(2, 5);
        for (int f = 0; f < count; ++f) {
            text += kLineEnd + QStringLiteral("%1. %2 %3;").arg(QChar('a' + f)).arg(random.pick(actions), subject);
        }
        text += kLineEnd + abbreviationSentence(random);
        entries.push_back({agency, text});
    }
    return uniqueTerms(entries);
}

std::vector<PlainEntry> ReferenceWriter::alamatPejabat() const
{
    SampleRandom random(m_seed, 617);
    static const QStringList positions{"Kepala Dinas Kehutanan Provinsi",
                                       "Kepala BKSDA",
                                       "Kepala BPDAS",
                                       "Kepala Balai Pemantapan Kawasan Hutan",
                                       "Kepala KPHL",
                                       "Kepala Seksi Wilayah",
                                       "Kepala Balai Diklat Kehutanan",
                                       "Kepala Bidang Perlindungan Hutan",
                                       "Kepala Bidang Rehabilitasi Lahan"};
    std::vector<PlainEntry> entries;
    for (int p = 0; p < kProvinces.size(); ++p) {
        for (const QString &position : positions) {
            if (!random.chance(90)) {
                continue;
            }
            const QString name = random.pick(kFirstNames) + " " + random.pick(kLastNames) +
                                 (random.chance(50) ? QStringLiteral(", M.Sc.") : QStringLiteral(", M.M."));
            entries.push_back({position + " " + kProvinces[p], "Nama: " + name + kLineEnd +
                                                                   QStringLiteral("NIP. 19%1%2 %3")
                                                                       .arg(random.between(55, 79))
                                                                       .arg(random.between(1000, 9999))
                                                                       .arg(random.between(100000, 999999)) +
                                                                   kLineEnd +
                                                                   "Alamat kantor: " + address(random, kCities[p]) +
                                                                   kLineEnd + "Telp. " + phone(random)});
        }
    }
    for (const QString &position : {QStringLiteral("Dirjen Perlindungan Hutan dan Konservasi Alam"),
                                    QStringLiteral("Dirjen Rehabilitasi Lahan dan Perhutanan Sosial"),
                                    QStringLiteral("Sekjen Dephut"), QStringLiteral("Irjen Dephut")}) {
        entries.push_back(
            {position, "Nama: " + random.pick(kFirstNames) + " " + random.pick(kLastNames) + kLineEnd +
                           QStringLiteral("Gedung Manggala Wanabakti Blok I Lantai %1").arg(random.between(2, 12)) +
                           kLineEnd + "Jakarta 10270" + kLineEnd + "Telp. " + phone(random)});
    }
    return uniqueTerms(entries);
}

bool writeReferenceDatabases(const tool::SampleInstallation &installation)
{
    QTextStream err(stderr);
    try {
        const session::SettingsFile settings =
            session::SettingsFile::read(installation.folder + session::settingsFileName());
        const ReferenceWriter writer(installation.seed);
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
        write(session::line::AlamatPejabat, writer.alamatPejabat(), false);
        return true;
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: " << failure.message() << "\n";
        return false;
    }
}

const tool::SampleStepRegistration referenceDatabases{
    tool::SampleStep{20, QStringLiteral("reference databases"), writeReferenceDatabases}};

} // namespace
