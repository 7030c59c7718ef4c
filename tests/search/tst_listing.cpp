// The listing of the content folder: the same names in the same natural order as the system's listing sorted
// name by name, and what cannot be searched left out once.
#include "search/Utilities.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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
};

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
