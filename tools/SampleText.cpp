#include "tools/SampleText.h"

#include "tools/SampleCatalogue.h"

#include <algorithm>

namespace verdalis::tool {

// The matter a regulation is about: its title forms, subject and the words its articles draw on.
struct SampleTopic
{
    QString perihal;
    QStringList titles; // "%1" stands for a place of `places`
    QStringList places;
    QStringList chapters;
    QStringList activities;
    QStringList areas;
    int weight; // share among the topics
};

namespace {

QStringList provinces()
{
    return {QStringLiteral("Provinsi Aceh"),
            QStringLiteral("Provinsi Sumatera Utara"),
            QStringLiteral("Provinsi Riau"),
            QStringLiteral("Provinsi Jambi"),
            QStringLiteral("Provinsi Sumatera Selatan"),
            QStringLiteral("Provinsi Lampung"),
            QStringLiteral("Provinsi Jawa Barat"),
            QStringLiteral("Provinsi Jawa Tengah"),
            QStringLiteral("Provinsi Jawa Timur"),
            QStringLiteral("Provinsi Kalimantan Barat"),
            QStringLiteral("Provinsi Kalimantan Tengah"),
            QStringLiteral("Provinsi Kalimantan Timur"),
            QStringLiteral("Provinsi Sulawesi Tengah"),
            QStringLiteral("Provinsi Sulawesi Selatan"),
            QStringLiteral("Provinsi Nusa Tenggara Timur"),
            QStringLiteral("Provinsi Maluku"),
            QStringLiteral("Provinsi Papua")};
}

QStringList rivers()
{
    return {QStringLiteral("Citarum"), QStringLiteral("Ciliwung"),   QStringLiteral("Bengawan Solo"),
            QStringLiteral("Brantas"), QStringLiteral("Kapuas"),     QStringLiteral("Mahakam"),
            QStringLiteral("Barito"),  QStringLiteral("Musi"),       QStringLiteral("Batanghari"),
            QStringLiteral("Kampar"),  QStringLiteral("Jeneberang"), QStringLiteral("Way Seputih"),
            QStringLiteral("Asahan"),  QStringLiteral("Serayu"),     QStringLiteral("Cimanuk")};
}

QStringList parks()
{
    return {QStringLiteral("Gunung Leuser"),
            QStringLiteral("Kerinci Seblat"),
            QStringLiteral("Bukit Barisan Selatan"),
            QStringLiteral("Way Kambas"),
            QStringLiteral("Ujung Kulon"),
            QStringLiteral("Gunung Halimun Salak"),
            QStringLiteral("Gunung Gede Pangrango"),
            QStringLiteral("Meru Betiri"),
            QStringLiteral("Baluran"),
            QStringLiteral("Tanjung Puting"),
            QStringLiteral("Kutai"),
            QStringLiteral("Lore Lindu"),
            QStringLiteral("Bunaken"),
            QStringLiteral("Komodo"),
            QStringLiteral("Wasur"),
            QStringLiteral("Lorentz"),
            QStringLiteral("Sebangau"),
            QStringLiteral("Bukit Tigapuluh")};
}

const std::vector<SampleTopic> &topics()
{
    static const std::vector<SampleTopic> list = {
        {QStringLiteral("Perlindungan Hutan"),
         {QStringLiteral("Pengelolaan Hutan Lindung di Kawasan %1"),
          QStringLiteral("Penetapan Kawasan Hutan Lindung di %1"),
          QStringLiteral("Pemanfaatan Jasa Lingkungan pada Hutan Lindung"),
          QStringLiteral("Perubahan Fungsi Kawasan Hutan Produksi Menjadi Hutan Lindung di %1")},
         provinces(),
         {QStringLiteral("PENETAPAN KAWASAN HUTAN LINDUNG"), QStringLiteral("PENGELOLAAN HUTAN LINDUNG"),
          QStringLiteral("PEMANFAATAN JASA LINGKUNGAN"), QStringLiteral("PERLINDUNGAN DAN PENGAMANAN HUTAN")},
         {QStringLiteral("pengelolaan hutan lindung"), QStringLiteral("pemanfaatan jasa lingkungan air"),
          QStringLiteral("pemanfaatan kawasan hutan lindung"), QStringLiteral("pengamanan hutan lindung"),
          QStringLiteral("penataan batas hutan lindung")},
         {QStringLiteral("kawasan hutan lindung"), QStringLiteral("hutan lindung"),
          QStringLiteral("daerah tangkapan air pada hutan lindung")},
         12},
        {QStringLiteral("Konservasi Sumber Daya Alam"),
         {QStringLiteral("Penetapan Kawasan Konservasi Taman Nasional %1"),
          QStringLiteral("Pengelolaan Kawasan Suaka Alam dan Kawasan Pelestarian Alam"),
          QStringLiteral("Zonasi Taman Nasional %1"), QStringLiteral("Rencana Pengelolaan Kawasan Konservasi %1")},
         parks(),
         {QStringLiteral("KAWASAN SUAKA ALAM"), QStringLiteral("KAWASAN PELESTARIAN ALAM"),
          QStringLiteral("ZONASI TAMAN NASIONAL"), QStringLiteral("PENGAWETAN KEANEKARAGAMAN HAYATI")},
         {QStringLiteral("pengelolaan kawasan konservasi"), QStringLiteral("penataan zona taman nasional"),
          QStringLiteral("pemulihan ekosistem kawasan konservasi"), QStringLiteral("konservasi keanekaragaman hayati"),
          QStringLiteral("pengawetan jenis tumbuhan dan satwa")},
         {QStringLiteral("kawasan konservasi"), QStringLiteral("taman nasional"), QStringLiteral("cagar alam"),
          QStringLiteral("suaka margasatwa"), QStringLiteral("zona inti taman nasional")},
         12},
        {QStringLiteral("Rehabilitasi Hutan dan Lahan"),
         {QStringLiteral("Rehabilitasi Hutan dan Lahan di Daerah Aliran Sungai %1"),
          QStringLiteral("Pedoman Penyelenggaraan Rehabilitasi Hutan dan Lahan"),
          QStringLiteral("Gerakan Nasional Rehabilitasi Hutan dan Lahan"),
          QStringLiteral("Reboisasi dan Penghijauan Lahan Kritis di Daerah Aliran Sungai %1")},
         rivers(),
         {QStringLiteral("PERENCANAAN REHABILITASI"), QStringLiteral("PELAKSANAAN REBOISASI DAN PENGHIJAUAN"),
          QStringLiteral("PEMELIHARAAN TANAMAN"), QStringLiteral("PENILAIAN KEBERHASILAN REHABILITASI")},
         {QStringLiteral("rehabilitasi hutan dan lahan"), QStringLiteral("reboisasi"), QStringLiteral("penghijauan"),
          QStringLiteral("pembuatan persemaian permanen"), QStringLiteral("pengkayaan tanaman"),
          QStringLiteral("rehabilitasi lahan kritis")},
         {QStringLiteral("lahan kritis"), QStringLiteral("areal bekas kebakaran"),
          QStringLiteral("hutan rusak di daerah hulu")},
         12},
        {QStringLiteral("Hasil Hutan Bukan Kayu"),
         {QStringLiteral("Tata Cara Pemungutan Hasil Hutan Bukan Kayu di %1"),
          QStringLiteral("Strategi Pengembangan Hasil Hutan Bukan Kayu Nasional"),
          QStringLiteral("Penetapan Jenis Hasil Hutan Bukan Kayu Unggulan"),
          QStringLiteral("Pemanfaatan Rotan, Madu dan Getah dari Hutan Produksi")},
         provinces(),
         {QStringLiteral("JENIS HASIL HUTAN BUKAN KAYU"), QStringLiteral("PEMUNGUTAN HASIL HUTAN BUKAN KAYU"),
          QStringLiteral("PENGOLAHAN DAN PEMASARAN"), QStringLiteral("IURAN DAN PUNGUTAN")},
         {QStringLiteral("pemungutan hasil hutan bukan kayu"), QStringLiteral("pemanfaatan hasil hutan bukan kayu"),
          QStringLiteral("budidaya rotan dan bambu"), QStringLiteral("pengolahan getah pinus"),
          QStringLiteral("pemungutan madu hutan")},
         {QStringLiteral("hutan produksi"), QStringLiteral("hutan tanaman hasil hutan bukan kayu")},
         8},
        {QStringLiteral("Perizinan Pemanfaatan Hutan"),
         {QStringLiteral("Tata Cara Pemberian Izin Usaha Pemanfaatan Hasil Hutan Kayu pada Hutan Produksi"),
          QStringLiteral("Perpanjangan Izin Usaha Pemanfaatan Hasil Hutan Kayu di %1"),
          QStringLiteral("Izin Usaha Pemanfaatan Hasil Hutan Kayu pada Hutan Tanaman Industri"),
          QStringLiteral("Penilaian Kinerja Pemegang Izin Usaha Pemanfaatan Hutan")},
         provinces(),
         {QStringLiteral("PERMOHONAN IZIN"), QStringLiteral("PERSYARATAN DAN TATA CARA"),
          QStringLiteral("HAK DAN KEWAJIBAN PEMEGANG IZIN"), QStringLiteral("HAPUSNYA IZIN")},
         {QStringLiteral("pemberian izin usaha pemanfaatan"), QStringLiteral("penebangan dengan sistem tebang pilih"),
          QStringLiteral("penyusunan rencana kerja usaha"), QStringLiteral("penilaian kinerja pemegang izin")},
         {QStringLiteral("hutan produksi"), QStringLiteral("areal kerja pemegang izin"),
          QStringLiteral("hutan produksi terbatas")},
         12},
        {QStringLiteral("Perlindungan Tumbuhan dan Satwa"),
         {QStringLiteral("Perlindungan Satwa Liar yang Dilindungi di %1"),
          QStringLiteral("Penangkaran Tumbuhan dan Satwa Liar"),
          QStringLiteral("Peredaran Tumbuhan dan Satwa Liar di Dalam Negeri"),
          QStringLiteral("Penanganan Konflik antara Manusia dan Satwa Liar")},
         provinces(),
         {QStringLiteral("PENETAPAN JENIS YANG DILINDUNGI"), QStringLiteral("PENANGKARAN"),
          QStringLiteral("PEREDARAN TUMBUHAN DAN SATWA LIAR"), QStringLiteral("PENYELAMATAN SATWA")},
         {QStringLiteral("perlindungan satwa liar"), QStringLiteral("penangkaran satwa liar"),
          QStringLiteral("pengawetan jenis tumbuhan dan satwa"), QStringLiteral("penanganan konflik satwa liar"),
          QStringLiteral("pelepasliaran satwa hasil sitaan")},
         {QStringLiteral("habitat satwa liar"), QStringLiteral("suaka margasatwa"), QStringLiteral("koridor satwa")},
         9},
        {QStringLiteral("Daerah Aliran Sungai"),
         {QStringLiteral("Pengelolaan Daerah Aliran Sungai %1 Secara Terpadu"),
          QStringLiteral("Klasifikasi Daerah Aliran Sungai"),
          QStringLiteral("Rencana Pengelolaan Daerah Aliran Sungai %1"),
          QStringLiteral("Forum Koordinasi Pengelolaan Daerah Aliran Sungai")},
         rivers(),
         {QStringLiteral("PERENCANAAN PENGELOLAAN DAERAH ALIRAN SUNGAI"), QStringLiteral("KONSERVASI TANAH DAN AIR"),
          QStringLiteral("MONITORING DAN EVALUASI"), QStringLiteral("FORUM KOORDINASI")},
         {QStringLiteral("pengelolaan daerah aliran sungai"), QStringLiteral("konservasi tanah dan air"),
          QStringLiteral("pembuatan bangunan pengendali sedimen"), QStringLiteral("pemulihan daerah tangkapan air")},
         {QStringLiteral("daerah aliran sungai"), QStringLiteral("sempadan sungai"),
          QStringLiteral("daerah hulu sungai")},
         9},
        {QStringLiteral("Hutan Adat"),
         {QStringLiteral("Pengakuan dan Perlindungan Masyarakat Hukum Adat di %1"),
          QStringLiteral("Penetapan Hutan Adat"),
          QStringLiteral("Tata Cara Pengukuhan Keberadaan Masyarakat Hukum Adat"),
          QStringLiteral("Hutan Hak dan Hutan Adat")},
         provinces(),
         {QStringLiteral("PENGAKUAN MASYARAKAT HUKUM ADAT"), QStringLiteral("PENETAPAN HUTAN ADAT"),
          QStringLiteral("HAK MASYARAKAT HUKUM ADAT"), QStringLiteral("PENYELESAIAN KONFLIK TENURIAL")},
         {QStringLiteral("pengakuan masyarakat hukum adat"), QStringLiteral("pemetaan wilayah adat"),
          QStringLiteral("pengelolaan hutan adat"), QStringLiteral("pemberdayaan masyarakat hukum adat")},
         {QStringLiteral("hutan adat"), QStringLiteral("wilayah masyarakat hukum adat")},
         7},
        {QStringLiteral("Perlindungan Hutan"),
         {QStringLiteral("Pengendalian Kebakaran Hutan dan Lahan di %1"),
          QStringLiteral("Pemberantasan Penebangan Kayu Secara Ilegal di Kawasan Hutan"),
          QStringLiteral("Brigade Pengendalian Kebakaran Hutan"), QStringLiteral("Pengamanan Hutan Terpadu di %1")},
         provinces(),
         {QStringLiteral("PENCEGAHAN"), QStringLiteral("PEMADAMAN"), QStringLiteral("PENANGANAN PASCA KEBAKARAN"),
          QStringLiteral("PENEGAKAN HUKUM")},
         {QStringLiteral("pengendalian kebakaran hutan"), QStringLiteral("patroli pengamanan hutan"),
          QStringLiteral("pemberantasan penebangan liar"), QStringLiteral("pencegahan perambahan kawasan hutan")},
         {QStringLiteral("kawasan bergambut"), QStringLiteral("kawasan hutan rawan kebakaran")},
         9},
        {QStringLiteral("Perhutanan Sosial"),
         {QStringLiteral("Hutan Kemasyarakatan di %1"), QStringLiteral("Hutan Desa"),
          QStringLiteral("Kemitraan Kehutanan dan Hutan Tanaman Rakyat"),
          QStringLiteral("Percepatan Perhutanan Sosial di %1")},
         provinces(),
         {QStringLiteral("HUTAN KEMASYARAKATAN"), QStringLiteral("HUTAN DESA"), QStringLiteral("KEMITRAAN KEHUTANAN"),
          QStringLiteral("PENDAMPINGAN")},
         {QStringLiteral("pengelolaan hutan kemasyarakatan"), QStringLiteral("pengelolaan hutan desa"),
          QStringLiteral("kemitraan kehutanan"), QStringLiteral("pendampingan kelompok tani hutan")},
         {QStringLiteral("hutan desa"), QStringLiteral("areal kerja hutan kemasyarakatan")},
         8},
        {QStringLiteral("Dampak Lingkungan"),
         {QStringLiteral("Pedoman Analisis Mengenai Dampak Lingkungan bagi Kegiatan Pengusahaan Hutan"),
          QStringLiteral("Jenis Usaha yang Wajib Dilengkapi Analisis Mengenai Dampak Lingkungan"),
          QStringLiteral("Pengawasan Pengelolaan Lingkungan pada Kegiatan Kehutanan di %1"),
          QStringLiteral("Baku Mutu Limbah Cair Industri Pengolahan Kayu")},
         provinces(),
         {QStringLiteral("ANALISIS MENGENAI DAMPAK LINGKUNGAN"), QStringLiteral("RENCANA PENGELOLAAN LINGKUNGAN"),
          QStringLiteral("RENCANA PEMANTAUAN LINGKUNGAN"), QStringLiteral("KOMISI PENILAI")},
         {QStringLiteral("penyusunan analisis mengenai dampak lingkungan"), QStringLiteral("pemantauan lingkungan"),
          QStringLiteral("pengelolaan limbah industri kayu"), QStringLiteral("penilaian dokumen lingkungan")},
         {QStringLiteral("lokasi kegiatan"), QStringLiteral("wilayah studi dampak lingkungan")},
         6},
        {QStringLiteral("Pariwisata Alam"),
         {QStringLiteral("Pengusahaan Pariwisata Alam di Taman Nasional %1"),
          QStringLiteral("Sarana Wisata Alam, Café dan Pondok Wisata di Taman Wisata Alam"),
          QStringLiteral("Pemanfaatan Jasa Lingkungan Wisata Alam di Kawasan Konservasi %1")},
         parks(),
         {QStringLiteral("USAHA PARIWISATA ALAM"), QStringLiteral("SARANA WISATA ALAM"),
          QStringLiteral("PUNGUTAN MASUK KAWASAN"), QStringLiteral("PEMBINAAN USAHA")},
         {QStringLiteral("pengusahaan pariwisata alam"), QStringLiteral("pembangunan sarana wisata alam"),
          QStringLiteral("pengelolaan café dan pondok wisata"), QStringLiteral("pemanduan wisata alam")},
         {QStringLiteral("zona pemanfaatan taman nasional"), QStringLiteral("taman wisata alam")},
         6},
        {QStringLiteral("Kelembagaan"),
         {QStringLiteral("Organisasi dan Tata Kerja Balai Konservasi Sumber Daya Alam %1"),
          QStringLiteral("Organisasi dan Tata Kerja Kesatuan Pengelolaan Hutan Lindung"),
          QStringLiteral("Pembentukan Unit Pelaksana Teknis Pengelolaan Daerah Aliran Sungai %1")},
         rivers(),
         {QStringLiteral("KEDUDUKAN, TUGAS DAN FUNGSI"), QStringLiteral("SUSUNAN ORGANISASI"),
          QStringLiteral("TATA KERJA"), QStringLiteral("ESELON DAN KEPANGKATAN")},
         {QStringLiteral("penyelenggaraan tugas teknis"), QStringLiteral("pelayanan administrasi kehutanan"),
          QStringLiteral("penyusunan program kerja balai")},
         {QStringLiteral("wilayah kerja balai"), QStringLiteral("wilayah kesatuan pengelolaan hutan lindung")},
         6},
    };
    return list;
}

const QStringList &generalActivities()
{
    static const QStringList list = {QStringLiteral("rehabilitasi hutan dan lahan"),
                                     QStringLiteral("reboisasi"),
                                     QStringLiteral("perlindungan hutan"),
                                     QStringLiteral("pengamanan kawasan hutan"),
                                     QStringLiteral("pemanfaatan hasil hutan bukan kayu"),
                                     QStringLiteral("inventarisasi hutan"),
                                     QStringLiteral("pengukuhan kawasan hutan"),
                                     QStringLiteral("penataan batas kawasan hutan"),
                                     QStringLiteral("pembinaan masyarakat di sekitar hutan"),
                                     QStringLiteral("pengendalian kebakaran hutan"),
                                     QStringLiteral("konservasi tanah dan air"),
                                     QStringLiteral("pengelolaan daerah aliran sungai"),
                                     QStringLiteral("penyuluhan kehutanan"),
                                     QStringLiteral("penelitian dan pengembangan kehutanan"),
                                     QStringLiteral("pengelolaan hutan lindung"),
                                     QStringLiteral("konservasi sumber daya alam hayati"),
                                     QStringLiteral("perlindungan satwa liar"),
                                     QStringLiteral("pemberdayaan masyarakat hukum adat")};
    return list;
}

const QStringList &generalAreas()
{
    static const QStringList list = {QStringLiteral("kawasan hutan lindung"),
                                     QStringLiteral("kawasan hutan konservasi"),
                                     QStringLiteral("kawasan hutan produksi"),
                                     QStringLiteral("kawasan suaka alam"),
                                     QStringLiteral("kawasan pelestarian alam"),
                                     QStringLiteral("taman hutan raya"),
                                     QStringLiteral("hutan mangrove"),
                                     QStringLiteral("daerah aliran sungai"),
                                     QStringLiteral("wilayah kesatuan pengelolaan hutan"),
                                     QStringLiteral("hutan lindung"),
                                     QStringLiteral("kawasan konservasi")};
    return list;
}

const QStringList &actors()
{
    static const QStringList list = {QStringLiteral("Menteri"),
                                     QStringLiteral("Gubernur"),
                                     QStringLiteral("Bupati/Walikota"),
                                     QStringLiteral("Direktur Jenderal"),
                                     QStringLiteral("Kepala Dinas Kehutanan Provinsi"),
                                     QStringLiteral("Kepala Dinas yang membidangi kehutanan di kabupaten/kota"),
                                     QStringLiteral("Kepala Balai Konservasi Sumber Daya Alam"),
                                     QStringLiteral("Kepala Balai Taman Nasional"),
                                     QStringLiteral("Kepala Balai Pengelolaan Daerah Aliran Sungai"),
                                     QStringLiteral("Kepala Kesatuan Pengelolaan Hutan"),
                                     QStringLiteral("Kepala Unit Pelaksana Teknis")};
    return list;
}

const QStringList &parties()
{
    static const QStringList list = {
        QStringLiteral("Setiap pemegang izin"),     QStringLiteral("Pemegang izin usaha pemanfaatan"),
        QStringLiteral("Pengelola kawasan"),        QStringLiteral("Kelompok tani hutan"),
        QStringLiteral("Masyarakat hukum adat"),    QStringLiteral("Koperasi masyarakat setempat"),
        QStringLiteral("Badan usaha milik negara"), QStringLiteral("Lembaga pengelola hutan desa"),
        QStringLiteral("Pemrakarsa kegiatan"),      QStringLiteral("Penanggung jawab usaha")};
    return list;
}

const QStringList &obligations()
{
    static const QStringList list = {QStringLiteral("menyusun rencana kerja tahunan"),
                                     QStringLiteral("menyampaikan laporan hasil kegiatan"),
                                     QStringLiteral("memelihara batas areal kerja"),
                                     QStringLiteral("menjaga kelestarian fungsi kawasan"),
                                     QStringLiteral("menanam kembali areal bekas tebangan"),
                                     QStringLiteral("mencegah terjadinya kebakaran hutan"),
                                     QStringLiteral("menyediakan sarana dan prasarana pengamanan hutan"),
                                     QStringLiteral("melakukan penatausahaan hasil hutan"),
                                     QStringLiteral("memberdayakan masyarakat di sekitar areal kerja"),
                                     QStringLiteral("membayar provisi sumber daya hutan"),
                                     QStringLiteral("memulihkan kerusakan ekosistem"),
                                     QStringLiteral("melindungi sumber mata air dan sempadan sungai"),
                                     QStringLiteral("memasang tanda batas pada areal kerja"),
                                     QStringLiteral("melaksanakan inventarisasi hutan secara berkala"),
                                     QStringLiteral("menyusun dokumen pengelolaan lingkungan"),
                                     QStringLiteral("menjaga populasi satwa liar dan habitatnya")};
    return list;
}

const QStringList &prohibitions()
{
    static const QStringList list = {
        QStringLiteral("menebang pohon tanpa hak"),
        QStringLiteral("membakar hutan"),
        QStringLiteral("merambah kawasan hutan"),
        QStringLiteral("menggembalakan ternak"),
        QStringLiteral("mengambil, mengangkut, atau memperdagangkan satwa liar yang dilindungi"),
        QStringLiteral("memungut hasil hutan tanpa izin"),
        QStringLiteral("membuka lahan dengan cara membakar"),
        QStringLiteral("mengubah bentang alam"),
        QStringLiteral("menduduki kawasan hutan secara tidak sah"),
        QStringLiteral("membawa alat berat tanpa izin"),
        QStringLiteral("melakukan penambangan"),
        QStringLiteral("memindahkan atau merusak tanda batas kawasan")};
    return list;
}

const QStringList &qualifiers()
{
    static const QStringList list = {QStringLiteral("sesuai dengan ketentuan peraturan perundang-undangan"),
                                     QStringLiteral("dengan memperhatikan kearifan lokal"),
                                     QStringLiteral("secara terpadu dan berkelanjutan"),
                                     QStringLiteral("berdasarkan rencana pengelolaan hutan"),
                                     QStringLiteral("dengan melibatkan masyarakat setempat"),
                                     QStringLiteral("sesuai dengan fungsi pokok kawasan"),
                                     QStringLiteral("paling lambat 30 (tiga puluh) hari kerja sejak izin diterbitkan"),
                                     QStringLiteral("dengan tetap menjaga kelestarian fungsi hutan"),
                                     QStringLiteral("sesuai dengan pedoman yang ditetapkan oleh Menteri"),
                                     QStringLiteral("secara berkala setiap 6 (enam) bulan"),
                                     QStringLiteral("berdasarkan hasil penilaian tim teknis")};
    return list;
}

const QStringList &matters()
{
    static const QStringList list = {QStringLiteral("tata cara pemberian izin"),
                                     QStringLiteral("kriteria dan indikator penilaian"),
                                     QStringLiteral("pedoman teknis pelaksanaan"),
                                     QStringLiteral("besaran tarif dan tata cara pembayaran"),
                                     QStringLiteral("tata cara pengenaan sanksi administratif"),
                                     QStringLiteral("standar biaya kegiatan"),
                                     QStringLiteral("tata cara penilaian kinerja"),
                                     QStringLiteral("persyaratan teknis dan administrasi"),
                                     QStringLiteral("bentuk dan isi laporan")};
    return list;
}

const QStringList &conditions()
{
    static const QStringList list = {QStringLiteral("pemegang izin tidak melaksanakan kewajibannya"),
                                     QStringLiteral("terjadi kebakaran hutan di dalam areal kerja"),
                                     QStringLiteral("ditemukan satwa liar yang dilindungi di luar habitatnya"),
                                     QStringLiteral("terdapat sengketa batas kawasan"),
                                     QStringLiteral("rencana kerja tidak disampaikan tepat waktu"),
                                     QStringLiteral("terjadi kerusakan pada daerah tangkapan air"),
                                     QStringLiteral("hasil penilaian menunjukkan kinerja yang buruk")};
    return list;
}

const QStringList &responses()
{
    static const QStringList list = {
        QStringLiteral("menghentikan sementara kegiatan di lapangan"),
        QStringLiteral("mencabut izin yang telah diberikan"),
        QStringLiteral("memberikan peringatan tertulis"),
        QStringLiteral("membentuk tim terpadu"),
        QStringLiteral("melakukan penyelamatan dan rehabilitasi satwa"),
        QStringLiteral("menunjuk pihak lain untuk melaksanakan pemulihan atas biaya pemegang izin")};
    return list;
}

const QStringList &goals()
{
    static const QStringList list = {
        QStringLiteral("memulihkan fungsi hutan dan lahan"),
        QStringLiteral("meningkatkan daya dukung daerah aliran sungai"),
        QStringLiteral("menjamin keberadaan hutan dengan luasan yang cukup dan sebaran yang proporsional"),
        QStringLiteral("meningkatkan kesejahteraan masyarakat di sekitar hutan"),
        QStringLiteral("melestarikan keanekaragaman hayati dan ekosistemnya"),
        QStringLiteral("mengoptimalkan manfaat hasil hutan bukan kayu"),
        QStringLiteral("mencegah kerusakan hutan akibat perbuatan manusia dan ternak")};
    return list;
}

const QStringList &principles()
{
    static const QStringList list = {
        QStringLiteral("manfaat dan lestari"), QStringLiteral("kerakyatan"),   QStringLiteral("keadilan"),
        QStringLiteral("kebersamaan"),         QStringLiteral("keterbukaan"),  QStringLiteral("keterpaduan"),
        QStringLiteral("kehati-hatian"),       QStringLiteral("akuntabilitas")};
    return list;
}

const QStringList &funds()
{
    static const QStringList list = {
        QStringLiteral("Anggaran Pendapatan dan Belanja Negara"), QStringLiteral("Dana Reboisasi"),
        QStringLiteral("Anggaran Pendapatan dan Belanja Daerah"), QStringLiteral("dana pemegang izin"),
        QStringLiteral("sumber lain yang sah dan tidak mengikat")};
    return list;
}

const QStringList &sanctions()
{
    static const QStringList list = {
        QStringLiteral("teguran tertulis"), QStringLiteral("penghentian sementara kegiatan"),
        QStringLiteral("denda administratif"), QStringLiteral("pembekuan izin"), QStringLiteral("pencabutan izin")};
    return list;
}

// Plants and animals that only a few regulations name, so that a search for them finds a handful.
const QStringList &rareSpecies()
{
    static const QStringList list = {
        QStringLiteral("anggrek hitam"),   QStringLiteral("kantong semar"), QStringLiteral("burung maleo"),
        QStringLiteral("penyu belimbing"), QStringLiteral("rusa bawean"),   QStringLiteral("jalak bali"),
        QStringLiteral("pohon ulin"),      QStringLiteral("madu sialang"),  QStringLiteral("bunga bangkai raksasa"),
        QStringLiteral("kayu gaharu alam")};
    return list;
}

// Sentences with characters beyond ASCII: loanwords, typographic quotes and dashes.
const QStringList &flavouredSentences()
{
    static const QStringList list = {
        QStringLiteral("Sarana penunjang pariwisata alam dapat berupa pondok wisata, café, pusat informasi, dan jalan "
                       "setapak."),
        QStringLiteral("Pemanfaatan kawasan tidak boleh hanya menguntungkan kelompok élite tertentu."),
        QStringLiteral("Setiap penyuluh kehutanan senior membimbing paling sedikit 2 (dua) protégé dari kalangan "
                       "pemuda desa hutan."),
        QStringLiteral("Laporan memuat résumé hasil kegiatan, kendala yang dihadapi, dan rencana tindak lanjut."),
        QStringLiteral("Program “Kebun Bibit Rakyat” dilaksanakan oleh kelompok masyarakat di sekitar kawasan hutan."),
        QStringLiteral("Jangka waktu pelaksanaan kegiatan adalah tahun 2010–2014 dan dapat diperpanjang."),
        QStringLiteral("Kegiatan yang disebut “penghijauan lingkungan” dilaksanakan di luar kawasan hutan."),
        QStringLiteral("Penanaman dilakukan pada musim hujan, yaitu bulan Oktober–Maret tahun berjalan.")};
    return list;
}

struct Definition
{
    QString term;
    QString meaning;
    QString shortName = QString(); // "KPH": the text names the term by it from here on
    bool abbreviation = false;     // "disingkat" (an abbreviation) rather than "disebut" (a shorter name)
};

const std::vector<Definition> &glossary()
{
    static const std::vector<Definition> list = {
        {QStringLiteral("Hutan"),
         QStringLiteral("hamparan lahan yang ditumbuhi pepohonan dan tumbuhan lain yang bersama satwa dan "
                        "lingkungannya membentuk satu kesatuan ekosistem")},
        {QStringLiteral("Kawasan hutan"),
         QStringLiteral("wilayah yang ditunjuk dan ditetapkan oleh Pemerintah untuk dipertahankan keberadaannya "
                        "sebagai hutan tetap")},
        {QStringLiteral("Hutan lindung"),
         QStringLiteral("kawasan hutan yang fungsi utamanya menjaga tata air, mencegah banjir dan erosi, serta "
                        "memelihara kesuburan tanah bagi wilayah di sekitarnya")},
        {QStringLiteral("Hutan produksi"),
         QStringLiteral("kawasan hutan yang fungsi utamanya menghasilkan kayu dan hasil hutan lainnya secara lestari")},
        {QStringLiteral("Hutan konservasi"),
         QStringLiteral("kawasan hutan dengan ciri khas tertentu yang fungsi utamanya melestarikan keanekaragaman "
                        "tumbuhan dan satwa beserta ekosistemnya")},
        {QStringLiteral("Kawasan suaka alam"),
         QStringLiteral("kawasan yang karena keadaan alamnya yang khas diperuntukkan bagi pengawetan jenis tumbuhan "
                        "dan satwa serta ekosistemnya")},
        {QStringLiteral("Kawasan pelestarian alam"),
         QStringLiteral("kawasan yang dikelola untuk perlindungan sistem penyangga kehidupan dan pemanfaatan secara "
                        "lestari sumber daya alam hayati")},
        {QStringLiteral("Taman nasional"),
         QStringLiteral("kawasan pelestarian alam yang dikelola dengan sistem zonasi untuk penelitian, pendidikan, "
                        "budidaya dan wisata alam")},
        {QStringLiteral("Rehabilitasi hutan dan lahan"),
         QStringLiteral("upaya memulihkan dan meningkatkan fungsi hutan dan lahan agar daya dukung dan perannya "
                        "sebagai penyangga kehidupan kembali terjaga")},
        {QStringLiteral("Reboisasi"), QStringLiteral("penanaman kembali hutan yang rusak di dalam kawasan hutan")},
        {QStringLiteral("Penghijauan"),
         QStringLiteral("penanaman pohon pada lahan kritis di luar kawasan hutan untuk memulihkan fungsi lahan")},
        {QStringLiteral("Hasil hutan bukan kayu"),
         QStringLiteral("hasil hutan hayati selain kayu beserta produk turunannya, seperti rotan, bambu, madu, getah, "
                        "dan buah-buahan")},
        {QStringLiteral("Izin Usaha Pemanfaatan Hutan"),
         QStringLiteral("izin yang diberikan untuk memanfaatkan hutan pada areal tertentu dalam jangka waktu "
                        "tertentu"),
         QStringLiteral("Izin Usaha"), false},
        {QStringLiteral("Daerah Aliran Sungai"),
         QStringLiteral("wilayah daratan yang dibatasi punggung bukit dan menampung air hujan lalu mengalirkannya "
                        "melalui sungai ke danau atau laut"),
         QStringLiteral("DAS"), true},
        {QStringLiteral("Masyarakat hukum adat"),
         QStringLiteral("kelompok masyarakat yang hidup turun-temurun di wilayah tertentu dengan ikatan pada asal "
                        "usul leluhur, hukum adat dan lingkungan hidupnya")},
        {QStringLiteral("Hutan adat"),
         QStringLiteral("hutan yang berada di dalam wilayah masyarakat hukum adat dan dikelola menurut hukum adatnya")},
        {QStringLiteral("Satwa liar"),
         QStringLiteral("semua binatang yang hidup di darat, air atau udara yang masih mempunyai sifat liar, baik yang "
                        "hidup bebas maupun yang dipelihara")},
        {QStringLiteral("Penangkaran"),
         QStringLiteral("upaya perbanyakan tumbuhan dan satwa liar dengan tetap mempertahankan kemurnian jenisnya")},
        {QStringLiteral("Lahan kritis"),
         QStringLiteral("lahan yang keadaan fisiknya sedemikian rupa sehingga tidak lagi berfungsi sebagai media "
                        "pengatur tata air dan unsur produksi")},
        {QStringLiteral("Kesatuan Pengelolaan Hutan"),
         QStringLiteral("wilayah pengelolaan hutan sesuai fungsi pokok dan peruntukannya yang dapat dikelola secara "
                        "efisien dan lestari"),
         QStringLiteral("KPH"), true},
        {QStringLiteral("Perhutanan sosial"),
         QStringLiteral("sistem pengelolaan hutan lestari yang dilaksanakan oleh masyarakat setempat untuk "
                        "meningkatkan kesejahteraannya")},
        {QStringLiteral("Pemegang izin"),
         QStringLiteral("perorangan, koperasi atau badan usaha yang telah memperoleh izin dari pejabat yang "
                        "berwenang")},
        {QStringLiteral("Menteri"), QStringLiteral("menteri yang diserahi tugas dan bertanggung jawab di bidang "
                                                   "kehutanan")},
        {QStringLiteral("Direktur Jenderal Perlindungan Hutan dan Konservasi Alam"),
         QStringLiteral("pejabat eselon I yang diserahi tugas dan bertanggung jawab di bidang teknis yang diatur"),
         QStringLiteral("Direktur Jenderal"), false},
    };
    return list;
}

const QStringList &generalChapters()
{
    static const QStringList list = {QStringLiteral("PERENCANAAN"),
                                     QStringLiteral("PENGELOLAAN"),
                                     QStringLiteral("PEMANFAATAN"),
                                     QStringLiteral("PERLINDUNGAN"),
                                     QStringLiteral("HAK DAN KEWAJIBAN"),
                                     QStringLiteral("PERIZINAN"),
                                     QStringLiteral("PENATAUSAHAAN"),
                                     QStringLiteral("PENDANAAN"),
                                     QStringLiteral("PERAN SERTA MASYARAKAT"),
                                     QStringLiteral("PEMBINAAN DAN PENGENDALIAN"),
                                     QStringLiteral("PENGAWASAN"),
                                     QStringLiteral("PELAPORAN"),
                                     QStringLiteral("KOORDINASI"),
                                     QStringLiteral("SISTEM INFORMASI"),
                                     QStringLiteral("PENELITIAN DAN PENGEMBANGAN"),
                                     QStringLiteral("PENDIDIKAN DAN PELATIHAN"),
                                     QStringLiteral("PENYULUHAN"),
                                     QStringLiteral("KELEMBAGAAN"),
                                     QStringLiteral("PENYELESAIAN SENGKETA"),
                                     QStringLiteral("GANTI RUGI"),
                                     QStringLiteral("SANKSI ADMINISTRATIF")};
    return list;
}

QStringList signerFirstNames()
{
    return {QStringLiteral("Bambang"), QStringLiteral("José"),    QStringLiteral("Sri"),    QStringLiteral("Hadi"),
            QStringLiteral("Wahyu"),   QStringLiteral("André"),   QStringLiteral("Ratna"),  QStringLiteral("Agus"),
            QStringLiteral("Made"),    QStringLiteral("Yohanes"), QStringLiteral("Nur"),    QStringLiteral("Darmawan"),
            QStringLiteral("Lestari"), QStringLiteral("Hendra"),  QStringLiteral("Rahmat"), QStringLiteral("Dewi")};
}

QStringList signerLastNames()
{
    return {QStringLiteral("Sutrisno"),     QStringLiteral("Hartono"),       QStringLiteral("Siregar"),
            QStringLiteral("Wibisono"),     QStringLiteral("Pardede"),       QStringLiteral("Mangkusubroto"),
            QStringLiteral("Lumbantobing"), QStringLiteral("Rahardjo"),      QStringLiteral("Nasution"),
            QStringLiteral("Tamba"),        QStringLiteral("Kusumawardani"), QStringLiteral("Palar"),
            QStringLiteral("Simanjuntak")};
}

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

// 125000 -> "125.000", as Indonesian texts group thousands.
QString groupedThousands(int n)
{
    QString digits = QString::number(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char('.'));
    }
    return digits;
}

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

SampleText::SampleText(quint32 seed, int noData) : m_random(seed, quint64(noData) + 1000)
{
    const SampleDocumentType &type = sampleTypeOfNumber(noData);
    m_selfReference = type.selfReference;
    m_criminalLaw = isStatute(type.firstDigit);
    m_quotedTerms = m_random.chance(25);

    const auto &all = topics();
    int chosen = -1;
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
        int draw = m_random.below(total);
        for (int i = 0; i < int(all.size()) && chosen < 0; ++i) {
            draw -= all[i].weight;
            if (draw < 0) {
                chosen = i;
            }
        }
    }
    m_topic = &all[std::max(chosen, 0)];
}

