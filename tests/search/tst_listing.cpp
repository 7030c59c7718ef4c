// The listing of the content folder: the same names in the same natural order as the system's listing sorted
// name by name, and what cannot be searched left out once.
#include "search/Utilities.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace verdalis;
using namespace verdalis::search;

class TestListing : public QObject
{
    Q_OBJECT

private slots:
    // Numbers of every length, leading zeros, the same number with other endings, digits of other scripts,
    // names without a number: the quick order by leading number agrees with naturalLess everywhere.
    void listingKeepsNaturalOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QRandomGenerator random(404);
        const QStringList endings{".mil", ".MIL", "", ".mil.bak", "a.mil", "_2.mil", ".1.mil"};
        QStringList written;
        for (int k = 0; k < 600; ++k) {
            QString name;
            switch (random.bounded(6)) {
            case 0:
                name = QString::number(random.bounded(30));
                break;
            case 1:
                name = QStringLiteral("0") + QString::number(random.bounded(200));
                break;
            case 2:
                name = QString::number(random.bounded(1, 100000));
                break;
            case 3:
                name = QString::number(random.bounded(10)) + QString(QChar(0x0663)); // an Arabic-Indic three
                break;
            case 4:
                name = QStringLiteral("1234567890123456789") + QString::number(random.bounded(10));
                break;
            default:
                name = QStringLiteral("peraturan") + QString::number(random.bounded(50));
                break;
            }
            name += endings[random.bounded(int(endings.size()))];
            if (!written.contains(name)) {
                QVERIFY(testing::writeFile(dir.filePath(name), "x"));
                written.append(name);
            }
        }
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("77.mil")))); // a folder is never listed
        std::sort(written.begin(), written.end(), naturalLess);

        QStringList listed;
        ListFiles(dir.path() + QLatin1Char('/'), listed);
        QCOMPARE(listed, written);
        QStringList content;
        QStringList skipped;
        listContentFiles(dir.path() + QLatin1Char('/'), content, skipped);
        QCOMPARE(content, written);
        QVERIFY(skipped.isEmpty());
    }

    // The listing with statuses lists and skips exactly what the plain one does, and beside each name stands what
    // the system says of that file; a link is left for the search to look at itself.
    void statusesStandBesideTheirNames()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        QRandomGenerator random(405);
        for (int k = 0; k < 300; ++k) {
            QVERIFY(testing::writeFile(folder + QString::number(random.bounded(100000)) + QStringLiteral(".mil"),
                                       QByteArray(random.bounded(50), 'x')));
        }
        QVERIFY(testing::writeFile(folder + QStringLiteral("sasaran.mil"), "hutan"));
        QCOMPARE(::symlink("sasaran.mil", QFile::encodeName(folder + QStringLiteral("tautan.mil")).constData()), 0);
        QCOMPARE(::symlink("tidak-ada.mil", QFile::encodeName(folder + QStringLiteral("putus.mil")).constData()), 0);

        QStringList plain;
        QStringList plainSkipped;
        listContentFiles(folder, plain, plainSkipped);
        QStringList names;
        QStringList skipped;
        std::vector<FileStatus> statuses;
        listContentFiles(folder, names, skipped, statuses);
        QCOMPARE(names, plain);
        QCOMPARE(skipped, plainSkipped);
        QCOMPARE(skipped, QStringList{"putus.mil: tautan yang tidak menunjuk ke berkas"});
        QCOMPARE(statuses.size(), size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i) {
            const FileStatus &s = statuses[size_t(i)];
            QCOMPARE(s.known, names[i] != QStringLiteral("tautan.mil"));
            if (!s.known) {
                continue;
            }
            struct stat st;
            QCOMPARE(::lstat(QFile::encodeName(folder + names[i]).constData(), &st), 0);
            QCOMPARE(s.size, qint64(st.st_size));
            QCOMPARE(s.inode, qint64(st.st_ino));
            QCOMPARE(s.device, qint64(st.st_dev));
            QCOMPARE(s.modifiedNs, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
            QCOMPARE(s.changedNs, qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec);
            QCOMPARE(s.mode, quint32(st.st_mode));
            QCOMPARE(s.owner, quint32(st.st_uid));
            QCOMPARE(s.links, quint32(st.st_nlink));
        }
    }
};

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
