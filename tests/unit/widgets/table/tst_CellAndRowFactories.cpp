/*
 * Tests the two factories that equip an item view: one gives a column's cells their text, icon,
 * tooltip and click handling, the other gives rows a context menu and an expandable detail widget.
 * Most tests set a topic model on a view, install a factory, then ask the delegate directly or
 * send mouse and menu events to the viewport. Installing comes after the view has its model,
 * because the expander puts a model of its own on top of it.
 */
#include "TableFixture.h"
#include "widgets/controls/table/DetailRowsProxyModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"
#include "widgets/controls/table/ViewModelTableCellFactory.h"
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

using MessagesFactory = ViewModelTableCellFactory<Topic, qint64>;

// Three rows chosen for their counts: one above 1000, one missing and one small. Several tests
// rely on this order.
std::shared_ptr<TopicModel::List> topics()
{
    auto list = std::make_shared<TopicModel::List>();
    list->append({ { "orders", 1200 }, { "payments", std::nullopt }, { "audit", 7 } });
    return list;
}

// Sends the request straight to the viewport, so no real mouse is needed. The position is in
// viewport coordinates, and its global form tells where a menu belongs on the screen.
void rightClick(QAbstractItemView& view, const QPoint& pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

class CellAndRowFactoriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textGraphicAndTooltipComeFromTheCellValue()
    {
        auto list = topics();
        auto model = topicModel(list);
        QTableView view;
        view.setModel(model.get());
        const int column = int(TopicColumn::Messages);
        auto* delegate
            = MessagesFactory()
                  .withText([](const qint64& value) -> std::optional<QString> {
                      // The text function may return no text at all, which is different from
                      // leaving the function unset.
                      if (value < 0) {
                          return std::nullopt;
                      }
                      return QStringLiteral("%1 msgs").arg(value);
                  })
                  .withGraphic([](const qint64& value) {
                      return value > 1000 ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon();
                  })
                  .withTooltip([](const qint64& value) { return value == 7 ? QString("   ") : QString("busy"); })
                  .install(&view, column);
        QCOMPARE(view.itemDelegateForColumn(column), delegate);

        const QModelIndex orders = model->index(0, column);
        const QModelIndex payments = model->index(1, column);
        const QModelIndex audit = model->index(2, column);
        QCOMPARE(delegate->cellOption(orders).text, QStringLiteral("1200 msgs"));
        // Only 1200 is above the limit of 1000, so orders gets the warning icon and audit, with 7,
        // gets none.
        QVERIFY(!delegate->cellOption(orders).icon.isNull());
        QVERIFY(delegate->cellOption(audit).icon.isNull());
        // An absent text clears the cell's text.
        QCOMPARE(delegate->cellOption(payments).text, QString());
        // Blank tooltips give none; others are shown as literal text.
        QVERIFY(delegate->tooltipFor(audit).isEmpty());
        QVERIFY(delegate->tooltipFor(orders).contains("busy"));

        // Recycled cells take everything from the roles: after the list
        // changes, the same view row shows the new item only.
        list->setAll({ { "audit", 7 } });
        // Row 0 was orders and is now audit, so neither "1200 msgs" nor the "busy" tooltip may
        // remain.
        QCOMPARE(delegate->cellOption(model->index(0, column)).text, QStringLiteral("7 msgs"));
        QVERIFY(delegate->tooltipFor(model->index(0, column)).isEmpty());
    }

    void functionsNotSetLeaveTheModelsRoles()
    {
        auto model = topicModel(topics());
        QTableView view;
        view.setModel(model.get());
        auto* delegate = MessagesFactory().install(&view, int(TopicColumn::Messages));
        // These texts come from the numeric column itself: 1200 with a group separator, and a
        // missing count as N/A.
        QCOMPARE(delegate->cellOption(model->index(0, int(TopicColumn::Messages))).text, QStringLiteral("1,200"));
        QCOMPARE(delegate->cellOption(model->index(1, int(TopicColumn::Messages))).text, QStringLiteral("N/A"));
    }

    // A cell whose row has no item shows nothing, whatever its model says.
    void cellsWithoutRowItemShowNothing()
    {
        // A plain item model knows nothing of typed row items. It still gets a display text and a
        // raw value of 5, so the checks prove that neither is enough to make the cell show or do
        // something.
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), "stale text");
        model.setData(model.index(0, 0), 5, RawValueRole);
        QTableView view;
        view.setModel(&model);
        int clicks = 0;
        auto* delegate
            = MessagesFactory()
                  .withText([](const qint64&) { return QString("text"); })
                  .withTooltip([](const qint64&) { return QString("tip"); })
                  .withOnMouseClickedEvent([&clicks](const qint64&) { return [&clicks](QMouseEvent*) { ++clicks; }; })
                  .install(&view, 0);
        const QStyleOptionViewItem option = delegate->cellOption(model.index(0, 0));
        QVERIFY(option.text.isEmpty());
        // Without this flag the style draws no text, so the cell is empty when painted and not
        // merely in the option.
        QVERIFY(!option.features.testFlag(QStyleOptionViewItem::HasDisplay));
        QVERIFY(delegate->tooltipFor(model.index(0, 0)).isEmpty());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, 0)).center());
        QCOMPARE(clicks, 0);
    }

    void clicksReachTheHandlerOfTheClickedValue()
    {
        auto model = topicModel(topics());
        QTableView view;
        view.setModel(model.get());
        QList<qint64> clicked;
        MessagesFactory()
            .withOnMouseClickedEvent([&clicked](const qint64& value) {
                // The click function is called with the value and returns the handler for the
                // mouse event. The value is captured by copy because the reference need not live
                // until the handler runs.
                return [&clicked, value](QMouseEvent* event) {
                    QVERIFY(event);
                    clicked.append(value);
                };
            })
            .install(&view, int(TopicColumn::Messages));
        MessagesFactory().install(&view, int(TopicColumn::Name)); // no click function: ignored
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Row 2, column 2 is audit's count, so 7 is recorded. The second click lands on the name
        // column, which has no click function, and adds nothing.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model->index(2, 2)).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model->index(0, 1)).center());
        QCOMPARE(clicked, QList<qint64>({ 7 }));
    }

    void longTooltipsWrapAtTwoThirdsOfTheScreen()
    {
        const int limit = TooltipText::maximumWidth();
        QVERIFY(limit > 0);
        // One unbroken run of 2000 letters is meant to be wider than the limit, so the result
        // carries the limit as its width.
        const QString wrapped = TooltipText::wrapped(QString(2000, QLatin1Char('x')), limit);
        QVERIFY(wrapped.contains(QStringLiteral("width=\"%1\"").arg(limit)));
        const QString shortText = TooltipText::wrapped(QStringLiteral("<b>a</b> & b"), limit);
        // A text that fits gets no width but is still escaped, so markup characters in it show as
        // typed.
        QVERIFY(!shortText.contains("width="));
        QVERIFY(shortText.contains("&lt;b&gt;a&lt;/b&gt; &amp; b"));
    }

    void contextMenusAreBuiltForTheRowAsked()
    {
        auto model = topicModel(topics());
        QTableView view;
        view.setModel(model.get());
        view.resize(400, 300);
        QStringList builtFor;
        ViewModelTableRowFactory<Topic>()
            .withContextMenu([&builtFor](const Topic& topic) -> QMenu* {
                // The name is recorded before the decision about a menu, so the list also shows
                // requests that ended without one.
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
        // The handler is found among the view's children, so it is there for as long as the view
        // is.
        auto* handler = view.findChild<RowContextMenuHandler*>();
        QVERIFY(handler);

        // Below the last row: nothing is built or shown.
        rightClick(view, QPoint(10, view.viewport()->height() - 5));
        // The click at the bottom edge hits no row, so the menu function must not be called at
        // all.
        QVERIFY(builtFor.isEmpty());
        QVERIFY(!handler->currentMenu());

        rightClick(view, view.visualRect(model->index(0, 1)).center());
        // A QPointer shows later whether the menu was destroyed or merely hidden.
        QPointer<QMenu> first = handler->currentMenu();
        QVERIFY(first);
        QCOMPARE(first->actions().at(0)->text(), QStringLiteral("Delete orders"));
        QTest::qWait(50); // the user's pace between two requests
        QVERIFY(first && first->isVisible());

        // Asked again on another row while the first menu shows: the first
        // closes, and the new menu is that row's.
        rightClick(view, view.visualRect(model->index(2, 1)).center());
        // Waiting for null checks that the replaced menu is deleted, so old menus do not gather
        // over time.
        QTRY_VERIFY(!first);
        QVERIFY(handler->currentMenu());
        QCOMPARE(handler->currentMenu()->actions().at(0)->text(), QStringLiteral("Delete audit"));

        // A row without a menu keeps none.
        rightClick(view, view.visualRect(model->index(1, 1)).center());
        // A null menu also clears the one left from audit; otherwise the handler would still
        // report that row's menu.
        QVERIFY(!handler->currentMenu());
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
        // Counts the detail widgets made. It must still be 1 at the end, as the one widget is
        // carried through all changes.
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
        // After install() the view shows the expander's model, not the proxy. Indexes for the view
        // and the expander must therefore come from rows.
        QCOMPARE(view.model(), rows);
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Finds a row by its name each time, because sorting, filtering and new data move rows and
        // make a kept index useless. It returns the index in the expander column, or an invalid
        // one when the row is filtered out.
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
        // Becomes null if the widget is deleted, which the steps below must not cause.
        QPointer<QWidget> detail = expander->detailWidget(rowOf("payments"));
        QVERIFY(detail);
        QCOMPARE(qobject_cast<QLabel*>(detail.data())->text(), QStringLiteral("partitions of payments"));
        QTRY_VERIFY(detail->isVisible());
        // The detail sits in a child row, row 0 under its item, and that row must be tall enough
        // for the widget.
        QVERIFY(view.visualRect(rows->index(0, 0, rowOf("payments"))).height() >= detail->sizeHint().height());

        // Checks both the expander's record and the view's own state, since a model change can
        // make a tree view forget which rows are open. It also checks that another row did not
        // become expanded.
        auto checkStillExpanded = [&] {
            QVERIFY(expander->isExpanded(rowOf("payments")));
            QVERIFY(!expander->isExpanded(rowOf("orders")));
            QVERIFY(view.isExpanded(rowOf("payments")));
            QCOMPARE(expander->detailWidget(rowOf("payments")), detail.data());
            // The label is looked up inside the index widget because that widget is a container
            // around the detail.
            QCOMPARE(view.indexWidget(rows->index(0, 0, rowOf("payments")))->findChild<QLabel*>(), detail.data());
        };
        view.sortByColumn(int(TopicColumn::Name), Qt::DescendingOrder);
        // Descending by name gives payments, orders, audit, so the expanded row has moved from the
        // middle to the top.
        QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("payments"));
        checkStillExpanded();

        proxy.setRowPredicate(RowTextFilter::displayTextContains("o", { int(TopicColumn::Name) }));
        // Of the three names only orders contains an "o", so payments leaves the model while it is
        // expanded.
        QVERIFY(!rowOf("payments").isValid());
        // The detail widget outlives its hidden row, which is what lets the same one return when
        // the filter is removed.
        QVERIFY(detail);
        proxy.setRowPredicate({});
        checkStillExpanded();

        list->setAll({ { "payments", 3 }, { "orders", 1 }, { "audit", 7 }, { "new", 1 } });
        // The new payments item has a count of 3 and another position, but the same row key, so it
        // takes over the expanded state.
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
        // A table view cannot show child rows, so asking for an expander there is refused when it
        // is installed.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, ViewModelTableRowFactory<Topic>().withExpanderColumn(0, {}).install(&table));
        QTreeView tree;
        tree.setModel(model.get());
        // The topic model has columns 0 to 2, so an expander column of 7 is refused even on a
        // tree.
        QVERIFY_THROWS_EXCEPTION(
            std::logic_error, ViewModelTableRowFactory<Topic>().withExpanderColumn(7, {}).install(&tree));
    }
};

QTEST_MAIN(CellAndRowFactoriesTest)
#include "tst_CellAndRowFactories.moc"