QString SampleText::pickTitle()
{
    QString title = m_random.pick(m_topic->titles);
    if (title.contains(QLatin1String("%1"))) {
        title = title.arg(m_random.pick(m_topic->places));
    }
    return title;
}

QString SampleText::activity()
{
    return m_random.chance(60) ? m_random.pick(m_topic->activities) : m_random.pick(generalActivities());
}

QString SampleText::area()
{
    return m_random.chance(50) ? m_random.pick(m_topic->areas) : m_random.pick(generalAreas());
}

QString SampleText::party()
{
    return m_random.pick(parties());
}

QString SampleText::actor()
{
    return m_random.pick(actors());
}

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

QString SampleText::sentence(const Context &context)
{
    switch (m_random.below(14)) {
    case 0:
        return QStringLiteral("%1 wajib %2 %3.")
            .arg(party(), m_random.pick(obligations()), m_random.pick(qualifiers()));
    case 1:
        return QStringLiteral("%1 dilarang %2 di dalam %3.").arg(party(), m_random.pick(prohibitions()), area());
    case 2:
        return QStringLiteral("Ketentuan lebih lanjut mengenai %1 %2 sebagaimana dimaksud %3 diatur dengan %4.")
            .arg(m_random.pick(matters()), activity(), reference(context),
                 m_random.chance(50) ? QStringLiteral("Peraturan Menteri")
                                     : QStringLiteral("Keputusan Direktur Jenderal"));
    case 3:
        return QStringLiteral("%1 melakukan pembinaan dan pengawasan terhadap pelaksanaan %2 di %3.")
            .arg(actor(), activity(), area());
    case 4: {
        static const int spans[] = {5, 10, 20, 25, 35, 45, 60};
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
            .arg(m_random.pick(conditions()), actor(), m_random.pick(responses()));
    case 8: {
        QStringList chosen;
        while (chosen.size() < 3) {
            const QString p = m_random.pick(principles());
            if (!chosen.contains(p)) {
                chosen.append(p);
            }
        }
        return QStringLiteral("Penyelenggaraan %1 berasaskan %2, %3, dan %4.")
            .arg(activity(), chosen[0], chosen[1], chosen[2]);
    }
    case 9:
        return QStringLiteral("Biaya pelaksanaan %1 dibebankan pada %2.").arg(activity(), m_random.pick(funds()));
    case 10:
        if (m_criminalLaw) {
            const int years = m_random.between(1, 15);
            const int billions = m_random.between(1, 10);
            return QStringLiteral("Setiap orang yang dengan sengaja %1 di dalam %2 dipidana dengan pidana penjara "
                                  "paling lama %3 (%4) tahun dan denda paling banyak Rp%5.000.000.000,00 (%6 miliar "
                                  "rupiah).")
                .arg(m_random.pick(prohibitions()), area())
                .arg(years)
                .arg(numberInWords(years))
                .arg(billions)
                .arg(numberInWords(billions));
        }
        return QStringLiteral("Pelanggaran terhadap ketentuan sebagaimana dimaksud %1 dikenakan sanksi administratif "
                              "berupa %2.")
            .arg(reference(context), m_random.pick(sanctions()));
    case 11:
        return QStringLiteral("%1 bertujuan untuk %2.").arg(capitalised(activity()), m_random.pick(goals()));
    case 12:
        return QStringLiteral("%1 berkoordinasi dengan %2 dalam pelaksanaan %3 %4.")
            .arg(actor(), actor(), activity(), m_random.pick(qualifiers()));
    default:
        return QStringLiteral("%1 dapat menetapkan %2 sebagai areal %3 setelah mendapat pertimbangan teknis dari %4.")
            .arg(actor(), area(), activity(), actor());
    }
}

QString SampleText::paragraphText(const Context &context)
{
    QString text = sentence(context);
    if (m_random.chance(30)) {
        text += QLatin1Char(' ') + sentence(context);
    }
    // At most two such sentences per regulation, never the same one twice.
    if (m_flavoursUsed.size() < 2 && m_random.chancePerMille(40)) {
        const QString flavour = m_random.pick(flavouredSentences());
        if (!m_flavoursUsed.contains(flavour)) {
            m_flavoursUsed.append(flavour);
            text += QLatin1Char(' ') + flavour;
        }
    }
    return text;
}

QStringList SampleText::listItems(bool actions)
{
    const int count = m_random.between(2, 6);
    QStringList items;
    for (int i = 0; i < count; ++i) {
        QString item;
        do {
            item = actions ? m_random.pick(obligations())
                           : (m_random.chance(50) ? activity() : activity() + QStringLiteral(" di ") + area());
        } while (items.contains(item) && m_random.chance(80));
        items.append(item);
    }
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const QString end =
            i == count - 1 ? QStringLiteral(".") : (i == count - 2 ? QStringLiteral("; dan") : QStringLiteral(";"));
        lines.append(QStringLiteral("%1. %2%3").arg(QChar(char16_t(u'a' + i))).arg(items[i], end));
    }
    return lines;
}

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
    std::sort(chosen.begin(), chosen.end());
    for (int k = 0; k < int(chosen.size()); ++k) {
        const Definition &d = all[chosen[k]];
        QString term = m_quotedTerms ? QStringLiteral("“%1”").arg(d.term) : d.term;
        if (!d.shortName.isEmpty()) {
            term += QStringLiteral(" yang selanjutnya %1 %2")
                        .arg(d.abbreviation ? QStringLiteral("disingkat") : QStringLiteral("disebut"), d.shortName);
        }
        const QString end = k == int(chosen.size()) - 1 ? QStringLiteral(".") : QStringLiteral(";");
        // The general provisions number their definitions "1.", "2.", ...
        p.listItems.append(QStringLiteral("%1. %2 adalah %3%4").arg(k + 1).arg(term, d.meaning, end));
    }
    return p;
}

