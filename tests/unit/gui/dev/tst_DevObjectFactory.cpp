/*
 * Checks which object factory the injector hands out with and without the VE_DEV_MODE launch
 * property, and how the plain and the developer factory report a constructor that throws. An
 * injector test builds an Injected, registers an inspector callback and takes the factory; from
 * then on the injector keeps returning that same object, whatever the switch says. The developer
 * factory calls the inspector later, from the event loop, so a test has to let events run before
 * it looks at the result. The switch is state of the whole process, so it is cleared after each
 * test function.
 */
#include "common/buildinfo/Version.h"
#include "common/util/VePropertyUtil.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "logic/injector/DevObjectFactory.h"
#include "logic/injector/ServiceInjector.h"
#include "preferences/OrvantaPreferences.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <stdexcept>

using namespace orvanta;
using common::buildinfo::Version;
using common::util::VePropertyUtil;
using gui::dev::DevNodeInfoTool;
using logic::injector::DevObjectFactory;
using logic::injector::ServiceInjector;

namespace {

// Order matters here: the property changes first, and the throwaway parse then makes the new value
// take effect. Off removes the property instead of storing "false".
void setDeveloperSwitch(bool on)
{
    if (on) {
        VePropertyUtil::setLaunchProperty(QStringLiteral("VE_DEV_MODE"), QStringLiteral("true"));
    } else {
        VePropertyUtil::clearLaunchProperty(QStringLiteral("VE_DEV_MODE"));
    }
    // The switch is read whenever a version is made.
    Version::parse(QStringLiteral("1.0"));
}

// Throws while it is being constructed, so make() fails after it has begun creating the object. As
// a QWidget it is of a kind the inspector would otherwise be given.
class Refusing : public QWidget
{
    Q_OBJECT

public:
    Refusing() { throw std::runtime_error("refused"); }
};

// Members are built in the order declared: preferences needs the environment, and the injector's
// callback returns a reference to preferences. The callback holds this, so an instance must stay
// where it was built.
struct Injected
{
    Injected()
        : preferences(environment.environment)
        , injector([this]() -> preferences::OrvantaPreferences& { return preferences; })
    { }
    preferences::test::TestEnvironment environment;
    preferences::OrvantaPreferences preferences;
    ServiceInjector injector;
};

} // namespace

class TestDevObjectFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setDeveloperSwitch(false); }

    void developerModeAttachesTheInspectorToEachWidgetItMakes()
    {
        setDeveloperSwitch(true);
        Injected f;
        QList<QObject*> inspected;
        f.injector.setDeveloperInspector([&inspected](QObject* node) {
            inspected << node;
            DevNodeInfoTool::attach(qobject_cast<QWidget*>(node));
        });
        auto& factory = f.injector.getObjectFactory();
        QVERIFY(dynamic_cast<DevObjectFactory*>(&factory) != nullptr);
        // The switch was read when the factory was made.
        setDeveloperSwitch(false);
        QCOMPARE(&f.injector.getObjectFactory(), &factory);

        // In the order made: no widget, a widget gone before its turn, a view.
        const std::unique_ptr<QObject> plain = factory.make<QObject>(static_cast<QObject*>(nullptr));
        // The widget is destroyed before the event loop runs again, so its pending inspection must
        // find nothing. With the plain QObject skipped too, one of the three objects is left and
        // the expected count is 1.
        factory.make<QWidget>(static_cast<QWidget*>(nullptr)).reset();
        const std::unique_ptr<QWidget> view = factory.make<QWidget>(static_cast<QWidget*>(nullptr));
        // Nothing is inspected inside make() itself; the waiting check that follows runs the event
        // loop.
        QVERIFY(inspected.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(inspected.size(), 1, 20000);
        QCOMPARE(inspected.first(), view.get());
        QVERIFY(view->property(DevNodeInfoTool::kAttached).value<QObject*>() != nullptr);
        QVERIFY(!plain->property(DevNodeInfoTool::kAttached).isValid());
    }

    void outsideDeveloperModeTheFactoryIsThePlainOne()
    {
        Injected f;
        bool called = false;
        f.injector.setDeveloperInspector([&called](QObject*) { called = true; });
        auto& factory = f.injector.getObjectFactory();
        QVERIFY(dynamic_cast<DevObjectFactory*>(&factory) == nullptr);
        // Turned on after the factory was taken, the switch must not swap it for a developer one.
        setDeveloperSwitch(true);
        QCOMPARE(&f.injector.getObjectFactory(), &factory);
        QVERIFY(factory.make<QWidget>(static_cast<QWidget*>(nullptr)) != nullptr);
        QVERIFY(!called);
    }

    void failuresPassThroughUnchanged()
    {
        const auto failureOf = [](common::factory::ObjectFactory& factory) {
            try {
                factory.make<Refusing>();
            } catch (const common::factory::ObjectFactoryException& e) {
                return e.message();
            }
            // An empty result means that nothing was thrown, which the comparison with the full
            // message would catch.
            return QString();
        };
        common::factory::ObjectFactory plain;
        bool called = false;
        DevObjectFactory developer([&called](QObject*) { called = true; });
        QCOMPARE(failureOf(plain),
            QStringLiteral("Could not create Refusing class from arguments: [], error: runtime_error: refused"));
        QCOMPARE(failureOf(developer), failureOf(plain));
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestDevObjectFactory)
#include "tst_DevObjectFactory.moc"
