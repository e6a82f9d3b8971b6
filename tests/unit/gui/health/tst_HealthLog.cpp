#include "common/event/VeEventBus.h"
#include "gui/health/HealthView.h"
#include "gui/health/HealthViewModel.h"
#include "gui/theme/ThemeScene.h"
#include "model/dto/Statistics.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <thread>

using namespace orvanta;
using namespace orvanta::gui::health;
using pt::model::ServerStatusDTO;
using pt::model::Statistics;

namespace {

Statistics snapshot(
    ServerStatusDTO status, std::exception_ptr error = nullptr, std::optional<int> controller = 1, int topics = 2)
{
    auto context = std::make_shared<model::cluster::ClusterContext>(
        gui::test::cluster(QStringLiteral("p"), QStringLiteral("prod")));
    pt::model::kafka::ClusterDescription description;
    if (controller) {
        pt::model::kafka::Node node;
        node.id = *controller;
        description.controller = node;
    }
    QMap<QString, pt::model::kafka::TopicDescription> descriptions;
    for (int i = 0; i < topics; ++i) {
        descriptions.insert(QStringLiteral("t%1").arg(i), pt::model::kafka::TopicDescription());
    }
    return Statistics::empty()
        .toBuilder()
        .clusterContext(context)
        .status(status)
        .lastKafkaException(error)
        .clusterDescription(description)
        .topicDescriptions(descriptions)
        .build();
}

QStringList texts(qsizetype from = 0)
{
    QStringList lines;
    const auto entries = HealthViewModel::statEntries().items();
    for (qsizetype i = from; i < entries.size(); ++i) {
        lines << entries.at(i).text() + u'|' + entries.at(i).styleClasses().join(u' ');
    }
    return lines;
}

} // namespace

class TestHealthLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { HealthViewModel::statEntries().clear(); }

    void blockLines_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("withController");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("healthy") << int(ServerStatusDTO::ONLINE) << QString() << true
                                 << QStringList { "|log", "prod|log", "Status: online|log success",
                                        "Last error: none|log", "Controller ID: 1|log", "Topics (visible): 2|log" };
        QTest::newRow("online with error")
            << int(ServerStatusDTO::ONLINE) << QStringLiteral("timed out") << true
            << QStringList { "|log", "prod|log", "Status: online|log error", "Last error: timed out|log error",
                   "Controller ID: 1|log", "Topics (visible): 2|log" };
        QTest::newRow("offline, no controller")
            << int(ServerStatusDTO::OFFLINE) << QString() << false
            << QStringList { "|log", "prod|log", "Status: offline|log error", "Last error: none|log error",
                   "Controller ID: unknown|log", "Topics (visible): 2|log" };
        QTest::newRow("error without message")
            << int(ServerStatusDTO::ONLINE) << QStringLiteral("") << true
            << QStringList { "|log", "prod|log", "Status: online|log error", "Last error: null|log error",
                   "Controller ID: 1|log", "Topics (visible): 2|log" };
    }
    void blockLines()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(bool, withController);
        QFETCH(QStringList, lines);
        const auto failure
            = error.isNull() ? nullptr : std::make_exception_ptr(std::runtime_error(error.toStdString()));
        HealthViewModel::appendBlock(
            snapshot(ServerStatusDTO(status), failure, withController ? std::optional(1) : std::nullopt));
        QCOMPARE(texts(), lines);
        const auto entries = HealthViewModel::statEntries().items();
        QVERIFY(entries.first().rendered().endsWith(u' '));
        QCOMPARE(entries.first().rendered().size(), 9);
    }

    void theLogKeepsAtMost500Lines()
    {
        for (int i = 0; i < 83; ++i) {
            HealthViewModel::appendBlock(snapshot(ServerStatusDTO::ONLINE));
        }
        QCOMPARE(HealthViewModel::statEntries().size(), 498);
        int changes = 0;
        auto subscription = HealthViewModel::statEntries().addListener([&](const auto&) { ++changes; });
        HealthViewModel::appendBlock(snapshot(ServerStatusDTO::ONLINE, nullptr, 7));
        QCOMPARE(HealthViewModel::statEntries().size(), 500);
        QCOMPARE(changes, 2); // one trim, one addition
        QCOMPARE(texts(494).first(), QStringLiteral("|log"));
        QCOMPARE(texts(498).first(), QStringLiteral("Controller ID: 7|log"));
        HealthViewModel::appendBlock(snapshot(ServerStatusDTO::ONLINE));
        QCOMPARE(HealthViewModel::statEntries().size(), 500);
        subscription.unsubscribe();
    }

    void eventsFromWorkersArriveOnTheApplicationThread()
    {
        HealthViewModel::ensureInitialised();
        gui::health::HealthView view;
        QVERIFY(!view.isEnabled());
        std::thread poster([] {
            common::event::VeEventBus::post(
                pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent(snapshot(ServerStatusDTO::ONLINE)));
        });
        poster.join();
        QCOMPARE(HealthViewModel::statEntries().size(), 0); // queued, not yet applied
        QTRY_COMPARE(view.console()->model()->rowCount(), 6);
        QVERIFY(view.isEnabled());
        QCOMPARE(view.scrollRequests(), 1);

        view.autoscroll()->setChecked(false);
        HealthViewModel::appendBlock(snapshot(ServerStatusDTO::ONLINE));
        QCOMPARE(view.scrollRequests(), 1);

        // A view made later shows every line at once.
        gui::health::HealthView later;
        QCOMPARE(later.console()->model()->rowCount(), 12);
        QVERIFY(later.isEnabled());
    }

    void theLogFollowsTheLook_data()
    {
        QTest::addColumn<QList<QUrl>>("sheets");
        const QUrl base(QStringLiteral("qrc:/orvanta/gui/Base.css"));
        QTest::newRow("light") << QList<QUrl> { base };
        QTest::newRow("dark") << QList<QUrl> { base, QUrl(QStringLiteral("qrc:/orvanta/gui/Dark.css")) };
    }
    void theLogFollowsTheLook()
    {
        QFETCH(QList<QUrl>, sheets);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new gui::health::HealthView(&window);
        layout->addWidget(view);
        gui::theme::ThemeScene scene(&window);
        scene.setStylesheets(sheets);
        const auto failure = std::make_exception_ptr(
            std::runtime_error("Timed out waiting for a node assignment. Call: describeCluster"));
        HealthViewModel::appendBlock(snapshot(ServerStatusDTO::ONLINE, failure));
        // The side pane's narrow default width.
        window.resize(190, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView* console = view->console();
        QTRY_COMPARE(console->model()->rowCount(), 6);

        const QImage image = console->viewport()->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3),
            scene.palette().value(QStringLiteral("-fx-control-inner-background")));
        const QModelIndex error = console->model()->index(3, 0);
        QCOMPARE(
            error.data(Qt::ForegroundRole).value<QBrush>().color(), scene.palette().value(QStringLiteral("-tw-error")));
        QCOMPARE(console->model()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
            scene.palette().value(QStringLiteral("-tw-error")));
        QVERIFY(!console->model()->index(1, 0).data(Qt::ForegroundRole).isValid());

        // The long error wraps within the pane instead of scrolling sideways.
        QVERIFY(!console->horizontalScrollBar()->isVisible());
        QVERIFY(console->visualRect(error).height() > 2 * console->visualRect(console->model()->index(1, 0)).height());
        QCOMPARE(console->horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TestHealthLog)
#include "tst_HealthLog.moc"
