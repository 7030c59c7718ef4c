// The start-up update as one transaction: what another program does to the catalogue at the same time.
#include "base/Failure.h"
#include "base/TextFile.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueUpdate.h"
#include "catalogue/Database.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace verdalis;
using namespace verdalis::catalogue;

namespace {

QByteArray contentFile(const QString &noDokumen)
{
    return text::encode1252(QStringLiteral("<No_Dokumen>%1<No_Dokumen>\r\n<Tanggal>2005-02-01<Tanggal>\r\n"
                                           "<Tentang>Hutan Lindung<Tentang>\r\nPasal 1\r\n")
                                .arg(noDokumen));
}

int recordsNumbered(Connection &connection, qint64 number)
{
    Query query(&connection);
    query.setStatement(QStringLiteral("select No_Data from Peraturan where No_Data = ?"), {number});
    query.open();
    return query.recordCount();
}

} // namespace

class TestUpdateTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_content = m_dir->path() + QStringLiteral("/File/Content/");
        QVERIFY(QDir().mkpath(m_content));
        m_database = m_dir->path() + QStringLiteral("/peraturan.mdb");
        createCatalogue(m_database);
        m_connection = std::make_unique<Connection>();
        m_connection->setConnectionString(connectionStringFor(m_database));
        m_other = std::make_unique<Connection>();
        m_other->setConnectionString(connectionStringFor(m_database));
        for (int number : {4001, 4002, 4003}) {
            QVERIFY(testing::writeFile(m_content + QStringLiteral("%1.mil").arg(number),
                                       contentFile(QStringLiteral("P.%1/2005").arg(number))));
        }
    }

    void cleanup()
    {
        m_catalogue.reset();
        m_connection.reset();
        m_other.reset();
        m_dir.reset();
    }

    // A second program started at the same moment read the same catalogue and added one of the regulations
    // before this update wrote: the record is there once, and the others are added.
    void aRecordAddedMeanwhileIsAddedOnce()
    {
        openCatalogue();
        insertRecord(*m_other, CatalogueRecord{QStringLiteral("Peraturan Menteri Kehutanan"), 4002,
                                               QStringLiteral("P.4002/2005"), QStringLiteral("2005-02-01"), QString(),
                                               QStringLiteral("Hutan Lindung"), QString(), QString()});
        const UpdateOutcome outcome =
            addTaggedContentFiles({"4001.mil", "4002.mil", "4003.mil"}, m_content, *m_catalogue, *m_connection, {});
        QCOMPARE(outcome.added, 2);
        QCOMPARE(outcome.notAdded, QStringList());
        for (int number : {4001, 4002, 4003}) {
            QCOMPARE(recordsNumbered(*m_connection, number), 1);
        }
    }

    // Another program holds the catalogue's write lock for the whole update: the lock is met once, told once
    // with every file it kept out, and nothing is stored.
    void aLockedCatalogueIsReportedOnce()
    {
        openCatalogue();
        m_other->execute(QStringLiteral("begin immediate transaction"));
        QStringList statuses;
        const UpdateOutcome outcome =
            addTaggedContentFiles({"4001.mil", "4002.mil", "4003.mil"}, m_content, *m_catalogue, *m_connection,
                                  [&](const QString &status) { statuses.append(status); });
        m_other->execute(QStringLiteral("rollback"));
        QCOMPARE(outcome.added, 0);
        QCOMPARE(outcome.notAdded.size(), 1);
        const QString &message = outcome.notAdded.first();
        QVERIFY2(message.contains(QStringLiteral("3 berkas")), qPrintable(message));
        for (const char *name : {"4001.mil", "4002.mil", "4003.mil"}) {
            QVERIFY2(message.contains(QLatin1String(name)), qPrintable(message));
        }
        QCOMPARE(statuses.size(), 3);
        QCOMPARE(recordsNumbered(*m_connection, 4001), 0);

        // Once the lock is gone, the next start adds them.
        openCatalogue();
        const UpdateOutcome next =
            addTaggedContentFiles({"4001.mil", "4002.mil", "4003.mil"}, m_content, *m_catalogue, *m_connection, {});
        QCOMPARE(next.added, 3);
    }

    // A candidate the database rejects takes back its own record only; the records around it are committed.
    void aRejectedRecordLeavesTheOthersInTheTransaction()
    {
        // A trigger stands for a database that refuses one row.
        m_other->execute(QStringLiteral("create trigger refuse before insert on Peraturan when new.No_Data = 4002 "
                                        "begin select raise(abort, 'ditolak'); end"));
        openCatalogue();
        const UpdateOutcome outcome =
            addTaggedContentFiles({"4001.mil", "4002.mil", "4003.mil"}, m_content, *m_catalogue, *m_connection, {});
        QCOMPARE(outcome.added, 2);
        QCOMPARE(outcome.notAdded.size(), 1);
        QVERIFY2(outcome.notAdded.first().startsWith(QStringLiteral("4002.mil: ")),
                 qPrintable(outcome.notAdded.first()));
        QCOMPARE(recordsNumbered(*m_other, 4001), 1);
        QCOMPARE(recordsNumbered(*m_other, 4002), 0);
        QCOMPARE(recordsNumbered(*m_other, 4003), 1);
    }

private:
    void openCatalogue()
    {
        m_catalogue = std::make_unique<Query>(m_connection.get());
        m_catalogue->setStatement(QStringLiteral("select * from Peraturan"));
        m_catalogue->open();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_content;
    QString m_database;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Connection> m_other;
    std::unique_ptr<Query> m_catalogue;
};

QTEST_GUILESS_MAIN(TestUpdateTransaction)
#include "tst_updatetransaction.moc"