SampleRegulation::Pasal SampleText::article(int pasal)
{
    SampleRegulation::Pasal p;
    p.title = QStringLiteral("Pasal %1").arg(pasal);
    const int count = m_random.chance(25) ? 1 : m_random.between(2, 5);
    const bool withList = m_random.chance(35);
    for (int k = 1; k <= count; ++k) {
        const Context context{pasal, k};
        QString text;
        if (withList && k == count) {
            text = m_random.chance(50)
                       ? QStringLiteral("%1 sebagaimana dimaksud %2 meliputi:")
                             .arg(capitalised(activity()), reference(context))
                       : QStringLiteral("Dalam melaksanakan %1, %2 wajib:").arg(activity(), party().toLower());
        } else {
            text = paragraphText(context);
        }
        p.paragraphs.append(count == 1 ? text : QStringLiteral("(%1) %2").arg(k).arg(text));
    }
    if (withList) {
        p.listItems = listItems(p.paragraphs.last().endsWith(QLatin1String("wajib:")));
    }
    return p;
}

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
        p.paragraphs[0] = QStringLiteral("(1) ") + p.paragraphs[0];
        p.paragraphs[1] = QStringLiteral("(2) ") + p.paragraphs[1];
    }
    return p;
}

QStringList SampleText::chapterHeadings(int wanted)
{
    QStringList headings = m_topic->chapters;
    QStringList general = generalChapters();
    while (!general.isEmpty() && headings.size() < wanted) {
        headings.append(general.takeAt(m_random.below(int(general.size()))));
    }
    // Very long regulations name a chapter after one activity each: "PEMANFAATAN HUTAN DESA".
    static const QStringList verbs = {QStringLiteral("PENYELENGGARAAN"), QStringLiteral("PELAKSANAAN"),
                                      QStringLiteral("PENGAWASAN"), QStringLiteral("PEMBIAYAAN")};
    int round = 0;
    while (headings.size() < wanted) {
        QString heading = verbs[round % verbs.size()] + QLatin1Char(' ') + activity().toUpper();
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

std::vector<QStringList> SampleText::table()
{
    std::vector<QStringList> rows;
    const int kind = m_random.below(4);
    const int count = m_random.between(3, 7);
    if (kind == 0) {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Nama Kawasan"), QStringLiteral("Provinsi"),
                        QStringLiteral("Luas (ha)")});
        const QStringList parkNames = parks();
        const QStringList provinceNames = provinces();
        for (int i = 1; i <= count; ++i) {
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
        static const QStringList plants = {QStringLiteral("Sengon\tParaserianthes falcataria"),
                                           QStringLiteral("Mahoni\tSwietenia macrophylla"),
                                           QStringLiteral("Jati\tTectona grandis"),
                                           QStringLiteral("Meranti\tShorea spp."),
                                           QStringLiteral("Pulai\tAlstonia scholaris"),
                                           QStringLiteral("Gaharu\tAquilaria malaccensis"),
                                           QStringLiteral("Damar\tAgathis dammara"),
                                           QStringLiteral("Nyamplung\tCalophyllum inophyllum"),
                                           QStringLiteral("Bambu\tBambusa spp."),
                                           QStringLiteral("Rotan\tCalamus spp.")};
        rows.push_back({QStringLiteral("No"), QStringLiteral("Jenis Tanaman"), QStringLiteral("Nama Ilmiah"),
                        QStringLiteral("Jarak Tanam (m)")});
        for (int i = 1; i <= count; ++i) {
            const QStringList plant = m_random.pick(plants).split(QLatin1Char('\t'));
            const int spacing = m_random.between(2, 6);
            rows.push_back({QString::number(i), plant[0], plant[1], QStringLiteral("%1 x %1").arg(spacing)});
        }
    } else {
        rows.push_back({QStringLiteral("No"), QStringLiteral("Jenis Pelanggaran"), QStringLiteral("Sanksi")});
        for (int i = 1; i <= count; ++i) {
            rows.push_back({QString::number(i), capitalised(m_random.pick(prohibitions())),
                            capitalised(m_random.pick(sanctions()))});
        }
    }
    return rows;
}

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
    regulation.bab.clear();
    regulation.table.clear();

    const int perChapter = std::clamp(bodyCharacters / 12000 + 2, 2, 40);
    const int estimatedArticles = std::max(1, bodyCharacters / 520);
    const QStringList headings = chapterHeadings(estimatedArticles / std::max(1, perChapter / 2 + 1) + 2);
    const bool rare = m_random.chance(3);
    int size = 0;
    int pasal = 1;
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
    general.pasal.push_back(definitions(pasal++));
    measure(general.pasal.back());
    if (bodyCharacters > 6000 && m_random.chance(60)) {
        SampleRegulation::Pasal purpose;
        purpose.title = QStringLiteral("Pasal %1").arg(pasal++);
        purpose.paragraphs.append(QStringLiteral("(1) %1 dimaksudkan sebagai pedoman dalam %2.")
                                      .arg(capitalised(m_selfReference), activity()));
        purpose.paragraphs.append(
            QStringLiteral("(2) %1 bertujuan untuk %2.").arg(capitalised(m_selfReference), m_random.pick(goals())));
        general.pasal.push_back(purpose);
        measure(purpose);
    }
    regulation.bab.push_back(general);

    const int closingSize = 300;
    int heading = 0;
    do {
        SampleRegulation::Bab bab;
        bab.heading = headings.at(heading % headings.size());
        ++heading;
        const int articles = m_random.between(1, perChapter);
        for (int k = 0; k < articles && (k == 0 || size + closingSize < bodyCharacters); ++k) {
            bab.pasal.push_back(article(pasal++));
            measure(bab.pasal.back());
        }
        regulation.bab.push_back(bab);
    } while (size + closingSize < bodyCharacters);

    if (rare) {
        SampleRegulation::Pasal &p = regulation.bab.back().pasal.back();
        p.paragraphs.append(QStringLiteral("Perlindungan khusus diberikan kepada %1 beserta habitatnya di %2.")
                                .arg(m_random.pick(rareSpecies()), area()));
    }
    if (m_random.chance(40)) {
        regulation.table = table();
    }
    SampleRegulation::Bab closing;
    closing.heading = QStringLiteral("KETENTUAN PENUTUP");
    closing.pasal.push_back(finalArticle(pasal++));
    regulation.bab.push_back(closing);

    for (int i = 0; i < int(regulation.bab.size()); ++i) {
        regulation.bab[i].title = QStringLiteral("BAB ") + romanNumeral(i + 1);
    }
}

