// The help files of a sample installation: the welcome page (settings line 1) and the user guide (line 7),
// with the screenshots of the program that the guide shows beside it.
#include "base/AtomicFile.h"
#include "base/Failure.h"
#include "base/TextFile.h"
#include "base/Version.h"
#include "catalogue/DateText.h"
#include "tools/ToolRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace verdalis::tool {

namespace {

// The screenshots live in the source tree beside the code that renders them; the tool is built from that
// tree, so its own source path leads there.
QString guideImageFolder()
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../info/guide/");
}

const QStringList &guideImages()
{
    static const QStringList images{
        QStringLiteral("utama.png"),        QStringLiteral("filter.png"),     QStringLiteral("halaman.png"),
        QStringLiteral("dokumen.png"),      QStringLiteral("olahdata.png"),   QStringLiteral("pustaka.png"),
        QStringLiteral("kamus.png"),        QStringLiteral("singkatan.png"),  QStringLiteral("pengaturan.png"),
        QStringLiteral("bantuan.png"),      QStringLiteral("tentang.png"),    QStringLiteral("pembaruan.png"),
        QStringLiteral("sunting.png"),      QStringLiteral("menuformat.png"), QStringLiteral("alatbaca.png"),
        QStringLiteral("hasilkonteks.png"), QStringLiteral("riwayat.png"),    QStringLiteral("definisi.png")};
    return images;
}

