// The topic browser against the kit's broker: the list, creating a topic in
// the dialog, changing one setting, filtering and deleting, each checked with
// the broker's own tools.

#include "e2e/support/AppHarness.h"
#include "integration/support/KitEnvironment.h"

#include "gui/cluster/topic/TopicsListView.h"
#include "gui/cluster/topic/create/TopicCreateUpdateDialogView.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "widgets/controls/InfoTextField.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <thread>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

// The broker's own tool; its standard output.
QString kitTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../kit/kafka-kit"), QStringList { QStringLiteral("tool") } + arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList brokerTopics(const QString& bootstrap)
{
    QStringList topics = kitTool({ QStringLiteral("org.apache.kafka.tools.TopicCommand"),
        QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--list") })
                             .split(u'\n', Qt::SkipEmptyParts);
    for (QString& topic : topics) {
        topic = topic.trimmed();
    }
    topics.removeAll(QString());
    return topics;
}

QVariant treeNode(const model::cluster::ClusterContext& cluster, model::cluster::ClusterGroupHierarchyType type)
{
    auto context = std::make_shared<model::cluster::ClusterContext>(cluster);
    return QVariant::fromValue(std::make_shared<model::cluster::ClusterGroupTreeNode>(
        model::cluster::ClusterNamedGroup(type, context, QStringLiteral("node"), QString())));
}

int rows(gui::cluster::topic::TopicsListView* list)
{
    return list->table()->model()->rowCount();
}

} // namespace

class TestTopicBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        kitTool({ QStringLiteral("org.apache.kafka.tools.TopicCommand"), QStringLiteral("--bootstrap-server"), bootstrap,
            QStringLiteral("--create"), QStringLiteral("--if-not-exists"), QStringLiteral("--topic"), m_configured,
            QStringLiteral("--partitions"), QStringLiteral("1"), QStringLiteral("--config"),
            QStringLiteral("segment.bytes=536870912"), QStringLiteral("--config"), QStringLiteral("retention.ms=-1") });
        AppHarness::Options options;
        options.clustersFile = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"kit-topics\", \"clusterProperties\" : "
                               "{ \"name\" : \"kit\", \"bootstrapServers\" : \""
            + bootstrap.toUtf8() + "\" } } ] }";
        m_app.start(options);
        auto& injector = logic::injector::ServiceInjector::instance();
        auto& store = injector.getStateManager();
        QVERIFY(AppHarness::waitFor([&store] { return store.getAllClusterConfigs().size() == 1; }));
        m_cluster = store.getAllClusterConfigs().at(0);
        auto* facade = &injector.getKafkaWrapperService();
        const auto cluster = m_cluster;
        bool connected = false;
        std::thread worker([&] { connected = facade->testConnection(cluster).isSuccess(); });
        QVERIFY(AppHarness::waitFor([&] { return connected; }, std::chrono::seconds(60)));
        worker.join();
        m_cluster.getSuccessfulConnect()->set(true);
        store.setActiveCluster(m_cluster);
        store.setSelectedClusterTreeNode(m_cluster, treeNode(m_cluster, model::cluster::ClusterGroupHierarchyType::TOPICS));
        QVERIFY(AppHarness::waitFor([this] { return (m_list = AppHarness::find<gui::cluster::topic::TopicsListView>(
                                                         QStringLiteral("topicsListView"))) != nullptr; }));
    }

    void listCountEqualsTheBrokers()
    {
        const QStringList topics = brokerTopics(m_bootstrap);
        QVERIFY(topics.contains(m_configured));
        QVERIFY(AppHarness::waitFor([&] { return rows(m_list) == topics.size(); }, std::chrono::seconds(30)));
    }

    void createInTheDialog()
    {
        AppHarness::find<QToolButton>(QStringLiteral("topicCreateBtn"))->click();
        QPointer<gui::cluster::topic::create::TopicCreateUpdateDialogView> dialog;
        QVERIFY(AppHarness::waitFor([&] {
            return (dialog = AppHarness::find<gui::cluster::topic::create::TopicCreateUpdateDialogView>(
                        QStringLiteral("topicCreateUpdateDialog")))
                != nullptr;
        }));
        dialog->findChild<widgets::controls::InfoTextField*>(QStringLiteral("name"))->getTextField()->setText(m_created);
        auto* partitions = dialog->findChild<QWidget*>(QStringLiteral("partitionsSpinner"))->findChild<QLineEdit*>();
        partitions->setText(QStringLiteral("3"));
        Q_EMIT dialog->findChild<QLabel*>(QStringLiteral("oneDay"))->linkActivated(QStringLiteral("#"));
        const qsizetype answered = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("createUpdateBtn"))->click();
        QVERIFY(AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60)));
        const QString description = kitTool({ QStringLiteral("org.apache.kafka.tools.TopicCommand"),
            QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--describe"), QStringLiteral("--topic"),
            m_created });
        QVERIFY2(description.contains(QStringLiteral("PartitionCount: 3")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("retention.ms=86400000")), qPrintable(description));
        QVERIFY(AppHarness::waitFor([&] { return rows(m_list) == brokerTopics(m_bootstrap).size(); }, std::chrono::seconds(30)));
        dialog->close();
    }

    void changeOneSettingKeepsTheOthers()
    {
        auto& store = logic::injector::ServiceInjector::instance().getStateManager();
        std::optional<pt::model::InternalTopic> configured;
        for (const auto& topic : store.getClusterTopics(m_cluster)->items()) {
            if (topic.getName() == m_configured) {
                configured = topic;
            }
        }
        QVERIFY(configured);
        store.setSelectedTopic(m_cluster, configured);
        AppHarness::find<QToolButton>(QStringLiteral("topicEditBtn"))->click();
        QPointer<gui::cluster::topic::create::TopicCreateUpdateDialogView> dialog;
        QVERIFY(AppHarness::waitFor([&] {
            dialog = AppHarness::find<gui::cluster::topic::create::TopicCreateUpdateDialogView>(
                QStringLiteral("topicCreateUpdateDialog"));
            return dialog && dialog->getViewModel().isUpdate();
        }));
        Q_EMIT dialog->findChild<QLabel*>(QStringLiteral("oneMb"))->linkActivated(QStringLiteral("#"));
        const qsizetype answered = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("createUpdateBtn"))->click();
        QVERIFY(AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60)));
        const QString configs = kitTool({ QStringLiteral("org.apache.kafka.tools.ConfigCommand"),
            QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--describe"),
            QStringLiteral("--entity-type"), QStringLiteral("topics"), QStringLiteral("--entity-name"), m_configured });
        QVERIFY2(configs.contains(QStringLiteral("max.message.bytes=1048576")), qPrintable(configs));
        QVERIFY2(configs.contains(QStringLiteral("segment.bytes=536870912")), qPrintable(configs));
        QVERIFY2(configs.contains(QStringLiteral("retention.ms=-1")), qPrintable(configs));
        dialog->close();
    }

    void filterByText()
    {
        m_list->filterField()->setText(QStringLiteral("E2E-CREATED"));
        QVERIFY(AppHarness::waitFor([&] { return rows(m_list) == 1; }));
        QCOMPARE(m_list->table()->model()->index(0, 0).data().toString(), m_created);
        m_list->table()->selectRow(0);
        m_list->filterField()->clear();
        QVERIFY(AppHarness::waitFor([&] { return rows(m_list) > 1; }));
    }

    void deleteTheCreatedTopic()
    {
        auto& store = logic::injector::ServiceInjector::instance().getStateManager();
        QCOMPARE(store.getSelectedTopic(m_cluster)->get()->getName(), m_created);
        m_app.answerNextDialog(QStringLiteral("Delete"));
        AppHarness::find<QToolButton>(QStringLiteral("topicRemoveBtn"))->click();
        QVERIFY(AppHarness::waitFor([&] { return !brokerTopics(m_bootstrap).contains(m_created); }, std::chrono::seconds(60)));
        QVERIFY(AppHarness::waitFor([&] { return !store.getSelectedTopic(m_cluster)->get(); }, std::chrono::seconds(30)));
    }

    void cleanupTestCase()
    {
        kitTool({ QStringLiteral("org.apache.kafka.tools.TopicCommand"), QStringLiteral("--bootstrap-server"), m_bootstrap,
            QStringLiteral("--delete"), QStringLiteral("--if-exists"), QStringLiteral("--topic"), m_configured });
        m_app.stop();
    }

private:
    AppHarness m_app;
    QString m_bootstrap;
    model::cluster::ClusterContext m_cluster;
    gui::cluster::topic::TopicsListView* m_list = nullptr;
    const QString m_created = QStringLiteral("e2e-created");
    const QString m_configured = QStringLiteral("e2e-configured");
};

QTEST_MAIN(TestTopicBrowser)
#include "tst_TopicBrowser.moc"