QStringList SampleText::titleBlockLines(const SampleRegulation &regulation)
{
    const SampleDocumentType &type = sampleTypeOfNumber(regulation.noData);
    QStringList lines;
    lines.append(type.heading);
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
    if (regulation.tanggal.isValid()) {
        lines.append(QStringLiteral("pada tanggal ") + indonesianDate(regulation.tanggal));
    }
    lines.append(sampleTypeOfNumber(regulation.noData).official + QLatin1Char(','));
    lines.append(QStringLiteral("ttd."));
    lines.append(signerOf(regulation.noData));
    return lines;
}

QStringList SampleText::contentLines(const SampleRegulation &regulation)
{
    QStringList lines = titleBlockLines(regulation);
    lines.append(bodyLines(regulation));
    lines.append(tableLines(regulation));
    lines.append(closingLines(regulation));
    return lines;
}

QString SampleText::signerOf(int noData)
{
    static const QStringList first = signerFirstNames();
    static const QStringList last = signerLastNames();
    static const QStringList titles = {QStringLiteral("Ir. %1"), QStringLiteral("Dr. Ir. %1, M.Sc."),
                                       QStringLiteral("Drs. %1"), QStringLiteral("Prof. Dr. %1"),
                                       QStringLiteral("%1, S.H.")};
    const int n = noData / 7;
    const QString name = first[n % first.size()] + QLatin1Char(' ') + last[(n / 3) % last.size()];
    return titles[(n / 5) % titles.size()].arg(name);
}