QString style()
{
    return QStringLiteral(R"(<style>
body { font-family: Arial, Helvetica, sans-serif; font-size: 14px; color: #1a1a1a; background: #ffffff; }
h1 { color: #093b90; font-size: 26px; }
h2 { color: #093b90; font-size: 20px; border-bottom: 2px solid #a6caf0; margin-top: 28px; }
h3 { color: #1d4f9a; font-size: 16px; margin-top: 18px; }
table.data { border-collapse: collapse; margin: 6px 0 10px 0; }
table.data td, table.data th { border: 1px solid #8aa8d8; padding: 4px 8px; vertical-align: top; }
table.data th { background: #a4c0f2; text-align: left; }
.kotak { background: #eef4fd; border: 1px solid #a6caf0; padding: 8px; }
img { max-width: 100%; }
.gambar { text-align: center; margin: 8px 0 4px 0; }
.keterangan { text-align: center; color: #555555; font-size: 12px; margin-bottom: 12px; }
code { font-family: "Courier New", Courier, monospace; background: #f2f2f2; }
</style>)");
}

QString figure(const QString &image, const QString &caption)
{
    return QStringLiteral("<p class=\"gambar\"><img src=\"%1\" alt=\"%2\"></p>\n<p class=\"keterangan\">%2</p>\n")
        .arg(image, caption);
}

QString dateFormsList()
{
    QString items;
    for (const QString &form : catalogue::acceptedDateForms()) {
        items += QStringLiteral("<li><code>%1</code></li>\n").arg(form.toHtmlEscaped());
    }
    return items;
}

QString welcomePage()
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="id"><head><meta charset="utf-8"><title>Kata Sambutan</title>%1</head>
<body>
<h1>Selamat Datang di Verdalis</h1>
<p><b>@TITLE@</b> adalah sistem pengolahan data terpadu untuk menemukan dan membaca
peraturan perundang-undangan bidang kehutanan serta mencari arti istilah yang dipakai di dalamnya.</p>

<h2>Kata Sambutan</h2>
<p>Para rimbawan, penyuluh, peneliti, dan seluruh pemangku kepentingan kehutanan yang kami hormati,</p>
<p>Peraturan di bidang kehutanan terus bertambah dari tahun ke tahun. Undang-undang, peraturan pemerintah,
peraturan dan keputusan menteri, hingga keputusan pejabat eselon I tersebar dalam ribuan halaman.
Mencari satu ketentuan, misalnya tentang izin pemanfaatan hasil hutan bukan kayu atau tata batas kawasan
hutan lindung, sering kali memakan waktu berjam-jam.</p>
<p>Verdalis kami susun agar pekerjaan itu menjadi ringan. Cukup ketik sebuah kata atau kalimat, dan dalam
hitungan detik Verdalis menunjukkan setiap peraturan yang memuatnya, lengkap dengan nomor, tanggal, dan
judulnya. Peraturan yang dipilih dibuka dengan kata pencarian yang sudah ditandai, sehingga bagian yang
dicari langsung terlihat.</p>
<p>Istilah yang belum dipahami dapat dicari artinya di Kamus Rimbawan, Kamus Konservasi, dan Kamus
Pemerintahan. Alamat instansi kehutanan, alamat pejabat struktural, serta tugas pokok dan fungsi
(TUPOKSI) unit kerja juga tersedia di menu <b>Pustaka</b>.</p>
<p>Semoga Verdalis bermanfaat dalam tugas sehari-hari dan turut mendukung pengelolaan hutan Indonesia
yang lestari.</p>
<p>Salam rimbawan,<br><b>Tim Pengembang Verdalis</b></p>

<h2>Langkah Pertama</h2>
<ol>
<li>Ketik kata yang dicari, misalnya <i>hutan lindung</i>, pada kotak pencarian lalu tekan <b>Enter</b>.</li>
<li>Klik dua kali sebuah baris pada daftar hasil untuk membuka peraturannya.</li>
<li>Buka <b>Bantuan</b> &gt; <b>Petunjuk Pengguan</b> untuk panduan lengkap.</li>
</ol>
</body></html>
)")
        .arg(style());
}

QString userGuide()
{
    QString html = QStringLiteral(R"(<!DOCTYPE html>
<html lang="id"><head><meta charset="utf-8"><title>Petunjuk Pengguna Verdalis</title>%1</head>
<body>
<h1>Petunjuk Pengguna @TITLE@</h1>
<p>Verdalis membantu Anda menemukan kata atau kalimat di dalam kumpulan peraturan bidang kehutanan,
membaca peraturan yang ditemukan, dan mencari arti istilahnya di kamus. Panduan ini menjelaskan setiap
fitur yang dapat Anda gunakan, berurutan seperti Anda akan memakainya.</p>
<p>Verdalis dipasang di <code>/opt/verdalis/</code> dan dijalankan dari menu aplikasi desktop atau dengan
perintah <code>verdalis</code>; <code>verdalis --help</code> menampilkan cara pemakaiannya.</p>

<p class="kotak"><b>Isi panduan</b><br>
1. Jendela utama dan baris perintah<br>
2. Mencari peraturan: kata dan frasa<br>
3. Pencarian Lengkap: menyaring hasil<br>
4. Daftar hasil dan halaman hasil<br>
5. Membuka dan membaca peraturan<br>
6. Mencari kata di dalam dokumen<br>
7. Menyalin, mengekspor, dan mencetak dokumen<br>
8. Kamus, alamat, dan TUPOKSI<br>
9. Singkatan<br>
10. Pengaturan<br>
11. Pembaruan katalog saat program dimulai<br>
12. Bantuan, Kata Sambutan, dan Tentang Verdalis<br>
13. Perilaku jendela dan pesan<br>
14. Tombol keyboard dan perilaku jendela<br>
15. Menyunting dokumen (mode Sunting)<br>
16. Alat Baca<br>
17. Keluar dari program</p>

<h2>1. Jendela utama dan baris perintah</h2>
<p>Setelah program dimulai, Verdalis menampilkan jendela utama dengan halaman <b>Pencarian</b>. Di bagian
atas terdapat baris perintah dengan tombol-tombol berikut:</p>
<table class="data">
<tr><th>Tombol</th><th>Kegunaan</th></tr>
<tr><td><b>Keluar</b></td><td>Menutup Verdalis setelah Anda menjawab <i>Ya</i> pada pertanyaan
"Apakah Anda ingin keluar dan menutup semua aplikasi Verdalis ?".</td></tr>
<tr><td><b>Pencarian</b></td><td>Kembali ke halaman pencarian dari tab dokumen mana pun.</td></tr>
<tr><td><b>Refresh All</b></td><td>Menutup semua tab dokumen yang sedang terbuka.</td></tr>
<tr><td><b>Pustaka</b></td><td>Membuka panel untuk memilih kamus, daftar alamat, dan TUPOKSI (bagian 8).</td></tr>
<tr><td><b>Olah Data</b></td><td>Membuka panel untuk mencetak atau mengekspor dokumen yang sedang dibaca
(bagian 7).</td></tr>
<tr><td><b>Pengaturan</b></td><td>Memilih berkas basis data yang dipakai Verdalis (bagian 10).</td></tr>
<tr><td><b>Bantuan</b></td><td>Membuka panduan ini, Kata Sambutan, situs pengembang, dan Tentang Verdalis
(bagian 12).</td></tr>
</table>
<p>Panel <b>Pustaka</b>, <b>Olah Data</b>, dan <b>Bantuan</b> turun tepat di bawah tombolnya. Klik tombol
yang sama sekali lagi untuk menutupnya; membuka panel lain menutup panel yang sedang terbuka.</p>
)")
                       .arg(style());
    html += figure(QStringLiteral("utama.png"),
                   QStringLiteral("Gambar 1. Jendela utama setelah pencarian \"hutan lindung\", dengan daftar hasil"));

    html += QStringLiteral(R"(
<h2>2. Mencari peraturan: kata dan frasa</h2>
<ol>
<li>Ketik kata atau kalimat yang dicari pada kotak <b>Kata Pencarian</b>. Teks pencarian paling sedikit
tiga huruf (spasi ikut dihitung); teks yang lebih pendek tidak dicari.</li>
<li>Pilih cara pencarian:
  <ul>
  <li><b>Kata</b>: mencari seluruh teks persis seperti diketik, misalnya <i>hutan lindung</i> hanya
  ditemukan bila kedua kata itu berurutan.</li>
  <li><b>Frasa</b>: selain seluruh teks, setiap kata juga dicari sendiri-sendiri. Peraturan yang memuat
  seluruh teks tampil lebih dulu, disusul peraturan yang hanya memuat sebagian katanya.</li>
  </ul></li>
<li>Tekan <b>Enter</b> atau klik tombol <b>Cari</b>.</li>
</ol>
<p>Huruf besar dan kecil tidak dibedakan: <i>HUTAN</i>, <i>Hutan</i>, dan <i>hutan</i> memberi hasil yang
sama. Selama pencarian berjalan tampil jendela kecil "Proses Pencarian...". Setelah selesai, Verdalis
menampilkan lama pencarian dalam detik dan jumlah peraturan yang ditemukan pada <b>Total Data</b>.
Bila tidak ada yang ditemukan, muncul pesan "Data tidak ditemukan !! Mohon periksa kembali kata pencarian
anda." dan teks pencarian disorot agar mudah diganti.</p>

<h2>3. Pencarian Lengkap: menyaring hasil</h2>
<p>Klik judul <b>Pencarian Lengkap</b> untuk membuka panel penyaring. Selama panel ini terbuka, hasil
pencarian hanya memuat peraturan yang lolos ketiga penyaring berikut; bila panel ditutup, penyaring
diabaikan.</p>
<ul>
<li><b>Jenis Dokumen</b>: centang jenis peraturan yang diinginkan, misalnya hanya <i>Undang-Undang</i> dan
<i>Peraturan Pemerintah</i>. Kotak <b>Jenis Dokumen</b> di atas daftar mencentang atau menghapus centang
semua jenis sekaligus.</li>
<li><b>Tahun</b>: centang tahun terbit yang diinginkan. Kotak <b>Tahun</b> bekerja seperti kotak Jenis
Dokumen.</li>
<li><b>Field Data</b>: pilih <b>No Dokumen</b> agar teks pencarian juga harus terdapat pada nomor dokumen,
<b>Tentang</b> agar teks pencarian juga harus terdapat pada judul, atau <b>Isi Dokumen</b> (pilihan awal)
untuk mencari di isi peraturan saja.</li>
</ul>
<p>Contoh: untuk menemukan peraturan menteri tahun 2004 yang judulnya memuat kata <i>lindung</i>, centang
hanya <i>Peraturan Menteri Kehutanan</i> dan tahun <i>2004</i>, pilih Field Data <b>Tentang</b>, lalu cari
<i>lindung</i>.</p>
)");
    html += figure(QStringLiteral("filter.png"), QStringLiteral("Gambar 2. Panel Pencarian Lengkap yang terbuka"));

    html += QStringLiteral(R"(
<h2>4. Daftar hasil dan halaman hasil</h2>
<p>Hasil pencarian dapat dilihat dengan dua cara.</p>
<h3>Daftar hasil</h3>
<p>Panel <b>List Semua Hasil Pencarian</b> (terbuka saat program dimulai) menampilkan semua hasil dalam
satu tabel dengan kolom <b>Nomor</b>, <b>Jenis Dokumen</b>, <b>Nomor Dokumen</b>, <b>Tanggal</b>, dan
<b>Tentang</b>. Klik dua kali sebuah baris untuk membuka peraturannya.</p>
<h3>Halaman hasil</h3>
<p>Klik judul <b>List Semua Hasil Pencarian</b> untuk menutup daftar; hasil lalu tampil sebagai kartu,
dua puluh kartu per halaman. Klik tombol bernomor di atas kartu (1, 2, ...) untuk menampilkan halaman
itu; tombol panah ke kiri dan ke kanan menggeser deretan nomor halaman. Setiap kartu memuat jenis, nomor,
tanggal, dan judul peraturan serta tombol <b>Lihat Dokumen</b> untuk membukanya. Keterangan <b>Halaman</b> menunjukkan nomor
urut hasil yang sedang tampil.</p>
)");
    html += figure(QStringLiteral("halaman.png"), QStringLiteral("Gambar 3. Halaman hasil dengan kartu peraturan"));

    html += QStringLiteral(R"(
<h2>5. Membuka dan membaca peraturan</h2>
<p>Peraturan yang dibuka tampil di tab baru di samping tab <b>Pencarian</b>, dengan nomor dokumen sebagai
judul tab. Anda dapat membuka beberapa peraturan sekaligus dan berpindah di antara tab-tabnya.</p>
<ul>
<li><b>Penandaan kata pencarian</b>: setiap kemunculan kata pencarian diberi latar biru muda. Pada
pencarian <b>Frasa</b>, setiap kata dari frasa juga ditandai.</li>
<li><b>Posisi kursor</b>: baris dan kolom tempat kursor berada tampil di bagian bawah jendela
dokumen.</li>
<li><b>Tautan</b>: alamat situs di dalam dokumen dapat diklik untuk membukanya di peramban.</li>
<li>Untuk kembali ke hasil pencarian, klik tab <b>Pencarian</b> atau tombol <b>Pencarian</b>. Untuk
menutup semua dokumen sekaligus, klik <b>Refresh All</b>.</li>
</ul>
)");
    html += figure(QStringLiteral("dokumen.png"),
                   QStringLiteral("Gambar 4. Peraturan yang dibuka, dengan kata pencarian yang ditandai"));

    html += QStringLiteral(R"(
<h2>6. Mencari kata di dalam dokumen</h2>
<ul>
<li><b>Cari Kata</b> (tombol pada bilah alat dokumen, atau <b>Ctrl+F</b>): membuka kotak pencarian di
dalam dokumen. Teks yang sedang dipilih otomatis menjadi teks yang dicari. Anda dapat memilih pencarian
kata utuh, membedakan huruf besar dan kecil, serta arah pencarian ke atas atau ke bawah.</li>
<li><b>Cari Berikut</b> (atau <b>F3</b>): mengulangi pencarian terakhir mulai dari posisi sekarang. Bila
tidak ditemukan lagi, Verdalis memberi tahu Anda.</li>
</ul>
<h3>Dari dokumen ke pencarian lain</h3>
<p>Pilih sebuah kata atau kalimat di dokumen, klik kanan, lalu pilih:</p>
<ul>
<li><b>Cari Data Peraturan</b>: mencari teks itu di semua peraturan (hasilnya tampil di halaman
Pencarian, tab dokumen tetap terbuka);</li>
<li><b>Cari Kamus Rimbawan</b>, <b>Cari Kamus Konservasi</b>, atau <b>Cari Kamus Pemerintahan</b>:
mencari arti teks itu di kamus yang dipilih.</li>
</ul>

<h2>7. Menyalin, mengekspor, dan mencetak dokumen</h2>
<ul>
<li><b>Menyalin</b>: pilih teks lalu tekan <b>Ctrl+C</b> (atau menu <i>Edit &gt; Copy</i>); teks dapat
ditempel di pengolah kata lain.</li>
<li><b>Ekpor Data</b>: menyimpan dokumen ke berkas. Pilih jenis berkas: <i>Rich Text Format (*.rtf)</i>
untuk pengolah kata, <i>Plain text (*.txt)</i> untuk teks biasa, halaman web (<i>.htm</i>), atau
OpenDocument (<i>.odt</i>). Halaman web berjudul judul dokumen itu sendiri (bukan nama berkas ekspor
sebelumnya), dan berkas OpenDocument memakai huruf yang dipakai dokumen.</li>
<li><b>Cetak Dokumen</b> (atau <b>Ctrl+P</b>): mencetak dokumen melalui kotak dialog pencetak.</li>
</ul>
<p>Kedua perintah juga tersedia di panel <b>Olah Data</b> pada baris perintah. Panel itu bekerja pada
dokumen di tab yang sedang aktif; di halaman Pencarian panel ini tidak dibuka.</p>
)");
    html += figure(QStringLiteral("olahdata.png"), QStringLiteral("Gambar 5. Panel Olah Data di atas dokumen"));

    html += QStringLiteral(R"(
<h2>8. Kamus, alamat, dan TUPOKSI</h2>
<p>Klik <b>Pustaka</b> pada baris perintah, lalu pilih salah satu dari enam pustaka:</p>
<table class="data">
<tr><th>Pustaka</th><th>Isi</th></tr>
<tr><td>Kamus Rimbawan</td><td>istilah kehutanan beserta artinya</td></tr>
<tr><td>Kamus Konservasi</td><td>istilah konservasi sumber daya alam</td></tr>
<tr><td>Kamus Pemerintahan</td><td>istilah pemerintahan dan administrasi</td></tr>
<tr><td>Alamat Instansi Kehutanan</td><td>alamat kantor dan unit kerja kehutanan</td></tr>
<tr><td>Alamat Pejabat Struktural</td><td>nama, jabatan, dan alamat pejabat</td></tr>
<tr><td>TUPOKSI</td><td>tugas pokok dan fungsi unit kerja</td></tr>
</table>
<p>Di setiap jendela pustaka:</p>
<ul>
<li>ketik istilah pada kotak <b>Pencarian Istilah</b> lalu klik <b>Cari</b> (atau tekan Enter);
<b>Refresh</b> menampilkan kembali semua isi pustaka;</li>
<li>klik sebuah istilah pada daftar untuk membaca penjelasannya;</li>
<li>tombol navigasi berpindah ke istilah pertama, sebelumnya, berikutnya, atau terakhir, dan kotak angka
(<b>Loncat data ke -</b>) melompat ke nomor urut tertentu; posisi dan jumlah isi tampil di sampingnya;</li>
<li>tombol <b>Copy/Salin Deskripsi</b> menyalin penjelasan ke papan klip;</li>
<li>pada TUPOKSI, kotak <b>Instansi</b> dan <b>Tugas dan Fungsi</b> menentukan apakah pencarian dilakukan
pada nama instansi, pada uraian tugas dan fungsinya, atau keduanya;</li>
<li>teks penjelasan juga dapat dipilih lalu dicari di peraturan atau di kamus lain melalui klik
kanan.</li>
</ul>
)");
    html += figure(QStringLiteral("pustaka.png"), QStringLiteral("Gambar 6. Panel Pustaka"));
    html += figure(QStringLiteral("kamus.png"), QStringLiteral("Gambar 7. Jendela Kamus Rimbawan"));

    html += QStringLiteral(R"(
<h2>9. Singkatan</h2>
<p>Di dalam penjelasan kamus, setiap singkatan yang terdaftar (misalnya <i>HPH</i> atau <i>KPH</i>)
ditandai dengan latar biru muda dan dapat diklik. Klik singkatan itu untuk membuka jendela
<b>Pustaka Singkatan</b> yang menampilkan kepanjangan dan penjelasannya.</p>
)");
    html += figure(QStringLiteral("singkatan.png"), QStringLiteral("Gambar 8. Jendela Pustaka Singkatan"));

    html += QStringLiteral(R"(
<h2>10. Pengaturan</h2>
<p>Klik <b>Pengaturan</b> pada baris perintah untuk memilih berkas basis data yang dipakai Verdalis.
Kotak dialog memiliki dua halaman:</p>
<ul>
<li><b>Basis Data Utama</b>: berkas katalog <b>Peraturan</b> dan berkas <b>Pustaka Singkatan</b>;</li>
<li><b>Basis Data Pustaka</b>: berkas Kamus Rimbawan, Kamus Konservasi, Kamus Pemerintahan, Alamat Instansi
Kehutanan, Alamat Pejabat Struktural, dan TUPOKSI.</li>
</ul>
<p>Ketik nama berkas atau klik tombol map di ujung kotak untuk memilih berkas <i>.mdb</i>, lalu klik
<b>Simpan</b>. Verdalis menyimpan pengaturan ke berkas <code>pengaturan.mil</code> dan menampilkan pesan
"Pengaturan telah diubah !!". Pengaturan baru berlaku saat Verdalis dimulai kembali. Bila berkas
pengaturan tidak dapat ditulis, Verdalis menampilkan sebabnya dan kotak dialog tetap terbuka agar Anda
dapat mencoba lagi; pengaturan lama tetap utuh (juga bila disk penuh).</p>
<p>Berkas pengaturan menyimpan jalur persis seperti yang Anda ketik: bila sebuah jalur memuat huruf di luar
Windows-1252 (misalnya "Češka"), berkas disimpan sebagai UTF-8 dengan tanda urutan byte. Baris yang tidak
Anda ubah tetap sama persis.</p>
<p>Bila Verdalis dipasang untuk semua pengguna (di <code>/opt/verdalis/</code>, milik administrator), setiap
pengguna tetap dapat mencari, membuka, mengekspor, mencetak, dan mengubah pengaturan. Pengaturan yang Anda ubah
disimpan di <code>~/.config/verdalis/pengaturan.mil</code> dan sejak itu dipakai untuk Anda (instalasi di folder
lain yang juga tidak dapat Anda tulis mendapat subfolder sendiri di <code>~/.config/verdalis/</code>, sehingga
pengaturannya tidak tercampur); salinan kerja
dokumen dan indeks pencarian disimpan di <code>~/.cache/verdalis/</code>. Peraturan baru yang diletakkan di
folder instalasi ditambahkan ke katalog saat administrator memulai Verdalis.</p>
<p class="kotak"><b>Catatan:</b> Pustaka Singkatan dan Kamus Pemerintahan memakai basis data yang sama.
Bila kedua kotak berbeda, yang disimpan adalah isi kotak <b>Kamus Pemerintahan</b>.</p>
)");
    html += figure(QStringLiteral("pengaturan.png"), QStringLiteral("Gambar 9. Kotak dialog Pengaturan"));

    html += QStringLiteral(R"(
<h2>11. Pembaruan katalog saat program dimulai</h2>
<p>Peraturan baru ditambahkan dengan meletakkan berkasnya di folder instalasi Verdalis, tanpa membuka basis
data. Setiap kali Verdalis dimulai, program memeriksa folder isi dokumen dan menambahkan ke katalog setiap
peraturan baru yang membawa <i>tag</i> katalog. Selama itu tampil "Proses Update Database..." dan, untuk
setiap peraturan yang ditambahkan, "Tambah Data (i-n) : nomor dokumen". Peraturan baru langsung muncul di
penyaring Jenis Dokumen dan Tahun serta dapat dicari.</p>
<h3>Menambahkan peraturan dari berkas</h3>
<p>Cara termudah: pilih "Tambah Peraturan" di panel "Olah Data" (atau jatuhkan berkas ke halaman pencarian),
atau jalankan <code>verdalis-tool add FOLDER BERKAS...</code>. Berkas RTF, Word (.doc, .docx), OpenDocument
(.odt), PDF, hasil pindaian (PDF, PNG, JPEG, TIFF; teksnya dikenali dengan OCR) dan teks biasa dibaca;
jenis, nomor, judul dan tanggal diambil dari kepala peraturan dan dapat diubah sebelum disimpan. Berkas isi,
dokumen lengkap dan catatan katalog ditulis sekaligus, atau tidak sama sekali. Koleksi kosong dibuat dengan
<code>verdalis-tool init FOLDER</code>, dan <code>verdalis-tool check FOLDER</code> memeriksa kesehatannya.</p>
<h3>Menyiapkan peraturan baru dengan tangan</h3>
<ol>
<li>Beri peraturan sebuah nomor katalog (bilangan bulat) yang belum dipakai, misalnya <code>4125</code>.
Angka pertamanya menentukan jenis dokumen bila berkas tidak menyebutkannya (tabel di bawah).</li>
<li>Simpan isi peraturan sebagai teks biasa dengan nama <code>4125.mil</code> di folder
<code>File/Content</code>, dan dokumen lengkapnya di folder <code>File/Full</code> dengan nama yang
sama.</li>
<li>Tuliskan tag katalog di dalam berkas isi. Setiap nilai diapit dua tag yang sama:</li>
</ol>
<table class="data">
<tr><th>Tag</th><th>Nilai</th><th>Contoh</th></tr>
<tr><td><code>&lt;No_Dokumen&gt;</code></td><td>nomor dokumen (wajib)</td>
<td><code>&lt;No_Dokumen&gt;P.12/Menhut-II/2004&lt;No_Dokumen&gt;</code></td></tr>
<tr><td><code>&lt;Jenis_Dokumen&gt;</code></td><td>jenis dokumen (boleh tidak ada)</td>
<td><code>&lt;Jenis_Dokumen&gt;Peraturan Menteri Kehutanan&lt;Jenis_Dokumen&gt;</code></td></tr>
<tr><td><code>&lt;Tanggal&gt;</code></td><td>tanggal peraturan (wajib)</td>
<td><code>&lt;Tanggal&gt;17/03/2004&lt;Tanggal&gt;</code></td></tr>
<tr><td><code>&lt;Tentang&gt;</code></td><td>judul</td>
<td><code>&lt;Tentang&gt;Pengelolaan Hutan Lindung&lt;Tentang&gt;</code></td></tr>
<tr><td><code>&lt;Perihal&gt;</code></td><td>perihal</td>
<td><code>&lt;Perihal&gt;Tata batas kawasan&lt;Perihal&gt;</code></td></tr>
</table>
<p>Tulis tag persis seperti di tabel, dengan huruf besar dan kecilnya. Tag boleh berada di mana saja di
dalam berkas dan dalam urutan apa pun, tetapi jangan memakai tanda <code>|</code> di dalam nilai.</p>
<h3>Bentuk tanggal yang diterima</h3>
<p>Tanggal pada <code>&lt;Tanggal&gt;</code> harus ditulis dalam salah satu bentuk berikut (nama bulan dalam
bahasa Indonesia, huruf besar atau kecil; ejaan lama <i>Pebruari</i> dan <i>Nopember</i> juga
diterima):</p>
<ul>
)");
    html += dateFormsList();
    html += QStringLiteral(R"(</ul>
<h3>Jenis dokumen dari angka pertama nomor katalog</h3>
<table class="data">
<tr><th>Angka pertama</th><th>Jenis dokumen</th></tr>
<tr><td>1</td><td>Undang-Undang</td></tr>
<tr><td>2</td><td>Peraturan Pemerintah</td></tr>
<tr><td>4</td><td>Peraturan Menteri Kehutanan</td></tr>
<tr><td>6</td><td>Keputusan Menteri Kehutanan</td></tr>
<tr><td>8</td><td>Keputusan Kepala BAPEDAL</td></tr>
<tr><td>9</td><td>Keputusan Eselon I</td></tr>
<tr><td>3, 5, 7</td><td>tidak ditambahkan bila <code>&lt;Jenis_Dokumen&gt;</code> tidak diisi</td></tr>
<tr><td>0</td><td>ditambahkan tanpa jenis</td></tr>
</table>
<h3>Bila sebuah berkas tidak dapat ditambahkan</h3>
<p>Berkas yang tidak dapat dibaca, yang namanya tidak diawali nomor katalog, atau yang tanggalnya tidak
dapat dibaca tidak ditambahkan, dan berkas lain tetap diproses. Setelah pembaruan selesai, satu pesan
mencantumkan setiap berkas yang tidak ditambahkan beserta sebabnya. Perbaiki berkas itu, lalu mulai
Verdalis kembali. Peraturan yang nomornya sudah ada di katalog tidak diubah.</p>
)");
    html += figure(QStringLiteral("pembaruan.png"),
                   QStringLiteral("Gambar 10. Proses pembaruan katalog saat Verdalis dimulai"));

    html += QStringLiteral(R"(
<h2>12. Bantuan, Kata Sambutan, dan Tentang Verdalis</h2>
<p>Panel <b>Bantuan</b> memuat empat perintah:</p>
<ul>
<li><b>Petunjuk Pengguan</b>: membuka panduan ini di peramban;</li>
<li><b>Kata Sambutan</b>: menampilkan halaman sambutan. Centang <b>Tampilkan diawal</b> bila halaman ini
ingin ditampilkan setiap kali Verdalis dimulai, lalu klik <b>Tutup</b>;</li>
<li><b>Situs Pengembang</b>: membuka situs pengembang Verdalis di peramban;</li>
<li><b>Tentang Verdalis</b>: menampilkan tim pengembang serta jumlah peraturan per jenis dokumen (halaman
<b>Data Peraturan</b>) dan jumlah isi setiap pustaka (halaman <b>Pustaka</b>). Angka-angka itu dihitung
di latar belakang dan terisi satu per satu.</li>
</ul>
)");
    html += figure(QStringLiteral("bantuan.png"), QStringLiteral("Gambar 11. Panel Bantuan"));
    html +=
        figure(QStringLiteral("tentang.png"), QStringLiteral("Gambar 12. Tentang Verdalis, halaman Data Peraturan"));

    html += QStringLiteral(R"(
<h2>13. Perilaku jendela dan pesan</h2>
<p><b>Berkas dari baris perintah.</b> Jika Verdalis dijalankan dengan nama berkas, misalnya <code>verdalis
catatan.rtf</code>, berkas itu dibuka satu kali saja, dalam tab tersendiri yang diberi judul nama berkasnya.
Tab itu langsung tampil di depan. Peraturan yang dibuka sesudahnya tampil seperti biasa, masing-masing dalam
tabnya sendiri. Jika nama berkas itu tidak ada, muncul pesan "File ... tidak ditemukan !!".</p>
<p><b>Menyimpan perubahan.</b> Sebelum dokumen yang sudah diubah diganti (misalnya karena ada berkas yang
diseret ke penampil), Verdalis bertanya "Save changes to ...?" dengan tombol <b>Ya</b>, <b>Tidak</b> dan
<b>Batal</b>. <i>Ya</i> menyimpan dulu; jika jendela penyimpanan kemudian dibatalkan, dokumen tetap seperti
semula. <i>Tidak</i> membuang perubahan. <i>Batal</i> tidak mengubah apa pun.</p>
<p><b>Cetak ke PDF.</b> Sesudah dokumen diekspor, jendela cetak mengusulkan berkas PDF di folder yang sama
dengan nama yang sama (misalnya <code>doc4.pdf</code> di samping <code>doc4.rtf</code>). Dokumen yang belum
pernah disimpan diusulkan sebagai <code>Untitled.pdf</code> di folder rumah. Jika berkas yang dipilih tidak
dapat ditulis, pesannya berbahasa Indonesia.</p>
<p><b>Membuka dokumen dari daftar hasil.</b> Klik ganda pada baris yang dokumennya tidak dapat dibuka kini
hanya menampilkan pesannya; halaman yang sedang tampil tidak lagi berpindah ke tab lain. "Refresh All" yang
ditekan ketika sebuah dokumen sedang dibuka tidak lagi diabaikan: semua tab ditutup begitu pembukaan itu
selesai.</p>
<p><b>Pencarian Lengkap.</b> Panel "Pencarian Lengkap" hanya membuka dan menutup bila kepalanya atau bagian
kosong panel diklik. Klik pada tulisan atau bingkai di dalamnya tidak lagi menutup panel (dan tidak lagi
mematikan saringan untuk pencarian berikutnya).</p>
<p><b>Pesan selalu di depan.</b> Setiap kotak pesan muncul di atas jendela yang memintanya dan langsung
aktif, juga di atas halaman "Kata Sambutan" (misalnya "Pengaturan telah diubah !!" sesudah "Tampilkan diawal"
diubah). Selama ada jendela modal yang terbuka (Pustaka Singkatan, Tentang Verdalis, Pengaturan, jendela
ekspor atau cetak), jendela kamus dan alamat tidak lagi menutupinya; sesudah jendela modal ditutup, jendela
kamus kembali selalu di atas.</p>
<p><b>Pustaka Singkatan.</b> Perintah "Cari Data Peraturan" dan "Cari Kamus ..." dari jendela Pustaka
Singkatan menutup jendela itu lebih dulu, sehingga kamus atau hasil pencarian yang ditampilkan dapat langsung
dipakai. Jika penjelasan sebuah singkatan gagal dibaca, klik berikutnya pada singkatan yang sama mencobanya
lagi.</p>
<p><b>Kamus yang gagal dibuka.</b> Jika basis data sebuah kamus atau buku alamat tidak dapat dibuka dari menu
"Pustaka", hanya pesan kesalahannya yang muncul; jendela kosong tidak lagi ditampilkan.</p>
<p><b>Bantuan.</b> Jika "Petunjuk Pengguan" atau "Situs Pengembang" tidak dapat dibuka oleh desktop (tidak
ada program untuk jenis berkasnya, tidak ada peramban), muncul peringatan "File ... tidak ditemukan !!", juga
bila kegagalan itu baru diketahui sesudah program pembuka berjalan.</p>
<p><b>Basis data tidak ditemukan saat mulai.</b> Jika basis data peraturan atau pustaka singkatan tidak dapat
dibuka ketika program dimulai, pesan kesalahannya menawarkan untuk membuka "Pengaturan" (tombol <b>Ya</b> /
<b>Tidak</b>). Setelah lokasi yang benar dipilih dan "Simpan" ditekan, Verdalis langsung dimulai dengan
pengaturan baru itu. Jika tawaran ditolak atau jendela Pengaturan ditutup tanpa menyimpan, program berhenti
seperti sebelumnya.</p>
)");

    html += QStringLiteral(R"(
<h2>14. Tombol keyboard dan perilaku jendela</h2>
<h3>Tombol keyboard</h3>
<table class="data">
<tr><th>Tombol</th><th>Di mana</th><th>Fungsi</th></tr>
<tr><td>(langsung mengetik)</td><td>jendela utama</td><td>Saat program dimulai (dan setelah Kata Sambutan
ditutup) kursor sudah berada di kotak <b>Kata Pencarian</b>; ketik kata lalu tekan <b>Enter</b> untuk
mencari.</td></tr>
<tr><td><b>Enter</b></td><td>daftar hasil pencarian</td><td>Membuka peraturan pada baris yang dipilih, sama
seperti klik ganda. Pindah baris dengan tombol panah.</td></tr>
<tr><td><b>Ctrl+C</b></td><td>daftar hasil pencarian</td><td>Menyalin seluruh baris yang dipilih (nomor, jenis,
nomor dokumen, tanggal, tentang).</td></tr>
<tr><td><b>Ctrl+C</b></td><td>isi dokumen, penjelasan istilah</td><td>Menyalin teks yang dipilih.</td></tr>
<tr><td><b>Ctrl+F</b></td><td>isi dokumen</td><td>Membuka kotak pencarian kata dalam dokumen (teks yang dipilih
langsung menjadi kata yang dicari).</td></tr>
<tr><td><b>F3</b></td><td>isi dokumen, kotak pencarian kata</td><td>Mencari kata yang sama berikutnya.</td></tr>
<tr><td><b>Shift+F3</b></td><td>isi dokumen</td><td>Mencari kata yang sama ke arah sebaliknya
(sebelumnya).</td></tr>
<tr><td><b>Ctrl+P</b></td><td>isi dokumen</td><td>Mencetak dokumen (sama dengan tombol "Cetak
Dokumen").</td></tr>
<tr><td><b>Ctrl+W</b></td><td>tab dokumen</td><td>Menutup tab dokumen yang sedang tampil. Klik tombol tengah
mouse pada judul tab juga menutup tab itu. Tab "Pencarian" tidak dapat ditutup; "Refresh All" tetap menutup
semua tab sekaligus.</td></tr>
<tr><td><b>Esc</b></td><td>jendela kamus/alamat/Tupoksi, Pustaka Singkatan, Kata Sambutan, kotak pencarian
kata</td><td>Menutup jendela tersebut. Pada Kata Sambutan, Esc sama dengan tombol "Tutup".</td></tr>
<tr><td><b>Esc</b></td><td>jendela utama</td><td>Menutup panel Pustaka, Olah Data atau Bantuan yang sedang
terbuka.</td></tr>
<tr><td><b>Tab</b> / <b>Shift+Tab</b></td><td>setiap jendela</td><td>Berpindah antar-isian dan tombol sesuai
urutan bacaan (dari kiri ke kanan, dari atas ke bawah).</td></tr>
</table>
<h3>Perilaku jendela</h3>
<ul>
<li><b>Panel Pustaka, Olah Data dan Bantuan</b> tertutup bila Anda mengklik di luar panel pada jendela utama,
atau menekan Esc. Klik pada tombol panel lain di baris perintah langsung membuka panel itu.</li>
<li><b>Jendela kamus, alamat, Tupoksi, Pustaka Singkatan, Tentang Verdalis, Pengaturan dan kotak pencarian
kata</b> pertama kali muncul di tempat bawaannya; bila beberapa jendela dibuka bersamaan, masing-masing
bergeser sedikit ke kanan bawah (bertingkat) sehingga tidak saling menutupi.</li>
<li>Setelah Anda memindahkan atau mengubah ukuran sebuah jendela, jendela itu akan muncul lagi di tempat dan
dengan ukuran terakhir tersebut, juga setelah program dibuka kembali. Tempat ini disimpan untuk setiap pengguna
dalam berkas <code>~/.config/verdalis/windows.ini</code> (bukan dalam berkas pengaturan program). Menghapus
berkas ini mengembalikan semua jendela ke tempat bawaannya.</li>
<li>Jendela selalu muncul di dalam layar: bila tempat terakhirnya berada di luar layar (misalnya monitor kedua
sudah dilepas), jendela dipindahkan ke layar terdekat, dan bila lebih besar dari layar, ukurannya
diperkecil.</li>
<li>Pada jendela kamus, garis pemisah antara daftar istilah dan penjelasan dapat digeser dengan mouse untuk
membagi lebar jendela. Arahkan mouse ke sebuah istilah untuk membaca istilah yang terpotong secara utuh.</li>
<li>Jendela utama tidak dapat dipersempit melebihi lebar semua tombol baris perintah, sehingga semua tombol
selalu terlihat. Kolom "Nomor" dan "Tanggal" pada daftar hasil cukup lebar untuk nomor lima angka dan tanggal
beserta jamnya.</li>
<li><b>Ekspor dokumen</b>: kotak simpan langsung mengusulkan nama berkas berupa judul peraturan (misalnya
"Peraturan Menteri Kehutanan P.12-Menhut-II-2004.rtf"; garis miring diganti tanda hubung) dan terbuka di folder
yang terakhir Anda pakai untuk menyimpan.</li>
</ul>
)");

    html += QStringLiteral(R"(
<h2>15. Menyunting dokumen (mode Sunting)</h2>
<p>Penampil dokumen biasanya hanya untuk membaca: teks tidak dapat diubah. Petugas yang menyiapkan naskah
peraturan dapat memperbaiki sebuah dokumen lewat <b>mode Sunting</b>, lalu menyimpannya sebagai berkas RTF.</p>
)");
    html += figure(QStringLiteral("sunting.png"), QStringLiteral("Gambar 13. Penampil dalam mode Sunting"));
    html += QStringLiteral(R"(
<h3>Masuk dan keluar</h3>
<ul>
<li>Klik tombol <b>Sunting</b> (bergambar pensil) di ujung kanan baris tombol penampil. Tombol itu tetap
tertekan selama mode Sunting aktif. Teks kini dapat diketik, dan di atas teks muncul:</li>
<li><b>menu utama</b> (File, Edit, Insert, Format, Help);</li>
<li><b>baris tombol berkas</b> (New, Open, Save, Print, Cut, Copy, Paste, Undo, Redo, Find) dan <b>baris
format</b> (jenis dan ukuran huruf, tebal, miring, garis bawah, warna teks, warna latar, perataan, superskrip,
subskrip, butir);</li>
<li><b>penggaris</b> dengan tiga penanda indentasi.</li>
<li>Klik <b>Sunting</b> sekali lagi untuk kembali membaca. Bila ada perubahan yang belum disimpan, program
bertanya "Save changes to ...?":</li>
<li><b>Ya</b> menyimpan. Dokumen yang dibuka dari hasil pencarian belum punya berkas sendiri, jadi kotak simpan
("Ekpor Data") muncul untuk memilih nama dan jenis berkas; dokumen yang dibuka dari berkas disimpan ke berkas
itu.</li>
<li><b>Tidak</b> keluar dari mode Sunting tanpa menyimpan; perubahan tetap terlihat di penampil sampai tab
ditutup (bilah status tetap menunjukkan "Modified").</li>
<li><b>Batal</b> tetap di mode Sunting.</li>
<li>Simpanlah hasil perbaikan sebagai berkas RTF baru; berkas itu dapat dibuka lagi dengan <b>File &gt;
Open...</b> atau dengan menyeretnya ke penampil.</li>
</ul>
<h3>Menu dan tombol</h3>
<table class="data">
<tr><th>Menu</th><th>Perintah</th></tr>
<tr><td>File</td><td>New (Ctrl+N), Open... (Ctrl+O; kotak <b>Open as read-only</b> membuka berkas tanpa dapat
diubah), Save (Ctrl+S), Save As..., Save Selected..., Print (Ctrl+P), Exit (Alt+X: menutup penampil, setelah
menawarkan penyimpanan)</td></tr>
<tr><td>Edit</td><td>Undo / Redo (Ctrl+Z, Ctrl+Y; namanya menyebut langkahnya: "Undo typing", "Undo delete",
"Undo cut", "Undo paste", "Undo drag and drop"), Cut, Copy, Paste, Paste Special... (menempel sebagai teks
berformat, teks tanpa format atau gambar), Select All, Find..., Find Next (F3), Replace... (Ctrl+H; "Replace
All" mengganti semuanya kecuali di teks yang dilindungi), Object Properties... (Alt+Enter: ukuran dan
keterangan gambar yang dipilih)</td></tr>
<tr><td>Insert</td><td>Object... (objek tertanam tidak didukung; program memberi tahu), Picture... (menyisipkan
gambar BMP, JPEG, GIF atau PNG)</td></tr>
<tr><td>Format</td><td>Font..., Paragraph..., Tabs..., Protected, Disabled, Hidden</td></tr>
<tr><td>Help</td><td>About... ("Verdalis Document Viewer", versi program)</td></tr>
</table>
<p>Tombol-tombol baris berkas menjalankan perintah menu yang sama. Perintah format bekerja pada teks yang
dipilih, atau tanpa pilihan pada kata tempat kursor berada.</p>
)");
    html += figure(QStringLiteral("menuformat.png"), QStringLiteral("Gambar 14. Menu Format"));
    html += QStringLiteral(R"(
<h3>Paragraf, tab dan penggaris</h3>
<ul>
<li><b>Format &gt; Paragraph...</b> mengatur indentasi kiri, kanan dan baris pertama (dalam poin), perataan
(Left, Right, Center, Justify), spasi sebelum dan sesudah paragraf serta jarak baris. Paragraf rata kiri-kanan
tetap rata kiri-kanan bila hanya nilai lain yang diubah.</li>
<li><b>Format &gt; Tabs...</b> mengatur tab: ketik posisi (mis. <code>2 cm</code>, <code>1 in</code>, <code>72
pt</code>), pilih perataan dan pengisi (titik-titik, garis, dsb.), lalu klik <b>Set</b>. Perataan <b>Bar</b>
membuat garis tegak pada posisi itu; garis ini ikut tersimpan di berkas RTF.</li>
<li><b>Penggaris</b>: geser penanda atas (indentasi baris pertama), penanda bawah kiri (baris berikutnya) atau
penanda bawah kanan (indentasi kanan) dengan mouse. Selama menggeser, garis putus-putus menunjukkan posisinya
di teks.</li>
</ul>
<h3>Teks yang dilindungi, dinonaktifkan dan tersembunyi</h3>
<ul>
<li><b>Protected</b>: teks yang dilindungi tidak dapat diketik, dihapus, dipotong atau diubah formatnya
(program berbunyi). Pilih teks itu lalu klik <b>Format &gt; Protected</b> lagi untuk mencabut
perlindungannya.</li>
<li><b>Disabled</b>: menandai teks sebagai nonaktif; tanda ini ikut tersimpan di berkas RTF.</li>
<li><b>Hidden</b>: teks yang dipilih disembunyikan. Teks tersembunyi tidak tampil, tidak tercetak, tidak ikut
dicari dan tidak ikut ekspor teks biasa (TXT), tetapi tetap tersimpan di berkas RTF. Di mode Sunting tempatnya
ditandai bendera kecil jingga; arahkan mouse ke bendera itu untuk melihat isinya. Letakkan kursor di tempat
bendera lalu klik <b>Format &gt; Hidden</b> untuk memunculkan kembali teksnya.</li>
</ul>
<p>Semua format ini (huruf, warna, perataan, indentasi, spasi, tab dan pengisinya, tab bar, teks dilindungi,
nonaktif dan tersembunyi) tetap utuh bila dokumen disimpan sebagai RTF lalu dibuka kembali.</p>
)");

    html += QStringLiteral(R"(
<h2>16. Alat Baca</h2>
<p>Alat Baca membantu Anda membaca hasil pencarian dan isi peraturan. Semua alat ini tambahan: tombol, judul
dan perilaku Verdalis yang lain tetap seperti semula, dan hasil pencarian tidak berubah. Setiap alat yang
mengubah tampilan dapat dimatikan lewat menu <b>Alat Baca</b>; pilihan Anda disimpan untuk akun Anda dan
berlaku lagi saat Verdalis dibuka berikutnya.</p>
<ul>
<li>Di halaman Pencarian, tombol <b>Alat Baca</b> ada di kanan atas, di samping <b>Ekspor Hasil</b>.</li>
<li>Di setiap dokumen yang dibuka, tombol <b>Alat Baca</b> ada di ujung kanan bilah alat dokumen. Pilihan yang
diubah di satu dokumen berlaku untuk semua dokumen.</li>
</ul>
)");
    html += figure(QStringLiteral("hasilkonteks.png"),
                   QStringLiteral("Gambar 15. Daftar hasil dengan konteks dan jumlah hasil"));
    html += QStringLiteral(R"(
<h3>Konteks dan jumlah hasil</h3>
<p>Daftar "List Semua Hasil Pencarian" mendapat dua kolom baru di kanan:</p>
<ul>
<li><b>Hasil</b>: berapa kali kata pencarian ditemukan di dalam dokumen. Pada pencarian Frasa, frasa utuh dan
setiap katanya dihitung sendiri-sendiri, sama seperti penyorotan di dokumen.</li>
<li><b>Konteks</b>: beberapa kata sebelum dan sesudah temuan pertama, dengan kata yang ditemukan dicetak
tebal.</li>
</ul>
<p>Kartu hasil (tampilan halaman) menampilkan jumlah hasil di samping tanggal ("3 hasil") dan satu baris
konteks di bawah perihal. Konteks hanya dibaca untuk baris dan kartu yang sedang tampak, sehingga pencarian
tidak menjadi lambat. Matikan lewat <b>Alat Baca &gt; Konteks dan jumlah hasil</b>.</p>
<h3>Mengurutkan daftar hasil</h3>
<p>Klik judul kolom daftar hasil (Nomor, Jenis Dokumen, Nomor Dokumen, Tanggal, Tentang, Hasil, Konteks) untuk
mengurutkan daftar menurut kolom itu; klik sekali lagi untuk membalik urutannya. Nomor dan Hasil diurutkan
sebagai angka, Tanggal menurut tanggalnya, kolom lain menurut abjad. Baris yang sama nilainya tetap dalam
urutan pencarian. Klik dua kali pada baris tetap membuka dokumen baris itu. Pencarian baru dimulai lagi dalam
urutan pencarian. Matikan lewat <b>Alat Baca &gt; Urutkan daftar dengan klik judul kolom</b>.</p>
<h3>Ekspor Hasil</h3>
<p>Tombol <b>Ekspor Hasil</b> menyimpan seluruh daftar hasil, dalam urutan yang sedang tampak, beserta konteks
dan jumlah hasilnya, sebagai berkas CSV (UTF-8) yang dapat dibuka program lembar kerja. Bila nama berkas tidak
diberi akhiran, ".csv" ditambahkan. Setelah berhasil, Verdalis menyebutkan jumlah hasil dan nama berkasnya;
bila berkas tidak dapat ditulis, Verdalis menampilkan pesan kesalahan.</p>
<h3>Riwayat pencarian</h3>
<p>Verdalis mengingat pencarian terakhir Anda (sampai 25), beserta modusnya (Kata atau Frasa) dan, bila
"Pencarian Lengkap" terbuka, saringannya.</p>
<ul>
<li>Saat mengetik di kotak <b>Kata Pencarian</b>, pencarian lama yang memuat ketikan Anda ditawarkan; pilih
dengan panah dan Enter.</li>
<li>Klik ikon jam di ujung kanan kotak pencarian, atau tekan <b>Alt+Panah Bawah</b>, untuk membuka daftar
pencarian terakhir. Memilih satu pencarian mengisi kotak pencarian, modus dan saringannya, lalu menjalankannya
lagi.</li>
<li><b>Hapus Riwayat Pencarian</b> (di daftar itu atau di menu <b>Alat Baca</b>) menghapus seluruh riwayat
setelah Anda menyetujuinya.</li>
</ul>
<p>Matikan lewat <b>Alat Baca &gt; Riwayat pencarian</b>; selama mati, pencarian tidak dicatat.</p>
)");
    html += figure(QStringLiteral("riwayat.png"), QStringLiteral("Gambar 16. Daftar pencarian terakhir"));
    html += figure(QStringLiteral("alatbaca.png"),
                   QStringLiteral("Gambar 17. Dokumen dengan struktur, navigasi hasil dan tautan"));
    html += QStringLiteral(R"(
<h3>Navigasi hasil di dokumen</h3>
<p>Di bilah alat dokumen tampak "Hasil 3 dari 17" dengan tombol panah atas (hasil sebelumnya) dan panah bawah
(hasil berikutnya). Tombol <b>F8</b> menuju hasil berikutnya dan <b>Shift+F8</b> hasil sebelumnya; setelah
hasil terakhir kembali ke yang pertama. Hasil yang sedang dituju diberi warna biru tua, hasil lain tetap biru
muda. Bila Anda memindahkan kursor, langkah berikutnya dimulai dari kursor. Di samping batang gulir ada jalur
sempit dengan tanda di setiap letak hasil; klik tanda untuk menuju hasil itu. Pada pencarian Frasa, frasa utuh
dan setiap katanya dihitung sebagai hasil tersendiri. Matikan lewat <b>Alat Baca &gt; Navigasi hasil</b>.</p>
<h3>Struktur dokumen</h3>
<p>Di kiri teks tampak panel <b>Struktur</b> berisi BAB, Bagian, Paragraf dan Pasal sebagaimana tertulis di
dokumen, masing-masing dengan jumlah hasil di dalamnya. Klik satu judul untuk menuju ke sana. Baris status di
bawah menunjukkan Pasal tempat kursor berada (misalnya "BAB II · Pasal 12"). Dokumen tanpa BAB atau Pasal tidak
menampilkan panel ini. Lebar panel dapat diubah dengan menggeser batasnya. Matikan lewat <b>Alat Baca &gt;
Struktur dokumen</b>.</p>
<h3>Tautan peraturan dan dasar hukum</h3>
<p>Rujukan di dalam teks ke peraturan lain ("Undang-Undang Nomor 41 Tahun 1999", "PP No. 6/2007") yang ada di
katalog ditampilkan sebagai tautan biru bergaris bawah. Klik tautan untuk membuka peraturan itu di tab baru;
klik kanan menawarkan <b>Buka Peraturan di Tab Baru</b>. Panel <b>Dasar hukum</b> di bawah Struktur mendaftar
setiap peraturan yang dirujuk, sekali saja, dalam urutan rujukan pertamanya: klik untuk melihat rujukannya di
teks, klik dua kali (atau Enter) untuk membuka peraturan yang ada di katalog. Rujukan yang tidak ada di katalog
ditulis abu-abu. Matikan lewat <b>Alat Baca &gt; Tautan peraturan dan dasar hukum</b>.</p>
<h3>Definisi istilah</h3>
<p>Istilah yang didefinisikan di Ketentuan Umum (Pasal 1) diberi garis bawah titik-titik di seluruh dokumen.
Arahkan tetikus ke istilah itu untuk melihat definisinya, atau klik kanan lalu pilih <b>Definisi</b>. Matikan
lewat <b>Alat Baca &gt; Definisi istilah</b>.</p>
)");
    html += figure(QStringLiteral("definisi.png"), QStringLiteral("Gambar 18. Definisi istilah dari Ketentuan Umum"));

    html += QStringLiteral(R"(
<h2>17. Keluar dari program</h2>
<p>Klik <b>Keluar</b> lalu jawab <i>Ya</i>. Semua jendela Verdalis ditutup. Dokumen yang Anda ubah di
layar tidak disimpan kecuali Anda telah mengekspornya.</p>
<hr>
<p style="color:#777777; font-size:12px;">@TITLE@ &mdash; Tim Pengembang Verdalis</p>
</body></html>
)");
    return html;
}

// The pages name the program by its title, "@TITLE@" in the texts above.
void writeHtml(const QString &path, QString html)
{
    html.replace(QLatin1String("@TITLE@"), base::applicationTitle());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw Failure(QStringLiteral("cannot create the folder of %1").arg(path));
    }
    base::writeFileAtomically(path, html.toUtf8());
}

bool writeHelpFiles(const SampleInstallation &installation)
{
    QTextStream err(stderr);
    try {
        writeHtml(installation.folder + QStringLiteral("File/Intro/index.htm"), welcomePage());
        const QString guideFolder = installation.folder + QStringLiteral("File/Bantuan/");
        writeHtml(guideFolder + QStringLiteral("panduan.htm"), userGuide());
        QStringList missing;
        for (const QString &image : guideImages()) {
            const QString source = guideImageFolder() + image;
            const QString target = guideFolder + image;
            QFile::remove(target);
            if (!QFile::exists(source)) {
                missing.append(image);
            } else if (!QFile::copy(source, target)) {
                throw Failure(QStringLiteral("cannot copy %1 to %2").arg(source, target));
            }
        }
        if (!missing.isEmpty()) {
            err << "verdalis-tool sample: the user guide has no screenshot " << missing.join(QStringLiteral(", "))
                << " (looked in " << QDir::cleanPath(guideImageFolder()) << ")\n";
        }
    } catch (const Failure &failure) {
        err << "verdalis-tool sample: help files: " << failure.message() << "\n";
        return false;
    }
    return true;
}

const SampleStepRegistration helpFiles{SampleStep{30, QStringLiteral("help files"), writeHelpFiles}};

} // namespace

} // namespace verdalis::tool
