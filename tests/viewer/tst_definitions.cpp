// The terms a regulation defines in its general provisions, and where the text uses them.

#include "viewer/Definitions.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace verdalis::viewer;

namespace {

// Each definition as "term [= full name]: definition".
QStringList described(const QVector<Definition> &definitions)
{
    // The " = full name" part appears only when fullTerm is set, so comparing these strings also
    // checks that a term without a long name leaves fullTerm empty.
    QStringList out;
    for (const Definition &d : definitions) {
        out.append(d.term + (d.fullTerm.isEmpty() ? QString() : QStringLiteral(" = ") + d.fullTerm) +
                   QStringLiteral(": ") + d.definition);
    }
    return out;
}

// Puts the item under Pasal 1, after its introduction line and before Pasal 2, so that the item is
// the only thing that can count as a definition. A row expecting an empty list therefore also
// shows that neither the heading, the introduction nor the sentence of Pasal 2 is taken for one.
QString pasalSatu(const QString &item)
{
    return QStringLiteral("BAB I\nKETENTUAN UMUM\nPasal 1\nDalam Peraturan ini yang dimaksud dengan:\n") + item +
           QStringLiteral("\nPasal 2\nHutan dikelola.\n");
}

} // namespace

// Checks findDefinitions on plain text and on a QTextDocument, then the two steps built on its
// result: findTermOccurrences takes the definitions and yields uses that refer to them by index,
// and definitionAt maps a text position to such an index. The expected strings come from
// described(), so one comparison covers term, long name and definition text.
class TestDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void itemsOfPasalSatu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("found");
        // The number, the word "adalah" and the closing semicolon belong to neither the term nor
        // the definition.
        QTest::newRow("numbered item") << "1. Hutan adalah suatu kesatuan ekosistem berupa hamparan lahan;"
                                       << QStringList{"Hutan: suatu kesatuan ekosistem berupa hamparan lahan"};
        QTest::newRow("lettered item, last one")
            << "b. Kawasan hutan adalah wilayah tertentu." << QStringList{"Kawasan hutan: wilayah tertentu"};
        // The conjunction that joins the last two items of a list is cut off together with its
        // semicolon.
        QTest::newRow("item ending in '; dan'") << "3. Menteri adalah menteri yang membidangi kehutanan; dan"
                                                << QStringList{"Menteri: menteri yang membidangi kehutanan"};
        QTest::newRow("quoted term") << "4. “Hutan Lindung” adalah kawasan hutan yang fungsi pokoknya perlindungan;"
                                     << QStringList{"Hutan Lindung: kawasan hutan yang fungsi pokoknya perlindungan"};
        QTest::newRow("short name: disebut")
            << "5. Kementerian Lingkungan Hidup dan Kehutanan yang selanjutnya disebut Kementerian adalah kementerian "
               "yang menyelenggarakan urusan pemerintahan;"
            << QStringList{"Kementerian = Kementerian Lingkungan Hidup dan Kehutanan: kementerian yang "
                           "menyelenggarakan urusan pemerintahan"};
        QTest::newRow("short name: disingkat")
            << "6. Kesatuan Pengelolaan Hutan yang selanjutnya disingkat KPH adalah wilayah pengelolaan hutan;"
            << QStringList{"KPH = Kesatuan Pengelolaan Hutan: wilayah pengelolaan hutan"};
        // The commas around the clause must not end up in either name: the long name is "Rencana
        // Kerja Usaha" and the short one "RKU".
        QTest::newRow("short name between commas, with 'dengan'")
            << "7. Rencana Kerja Usaha, yang selanjutnya disebut dengan RKU, adalah rencana kerja sepuluh tahunan;"
            << QStringList{"RKU = Rencana Kerja Usaha: rencana kerja sepuluh tahunan"};
        // The short name may itself be the start of the long one; the text after "disebut" decides
        // the term, up to "adalah".
        QTest::newRow("short name 'dalam Peraturan ini disebut'")
            << "8. Direktur Jenderal Pengelolaan Hutan Lestari yang selanjutnya dalam Peraturan ini disebut Direktur "
               "Jenderal adalah pejabat eselon I;"
            << QStringList{"Direktur Jenderal = Direktur Jenderal Pengelolaan Hutan Lestari: pejabat eselon I"};
        // A sentence without an item number counts when it names a short form. The expected text
        // has no " = ", so fullTerm stays empty here, unlike in the numbered rows above.
        QTest::newRow("unnumbered sentence with a short name")
            << "Dalam Peraturan ini, Badan Pengelola yang selanjutnya disebut Badan adalah badan yang dibentuk Menteri."
            << QStringList{"Badan: badan yang dibentuk Menteri"};
        QTest::newRow("no: the introduction") << "Dalam Peraturan ini yang dimaksud dengan:" << QStringList();
        // This item is numbered and contains "adalah", yet what stands before that word is a long
        // clause and not a term, so the two marks alone do not make a definition.
        QTest::newRow("no: a sentence is not a term")
            << "1. Apabila dalam jangka waktu tiga puluh hari kerja sejak permohonan diterima belum ada keputusan maka "
               "permohonan dianggap disetujui dan yang berlaku adalah ketentuan lama."
            << QStringList();
        QTest::newRow("no: a numbered item without 'adalah'") << "1. Hutan dikelola oleh negara;" << QStringList();
        // A number in brackets marks a paragraph of the article; only "1." or "b." without an
        // opening bracket starts an item in these rows.
        QTest::newRow("no: a paragraph number is not an item") << "(1) Hutan adalah kekayaan alam." << QStringList();
    }

    void itemsOfPasalSatu()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, found);
        const QString text = pasalSatu(item);
        const QVector<Definition> definitions = findDefinitions(text);
        QCOMPARE(described(definitions), found);
        // The positions must point into the original text: termPosition at the bare term, inside
        // any quotes, while position and length span the whole item with its number and closing
        // punctuation. For rows that expect nothing the loop has no turns.
        for (const Definition &d : definitions) {
            QCOMPARE(text.mid(d.termPosition, d.term.size()), d.term);
            QCOMPARE(text.mid(d.position, d.length), item);
        }
    }

    // Sentences of the right shape stand before Pasal 1, in Pasal 2 and after PENJELASAN, and just
    // the one in the first Pasal 1 may be found. The second Pasal 1 belongs to the explanation, so
    // a search that restarts at each such heading would wrongly add "Cukup".
    void onlyTheGeneralProvisions()
    {
        const QString text = QStringLiteral("Menimbang: a. bahwa hutan adalah karunia;\n"
                                            "Pasal 1\n"
                                            "1. Hutan adalah hamparan lahan.\n"
                                            "Pasal 2\n"
                                            "1. Izin adalah persetujuan tertulis.\n"
                                            "Badan Usaha yang selanjutnya disebut Badan adalah perusahaan.\n"
                                            "PENJELASAN\n"
                                            "Pasal 1\n"
                                            "1. Cukup adalah jelas.\n");
        QCOMPARE(described(findDefinitions(text)), QStringList{"Hutan: hamparan lahan"});
    }

    // Without a Pasal 1 heading a numbered "adalah" item is not enough; the sentence has to name a
    // short form. The label "KESATU:" stays out of the term, and the explanation after PENJELASAN
    // is still left out, even though its sentence names a short form.
    void withoutPasalSatuOnlyTheNamedShortForms()
    {
        const QString text = QStringLiteral(
            "KEPUTUSAN MENTERI KEHUTANAN\n"
            "1. Hutan adalah hamparan lahan.\n"
            "KESATU: Tim Terpadu yang selanjutnya disebut Tim adalah tim yang dibentuk dengan keputusan ini.\n"
            "PENJELASAN\n"
            "Kelompok yang selanjutnya disebut Pokja adalah kelompok kerja.\n");
        QCOMPARE(described(findDefinitions(text)), QStringList{"Tim: tim yang dibentuk dengan keputusan ini"});
    }

    void occurrencesOfTheTerms()
    {
        const QString text =
            QStringLiteral("Pasal 1\n"
                           "1. Hutan adalah hamparan lahan;\n"
                           "2. Hutan lindung adalah kawasan hutan dengan fungsi lindung;\n"
                           "3. Kesatuan Pengelolaan Hutan yang selanjutnya disingkat KPH adalah wilayah pengelolaan.\n"
                           "Pasal 2\n"
                           "HUTAN lindung dan kehutanan di KPH serta Kesatuan Pengelolaan Hutan lain; hutan.\n");
        const QVector<Definition> definitions = findDefinitions(text);
        QCOMPARE(definitions.size(), 3);
        QStringList found;
        // The definition field is an index into the list handed to findTermOccurrences, so
        // occurrences are only meaningful together with that same, unchanged list.
        for (const TermOccurrence &o : findTermOccurrences(text, definitions)) {
            found.append(
                QStringLiteral("%1 -> %2").arg(text.mid(o.position, o.length), definitions[o.definition].term));
        }
        // Not a term (nor its long name) where its own item defines it, nor "hutan" inside "kehutanan" or inside a
        // longer term: "Hutan lindung" wins over "Hutan", and the long name of KPH over "Hutan".
        QCOMPARE(found, (QStringList{
                            "hutan -> Hutan", // "kawasan hutan" in item 2
                            "HUTAN lindung -> Hutan lindung",
                            "KPH -> KPH",
                            "Kesatuan Pengelolaan Hutan -> KPH",
                            "hutan -> Hutan",
                        }));
    }

    void definitionAtAPosition()
    {
        const QString text =
            QStringLiteral("Pasal 1\n1. Menteri adalah menteri kehutanan.\nPasal 2\nMenteri menetapkan.");
        const QVector<Definition> definitions = findDefinitions(text);
        const QVector<TermOccurrence> occurrences = findTermOccurrences(text, definitions);
        // The last "Menteri" is the use in Pasal 2; the earlier one is the defined term itself,
        // which is not an occurrence.
        const int use = int(text.lastIndexOf(QStringLiteral("Menteri")));
        QCOMPARE(definitionAt(occurrences, use), 0);
        // An occurrence covers its start but not its end: "Menteri" has seven letters, so offsets
        // 0 to 6 hit definition 0 and offset 7, the space after it, gives -1.
        QCOMPARE(definitionAt(occurrences, use + 6), 0);
        QCOMPARE(definitionAt(occurrences, use + 7), -1);
        QCOMPARE(definitionAt(occurrences, 0), -1);
    }

    void fromADocument()
    {
        // The same search on a document, with blocks in the place of line breaks. The positions it
        // returns must be usable as cursor positions in that document.
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Pasal 1"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("1. Satwa liar adalah binatang yang hidup liar;"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Pasal 2"));
        const QVector<Definition> definitions = findDefinitions(document);
        QCOMPARE(described(definitions), QStringList{"Satwa liar: binatang yang hidup liar"});
        QTextCursor at(&document);
        at.setPosition(definitions.first().termPosition);
        // "Satwa liar" is ten characters long, so selecting from termPosition to termPosition + 10
        // must give exactly the term.
        at.setPosition(definitions.first().termPosition + 10, QTextCursor::KeepAnchor);
        QCOMPARE(at.selectedText(), QStringLiteral("Satwa liar"));
    }
};

// QTextDocument works with fonts and needs a GUI application, which this main function creates.
QTEST_MAIN(TestDefinitions)
#include "tst_definitions.moc"
