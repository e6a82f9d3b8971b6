/*
 * Checks two bindings between widgets and observable state: a selection model tied both ways to an
 * object's property, and a widget's dynamic property driven by an observable condition. The first
 * test counts the calls in each direction, which shows both the first transfer and the absence of
 * echo. Both tests end by cutting the binding, once by destroying the selection model and once by
 * unsubscribing, and then change the source to see that nothing follows.
 */
#include "widgets/binding/WidgetBindings.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <memory>

using orvanta::common::binding::ObservableValue;
using orvanta::common::binding::Subscription;
using orvanta::widgets::binding::WidgetBindings;

namespace {

class Owner : public QObject
{
    Q_OBJECT

public:
    QString selected() const { return m_selected; }
    // Emits only on a real change, and after storing the value, so a slot that calls selected()
    // sees the new one.
    void setSelected(const QString& value)
    {
        if (value == m_selected)
            return;
        m_selected = value;
        Q_EMIT selectedChanged(value);
    }

Q_SIGNALS:
    void selectedChanged(const QString& value);

private:
    QString m_selected;
};

} // namespace

class WidgetBindingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The selection of a view and a property follow each other without echo:
    // each consumer runs once per change of its own side.
    void selectionAndPropertyFollowEachOther()
    {
        QStandardItemModel model;
        for (const char* name : { "a", "b", "c" })
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        // Held by pointer so that the test can destroy it before the model and the owner.
        auto selection = std::make_unique<QItemSelectionModel>(&model);
        Owner owner;
        // Set before binding, so that the first transfer has a row to select: "b" is row 1.
        owner.setSelected(QStringLiteral("b"));
        int toList = 0;
        int toProperty = 0;
        WidgetBindings::bindContentBidirectional(selection.get(), &owner, &Owner::selected, &Owner::selectedChanged,
            std::function<void(const QString&)>([&](const QString& value) {
                ++toList;
                const QList<QStandardItem*> found = model.findItems(value);
                if (found.isEmpty())
                    selection->clearSelection();
                else
                    selection->select(found.first()->index(), QItemSelectionModel::ClearAndSelect);
            }),
            std::function<void(QItemSelectionModel&)>([&](QItemSelectionModel& changed) {
                ++toProperty;
                // A cleared selection has no rows and maps to an empty string, the counterpart of
                // the branch above that clears it for an unknown name.
                const QModelIndexList rows = changed.selectedIndexes();
                owner.setSelected(rows.isEmpty() ? QString() : rows.first().data().toString());
            }));
        // Binding copies from the property to the selection once; the selection change this causes
        // isn't sent back.
        QCOMPARE(toList, 1);
        QCOMPARE(toProperty, 0);
        QVERIFY(selection->isSelected(model.index(1, 0)));

        owner.setSelected(QStringLiteral("c"));
        QCOMPARE(toList, 2);
        QCOMPARE(toProperty, 0);
        QVERIFY(selection->isSelected(model.index(2, 0)));

        // The other direction: the consumer sets the property, whose signal must not run the list
        // consumer again, so toList stays at 2.
        selection->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(toProperty, 1);
        QCOMPARE(toList, 2);
        QCOMPARE(owner.selected(), QStringLiteral("a"));

        selection->clearSelection();
        QCOMPARE(owner.selected(), QString());
        QCOMPARE(toProperty, 2);

        // Gone, the selection model takes the binding's connections with it.
        selection.reset();
        // The list consumer uses selection, which is null by now, so the count must stay at 2: the
        // consumer may not run again.
        owner.setSelected(QStringLiteral("b"));
        QCOMPARE(toList, 2);
    }

    void pseudoClassOfAWidgetFollowsTheCondition()
    {
        QLabel label;
        label.setStyleSheet(QStringLiteral("QLabel[marked=\"true\"] { font-weight: bold; }"));
        // The label is never shown, so its style has to be applied explicitly before the font can
        // be checked.
        label.ensurePolished();
        ObservableValue<bool> condition(true);
        const Subscription subscription = WidgetBindings::includePseudoClassWhen(&label, "marked", condition);
        QCOMPARE(label.property("marked"), QVariant(true));
        QVERIFY(label.font().bold());
        condition.set(false);
        QCOMPARE(label.property("marked"), QVariant(false));
        // Qt doesn't re-evaluate a property selector merely because the property changed, so the
        // font shows that the binding refreshes the style as well.
        QVERIFY(!label.font().bold());
        subscription.unsubscribe();
        condition.set(true);
        // After unsubscribing, the label keeps the last value it was given, false, although the
        // condition is now true.
        QCOMPARE(label.property("marked"), QVariant(false));
    }
};

QTEST_MAIN(WidgetBindingsTest)
#include "tst_WidgetBindings.moc"
