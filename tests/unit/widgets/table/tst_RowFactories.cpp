/*
 * Drives ViewModelTableRowFactory through real views: context menus on a QTableView and expandable
 * detail rows on a QTreeView. The cases build a Topic model, set it on a view and let the factory
 * install its helpers there; the menu and expansion cases then look the helper up with findChild
 * and send events to the viewport. Installing an expander puts the expander's own model into the
 * view, so from then on row indexes must come from that model and not from the proxy or the source
 * below it.
 */
#include "TableFixture.h"
#include "widgets/controls/table/DetailRowsProxyModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableRowFactory.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

using namespace orvanta::tests::table;

namespace {

std::shared_ptr<TopicModel::List> topics()
{
    // The cases count on this order: orders is row 0, payments row 1 and audit row 2. The list is
    // shared with the model, so a later setAll on it reaches the view.
    auto list = std::make_shared<TopicModel::List>();
    list->append({ { "orders", 1200 }, { "payments", std::nullopt }, { "audit", 7 } });
    return list;
}

void rightClick(QAbstractItemView& view, const QPoint& pos)
{
    // The event goes to the viewport because pos is in viewport coordinates. sendEvent delivers it
    // before returning, so the event can live on the stack and the caller can check the result at
    // once.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

class RowFactoriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextMenusAreBuiltForTheRowAsked()
    {
        auto model = topicModel(topics());
        QTableView view;
        view.setModel(model.get());
        // Tall enough to leave empty space under three rows, which the click near the bottom edge
        // needs.
        view.resize(400, 300);
        QStringList builtFor;
        ViewModelTableRowFactory<Topic>()
            .withContextMenu([&builtFor](const Topic& topic) -> QMenu* {
                // Recorded before the null return, so that a row without a menu still counts as
                // asked.
                builtFor.append(topic.name);
                if (topic.name == "payments") {
                    return nullptr;
                }
                auto* menu = new QMenu;
                menu->addAction(QStringLiteral("Delete %1").arg(topic.name));
                return menu;
            })
            .install(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* handler = view.findChild<RowContextMenuHandler*>();
        QVERIFY(handler);

        // Below the last row: nothing is built or shown.
        rightClick(view, QPoint(10, view.viewport()->height() - 5));
        QVERIFY(builtFor.isEmpty());
        QVERIFY(!handler->currentMenu());

        rightClick(view, view.visualRect(model->index(0, 1)).center());
        // The QPointer turns null when the menu is deleted, which is how the closing of the first
        // menu is noticed further down.
        QPointer<QMenu> first = handler->currentMenu();
        QVERIFY(first);
        QCOMPARE(first->actions().at(0)->text(), QStringLiteral("Delete orders"));
        QTest::qWait(50); // the user's pace between two requests
        QVERIFY(first && first->isVisible());

        // Asked again on another row while the first menu shows: the first
        // closes, and the new menu is that row's.
        rightClick(view, view.visualRect(model->index(2, 1)).center());
        // The deletion may wait for the event loop, so this polls instead of checking once.
        QTRY_VERIFY(!first);
        QVERIFY(handler->currentMenu());
        QCOMPARE(handler->currentMenu()->actions().at(0)->text(), QStringLiteral("Delete audit"));

        // A row without a menu keeps none.
        rightClick(view, view.visualRect(model->index(1, 1)).center());
        QVERIFY(!handler->currentMenu());
        // Three requests on rows gave three calls, in the order of the clicks.
        QCOMPARE(builtFor, QStringList({ "orders", "audit", "payments" }));
    }

    // Expanded rows keep their state and detail widget through sorting,
    // filtering and an in-place refresh of the list.
    void expandedRowsFollowTheirItem()
    {
        auto list = topics();
        auto model = topicModel(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(model.get());
        QTreeView view;
        view.setModel(&proxy);
        // Counts the detail widgets made. It must still be 1 at the end, which proves that the
        // widget was kept and not built anew.
        int built = 0;
        ViewModelTableRowFactory<Topic>()
            .withExpanderColumn(int(TopicColumn::Expander),
                [&built](const QModelIndex& row) {
                    ++built;
                    return new QLabel(QStringLiteral("partitions of %1").arg(row.siblingAtColumn(1).data().toString()));
                })
            .install(&view);
        auto* expander = view.findChild<RowExpander*>();
        QVERIFY(expander);
        auto* rows = expander->model();
        QCOMPARE(view.model(), rows);
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Looks the row up afresh on each use, since sorting and filtering move rows and an index
        // kept from before would point at the wrong one. It walks top-level rows, so detail rows
        // are not searched, and a name that is filtered out gives an invalid index.
        auto rowOf = [rows](const QString& name) {
            for (int i = 0; i < rows->rowCount(); ++i) {
                if (rows->index(i, 1).data().toString() == name) {
                    return rows->index(i, 0);
                }
            }
            return QModelIndex();
        };
        // A click on the toggle expands the row.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(rowOf("payments")).center());
        QVERIFY(expander->isExpanded(rowOf("payments")));
        QVERIFY(view.isExpanded(rowOf("payments")));
        QPointer<QWidget> detail = expander->detailWidget(rowOf("payments"));
        QVERIFY(detail);
        QCOMPARE(qobject_cast<QLabel*>(detail.data())->text(), QStringLiteral("partitions of payments"));
        QTRY_VERIFY(detail->isVisible());
        // The detail sits in child row 0 of the expanded row, and that row must be at least as
        // tall as the widget wants to be.
        QVERIFY(view.visualRect(rows->index(0, 0, rowOf("payments"))).height() >= detail->sizeHint().height());

        // Compares the widget by pointer, both as the expander knows it and as the view shows it,
        // so a rebuilt label with the same text would fail.
        auto checkStillExpanded = [&] {
            QVERIFY(expander->isExpanded(rowOf("payments")));
            QVERIFY(!expander->isExpanded(rowOf("orders")));
            QVERIFY(view.isExpanded(rowOf("payments")));
            QCOMPARE(expander->detailWidget(rowOf("payments")), detail.data());
            QCOMPARE(view.indexWidget(rows->index(0, 0, rowOf("payments")))->findChild<QLabel*>(), detail.data());
        };
        // Descending names give payments, orders, audit, so payments moves from row 1 to row 0.
        view.sortByColumn(int(TopicColumn::Name), Qt::DescendingOrder);
        QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("payments"));
        checkStillExpanded();

        // Of the three names only orders contains an "o", so payments vanishes from the view while
        // it is expanded. Its detail widget has to outlive that, because clearing the predicate
        // brings the row back.
        proxy.setRowPredicate(RowTextFilter::displayTextContains("o", { int(TopicColumn::Name) }));
        QVERIFY(!rowOf("payments").isValid());
        QVERIFY(detail);
        proxy.setRowPredicate({});
        checkStillExpanded();

        // Here payments changes its place in the list and gets a count, and a new row appears; its
        // expansion must be matched to the item and not to the row number.
        list->setAll({ { "payments", 3 }, { "orders", 1 }, { "audit", 7 }, { "new", 1 } });
        checkStillExpanded();
        QCOMPARE(built, 1);

        expander->toggle(rowOf("payments"));
        QVERIFY(!view.isExpanded(rowOf("payments")));
        QVERIFY(!expander->isExpanded(rowOf("payments")));
        QVERIFY(!rows->data(rows->index(0, 0, rowOf("payments"))).isValid());
    }

    void expanderNeedsATreeAndItsColumn()
    {
        auto model = topicModel(topics());
        QTableView table;
        table.setModel(model.get());
        // Both misuses surface from install as std::logic_error: an expander column on a table
        // view, and column number 7 on a tree.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, ViewModelTableRowFactory<Topic>().withExpanderColumn(0, {}).install(&table));
        QTreeView tree;
        tree.setModel(model.get());
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, ViewModelTableRowFactory<Topic>().withExpanderColumn(7, {}).install(&tree));
    }
};

QTEST_MAIN(RowFactoriesTest)
#include "tst_RowFactories.moc"
