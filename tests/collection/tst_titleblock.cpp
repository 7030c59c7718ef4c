// The catalogue values read from the title block of a regulation's text, as OCR and Word conversions give it.

#include "collection/TitleBlock.h"

#include <QTest>

using namespace verdalis::collection;

namespace {

// Puts one newline between neighbours and none after the last line, so an empty entry in the list
// becomes a blank line of the text, and the text itself ends without a line break.
QString joined(const QStringList &lines)
{
    return lines.join(u'\n');
}

// A government regulation whose closing lines are `closing`.
QString regulationClosingWith(const QStringList &closing)
{
    // These nine lines give the same type, number and subject each time and hold no date, so the
    // expected date depends on `closing` alone. The lists are added before joining, which puts the
    // line break between the last fixed line and the first closing line.
    return joined(QStringList{"PERATURAN PEMERINTAH REPUBLIK INDONESIA", "NOMOR 27 TAHUN 2020", "TENTANG",
                              "PENGELOLAAN HUTAN KEMASYARAKATAN", "DENGAN RAHMAT TUHAN YANG MAHA ESA",
                              "PRESIDEN REPUBLIK INDONESIA,", "Menimbang : bahwa hutan kemasyarakatan perlu diatur;",
                              "Pasal 1", "Hutan kemasyarakatan dikelola oleh kelompok tani hutan."} +
                  closing);
}

void addBlockColumns()
{
    // The first two columns are what the reader is given, the other five what it must return. Each
    // row streams its values in this order, and QTest checks the type of every value against its
    // column, so a column added or moved here means changing the rows of every _data slot below.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("knownTypes");
    QTest::addColumn<QString>("jenisDokumen");
    QTest::addColumn<QString>("noDokumen");
    QTest::addColumn<QDate>("tanggal");
    QTest::addColumn<QString>("tentang");
    QTest::addColumn<QString>("singkatan");
}

void addDateRow(const char *name, const QStringList &closing, QDate tanggal)
{
    // The other expected values stay filled in even where the date is null: a date that can't be
    // read must not cost the type, number, subject or short form.
    QTest::newRow(name) << regulationClosingWith(closing) << QStringList() << "Peraturan Pemerintah"
                        << "Nomor 27 Tahun 2020" << tanggal << "Pengelolaan Hutan Kemasyarakatan"
                        << "PP 27/2020";
}

} // namespace

// Holds four pairs of slots, one of each pair ending in _data. QTest runs the plain slot once for
// each row its partner adds, and all four hand over to compareBlock, so a new case is a new row
// and no new code.
class TestTitleBlock : public QObject
{
    Q_OBJECT

private:
    // It is no slot, so QTest does not run it as a test. QFETCH takes the inputs from the current
    // row, and QTEST compares a field with the column of the given name. A mismatch leaves the
    // method, so the fields after the first wrong one are not compared for that row.
    void compareBlock()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, knownTypes);
        const TitleBlock block = readTitleBlock(text, knownTypes);
        QTEST(block.jenisDokumen, "jenisDokumen");
        QTEST(block.noDokumen, "noDokumen");
        QTEST(block.tanggal, "tanggal");
        QTEST(block.tentang, "tentang");
        QTEST(block.singkatan, "singkatan");
    }

