/*
 * Exercises the topic list of one cluster, from the bare filter rule up to the table with its
 * selection, sorting and context menu. Most tests put an answer into the fixture's facade, build a
 * view on it, wait for the load and then read rows, store and dialogs. Topics travel from the
 * facade to the table, while the selection travels both ways between table and store. Loads finish
 * later than the call that starts them, so an answer has to be in place before the view is built
 * or refreshed, and results are read only after waiting.
 */
#include "TopicFixture.h"
#include "gui/panels/topics/TopicListTableColumnModel.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/panels/topics/TopicsViewModel.h"
#include "model/dto/InternalTopicConfig.h"
#include "model/support/ObservableBool.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

using namespace topictest;
using orvanta::gui::panels::topics::TopicListColumn;
using orvanta::gui::panels::topics::TopicListFilter;
using orvanta::gui::panels::topics::TopicsListView;
using orvanta::gui::panels::topics::TopicsViewModel;

namespace {

// Reads column 0 through the model the table shows, so the result reflects both filter and sort
// order, from top to bottom.
QStringList shownNames(const TopicsListView& view)
{
    QStringList names;
    auto* model = view.table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 0).data().toString();
    }
    return names;
}

// The view takes over typed text after a delay, so this waits until its filter text has caught up.
// On a timeout the macro leaves this helper only; the calling test carries on, already marked as
// failed.
void typeFilter(TopicsListView& view, const QString& text)
{
    view.filterField()->setText(text);
    QTRY_COMPARE(view.filterText(), text);
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data supplies the rows
// for the slot it is named after.
class TopicListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is a topic name, a filter and whether the name stays shown. "ders.e" against
    // "Orders.EU" covers two things at once: a match in the middle of the name and one that
    // differs in letter case.
    void filterRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty filter") << "orders"
                                      << "" << true;
        QTest::newRow("letter case") << "Orders.EU"
                                     << "ders.e" << true;
        // A filter of one blank is not the same as an empty filter: "orders" holds no blank, so it
        // is hidden.
        QTest::newRow("a blank is part of the text") << "orders"
                                                     << " " << false;
        QTest::newRow("blank matches a blank") << "my topic"
                                               << " " << true;
        QTest::newRow("not trimmed") << "orders"
                                     << "orders " << false;
    }
    // Runs once per data row. QFETCH finds values by column name and type, so both must agree with
    // the addColumn calls.
    void filterRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(bool, shown);
        QCOMPARE(TopicListFilter::matches(name, filter), shown);
    }

    // A disconnected cluster's topics load once it connects, and again on
    // every later connect; a disconnect loads nothing.
    void loadsOnEveryConnect()
    {
        Fixture f;
        // The flag goes down before the view model exists; the empty operation list below shows
        // that building it while disconnected asks for nothing.
        f.context.getSuccessfulConnect()->set(false);
        TopicsViewModel vm(f.panelServices, f.context, f.tasks());
        f.waitIdle();
        QCOMPARE(f.facade.operations(), QStringList());
        f.context.getSuccessfulConnect()->set(true);
        f.waitIdle();
        QCOMPARE(f.facade.operations(), QStringList { "getTopics" });
        // Down and up again without a wait between them: the pair adds exactly one more
        // "getTopics", giving two in all.
        f.context.getSuccessfulConnect()->set(false);
        f.context.getSuccessfulConnect()->set(true);
        f.waitIdle();
        QCOMPARE(f.facade.operations(), (QStringList { "getTopics", "getTopics" }));
    }

    // Picking the selected topic again leaves the store's selection alone.
    void selectionGoesThroughTheStore()
    {
        Fixture f;
        TopicsViewModel vm(f.panelServices, f.context, f.tasks());
        f.waitIdle();
        // Attached after the first load has settled, so the counts below come from the selection
        // calls alone.
        QSignalSpy changes(&vm, &TopicsViewModel::selectedTopicChanged);
        vm.selectTopic(topic(QStringLiteral("orders")));
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(vm.property("selectedTopicName").toString(), QStringLiteral("orders"));
        vm.selectTopic(topic(QStringLiteral("orders")));
        // That a signal does not come cannot be waited for, so the event loop gets a fixed 20 ms
        // in which a second one could arrive.
        QTest::qWait(20);
        QCOMPARE(changes.size(), 1);
        // On the view model the filter counts at once, without the delay of the view's text field:
        // "ORD" keeps "orders" and hides "events" on the very next lines.
        vm.setFilterText(QStringLiteral("ORD"));
        QVERIFY(vm.shows(topic(QStringLiteral("orders"))));
        QVERIFY(!vm.shows(topic(QStringLiteral("events"))));
        vm.clearSelection();
        QTRY_COMPARE(changes.size(), 2);
        QVERIFY(!vm.property("topicSelected").toBool());
    }

    void loadsAtOnceAndShowsCounts()
    {
        Fixture f;
        // A topic's count is the sum over its partitions of end offset minus first offset. a has
        // 999; b has 600 + (500 - 100) = 1000, shown as "1k"; c has 1234572 - 5 = 1234567, shown
        // as "1.2M".
        f.facade.topicsResult = topics({ topic(QStringLiteral("a"), { partition(0, 0, 999) }),
            topic(QStringLiteral("b"), { partition(0, 0, 600), partition(1, 100, 500) }),
            topic(QStringLiteral("c"), { partition(0, 5, 1234572) }) });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        // Read before the event loop has had a turn, so the table is still empty and shows its
        // placeholder.
        QVERIFY(view.placeholder()->isVisibleTo(view.table()));
        QTRY_COMPARE(view.table()->model()->rowCount(), 3);
        f.waitIdle();
        QVERIFY(!view.placeholder()->isVisibleTo(view.table()));
        // Compares the whole list, so a second notification for the same load would fail here too.
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Found 3 topics.") });
        auto* model = view.table()->model();
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("999"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("1k"));
        QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("1.2M"));
        // A narrow column's header tells its whole title in the tooltip.
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("# Msgs"));
        // Sorted by the number, not by the abbreviated text.
        view.table()->sortByColumn(int(TopicListColumn::MESSAGE_COUNT), Qt::DescendingOrder);
        // Descending text order would be "999", "1k", "1.2M", that is a, b, c. The numbers
        // 1234567, 1000 and 999 give the reverse.
        QCOMPARE(shownNames(view), (QStringList { "c", "b", "a" }));
    }

    // Names compare code by code, without regard to language or to numbers inside them: "Z" (90)
    // comes before "a" (97), and "t10" before "t2" because "1" is less than "2".
    void namesSortByCharacterCodes()
    {
        Fixture f;
        f.facade.topicsResult = topics({ topic(QStringLiteral("beta")), topic(QStringLiteral("Zulu")),
            topic(QStringLiteral("t2")), topic(QStringLiteral("alpha")), topic(QStringLiteral("t10")) });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        QTRY_COMPARE(view.table()->model()->rowCount(), 5);
        f.waitIdle();
        // Unsorted: the store's order.
        QCOMPARE(shownNames(view), (QStringList { "beta", "Zulu", "t2", "alpha", "t10" }));
        view.table()->sortByColumn(int(TopicListColumn::TOPIC_NAME), Qt::AscendingOrder);
        QCOMPARE(shownNames(view), (QStringList { "Zulu", "alpha", "beta", "t10", "t2" }));
        view.table()->sortByColumn(int(TopicListColumn::TOPIC_NAME), Qt::DescendingOrder);
        QCOMPARE(shownNames(view), (QStringList { "t2", "t10", "beta", "alpha", "Zulu" }));
    }

    void emptyClusterAndFailedRefresh()
    {
        Fixture f;
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        f.waitIdle();
        // No answer was set, so the fixture's default applies: a successful load of no topics,
        // which is still announced.
        QCOMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Found 0 topics.") });
        QVERIFY(view.placeholder()->isVisibleTo(view.table()));
        QCOMPARE(view.placeholder()->text(), QStringLiteral("No topics to display"));

        f.facade.topicsResult = topics({ topic(QStringLiteral("kept")) });
        view.refreshTopics();
        // The first refresh must have delivered its row before the answer is swapped below;
        // otherwise that load could pick up the failure instead.
        QTRY_COMPARE(view.table()->model()->rowCount(), 1);
        f.waitIdle();
        f.facade.topicsResult = failed<QList<InternalTopic>>(QStringLiteral("broker down"));
        view.refreshTopics();
        f.waitIdle();
        QCOMPARE(f.dialogs.shown.last().message, QStringLiteral("Error retrieving topic list."));
        // A failed load reports its error but does not empty the table.
        QCOMPARE(shownNames(view), QStringList { QStringLiteral("kept") });
    }

    void filterIsDelayedAndClearsAHiddenSelection()
    {
        Fixture f;
        f.facade.topicsResult = topics(
            { topic(QStringLiteral("Orders")), topic(QStringLiteral("payments")), topic(QStringLiteral("my topic")) });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        QTRY_COMPARE(view.table()->model()->rowCount(), 3);
        f.waitIdle();

        // Row 1 is "payments" because nothing is sorted yet. The store is read on the next line
        // without a wait, so selecting a row has to reach it within the call.
        view.table()->selectRow(1);
        QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getName(), QStringLiteral("payments"));

        // Typing without pause applies the filter once, after the last key:
        // nothing is applied before the delay, then the last text.
        view.filterField()->setText(QStringLiteral("o"));
        // The two texts give different results, which tells them apart: "o" would also keep "my
        // topic", "or" keeps only "Orders".
        view.filterField()->setText(QStringLiteral("or"));
        QCOMPARE(view.filterText(), QString());
        QTRY_COMPARE(view.filterText(), QStringLiteral("or"));
        QCOMPARE(shownNames(view), QStringList { QStringLiteral("Orders") });
        // The tool bar must not act on a topic the list no longer shows.
        QVERIFY(!f.store.getSelectedTopic(f.context)->get());
        // The table's own selection has to go along with the store's, or the two would disagree
        // about the chosen topic.
        QVERIFY(!view.table()->selectionModel()->hasSelection());

        // The single blank reaches the filter untrimmed and matches only the name that contains
        // one.
        typeFilter(view, QStringLiteral(" "));
        QCOMPARE(shownNames(view), QStringList { QStringLiteral("my topic") });
        typeFilter(view, QString());
        QCOMPARE(view.table()->model()->rowCount(), 3);
    }

    void selectionFollowsTheStore()
    {
        Fixture f;
        const auto b = topic(QStringLiteral("b"));
        f.facade.topicsResult = topics({ topic(QStringLiteral("a")), b });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        QTRY_COMPARE(view.table()->model()->rowCount(), 2);
        f.waitIdle();
        // The opposite direction to a click: the store changes first and the table follows,
        // possibly later, hence the retrying check.
        f.store.setSelectedTopic(f.context, b);
        QTRY_COMPARE(view.table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view.table()->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("b"));
        // A refresh that rebuilds the rows keeps the store's topic.
        view.refreshTopics();
        // The number of rows is the same before and after this refresh, so only waiting for idle
        // tells that it is done.
        f.waitIdle();
        QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getName(), QStringLiteral("b"));
    }

    // A row that leaves the list does not pass the selection to a neighbour:
    // the tool bar would then act on a topic the user never chose.
    void removedRowSelectsNoNeighbour()
    {
        Fixture f;
        const auto a = topic(QStringLiteral("a"));
        const auto c = topic(QStringLiteral("c"));
        f.facade.topicsResult = topics({ a, topic(QStringLiteral("b")), c });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        QTRY_COMPARE(view.table()->model()->rowCount(), 3);
        f.waitIdle();
        // The middle row has a neighbour on either side, so a selection that slid up or down would
        // show.
        view.table()->selectRow(1);
        QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getName(), QStringLiteral("b"));

        // Deleted elsewhere: the store drops b, and no other row is selected.
        f.facade.topicsResult = topics({ a, c });
        view.refreshTopics();
        f.waitIdle();
        QCOMPARE(shownNames(view), (QStringList { "a", "c" }));
        QVERIFY(!f.store.getSelectedTopic(f.context)->get());
        QVERIFY(!view.table()->selectionModel()->hasSelection());

        // Deleted from here: the store's topic is cleared first, then the list reloads.
        view.table()->selectRow(1);
        QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getName(), QStringLiteral("c"));
        // c is still in the list here. Clearing the store has to clear the table's selection
        // within the call, before the reload removes the row.
        f.store.setSelectedTopic(f.context, std::nullopt);
        QVERIFY(!view.table()->selectionModel()->hasSelection());
        f.facade.topicsResult = topics({ a });
        view.refreshTopics();
        f.waitIdle();
        // Only a is left, and it must not become the selection merely by being the last row.
        QVERIFY(!f.store.getSelectedTopic(f.context)->get());
        QVERIFY(!view.table()->selectionModel()->hasSelection());
    }

    // A reload that changes a topic's settings but not its count keeps the
    // row and hands the new topic on: the Update dialog reads its settings.
    void reloadedRowCarriesTheNewTopic()
    {
        Fixture f;
        // Builds topics that are alike in name and partition, with 5 messages each, and differ
        // only in the setting's value. A reload that compared names and counts alone would miss
        // the change.
        auto withRetention = [](const QString& value) {
            return topicBuilder(QStringLiteral("a"), { partition(0, 0, 5) })
                .topicConfigs(
                    { orvanta::pt::model::InternalTopicConfig::builder().name("retention.ms").value(value).build() })
                .build();
        };
        f.facade.topicsResult = topics({ withRetention(QStringLiteral("1000")) });
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        QTRY_COMPARE(view.table()->model()->rowCount(), 1);
        f.waitIdle();
        f.facade.topicsResult = topics({ withRetention(QStringLiteral("-1")) });
        view.refreshTopics();
        f.waitIdle();
        // Asks the shown row for the topic it carries, not for its display text, since no checked
        // text in the table would reveal the new setting.
        const auto row = orvanta::gui::panels::topics::TopicListTableModel::itemOf(view.table()->model()->index(0, 0));
        QVERIFY(row);
        QCOMPARE(row->getTopicConfigs().first().getValue(), std::optional<QString>(QStringLiteral("-1")));
        // Selecting the row must hand the store this newer topic, not the one from the first load.
        view.table()->selectRow(0);
        QCOMPARE(f.store.getSelectedTopic(f.context)->get()->getTopicConfigs().first().getValue(),
            std::optional<QString>(QStringLiteral("-1")));
    }

    void contextMenu()
    {
        Fixture f;
        TopicsListView view(f.panelServices, f.context, f.events, nullptr, &f.window);
        f.waitIdle();
        // The caller owns the returned menu; the unique_ptr deletes it when the test ends.
        std::unique_ptr<QMenu> menu(view.createContextMenuForGroup(topic(QStringLiteral("a"))));
        // Separators are recorded as "-", so one comparison covers wording, order and grouping of
        // the entries.
        QStringList items;
        for (QAction* action : menu->actions()) {
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QVERIFY(action->icon().isNull());
            if (!action->isSeparator()) {
                // No topic selected: the commands are disabled.
                QVERIFY(!action->isEnabled());
            }
        }
        // The menu was built for topic "a" while the store had no selection, so the commands'
        // disabled state follows the store and not the argument.
        QCOMPARE(items,
            (QStringList {
                "Produce Message", "-", "Clear Messages", "Edit Settings", "Re-create Topic", "Delete Topic" }));
    }
};

// The class is declared in a source file with Q_OBJECT, so the .moc include below has to follow it
// to supply its meta-object code.
QTEST_MAIN(TopicListTest)
#include "tst_TopicList.moc"
