#include "common/binding/BindingsHelper.h"

#include <QtTest/QTest>

using namespace orvanta::common::binding;

class BindingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bidirectionalBindingDoesNotEcho()
    {
        ObservableList<int> list;
        ObservableValue<int> property(2);
        int toList = 0;
        int toProperty = 0;
        BindingsHelper::bindContentBidirectional<int, int>(
            list, property,
            [&](const int& value) {
                ++toList;
                list.setAll({ value });
            },
            [&](ObservableList<int>& l) {
                ++toProperty;
                property.set(l.size() > 0 ? l.at(0) : -1);
            });
        QCOMPARE(list.items(), QList<int> { 2 });
        toList = 0;
        property.set(5);
        QCOMPARE(toList, 1);
        QCOMPARE(toProperty, 0);
        QCOMPARE(list.items(), QList<int> { 5 });
        list.setAll({ 9 });
        QCOMPARE(toProperty, 1);
        QCOMPARE(toList, 1);
        QCOMPARE(property.get(), 9);
    }

    void failingConsumerResetsUpdatingFlag()
    {
        ObservableList<int> list;
        ObservableValue<int> property(0);
        bool fail = false;
        int toProperty = 0;
        BindingsHelper::bindContentBidirectional<int, int>(
            list, property,
            [&](const int&) {
                if (fail) {
                    throw std::runtime_error("consumer failed");
                }
            },
            [&](ObservableList<int>&) { ++toProperty; });
        fail = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, property.set(1));
        list.append(1);
        QCOMPARE(toProperty, 1);
    }

    void subscribeFutureSeesLaterValuesOnly()
    {
        ObservableValue<int> value(5);
        QList<int> seen;
        Subscription subscription = BindingsHelper::subscribeFuture<int>(value, [&](const int& v) { seen << v; });
        value.set(6);
        subscription.unsubscribe();
        subscription.unsubscribe();
        value.set(7);
        QCOMPARE(seen, QList<int> { 6 });
    }

    void pseudoClassFollowsCondition()
    {
        QObject node;
        ObservableValue<bool> condition(true);
        auto subscription = BindingsHelper::includePseudoClassWhen(&node, "selected", condition);
        QCOMPARE(node.property("selected").toBool(), true);
        condition.set(false);
        QCOMPARE(node.property("selected").toBool(), false);
        subscription.unsubscribe();
        condition.set(true);
        QCOMPARE(node.property("selected").toBool(), false);
    }

    void xOfYAndConstant()
    {
        ObservableValue<int> x(0);
        ObservableValue<int> y(0);
        auto text = BindingsHelper::xofYStringBinding(x, y);
        QCOMPARE(text->get(), QStringLiteral("0 of 0"));
        y.set(4);
        QCOMPARE(text->get(), QStringLiteral("0 of 4"));
        x.set(3);
        y.set(10);
        QCOMPARE(text->get(), QStringLiteral("3 of 10"));
        text.reset();
        x.set(1);
        QCOMPARE(x.listenerCount(), 0);
        QCOMPARE(BindingsHelper::constantOf(false)->get(), false);
    }
};

QTEST_GUILESS_MAIN(BindingsTest)
#include "tst_Bindings.moc"
