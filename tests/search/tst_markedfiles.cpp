// Content files with a byte-order mark: searched block by block by their text, and texts that Windows-1252
// cannot hold found only where the text holds them.
#include "base/Failure.h"
#include "base/TextFile.h"
#include "search/ContentSearch.h"
#include "search/SearchRun.h"
#include "search/Utilities.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace verdalis;
using namespace verdalis::search;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What the search of a marked file answers: the whole text converted to 1252, searched as bytes.
bool wholeTextHolds(const QByteArray &bytes, const QString &text)
{
    return FindTextInBytes(text::encode1252(text::decodeText(bytes).text), text, false) >= 0;
}

} // namespace

class TestMarkedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_content = m_dir->path() + QStringLiteral("/Content/");
        QVERIFY(QDir().mkpath(m_content));
    }

    void blocksOfALargeFileAnswerAsTheWholeText_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("utf-8") << int(text::Encoding::Utf8);
        QTest::newRow("utf-16 little-endian") << int(text::Encoding::Utf16LE);
        QTest::newRow("utf-16 big-endian") << int(text::Encoding::Utf16BE);
    }

    // Several megabytes without a line of ASCII for long stretches, characters of two, three and four bytes
    // and surrogate pairs everywhere, texts placed across every megabyte edge: the block-by-block search answers
    // as the conversion of the whole file does.
    void blocksOfALargeFileAnswerAsTheWholeText()
    {
        QFETCH(int, encoding);
        QString text;
        const QString pieces[] = {QString::fromUtf8("\u0161\u00e9"), QString::fromUtf8("\u20ac"),
                                  QString::fromUtf8("\U0001F332"), QStringLiteral("ab"), QString::fromUtf8("\u0105")};
        for (int i = 0; text.size() < 3 * 1024 * 1024; ++i) {
            text += pieces[(i * 7) % 5];
            if (i % 100000 == 50000) {
                text += QStringLiteral(" hutan lindung ");
            }
        }
        const QString marker = QString::fromUtf8("Kawasan \u0160EKOR \u0105 tepi");
        for (int at : {1 << 19, (1 << 20) - 3, (1 << 20) + 1, (2 << 20) - 7, (3 << 20) - 20}) {
            text.insert(at, marker);
        }
        const QByteArray bytes = text::encodeText(text, text::Encoding(encoding));
        QVERIFY(testing::writeFile(m_content + "1.mil", bytes));
        const QStringList texts{QStringLiteral("kawasan \u0161ekor"), QStringLiteral("hutan lindung"),
                                QStringLiteral("\u00c9\u20ac"), QStringLiteral("tidak ada"), QStringLiteral("?")};
        for (const QString &t : texts) {
            QCOMPARE(contentFileContains(m_content + "1.mil", t), wholeTextHolds(bytes, t));
        }
        QVERIFY(contentFileContains(m_content + "1.mil", QString::fromUtf8("\u0160ekor \u0104 TEPI")));
    }

    // A text with a character 1252 cannot hold ("ą") once became "?" and matched every question mark: now it is
    // found in the text of marked files only, by the block search, the scan and the index alike.
    void aTextOutside1252MatchesNoQuestionMark()
    {
        QVERIFY(testing::writeFile(m_content + "1.mil", "Apa itu? hutan?"));
        QVERIFY(testing::writeFile(m_content + "2.mil",
                                   text::encodeText(QString::fromUtf8("kata \u0104 besar"), text::Encoding::Utf8)));
        QVERIFY(testing::writeFile(m_content + "3.mil",
                                   text::encodeText(QStringLiteral("tanda ? saja"), text::Encoding::Utf16LE)));
        QVERIFY(testing::writeFile(m_content + "4.mil",
                                   text::encodeText(QString::fromUtf8("\u20ac \u0105"), text::Encoding::Utf16BE)));
        const QStringList files{"1.mil", "2.mil", "3.mil", "4.mil"};
        const QString foreign = QString::fromUtf8("\u0105");
        QVERIFY(!contentFileContains(m_content + "1.mil", foreign));
        QVERIFY(contentFileContains(m_content + "2.mil", foreign)); // "Ą" with case ignored
        QVERIFY(!contentFileContains(m_content + "3.mil", foreign));
        QVERIFY(contentFileContains(m_content + "4.mil", foreign));
        QStringList plain;
        findFilesContaining(files, {}, m_content, foreign, plain);
        QCOMPARE(plain, (QStringList{"2.mil", "4.mil"}));
        for (const auto mode : {ContentSearch::Mode::Indexed, ContentSearch::Mode::ScanOnly}) {
            ContentSearch engine(m_content, m_dir->path() + QStringLiteral("/Temp/"), mode);
            for (int pass = 0; pass < 2; ++pass) {
                QStringList hits;
                engine.findFilesContaining(files, {}, foreign, hits);
                QCOMPARE(hits, plain);
                hits.clear();
                engine.findFilesContaining(files, {}, QString::fromUtf8("\u20ac \u0104"), hits);
                QCOMPARE(hits, QStringList{"4.mil"});
                hits.clear();
                engine.findFilesContaining(files, {}, QStringLiteral("?"), hits); // a question mark is still one
                QVERIFY(hits.contains(QStringLiteral("1.mil")) && hits.contains(QStringLiteral("3.mil")));
                QStringList expected;
                findFilesContaining(files, {}, m_content, QStringLiteral("?"), expected);
                QCOMPARE(hits, expected);
            }
        }
    }

    void aLargeMarkedFileIsSearchedInBoundedMemory_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("utf-8") << int(text::Encoding::Utf8);
        QTest::newRow("utf-16 little-endian") << int(text::Encoding::Utf16LE);
        QTest::newRow("utf-16 big-endian") << int(text::Encoding::Utf16BE);
    }

    // A marked file four times larger than the data memory the search program may take (a sparse file: a
    // mark, a hole read as zeros, a text at its very end): the search finds the text, so it read the file block
    // by block; a whole read could not even hold the file's bytes.
    void aLargeMarkedFileIsSearchedInBoundedMemory()
    {
        QFETCH(int, encoding);
        if (kAddressSanitizer) {
            QSKIP("AddressSanitizer's shadow memory counts against a data limit; the block reading is checked by "
                  "blocksOfALargeFileAnswerAsTheWholeText");
        }
        constexpr qint64 kLimit = 48 * 1024 * 1024;
        constexpr qint64 kFileSize = 4 * kLimit;
        testing::Installation install;
        QVERIFY(install.isValid());
        install.addContent("1.mil", "hutan kecil");
        const QByteArray whole = text::encodeText(QStringLiteral(" hutan lindung ujung"), text::Encoding(encoding));
        const qsizetype markLength = encoding == int(text::Encoding::Utf8) ? 3 : 2;
        QFile file(install.contentFolder() + "2.mil");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(whole.left(markLength)), qint64(markLength));
        QVERIFY(file.seek(kFileSize));
        QCOMPARE(file.write(whole.mid(markLength)), qint64(whole.size() - markLength));
        file.close();

        QProcess search;
        search.setChildProcessModifier([] {
            const rlimit limit{rlim_t(kLimit), rlim_t(kLimit)};
            ::setrlimit(RLIMIT_DATA, &limit);
        });
        search.start(testing::toolPath(), {"search", install.folder(), "LINDUNG UJUNG"});
        QVERIFY(search.waitForFinished(300000));
        const QString out = QString::fromUtf8(search.readAllStandardOutput());
        QVERIFY2(search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0,
                 qPrintable(QString::fromUtf8(search.readAllStandardError())));
        QCOMPARE(out.split('\n').first(), QStringLiteral("2.mil"));
        QVERIFY2(out.contains("Total Data : 1"), qPrintable(out));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_content;
};

QTEST_GUILESS_MAIN(TestMarkedFiles)
#include "tst_markedfiles.moc"
