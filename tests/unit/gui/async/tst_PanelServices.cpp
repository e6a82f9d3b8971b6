#include "gui/async/PanelServices.h"
#include "unit/gui/support/FakeBrokersFacade.h"
#include "unit/gui/support/FakeTopicFacade.h"
#include "unit/gui/support/PanelFixture.h"

#include <QtTest/QTest>
#include <stdexcept>

using namespace orvanta;
using gui::async::Mask;
using gui::async::PanelServices;
using gui::async::TaskRunner;
using logic::kafka::BrokersFacade;
using logic::kafka::MessagesFacade;
using logic::kafka::TopicsFacade;

namespace {

template <typename S>
concept ReachesBrokers = requires(const S& services)
{
    services.brokers();
};
template <typename S>
concept ReachesTopics = requires(const S& services)
{
    services.topics();
};

// A panel reaches the facades it names, and no other: the call does not compile.
static_assert(ReachesBrokers<PanelServices<BrokersFacade>>);
static_assert(!ReachesBrokers<PanelServices<TopicsFacade>>);
static_assert(ReachesTopics<PanelServices<MessagesFacade, TopicsFacade>>);
static_assert(!ReachesTopics<PanelServices<BrokersFacade>>);
static_assert(!ReachesTopics<PanelServices<>>);

} // namespace

class tst_PanelServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The panel's share of the bundle: its facades and the services every
    // panel has, the same objects.
    void takesItsShareOfTheCoreServices()
    {
        gui::test::PanelFixture f;
        tests::FakeBrokersFacade brokers(f.store);
        topictest::FakeFacade topics(f.store);
        const auto core = f.services().brokersFacade(&brokers).topicsFacade(&topics).build();

        const auto services = PanelServices<BrokersFacade>::from(core);
        QCOMPARE(&services.brokers(), static_cast<BrokersFacade*>(&brokers));
        QCOMPARE(services.getStateManager(), &f.store);
        QCOMPARE(services.getDialogService(), &f.dialogs);
        QCOMPARE(services.getPreferencesService(), &f.preferences);
        QCOMPARE(services.getClipBoardManager(), &f.clipboard);

        const auto two = PanelServices<MessagesFacade, TopicsFacade>::from(core);
        QCOMPARE(&two.topics(), static_cast<TopicsFacade*>(&topics));
        // A facade the bundle lacks answers as the bundle does: a logic error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, two.messages());
    }

    // A runner made from a panel's services masks, runs and reports failures
    // with the bundle's masker, executor and dialog service.
    void runsWithTheServicesOfTheBundle()
    {
        gui::test::PanelFixture f;
        const auto services = PanelServices<>::from(f.services().build());
        const TaskRunner runner(services, Mask::MainWindow);
        QObject context;
        int answer = 0;
        runner.run(
            &context, QStringLiteral("Working..."), [] { return 7; }, [&answer](int value) { answer = value; },
            QStringLiteral("Failed"));
        runner.run(
            &context, QStringLiteral("Working..."), []() -> int { throw std::runtime_error("broken"); }, [](int) {},
            QStringLiteral("Failed"));
        QTRY_VERIFY(f.idle());
        QTRY_COMPARE(answer, 7);
        QTRY_COMPARE(f.dialogs.errorTitles(), QStringList { QStringLiteral("Failed") });

        // Without a bundle nothing runs.
        bool ran = false;
        TaskRunner(PanelServices<>(), Mask::None)
            .run(
                &context, QStringLiteral("Working..."), [&ran] { ran = true; }, [] {}, QStringLiteral("Failed"));
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }
};

QTEST_MAIN(tst_PanelServices)
#include "tst_PanelServices.moc"