QString SampleText::romanNumeral(int n)
{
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

QString SampleText::indonesianDate(const QDate &date)
{
    static const QStringList months = {
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(months[date.month() - 1]).arg(date.year());
}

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
        return units[n - 10] + QStringLiteral(" belas");
    }
    if (n < 100) {
        const QString rest = n % 10 ? QLatin1Char(' ') + units[n % 10] : QString();
        return units[n / 10] + QStringLiteral(" puluh") + rest;
    }
    if (n < 1000) {
        const QString hundreds = n / 100 == 1 ? QStringLiteral("seratus") : units[n / 100] + QStringLiteral(" ratus");
        return n % 100 ? hundreds + QLatin1Char(' ') + numberInWords(n % 100) : hundreds;
    }
    if (n < 1000000) {
        const QString thousands =
            n / 1000 == 1 ? QStringLiteral("seribu") : numberInWords(n / 1000) + QStringLiteral(" ribu");
        return n % 1000 ? thousands + QLatin1Char(' ') + numberInWords(n % 1000) : thousands;
    }
    return QString::number(n);
}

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
    const int large = std::max(2, count / 1000);
    for (int k = 0; k < large; ++k) {
        sizes[random.below(count)] = random.between(400000, 1000000);
    }
    return sizes;
}

namespace {

// How high a type stands: a regulation rests on types that stand higher. By the first digit of the number.
int rankOfDigit(int digit)
{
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
    for (int i = 0; i < int(regulations.size()); ++i) {
        const SampleRegulation &r = regulations[i];
        const int digit = sampleTypeOfNumber(r.noData).firstDigit;
        if (r.catalogued && !r.jenisDokumen.isEmpty() && r.tanggal.isValid() &&
            std::find(std::begin(kCitableDigits), std::end(kCitableDigits), digit) != std::end(kCitableDigits)) {
            m_byDigit[digit].push_back(i);
        }
    }
    for (auto &entry : m_byDigit) {
        std::stable_sort(entry.second.begin(), entry.second.end(),
                         [&](int a, int b) { return regulations[a].tanggal < regulations[b].tanggal; });
    }
}

QString SampleLegalBasis::referenceTo(const SampleRegulation &cited)
{
    if (cited.noDokumen.startsWith(QLatin1String("Nomor "))) {
        return cited.jenisDokumen + QLatin1Char(' ') + cited.noDokumen;
    }
    return cited.jenisDokumen + QStringLiteral(" Nomor ") + cited.noDokumen;
}

QStringList SampleLegalBasis::lines(const SampleRegulation &regulation) const
{
    const int digit = sampleTypeOfNumber(regulation.noData).firstDigit;
    const int rank = rankOfDigit(digit);
    std::vector<int> allowed;
    for (const int d : kCitableDigits) {
        if (rankOfDigit(d) < rank || (digit == 1 && d == 1)) {
            allowed.push_back(d);
        }
    }
    SampleRandom random(m_seed, (quint64(1) << 40) + quint64(regulation.noData));
    std::vector<int> picked;
    const int wanted = allowed.empty() ? 0 : random.between(1, 4);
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
    std::sort(picked.begin(), picked.end(), [&](int a, int b) {
        const int ra = rankOfDigit(sampleTypeOfNumber(m_regulations[a].noData).firstDigit);
        const int rb = rankOfDigit(sampleTypeOfNumber(m_regulations[b].noData).firstDigit);
        return ra != rb ? ra < rb : m_regulations[a].tanggal < m_regulations[b].tanggal;
    });

    QStringList references;
    if (digit == 1) {
        references.append(QStringLiteral("Pasal 5 ayat (1), Pasal 20, dan Pasal 33 Undang-Undang Dasar Negara Republik "
                                         "Indonesia Tahun 1945"));
    } else if (digit == 2) {
        references.append(QStringLiteral("Pasal 5 ayat (2) Undang-Undang Dasar Negara Republik Indonesia Tahun 1945"));
    }
    for (const int i : picked) {
        references.append(referenceTo(m_regulations[i]) + QStringLiteral(" tentang ") + m_regulations[i].tentang);
    }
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
