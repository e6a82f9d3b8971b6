/*
 * Checks that an OptionalObjectProperty starts empty and that two presence values, both fetched
 * before anything was set, follow it to 7 and back to empty without being fetched again.
 */
#include "gui/util/OptionalObjectProperty.h"

#include <QtTest/QTest>

using namespace orvanta::gui::util;

class tst_OptionalObjectProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionalProperty()
    {
        OptionalObjectProperty<int> property;
        auto first = property.isPresent();
        auto second = property.isPresent();
        QVERIFY(!first->get());
        property.set(7);
        QVERIFY(first->get());
        QVERIFY(second->get());
        QCOMPARE(property.valueOrNull(), 7);
        property.set(std::nullopt);
        QVERIFY(!first->get());
        QVERIFY(!property.valueOrNull());
    }
};

QTEST_GUILESS_MAIN(tst_OptionalObjectProperty)
#include "tst_OptionalObjectProperty.moc"
