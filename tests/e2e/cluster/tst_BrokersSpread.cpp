// The Brokers panel against the three-broker kit: a topic whose partitions
// are spread unevenly over the brokers (36, 18 and 6 of 60) shows each
// broker's partitions, leaders and skews as the cluster's metadata (kcat -L)
// give them, brokers below the average with their negative skew.

#include "e2e/support/AppHarness.h"
#include "e2e/support/BrokerFacts.h"
#include "e2e/support/BrokersPanelSession.h"
#include "gui/panels/brokers/BrokersTableColumnModel.h"
#include "gui/panels/brokers/BrokersView.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"

#include <QtCore/QLocale>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QTableView>
#include <cmath>

using namespace orvanta;
using namespace orvanta::tests::e2e;
using gui::panels::brokers::BrokersColumn;
using gui::panels::brokers::BrokersView;
using orvanta::tests::kitTool;

namespace {

// The skew of one count against the average over the brokers that hold
// any, in percent with one decimal, as the panel shows it.
QString expectedSkew(int count, const QList<int>& counts, int partitions)
{
    QList<int> held;
    for (int c : counts) {
        if (c > 0) {
            held << c;
        }
    }
    if (partitions < 50 || held.isEmpty()) {
        return QStringLiteral("N/A");
    }
    double sum = 0;
    for (int c : held) {
        sum += c;
    }
    const double average = sum / double(held.size());
    const double skew = std::round((count - average) / average * 100.0 * 10.0) / 10.0;
    return QLocale().toString(skew, 'f', QLocale::FloatingPointShortest);
}

} // namespace

class TestBrokersSpread : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    BrokersPanelSession m_session;
    const QString m_topic = QStringLiteral("e2e-spread-") + QUuid::createUuid().toString(QUuid::Id128).left(8);

    BrokersView* panel() const { return m_session.panel(); }
    QTableView* table() const { return m_session.table(); }
    QString cell(int id, BrokersColumn column) const
    {
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            if (table()->model()->index(row, int(BrokersColumn::BROKER_ID)).data().toString() == QString::number(id)) {
                return table()->model()->index(row, int(column)).data().toString();
            }
        }
        return QStringLiteral("<not listed>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        // The extra brokers may still be joining the cluster.
        QVERIFY(AppHarness::waitFor(
            [&] {
                const auto metadata = metadataByKcat(bootstrap);
                return metadata && metadata->brokers.size() == 3;
            },
            std::chrono::seconds(60)));
        QStringList assignment;
        for (int partition = 0; partition < 60; ++partition) {
            assignment << (partition < 36 ? QStringLiteral("1")
                    : partition < 54      ? QStringLiteral("2")
                                          : QStringLiteral("3"));
        }
        const auto made = kitTool(QStringLiteral("org.apache.kafka.tools.TopicCommand"),
            { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--create"), QStringLiteral("--topic"),
                m_topic, QStringLiteral("--replica-assignment"), assignment.join(u',') });
        QVERIFY2(made.exitCode == 0, qPrintable(made.errors));

        // The user connects the cluster and opens its Brokers section.
        QVERIFY(m_session.open(m_app, QStringLiteral("kit-spread"), bootstrap));
        QVERIFY(AppHarness::waitFor([this] { return m_session.rows() == 3; }, std::chrono::seconds(60)));
    }

    // Partitions, leaders and both skews of the three brokers, as computed
    // from the metadata at a moment when they hold still around a refresh.
    void spreadMatchesTheMetadata()
    {
        std::optional<Metadata> before;
        std::optional<Metadata> after;
        QStringList mismatches;
        for (int attempt = 0; attempt < 8; ++attempt) {
            before = metadataByKcat(m_bootstrap);
            QVERIFY(before);
            QVERIFY(m_session.renewAndRefresh());
            after = metadataByKcat(m_bootstrap);
            QVERIFY(after);
            QCOMPARE(after->brokers.size(), 3);
            QList<int> replicas;
            QList<int> leaders;
            int partitions = 0;
            for (const BrokerFacts& facts : after->brokers) {
                replicas << facts.replicas;
                leaders << facts.leaders;
                partitions += facts.leaders;
            }
            mismatches.clear();
            for (auto it = after->brokers.cbegin(); it != after->brokers.cend(); ++it) {
                const QStringList expected { QString::number(it->replicas), QString::number(it->leaders),
                    expectedSkew(it->replicas, replicas, partitions), expectedSkew(it->leaders, leaders, partitions) };
                const QStringList shown { cell(it.key(), BrokersColumn::ONLINE_PARTITIONS),
                    cell(it.key(), BrokersColumn::LEADERS), cell(it.key(), BrokersColumn::PARTITION_SKEW),
                    cell(it.key(), BrokersColumn::LEADER_SKEW) };
                if (expected != shown) {
                    mismatches << QStringLiteral("broker %1: shown %2, expected %3")
                                      .arg(it.key())
                                      .arg(shown.join(u' '), expected.join(u' '));
                }
            }
            // Brokers only: a KRaft broker names a random live broker as the controller.
            if (before->brokers == after->brokers && mismatches.isEmpty()) {
                break;
            }
            QTest::qWait(1000);
        }
        QVERIFY2(before->brokers == after->brokers, "the metadata did not hold still");
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
        // The broker with the fewest partitions is below the average.
        QVERIFY2(cell(3, BrokersColumn::PARTITION_SKEW).startsWith(u'-'),
            qPrintable(cell(3, BrokersColumn::PARTITION_SKEW)));
        QVERIFY(cell(1, BrokersColumn::LEADERS).toInt() >= 36);
    }

    void cleanupTestCase()
    {
        m_session.close();
        m_app.stop();
        kitTool(QStringLiteral("org.apache.kafka.tools.TopicCommand"),
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--delete"), QStringLiteral("--topic"),
                m_topic });
    }
};

QTEST_MAIN(TestBrokersSpread)
#include "tst_BrokersSpread.moc"