private slots:
    void blocks_data()
    {
        addBlockColumns();
        // Shared by the first two rows, which differ in their line ends only.
        const QString clean = regulationClosingWith({"Ditetapkan di Jakarta", "pada tanggal 2 Februari 2020"});

        QTest::newRow("clean government regulation")
            << clean << QStringList() << "Peraturan Pemerintah"
            << "Nomor 27 Tahun 2020" << QDate(2020, 2, 2) << "Pengelolaan Hutan Kemasyarakatan"
            << "PP 27/2020";
        // Expects the same values as the row above: a carriage return left at the end of a line
        // must not reach any value, nor keep a line such as TENTANG from being recognised.
        QTest::newRow("CR LF line ends") << QString(clean).replace(u'\n', QStringLiteral("\r\n")) << QStringList()
                                         << "Peraturan Pemerintah"
                                         << "Nomor 27 Tahun 2020" << QDate(2020, 2, 2)
                                         << "Pengelolaan Hutan Kemasyarakatan"
                                         << "PP 27/2020";
        // Blank lines between TENTANG and the subject do not end it, while leading, trailing and
        // repeated blanks go. The upper-case subject becomes title case with the little word "dan"
        // kept small, and "NOMOR : 8 TAHUN 2011" loses its colon to give "Nomor 8 Tahun 2011".
        QTest::newRow("OCR blanks, NOMOR with a colon, blank lines around the subject")
            << joined({"  UNDANG-UNDANG   REPUBLIK  INDONESIA  ", "NOMOR : 8 TAHUN 2011", "", "  TENTANG ", "",
                       "   PELESTARIAN   MATA AIR DAN SEMPADAN SUNGAI   ", "", "DENGAN  RAHMAT TUHAN YANG MAHA ESA",
                       "Ditetapkan di Jakarta", "pada  tanggal  9 Agustus 2011"})
            << QStringList() << "Undang-Undang"
            << "Nomor 8 Tahun 2011" << QDate(2011, 8, 9) << "Pelestarian Mata Air dan Sempadan Sungai"
            << "UU 8/2011";
        // The article's text follows "Pasal 1" on the same line, so the subject has to end at a
        // line that begins with an article, not just at a bare heading. A number with slashes is
        // kept as written, without "Nomor", and yields no short form here.
        QTest::newRow("a text layer without blank lines: the subject ends at the first article")
            << joined({"PERATURAN MENTERI KEHUTANAN", "NOMOR P.14/MENHUT-II/2017", "TENTANG",
                       "TATA CARA PENETAPAN HUTAN ADAT", "Pasal 1 Hutan adat ditetapkan bersama.",
                       "Ditetapkan di Jakarta", "pada tanggal 12 Juli 2017"})
            << QStringList() << "Peraturan Menteri Kehutanan"
            << "P.14/MENHUT-II/2017" << QDate(2017, 7, 12) << "Tata Cara Penetapan Hutan Adat"
            << "";
        // The text has no closing lines, so the expected date is a null QDate, which compares
        // equal to another null QDate.
        QTest::newRow("a text layer without blank lines: the subject ends at the first chapter")
            << joined({"PERATURAN PEMERINTAH REPUBLIK INDONESIA", "NOMOR 3 TAHUN 2019", "TENTANG", "PERLINDUNGAN HUTAN",
                       "BAB I", "KETENTUAN UMUM"})
            << QStringList() << "Peraturan Pemerintah"
            << "Nomor 3 Tahun 2019" << QDate() << "Perlindungan Hutan"
            << "PP 3/2019";
        // There is no blank line and no DENGAN RAHMAT line here; the office with its trailing
        // comma is what separates the subject from the considerations.
        QTest::newRow("mixed case, the subject ends at the enacting office")
            << joined({"Peraturan Presiden Republik Indonesia", "Nomor 12 Tahun 2020", "Tentang",
                       "Percepatan Rehabilitasi Hutan dan Lahan", "PRESIDEN REPUBLIK INDONESIA,",
                       "Menimbang : bahwa lahan kritis perlu dipulihkan;"})
            << QStringList() << "Peraturan Presiden"
            << "Nomor 12 Tahun 2020" << QDate() << "Percepatan Rehabilitasi Hutan dan Lahan"
            << "Perpres 12/2020";
        // The type goes on over the second line and is joined with one blank. "TAHAP II" must come
        // out as "Tahap II", since plain title case would give "Ii". In the number the blanks
        // around the slashes go, but the casing of "Kpts-II" stays.
        QTest::newRow("minister's name on the next line, OCR blanks around the slashes, Roman numeral")
            << joined({"KEPUTUSAN MENTERI", "KEHUTANAN DAN PERKEBUNAN", "NOMOR : 214 / Kpts-II / 1999", "TENTANG",
                       "PENILAIAN KINERJA PENGELOLA HUTAN PRODUKSI TAHAP II", "MENTERI KEHUTANAN DAN PERKEBUNAN,",
                       "Menimbang : bahwa kinerja pengelola perlu dinilai;"})
            << QStringList() << "Keputusan Menteri Kehutanan dan Perkebunan"
            << "214/Kpts-II/1999" << QDate() << "Penilaian Kinerja Pengelola Hutan Produksi Tahap II"
            << "";
        // REPUBLIK INDONESIA on its own line is left out of the type just as it is at the end of a
        // line. In the number the blank after "P." goes as well as those around the slashes. The
        // two subject lines are joined, and the date is read although it shares its line with
        // Ditetapkan.
        QTest::newRow("P. number, REPUBLIK INDONESIA below the ministry, subject over two lines")
            << joined({"PERATURAN MENTERI LINGKUNGAN HIDUP DAN KEHUTANAN", "REPUBLIK INDONESIA",
                       "NOMOR P. 31 / MENLHK / SETJEN / KUM.1 / 6 / 2018", "TENTANG", "TATA CARA PENETAPAN",
                       "KAWASAN HUTAN LINDUNG DI PULAU KECIL", "", "DENGAN RAHMAT TUHAN YANG MAHA ESA",
                       "Ditetapkan di Jakarta pada tanggal 14 Juni 2018"})
            << QStringList() << "Peraturan Menteri Lingkungan Hidup dan Kehutanan"
            << "P.31/MENLHK/SETJEN/KUM.1/6/2018" << QDate(2018, 6, 14)
            << "Tata Cara Penetapan Kawasan Hutan Lindung di Pulau Kecil"
            << "";
        // The whole line is in capitals, so casing can't tell an abbreviation from a word. "KPHK"
        // has no vowel and stays as it is, while "PATROLI" becomes "Patroli" and "DI" becomes
        // "di".
        QTest::newRow("decision of a director general, an abbreviation without vowels kept")
            << joined({"KEPUTUSAN DIREKTUR JENDERAL PERLINDUNGAN HUTAN DAN KONSERVASI ALAM",
                       "NOMOR : SK. 57 / IV-SET / 2006", "TENTANG",
                       "PETUNJUK TEKNIS PATROLI KPHK DI KAWASAN KONSERVASI",
                       "DIREKTUR JENDERAL PERLINDUNGAN HUTAN DAN KONSERVASI ALAM,", "Menimbang : bahwa patroli perlu;",
                       "Ditetapkan di Jakarta", "pada tanggal 3 Mei 2006"})
            << QStringList() << "Keputusan Direktur Jenderal Perlindungan Hutan dan Konservasi Alam"
            << "SK.57/IV-SET/2006" << QDate(2006, 5, 3) << "Petunjuk Teknis Patroli KPHK di Kawasan Konservasi"
            << "";
        // The page header holds the same words as an enacting office, but comes before the type.
        // It must neither start the block nor end it; the type is taken from the KEPUTUSAN line
        // further down.
        QTest::newRow("page number and page header before the block")
            << joined({"- 1 -", "SALINAN", "PRESIDEN", "REPUBLIK INDONESIA", "",
                       "KEPUTUSAN PRESIDEN REPUBLIK INDONESIA", "NOMOR 45 TAHUN 2003", "TENTANG",
                       "TIM TERPADU PEMADAMAN KEBAKARAN HUTAN", "PRESIDEN REPUBLIK INDONESIA,"})
            << QStringList() << "Keputusan Presiden"
            << "Nomor 45 Tahun 2003" << QDate() << "Tim Terpadu Pemadaman Kebakaran Hutan"
            << "Keppres 45/2003";
        // The block's own number is the first one, 9 TAHUN 2022. The second NOMOR and TENTANG
        // belong to the amended regulation and stay in the subject, so the short form is PP 9/2022
        // and not PP 17/2019. Inside the subject "atas", "tentang" and "serta" are written small.
        QTest::newRow("amending subject over three lines, with NOMOR and TENTANG of its own")
            << joined({"PERATURAN PEMERINTAH REPUBLIK INDONESIA", "NOMOR 9 TAHUN 2022", "TENTANG",
                       "PERUBAHAN ATAS PERATURAN PEMERINTAH NOMOR 17 TAHUN 2019",
                       "TENTANG PENGELOLAAN HUTAN DESA DAN HUTAN ADAT", "SERTA PEMBINAAN KELOMPOK TANI HUTAN",
                       "DENGAN RAHMAT TUHAN YANG MAHA ESA"})
            << QStringList() << "Peraturan Pemerintah"
            << "Nomor 9 Tahun 2022" << QDate()
            << "Perubahan atas Peraturan Pemerintah Nomor 17 Tahun 2019 tentang Pengelolaan Hutan Desa dan Hutan "
               "Adat serta Pembinaan Kelompok Tani Hutan"
            << "PP 9/2022";
        // A missing subject leaves the other values alone: type, number and short form are still
        // filled in, and the office line is not taken for a subject.
        QTest::newRow("no TENTANG: no subject")
            << joined({"INSTRUKSI PRESIDEN REPUBLIK INDONESIA", "NOMOR 5 TAHUN 2019", "",
                       "PRESIDEN REPUBLIK INDONESIA,", "Dalam rangka menjaga hutan alam primer,"})
            << QStringList() << "Instruksi Presiden"
            << "Nomor 5 Tahun 2019" << QDate() << ""
            << "Inpres 5/2019";
        // With no line breaks to go by, the words NOMOR and TENTANG divide the line: the type
        // stands before the first, the number between them, the subject after the second.
        QTest::newRow("the whole block on one line")
            << joined({"UNDANG-UNDANG REPUBLIK INDONESIA NOMOR 13 TAHUN 2006 TENTANG PENGELOLAAN DAERAH ALIRAN SUNGAI",
                       "", "DENGAN RAHMAT TUHAN YANG MAHA ESA"})
            << QStringList() << "Undang-Undang"
            << "Nomor 13 Tahun 2006" << QDate() << "Pengelolaan Daerah Aliran Sungai"
            << "UU 13/2006";
        // The colon after TENTANG is not part of the subject. The type keeps the name of the
        // province, while the short form, Perda 4/2016, leaves it out.
        QTest::newRow("TENTANG with a colon and the subject on its line, regional regulation")
            << joined({"PERATURAN DAERAH PROVINSI KALIMANTAN TENGAH", "NOMOR 4 TAHUN 2016",
                       "TENTANG : PENGENDALIAN KEBAKARAN HUTAN DAN LAHAN", "", "GUBERNUR KALIMANTAN TENGAH,"})
            << QStringList() << "Peraturan Daerah Provinsi Kalimantan Tengah"
            << "Nomor 4 Tahun 2016" << QDate() << "Pengendalian Kebakaran Hutan dan Lahan"
            << "Perda 4/2016";
        // The first line reads like a type, but no number follows it before other text. Stopping
        // there would lose the real block on the fifth line, which is where the number and subject
        // come from.
        QTest::newRow("a line that only names a type is passed over")
            << joined({"Peraturan Menteri Kehutanan", "ringkasan untuk pembaca", "disusun oleh bagian hukum",
                       "edisi kedua", "PERATURAN MENTERI KEHUTANAN", "NOMOR 30 TAHUN 2015", "TENTANG",
                       "PEMULIHAN EKOSISTEM GAMBUT", "DENGAN RAHMAT TUHAN YANG MAHA ESA"})
            << QStringList() << "Peraturan Menteri Kehutanan"
            << "Nomor 30 Tahun 2015" << QDate() << "Pemulihan Ekosistem Gambut"
            << "Permen 30/2015";
        // The colon ends its line with no value behind it, so the number is taken from the line
        // below, with its blanks removed and "Menhut-II" left in its own casing.
        QTest::newRow("bare NOMOR, the number on the next line")
            << joined({"KEPUTUSAN MENTERI KEHUTANAN", "NOMOR :", "SK. 201 / Menhut-II / 2004", "TENTANG",
                       "PENUNJUKAN KAWASAN HUTAN", "MENTERI KEHUTANAN,"})
            << QStringList() << "Keputusan Menteri Kehutanan"
            << "SK.201/Menhut-II/2004" << QDate() << "Penunjukan Kawasan Hutan"
            << "";
        // "DALAM" is a little word, written small inside a subject, but as the first word it gets
        // its capital: "Dalam Rangka". The blank line keeps the addressee out of the subject.
        QTest::newRow("circular with the minister on the next line, subject beginning with a little word")
            << joined({"SURAT EDARAN", "MENTERI LINGKUNGAN HIDUP DAN KEHUTANAN", "NOMOR : SE. 4 / MENLHK / 2019",
                       "TENTANG", "DALAM RANGKA PENCEGAHAN KEBAKARAN HUTAN", "", "Yth. Para Gubernur"})
            << QStringList() << "Surat Edaran Menteri Lingkungan Hidup dan Kehutanan"
            << "SE.4/MENLHK/2019" << QDate() << "Dalam Rangka Pencegahan Kebakaran Hutan"
            << "";
        // The text has a number line, a date after "pada tanggal" and a line beginning with
        // "tentang", yet no type to open a block. Everything must stay empty, or any report would
        // fill the catalogue with chance values.
        QTest::newRow("not a regulation: nothing, not even its number line or its date")
            << joined({"Laporan Kegiatan Penanaman Pohon", "Nomor : 12/BPH/2020",
                       "Penanaman dilaksanakan pada tanggal 3 Maret 2020 di hutan kota;",
                       "tentang hasilnya akan dilaporkan kemudian."})
            << QStringList() << ""
            << "" << QDate() << ""
            << "";
        // The loop gives exactly 60 non-blank lines, so the type line added behind them is the
        // 61st, the first one beyond the limit. With one line fewer the row would test something
        // else.
        QStringList late;
        for (int i = 1; i <= 60; ++i) {
            late << QStringLiteral("baris pengantar %1").arg(i);
        }
        // Type, number, subject and short form stay empty, but 1 April 2015 is still expected: the
        // date after Ditetapkan is looked for beyond the lines searched for the block, since it
        // stands near the end of a regulation.
        QTest::newRow("a block after the first 60 non-blank lines is not read; its date is")
            << joined(late + QStringList{"PERATURAN PEMERINTAH REPUBLIK INDONESIA", "NOMOR 30 TAHUN 2015", "TENTANG",
                                         "PEMULIHAN EKOSISTEM GAMBUT", "Ditetapkan di Jakarta",
                                         "pada tanggal 1 April 2015"})
            << QStringList() << ""
            << "" << QDate(2015, 4, 1) << ""
            << "";
        // A null QString has no first line to look at. The result is empty strings and a null
        // date.
        QTest::newRow("empty text") << QString() << QStringList() << ""
                                    << "" << QDate() << ""
                                    << "";
    }

    void blocks() { compareBlock(); }

    void dates_data()
    {
        addBlockColumns();
        addDateRow("full month name on the line after Ditetapkan",
                   {"Ditetapkan di Jakarta", "pada tanggal 12 Juli 2018"}, QDate(2018, 7, 12));
        addDateRow("on the Ditetapkan line itself", {"Ditetapkan di Bogor pada tanggal 5 Mei 2003"}, QDate(2003, 5, 5));
        // The dot belongs to the abbreviation and must not keep the year from being read.
        addDateRow("short month with a dot", {"Ditetapkan di Jakarta", "pada tanggal 7 Agt. 2015"}, QDate(2015, 8, 7));
        addDateRow("short month Des", {"Ditetapkan di Jakarta", "pada tanggal 30 Des 2019"}, QDate(2019, 12, 30));
        addDateRow("upper case throughout", {"DITETAPKAN DI JAKARTA", "PADA TANGGAL 1 SEPTEMBER 2010"},
                   QDate(2010, 9, 1));
        // Accepted as a spelling of February, unlike "Febuari" further down, which gives no date.
        addDateRow("older spelling Pebruari", {"Ditetapkan di Jakarta", "pada tanggal 28 Pebruari 1999"},
                   QDate(1999, 2, 28));
        // The day comes first: 12-07-2018 is 12 July, not 7 December. The row with slashes below
        // keeps to the same order.
        addDateRow("day-month-year with dashes", {"Ditetapkan di Jakarta", "pada tanggal 12-07-2018"},
                   QDate(2018, 7, 12));
        addDateRow("day/month/year with slashes", {"Ditetapkan di Jakarta", "pada tanggal 12/07/2018"},
                   QDate(2018, 7, 12));
        addDateRow("colon after tanggal, blank lines between",
                   {"Ditetapkan di Jakarta", "", "", "pada tanggal : 9 Okt 2011"}, QDate(2011, 10, 9));
        // February 2021 has 28 days. The date is dropped as a whole and not carried over to 3
        // March or cut back to the 28th.
        addDateRow("impossible day: null", {"Ditetapkan di Jakarta", "pada tanggal 31 Februari 2021"}, QDate());
        addDateRow("misspelt month: null", {"Ditetapkan di Jakarta", "pada tanggal 2 Febuari 2021"}, QDate());
        // 13 is no month, and the two numbers are not swapped to make 13 December out of it.
        addDateRow("impossible month: null", {"Ditetapkan di Jakarta", "pada tanggal 12/13/2018"}, QDate());
        // The first "pada tanggal" is followed by words and is passed over, the second gives 4
        // March 2019, and the third, 9 March, comes too late to count.
        addDateRow("no Ditetapkan: the first pada tanggal that gives a date",
                   {"dibayar pada tanggal jatuh tempo.", "Diundangkan di Jakarta", "pada tanggal 4 Maret 2019",
                    "dan berlaku pada tanggal 9 Maret 2019."},
                   QDate(2019, 3, 4));
        // The three dates are 1 January 2000, 2 February 2021 and 3 February 2021. The middle one
        // is right because it follows Ditetapkan; neither the first nor the last date in the text
        // would do.
        addDateRow("Ditetapkan wins over an earlier and a later pada tanggal",
                   {"Hutan ini dibuka pada tanggal 1 Januari 2000.", "Ditetapkan di Jakarta",
                    "pada tanggal 2 Februari 2021", "Diundangkan di Jakarta", "pada tanggal 3 Februari 2021"},
                   QDate(2021, 2, 2));
        // The year in the number, 2020, must not be made into a date when the closing lines give
        // none.
        addDateRow("no date written", {"Ditetapkan di Jakarta", "MENTERI KEHUTANAN,"}, QDate());
    }

    void dates() { compareBlock(); }

    void catalogueSpelling_data()
    {
        addBlockColumns();
        // Without known types this line gives "dan" with a small letter, as in the block rows
        // above. The catalogue's "Dan" wins, so that one type does not appear there under two
        // spellings.
        QTest::newRow("the catalogue's spelling of the same type")
            << joined({"PERATURAN MENTERI LINGKUNGAN HIDUP DAN KEHUTANAN", "NOMOR P.31/MENLHK/SETJEN/KUM.1/6/2018",
                       "TENTANG", "HUTAN KOTA"})
            << QStringList{"Peraturan Pemerintah", "Peraturan Menteri Lingkungan Hidup Dan Kehutanan"}
            << "Peraturan Menteri Lingkungan Hidup Dan Kehutanan"
            << "P.31/MENLHK/SETJEN/KUM.1/6/2018" << QDate() << "Hutan Kota"
            << "";
        // The stored text is returned as it stands, with its two blanks, since it has to equal the
        // value already in the catalogue. The subject has no such list to go by, so "AMDAL"
        // becomes "Amdal".
        QTest::newRow("case and repeated blanks ignored, the stored acronym returned")
            << joined({"KEPUTUSAN KEPALA BAPEDAL", "NOMOR KEP-05/BAPEDAL/03/2000", "TENTANG", "PANDUAN AMDAL"})
            << QStringList{"Keputusan Eselon I", "Keputusan  Kepala BAPEDAL"} << "Keputusan  Kepala BAPEDAL"
            << "KEP-05/BAPEDAL/03/2000" << QDate() << "Panduan Amdal"
            << "";
        // "Peraturan Menteri" is only the beginning of the type read. A match needs the whole
        // type, otherwise the ministry would be lost.
        QTest::newRow("a type the catalogue lacks keeps its own spelling")
            << joined({"PERATURAN MENTERI KEHUTANAN", "NOMOR 8 TAHUN 2014", "TENTANG", "HUTAN KOTA"})
            << QStringList{"Keputusan Eselon I", "Peraturan Menteri"} << "Peraturan Menteri Kehutanan"
            << "Nomor 8 Tahun 2014" << QDate() << "Hutan Kota"
            << "Permen 8/2014";
    }

    void catalogueSpelling() { compareBlock(); }

    void abbreviations_data()
    {
        addBlockColumns();
        // The type begins with the words of a plain Peraturan Pemerintah, so the longer name has
        // to win: Perppu 2/2005, not PP 2/2005.
        QTest::newRow("Perppu, not PP") << joined({"PERATURAN PEMERINTAH PENGGANTI UNDANG-UNDANG REPUBLIK INDONESIA",
                                                   "NOMOR 2 TAHUN 2005", "TENTANG", "PENANGGULANGAN PEMBALAKAN LIAR"})
                                        << QStringList() << "Peraturan Pemerintah Pengganti Undang-Undang"
                                        << "Nomor 2 Tahun 2005" << QDate() << "Penanggulangan Pembalakan Liar"
                                        << "Perppu 2/2005";
        // A number of this form gives no short form by itself, so this one can only come from the
        // parentheses. "(permen 12 / 2013)" is brought to "Permen 12/2013" and kept out of the
        // subject.
        QTest::newRow("in parentheses below the subject, in the catalogue's casing")
            << joined({"PERATURAN MENTERI KEHUTANAN", "NOMOR P.12/Menhut-II/2013", "TENTANG", "HUTAN KOTA",
                       "(permen 12 / 2013)", "", "DENGAN RAHMAT TUHAN YANG MAHA ESA"})
            << QStringList() << "Peraturan Menteri Kehutanan"
            << "P.12/Menhut-II/2013" << QDate() << "Hutan Kota"
            << "Permen 12/2013";
        // "NOMOR 88/2017" has no TAHUN, so the number is kept as "88/2017" without the word Nomor,
        // and the line above does not get in the way of finding the type.
        QTest::newRow("on its own line above the block")
            << joined({"Perpres 88/2017", "PERATURAN PRESIDEN REPUBLIK INDONESIA", "NOMOR 88/2017", "TENTANG",
                       "PENYELESAIAN PENGUASAAN TANAH DALAM KAWASAN HUTAN"})
            << QStringList() << "Peraturan Presiden"
            << "88/2017" << QDate() << "Penyelesaian Penguasaan Tanah dalam Kawasan Hutan"
            << "Perpres 88/2017";
        // UU 41/1999 is a law the regulation refers to, not its own short form, and it stands
        // after the office line that ends the subject. The number has the plain form with TAHUN,
        // so the empty result comes from the type, not from the number.
        QTest::newRow("not from the considerations; no short form for a director general")
            << joined({"PERATURAN DIREKTUR JENDERAL PENGELOLAAN HUTAN PRODUKSI LESTARI", "NOMOR 3 TAHUN 2015",
                       "TENTANG", "PENATAUSAHAAN HASIL HUTAN KAYU",
                       "DIREKTUR JENDERAL PENGELOLAAN HUTAN PRODUKSI LESTARI,", "Mengingat : (UU 41/1999);"})
            << QStringList() << "Peraturan Direktur Jenderal Pengelolaan Hutan Produksi Lestari"
            << "Nomor 3 Tahun 2015" << QDate() << "Penatausahaan Hasil Hutan Kayu"
            << "";
    }

    void abbreviations() { compareBlock(); }
};

// The tests handle strings and dates only, so a QCoreApplication is enough and they run without a
// display.
QTEST_GUILESS_MAIN(TestTitleBlock)
#include "tst_titleblock.moc"
