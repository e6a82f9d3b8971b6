// The Brokers panel as a user meets it, against the kit's broker: the
// cluster connected from the tool bar and its Brokers section opened in the
// cluster tree; the brokers table against the broker's metadata (kcat -L),
// the selected broker's log directories and disk usage against the broker's
// log-dirs tool, and its settings against the broker's config tool.

#include "e2e/support/AppHarness.h"
#include "e2e/support/BrokerFacts.h"
#include "e2e/support/BrokersPanelSession.h"
#include "gui/panels/brokers/BrokerOverviewTabViewModel.h"
#include "gui/panels/brokers/BrokersTableColumnModel.h"
#include "gui/panels/brokers/BrokersView.h"
#include "gui/panels/brokers/BrokersViewModel.h"
#include "gui/panels/brokers/LogDirsTable.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/helpers/Card.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtCore/QProcess>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace orvanta;
using namespace orvanta::tests::e2e;
using gui::panels::brokers::BrokersColumn;
using gui::panels::brokers::BrokersView;
using orvanta::tests::kitTool;

namespace {

logic::state::OrvantaStateManager& store()
{
    return AppHarness::store();
}

// Looks the card up by object name and reads the first label of its body, which may be the label
// itself or a widget around it. The bracketed texts stand in for a missing card or label, so that
// the lookup doesn't crash and a failed comparison shows what was absent.
QString cardText(QWidget* panel, const char* card)
{
    auto* found = panel->findChild<widgets::controls::helpers::Card*>(QString::fromLatin1(card));
    if (!found || !found->getBody()) {
        return QStringLiteral("<no card>");
    }
    auto* label = qobject_cast<QLabel*>(found->getBody());
    if (!label) {
        label = found->getBody()->findChild<QLabel*>();
    }
    return label ? label->text() : QStringLiteral("<no text>");
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and they share one application, one
// session and one topic. settingsMatchTheConfigTool works on the broker that logDirsMatchTheTool
// has selected, so the two can't change places and the settings test can't run alone.
class TestBrokersPanel : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    BrokersPanelSession m_session;
    // Eight random hex digits keep the topics of different runs apart, so a topic left behind by
    // an earlier run doesn't make the creation fail.
    const QString m_topic = QStringLiteral("e2e-brokers-") + QUuid::createUuid().toString(QUuid::Id128).left(8);

    BrokersView* panel() const { return m_session.panel(); }
    QTableView* table() const { return m_session.table(); }
    int rows() const { return m_session.rows(); }
    // Reads the display text of a cell. The enum's number is used as the column index, so the
    // order of BrokersColumn has to be the order of the model's columns.
    QString cell(int row, BrokersColumn column) const
    {
        return table()->model()->index(row, int(column)).data().toString();
    }

    // What the table shows, in the form of the metadata.
    Metadata shown() const
    {
        Metadata metadata;
        // A card that is missing or holds no number gives 0 here, which differs from the -1 of
        // metadata without a controller.
        metadata.controller = cardText(panel(), "controllerCard").toInt();
        for (int row = 0; row < rows(); ++row) {
            BrokerFacts facts;
            facts.host = cell(row, BrokersColumn::HOST);
            facts.port = cell(row, BrokersColumn::PORT).toInt();
            // kcat's count covers the replicas assigned to the broker, while this column is named
            // for online ones, so the two agree as long as the assigned replicas are online.
            facts.replicas = cell(row, BrokersColumn::ONLINE_PARTITIONS).toInt();
            facts.leaders = cell(row, BrokersColumn::LEADERS).toInt();
            metadata.brokers.insert(cell(row, BrokersColumn::BROKER_ID).toInt(), facts);
        }
        return metadata;
    }

    // Selects a broker through a real mouse event and reports whether the store took the selection
    // up. The store is read right after the click without waiting, so the selection has to reach
    // it within the event's handling. Returns false when no row has the id.
    bool clickBroker(int id)
    {
        for (int row = 0; row < rows(); ++row) {
            const QModelIndex index = table()->model()->index(row, int(BrokersColumn::BROKER_ID));
            if (index.data().toString() == QString::number(id)) {
                // Scrolling comes first because visualRect depends on the scroll position, and a
                // row outside the viewport can't be hit. The click goes to the viewport, which is
                // the widget whose coordinates visualRect uses.
                table()->scrollTo(index);
                QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(index).center());
                const auto selected = store().getSelectedBroker(m_session.cluster())->get();
                return selected && selected->broker.getId() == id;
            }
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        // Kept for the later tests and the cleanup, which run the tools against the same address.
        m_bootstrap = bootstrap;
        // A topic of its own with records, so the broker holds data to measure.
        const auto made = kitTool(QStringLiteral("org.apache.kafka.tools.TopicCommand"),
            { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--create"), QStringLiteral("--topic"),
                m_topic, QStringLiteral("--partitions"), QStringLiteral("3") });
        QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
        QProcess kcat;
        kcat.start(QStringLiteral("kcat"),
            { QStringLiteral("-P"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), m_topic });
        QVERIFY(kcat.waitForStarted(10000));
        // In producer mode kcat takes one record per line, so this makes 300 records.
        for (int i = 0; i < 300; ++i) {
            kcat.write(QStringLiteral("record %1\n").arg(i).toUtf8());
        }
        // kcat reads until its input ends; with the channel left open it would go on waiting and
        // waitForFinished would run out of time.
        kcat.closeWriteChannel();
        QVERIFY(kcat.waitForFinished(60000) && kcat.exitCode() == 0);

        // The user connects the cluster and opens its Brokers section.
        QVERIFY(m_session.open(m_app, QStringLiteral("kit-brokers"), bootstrap));
        // The session reports success once the panel is visible, and the rows may follow later.
        // logDirsMatchTheTool takes the first broker of the list and so needs at least one.
        QVERIFY(AppHarness::waitFor([this] { return rows() > 0; }, std::chrono::seconds(60)));
        // No broker is selected yet, so the lower tabs are off and the subtitle is empty;
        // logDirsMatchTheTool checks the opposite after its click.
        QVERIFY(!panel()->lowerTabs()->isEnabled());
        QCOMPARE(panel()->subtitle()->text(), QString());
    }

    // Id, host, port, partitions and leaders of every broker, and the active
    // controller, as the cluster's metadata has them. Other tests make and
    // delete topics on the same broker: the comparison waits for a moment
    // when the metadata hold still around a refresh.
    void brokersMatchTheMetadata()
    {
        std::optional<Metadata> before;
        std::optional<Metadata> after;
        Metadata table;
        // Tries up to eight rounds with a second's pause between them. A topic created between the
        // two kcat readings makes them differ, and the round is repeated with fresh values. A tool
        // or refresh that fails ends the test at once, as waiting doesn't mend that.
        for (int attempt = 0; attempt < 8; ++attempt) {
            before = metadataByKcat(m_bootstrap);
            QVERIFY(before);
            QVERIFY(m_session.renewAndRefresh());
            table = shown();
            after = metadataByKcat(m_bootstrap);
            QVERIFY(after);
            if (before == after && table == *after) {
                break;
            }
            QTest::qWait(1000);
        }
        QVERIFY2(before == after, "the metadata did not hold still");
        // The loop has compared whole structs, which tells only equal or not. The fields are
        // compared once more one by one, so that a failure names the value that differs.
        QCOMPARE(table.brokers.keys(), after->brokers.keys());
        for (auto it = after->brokers.cbegin(); it != after->brokers.cend(); ++it) {
            const BrokerFacts& facts = table.brokers.value(it.key());
            QCOMPARE(facts.host, it->host);
            QCOMPARE(facts.port, it->port);
            QCOMPARE(facts.replicas, it->replicas);
            QCOMPARE(facts.leaders, it->leaders);
        }
        QCOMPARE(table.controller, after->controller);
        QCOMPARE(cardText(panel(), "brokerCountCard"), QString::number(after->brokers.size()));
        QVERIFY(AppHarness::notificationShown(QStringLiteral("Found %1 brokers.").arg(after->brokers.size())));
        QVERIFY(!cardText(panel(), "versionCard").isEmpty());
        QVERIFY(!panel()->brokersPlaceholder()->isVisible());
    }

    // The selected broker's log directories: their paths, topic and partition
    // counts as the log-dirs tool lists them, and the broker's disk usage as
    // the sum of the sizes the tool reports.
    void logDirsMatchTheTool()
    {
        const int broker = store().getClusterBrokers(m_session.cluster())->items().first().broker.getId();
        QVERIFY(clickBroker(broker));
        QVERIFY(panel()->lowerTabs()->isEnabled());
        QCOMPARE(panel()->subtitle()->text(), QStringLiteral(" / %1").arg(broker));
        panel()->lowerTabs()->setCurrentIndex(1);
        QTableView* dirsTable = panel()->logDirsTab()->table();

        std::optional<QMap<QString, DirFacts>> before;
        std::optional<QMap<QString, DirFacts>> after;
        QMap<QString, DirFacts> shownDirs;
        // No sum of sizes is negative, so a disk usage that was never read can't pass for an empty
        // broker.
        qint64 shownSize = -1;
        for (int attempt = 0; attempt < 8; ++attempt) {
            before = logDirsByTool(m_bootstrap, broker);
            QVERIFY(before);
            QVERIFY(m_session.renewAndRefresh());
            // The refresh re-selects the broker with its new data.
            QVERIFY(AppHarness::waitFor([&] { return dirsTable->model()->rowCount() == int(before->size()); }));
            // Without this, a directory seen in an earlier round would stay in the map after it
            // had gone from the table.
            shownDirs.clear();
            for (int row = 0; row < dirsTable->model()->rowCount(); ++row) {
                auto text = [&](int column) { return dirsTable->model()->index(row, column).data().toString(); };
                // Column 0 is the path, 2 the topic count and 3 the partition count. The size
                // stays 0 here, because sizes are compared as one sum for the broker and not per
                // directory.
                shownDirs.insert(text(0), { text(2).toInt(), text(3).toInt(), 0 });
            }
            const auto selected = store().getSelectedBroker(m_session.cluster())->get();
            QVERIFY(selected);
            shownSize = selected->diskUsageDTO.getSegmentSize().value_or(-1);
            after = logDirsByTool(m_bootstrap, broker);
            QVERIFY(after);
            qint64 toolSize = 0;
            // Works on a copy, since before == after has to compare the sizes as well. Two
            // directories of 100 and 50 bytes give a toolSize of 150, and their sizes in the copy
            // become 0 to match the rows read from the table.
            auto counts = *after;
            for (auto& dir : counts) {
                toolSize += dir.size;
                dir.size = 0;
            }
            if (before == after && shownDirs == counts && shownSize == toolSize) {
                break;
            }
            QTest::qWait(1000);
        }
        QVERIFY2(before == after, "the log directories did not hold still");
        QCOMPARE(shownDirs.keys(), after->keys());
        qint64 toolSize = 0;
        int toolPartitions = 0;
        for (auto it = after->cbegin(); it != after->cend(); ++it) {
            QCOMPARE(shownDirs.value(it.key()).topics, it->topics);
            QCOMPARE(shownDirs.value(it.key()).partitions, it->partitions);
            toolSize += it->size;
            toolPartitions += it->partitions;
        }
        QCOMPARE(shownSize, toolSize);
        // The Disk Usage cell reads "<size> / <replicas> segments".
        for (int row = 0; row < rows(); ++row) {
            if (cell(row, BrokersColumn::BROKER_ID) == QString::number(broker)) {
                // Only the end is compared, which leaves the formatting of the size open. The
                // slash in front keeps 3 segments from matching a cell that reads 13.
                QVERIFY2(
                    cell(row, BrokersColumn::DISK_USAGE).endsWith(QStringLiteral(" / %1 segments").arg(toolPartitions)),
                    qPrintable(cell(row, BrokersColumn::DISK_USAGE)));
            }
        }
        QVERIFY(!panel()->logDirsTab()->errorLabel()->isVisible());
    }

    // The selected broker's settings: values as the config tool describes
    // them, the source behind each row as well, and every setting the broker
    // marks sensitive masked.
    void settingsMatchTheConfigTool()
    {
        const auto selected = store().getSelectedBroker(m_session.cluster())->get();
        QVERIFY(selected);
        const int broker = selected->broker.getId();
        panel()->lowerTabs()->setCurrentIndex(2);
        const QMap<QString, SettingFacts> tool = settingsByTool(m_bootstrap, broker);
        // settingsByTool has no separate sign for a failed run. Without this bound, an empty map
        // would let the loop over the tool's settings pass without comparing anything.
        QVERIFY(tool.size() > 100);
        QTableView* settings = panel()->settingsTab()->tableView();
        QMap<QString, QString> shownValues;
        for (int row = 0; row < settings->model()->rowCount(); ++row) {
            shownValues.insert(
                settings->model()->index(row, 0).data().toString(), settings->model()->index(row, 1).data().toString());
        }
        QMap<QString, QString> sources;
        // The sources are taken from the view model's entries, not from the table, of which just
        // the name and value columns are read.
        for (const auto& entry : panel()->viewModel()->selectedBrokerConfig()->items()) {
            sources.insert(entry.getName(), sourceName(entry.getSource()));
        }
        int sensitive = 0;
        for (const QString& name :
            { QStringLiteral("log.dirs"), QStringLiteral("node.id"), QStringLiteral("num.network.threads"),
                QStringLiteral("alter.log.dirs.replication.quota.window.num") }) {
            // QMap::value gives an empty default for an unknown name, so a setting missing on both
            // sides would otherwise compare as equal.
            QVERIFY2(tool.contains(name), qPrintable(name));
            QCOMPARE(shownValues.value(name), tool.value(name).value);
            QCOMPARE(sources.value(name), tool.value(name).source);
        }
        for (auto it = tool.cbegin(); it != tool.cend(); ++it) {
            QVERIFY2(shownValues.contains(it.key()), qPrintable(it.key()));
            if (it->sensitive) {
                ++sensitive;
                QCOMPARE(shownValues.value(it.key()), QStringLiteral("[hidden]"));
            } else if (it->value != QStringLiteral("null")) {
                // The tool prints the word null for a setting without a value; what the table
                // shows for such a setting isn't compared.
                QCOMPARE(shownValues.value(it.key()), it->value);
            }
        }
        // Makes sure that the check for masked values has run at least once.
        QVERIFY(sensitive > 0);

        // The filter keeps the rows whose name or value holds the text.
        QTest::keyClicks(panel()->settingsTab()->searchField(), QStringLiteral("log.dirs"));
        // The lower bound shows that matching rows stay and the upper one that the others have
        // gone; the wait leaves the filter time to take effect.
        QVERIFY(AppHarness::waitFor(
            [&] { return settings->model()->rowCount() >= 1 && settings->model()->rowCount() < 5; }));
    }

    // Runs after failed tests as well. The session's listener writes to a member of this object
    // and hangs on the store's list, so it is unsubscribed before the application stops. The topic
    // goes last, when nothing in the application reads it any more.
    void cleanupTestCase()
    {
        m_session.close();
        m_app.stop();
        kitTool(QStringLiteral("org.apache.kafka.tools.TopicCommand"),
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--delete"), QStringLiteral("--topic"),
                m_topic });
    }
};

QTEST_MAIN(TestBrokersPanel)
#include "tst_BrokersPanel.moc"
