/*
 * Tests the helpers that tie observable values, lists and node properties together. The two-way
 * cases drive a fixture that counts how often each direction runs, so a change that came back to
 * its source would show as one call too many. The other cases change a source and read what
 * follows from it, and most of them then check that an ended subscription or a destroyed binding
 * no longer listens.
 */
#include "common/binding/BindingsHelper.h"

#include <QtTest/QTest>
#include <stdexcept>

using namespace orvanta::common::binding;

namespace {

// A list of one item in step with an integer property; -1 stands for an empty list.
struct Fixture
{
    ObservableList<int> list;
    ObservableValue<int> property { 2 };
    // Calls of each direction's callback; a test compares both after a change to prove that only
    // one direction ran.
    int toList = 0;
    int toProperty = 0;
    bool failToList = false;

    // Both callbacks capture this, so a bound fixture has to stay where it is and must not be
    // copied.
    void bind()
    {
        BindingsHelper::bindContentBidirectional<int, int>(
            list, property,
            [this](const int& value) {
                ++toList;
                list.setAll({ value });
                // Thrown only after the list has been set, so the failure strikes while the change
                // is still being passed on.
                if (failToList)
                    throw std::runtime_error("consumer failed");
            },
            [this](ObservableList<int>& changed) {
                ++toProperty;
                property.set(changed.size() > 0 ? changed.at(0) : -1);
            });
    }
};

} // namespace

class BindingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bidirectionalBindingStartsInLineAndDoesNotEcho()
    {
        Fixture f;
        f.bind();
        QCOMPARE(f.list.items(), QList<int> { 2 });
        QCOMPARE(f.toList, 1);
        QCOMPARE(f.toProperty, 0);

        // One property change gives one toList call; the setAll() inside that call must not come
        // back, so toProperty stays 0.
        f.property.set(5);
        QCOMPARE(f.toList, 2);
        QCOMPARE(f.toProperty, 0);
        QCOMPARE(f.list.items(), QList<int> { 5 });

        f.list.setAll({ 9 });
        QCOMPARE(f.toProperty, 1);
        QCOMPARE(f.toList, 2);
        QCOMPARE(f.property.get(), 9);

        f.list.clear();
        QCOMPARE(f.toProperty, 2);
        QCOMPARE(f.property.get(), -1);
        QCOMPARE(f.toList, 2);
    }

    void failingConsumerLeavesTheBindingWorking()
    {
        Fixture f;
        f.bind();
        f.failToList = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.property.set(1));
        f.failToList = false;
        // Neither side is blocked afterwards.
        f.list.setAll({ 7 });
        // Counts only setAll({ 7 }): the list change made inside the throwing call did not reach
        // the property.
        QCOMPARE(f.toProperty, 1);
        QCOMPARE(f.property.get(), 7);
        f.property.set(8);
        QCOMPARE(f.list.items(), QList<int> { 8 });
    }

    void subscribeFutureSeesLaterValuesOnly()
    {
        ObservableValue<int> value(5);
        QList<int> seen;
        const Subscription subscription = BindingsHelper::subscribeFuture<int>(value, [&](const int& v) { seen << v; });
        QVERIFY(seen.isEmpty());
        value.set(6);
        subscription.unsubscribe();
        // The second call has no further effect; the listener count below is 0.
        subscription.unsubscribe();
        value.set(7);
        QCOMPARE(seen, QList<int> { 6 });
        QCOMPARE(value.listenerCount(), 0);
    }

    void pseudoClassFollowsTheConditionUntilUnsubscribed()
    {
        QObject node;
        ObservableValue<bool> condition(true);
        const Subscription subscription = BindingsHelper::includePseudoClassWhen(&node, "selected", condition);
        QCOMPARE(node.property("selected"), QVariant(true));
        condition.set(false);
        QCOMPARE(node.property("selected"), QVariant(false));
        condition.set(true);
        QCOMPARE(node.property("selected"), QVariant(true));
        subscription.unsubscribe();
        // The node keeps its last value, true: unsubscribing stops the updates but does not reset
        // the property.
        condition.set(false);
        QCOMPARE(node.property("selected"), QVariant(true));
    }

    void xOfYFollowsBothSides()
    {
        ObservableValue<int> x(0);
        ObservableValue<qint64> y(0);
        auto text = BindingsHelper::xofYStringBinding(x, y);
        QCOMPARE(text->get(), QStringLiteral("0 of 0"));
        y.set(4);
        QCOMPARE(text->get(), QStringLiteral("0 of 4"));
        x.set(3);
        y.set(10);
        QCOMPARE(text->get(), QStringLiteral("3 of 10"));
        // Gone, it stops listening.
        text.reset();
        QCOMPARE(x.listenerCount(), 0);
        QCOMPARE(y.listenerCount(), 0);
    }

    void constantOfNeverChanges()
    {
        const auto constant = BindingsHelper::constantOf(false);
        QCOMPARE(constant->get(), false);
        QCOMPARE(constant->listenerCount(), 0);
        QCOMPARE(BindingsHelper::constantOf(true)->get(), true);
    }
};

QTEST_GUILESS_MAIN(BindingsTest)
#include "tst_Bindings.moc"
