/*
 * Drives the consumer groups panel and a topic's Consumers tab as real widgets over the fixture's
 * fake facades and dialogs. Each test builds its own Fixture, and those that list groups fill the
 * groups facade before the views are made, then wait with the QTRY macros because the rows arrive
 * later from a background load. A step such as selecting a row, opening a menu or typing a filter
 * is then checked in the table, in the shared store and in the recorded dialogs. The tests that
 * show the window end with waitIdle(), so that no load is still running when the fixture is
 * destroyed. The helpers read through the view's own model, which makes sorting and filtering
 * visible in their results.
 */
#include "ConsumersFixture.h"
#include "common/localization/Localization.h"
#include "gui/panels/consumers/ConsumerOverviewTabView.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumerTopicsTableColumnModel.h"
#include "gui/panels/consumers/ConsumersTableColumnModel.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "gui/panels/consumers/ConsumersViewModel.h"
#include "gui/panels/consumers/PartitionsTable.h"
#include "gui/panels/consumers/PartitionsTableColumnModel.h"
#include "gui/panels/consumers/TopicConsumersTabView.h"
#include "gui/panels/consumers/TopicConsumersTabViewModel.h"
#include "gui/panels/consumers/TopicConsumersTableColumnModel.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/helpers/CutTextTips.h"
#include "widgets/controls/helpers/PlainTextTips.h"
#include "widgets/controls/table/RowContextMenuHandler.h"
#include "widgets/controls/table/RowExpander.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QHelpEvent>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeView>
#include <functional>

using namespace consumertest;
using namespace orvanta::gui::panels::consumers;
using orvanta::widgets::controls::table::RowContextMenuHandler;

namespace {

// Collects the display text of one column in the order the view shows it, after sorting and
// filtering. Compare with storeIds() on the fixture, which gives the store's order.
QStringList column(QTreeView* view, int col = 0)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, col).data().toString();
    return texts;
}

// Finds a row by the text in its first column, the group id. Tests look the row up anew for each
// use because sorting, filtering and deleting move rows. The result is an invalid index when no
// row matches.
QModelIndex rowOf(QTreeView* view, const QString& id)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toString() == id)
            return view->model()->index(row, 0);
    }
    return {};
}

// Asks the table's context menu handler for a menu at the middle of the row, in viewport
// coordinates as a right click would give them. The row has to be laid out and scrolled into view,
// since visualRect() is empty otherwise. The answer is null when the handler opened no menu.
QMenu* openMenu(QTreeView* view, const QModelIndex& index)
{
    auto* handler = view->findChild<RowContextMenuHandler*>();
    handler->requestAt(view->visualRect(index).center());
    return handler->currentMenu();
}

// Looks an action up by its object name rather than its text, so that the tests do not depend on
// the menu's wording. Gives null when the menu has no such action.
QAction* item(QMenu* menu, const QString& id)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == id)
            return action;
    }
    return nullptr;
}

// The panel and a topic's Consumers tab in the fixture's window, one shown at a time.
struct PanelAndTab
{
    ConsumersView* panel;
    TopicConsumersTabView* tab;
    QStackedLayout* stack;
};

// Builds both views over the same services, context and keys, so they share one store and compete
// for its selected group. The layout hands both widgets to the holder, which belongs to the
// fixture's window, so callers must not delete them.
PanelAndTab showPanelAndTab(Fixture& f, const QString& topic, const QSize& size)
{
    auto* holder = new QWidget(&f.window);
    auto* stack = new QStackedLayout(holder);
    auto* panel = new ConsumersView(f.panelServices, f.context, f.keys);
    auto* tab = new TopicConsumersTabView(f.panelServices, f.context, topic, f.keys);
    // The first widget added to a QStackedLayout becomes the current one: the panel shows at the
    // start and the tab is hidden.
    stack->addWidget(panel);
    stack->addWidget(tab);
    holder->resize(size);
    f.window.show();
    return { panel, tab, stack };
}

// The text of the tooltip that shows where the pointer rests on a header
// section, as the user reads it; empty when none shows.
QString headerTip(QTreeView* view, int section)
{
    QHeaderView* header = view->header();
    // The middle of the section, in viewport coordinates, so a scrolled header is allowed for. A
    // section that starts at 100 and is 80 wide in a header 24 high gives the point (140, 12).
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    // sendEvent() delivers at once and runs the application's event filters first, so the answer
    // can be read on the next line without waiting.
    QApplication::sendEvent(header->viewport(), &help);
    if (!QToolTip::isVisible())
        return {};
    // The tip may be rich text. Passing it through a document drops the markup and resolves
    // entities, which lets callers compare it with a plain title and explanation.
    QTextDocument document;
    document.setHtml(QToolTip::text());
    QToolTip::hideText();
    return document.toPlainText().trimmed();
}

} // namespace

class tst_ConsumersPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tab titles of the .ui forms are looked up in the catalogue.
    void formTextsComeFromTheCatalogue()
    {
        using orvanta::common::localization::Localization;
        // Holds the two replacement catalogues and removes them when the test ends.
        QTemporaryDir dir;
        // Both catalogues get the same entries, so the outcome does not depend on which of the two
        // a form's text is looked up in.
        for (const char* name : { "common_en.properties", "app_en.properties" }) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A blank inside a key of a properties file has to be escaped with a backslash, or the
            // key would end there. The second line therefore maps "Subscribed Topics" to "Topics
            // read".
            file.write("Overview=Summary\nSubscribed\\ Topics=Topics read\n");
        }
        // The catalogue bases are static and shared by the whole process, so the current ones are
        // kept for putting back.
        const QString common = Localization::commonCatalogBase();
        const QString application = Localization::applicationCatalogBase();
        // A base is the path without language and extension: "common" in the directory leads to
        // common_en.properties.
        Localization::setCatalogBases(dir.filePath(QStringLiteral("common")), dir.filePath(QStringLiteral("app")));
        // The guard also runs when a failed QCOMPARE returns early. Without it the later tests
        // would look up their texts in a directory that no longer exists.
        const auto restore = qScopeGuard([&] { Localization::setCatalogBases(common, application); });

        // The views are made only after the switch, so that their forms are filled from the new
        // catalogues.
        Fixture f;
        ConsumersView panel(f.panelServices, f.context, f.keys);
        TopicConsumersTabView tab(f.panelServices, f.context, QStringLiteral("orders"), f.keys);
        for (QTabWidget* tabs : { panel.lowerTabs(), tab.lowerTabs() }) {
            QCOMPARE(tabs->tabText(0), QStringLiteral("Summary"));
            QCOMPARE(tabs->tabText(1), QStringLiteral("Topics read"));
        }
    }

    // QtTest calls initTestCase() before the first test wherever it is declared. The fixed locale
    // makes grouped numbers such as 1,234,567 come out alike on machines with other regional
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void listFiltersSortsAndSelects()
    {
        Fixture f;
        const auto t0 = tp(QStringLiteral("orders"), 0);
        // The first map holds the committed offsets and the second the end offsets. "billing" has
        // neither, and "MY-ORDERS" has read up to the end.
        f.groupsFacade.groups = { group(QStringLiteral("orders-app"), { { t0, 10 } }, { { t0, 1234577 } }),
            group(QStringLiteral("billing")), group(QStringLiteral("MY-ORDERS"), { { t0, 5 } }, { { t0, 5 } }) };
        auto* view = new ConsumersView(f.panelServices, f.context, f.keys, &f.window);
        f.window.show();
        // The notification marks the end of the load, so from here on the rows can be compared
        // without waiting.
        QTRY_COMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Found 3 consumers.") });
        QTreeView* table = view->table();
        QCOMPARE(column(table), (QStringList { "orders-app", "billing", "MY-ORDERS" }));
        // Lag is the end offset less the committed one: 1234577 - 10 gives 1,234,567 and 5 - 5
        // gives 0. A group without offsets shows N/A, which is not the same as a lag of 0.
        QCOMPARE(column(table, 3), (QStringList { "1,234,567", "N/A", "0" }));

        // Sorting orders the view only; the store keeps its order.
        table->sortByColumn(3, Qt::AscendingOrder);
        // Ascending by lag puts the unknown lag first, then 0, then 1,234,567. Sorting the texts
        // would place "0" and "1,234,567" ahead of "N/A".
        QCOMPARE(column(table), (QStringList { "billing", "MY-ORDERS", "orders-app" }));
        QCOMPARE(f.storeIds(), (QStringList { "orders-app", "billing", "MY-ORDERS" }));

        // Nothing selected: lower tabs and the tool bar's buttons are off.
        QVERIFY(!view->lowerTabs()->isEnabled());
        auto* deleteButton = view->findChild<QToolButton*>(QStringLiteral("consumerDeleteBtn"));
        QVERIFY(deleteButton && !deleteButton->isEnabled());
        // The row is looked up by id because the sort has moved it to the end. Making it current
        // is what writes the group to the store.
        table->setCurrentIndex(rowOf(table, QStringLiteral("orders-app")));
        QCOMPARE(f.store.getSelectedConsumer(f.context)->get()->getGroupId(), QStringLiteral("orders-app"));
        QVERIFY(view->lowerTabs()->isEnabled());
        QVERIFY(deleteButton->isEnabled());
        QCOMPARE(view->subTitle()->text(), QStringLiteral(" / orders-app"));
        QVERIFY(view->overviewTab()->cardGrid()->isVisible());

        // The filter ignores case and matches anywhere in the id: "ORD" finds "MY-ORDERS" and
        // "orders-app". The two stay in lag order, as the sort is still on.
        view->searchField()->setText(QStringLiteral("ORD"));
        QCOMPARE(table->model()->rowCount(), 3); // applies 200 ms after the last change
        QTRY_COMPARE(column(table), (QStringList { "MY-ORDERS", "orders-app" }));
        // Clearing the field goes through the same delay, hence the waiting comparison for the
        // full list.
        view->searchField()->clear();
        QTRY_COMPARE(table->model()->rowCount(), 3);
        f.waitIdle();
    }

    void subscribedTopicsExpandIntoPartitions()
    {
        Fixture f;
        const auto a0 = tp(QStringLiteral("a"), 0);
        const auto a1 = tp(QStringLiteral("a"), 1);
        // Committed are 2 for a-0 and 3 for a-1, but only a-0 has an end offset, 7. The topic's
        // lag is then 7 - 2 = 5, counted from a-0 alone.
        f.groupsFacade.groups = { group(QStringLiteral("g"), { { a0, 2 }, { a1, 3 } }, { { a0, 7 } }, { a0, a1 }) };
        auto* view = new ConsumersView(f.panelServices, f.context, f.keys, &f.window);
        f.window.show();
        QTRY_COMPARE(view->table()->model()->rowCount(), 1);
        // The lower tabs follow the selected group, so the topics table has its row only after
        // this.
        view->table()->setCurrentIndex(view->table()->model()->index(0, 0));
        QTreeView* topics = view->topicsTab()->table();
        QCOMPARE(topics->model()->rowCount(), 1);
        QCOMPARE(topics->model()->index(0, 1).data().toString(), QStringLiteral("a"));
        QCOMPARE(topics->model()->index(0, 2).data().toString(), QStringLiteral("5"));
        view->topicsTab()->expander()->setExpanded(topics->model()->index(0, 0), true);
        // The partitions table sits in the topic's detail row, so it is looked for once that row
        // is open.
        auto* partitions = view->topicsTab()->findChild<PartitionsTable*>();
        QVERIFY(partitions);
        QCOMPARE(partitions->model()->rowCount(), 2);
        // Partition 1's end offset is not known: no end offset and no lag, not 0.
        QCOMPARE(partitions->model()->index(1, 5).data().toString(), QString());
        // For the same partition the end offset cell stays empty while the lag cell says N/A, so
        // the two columns are checked separately.
        QCOMPARE(partitions->model()->index(1, 3).data().toString(), QStringLiteral("N/A"));
        QCOMPARE(partitions->model()->index(0, 3).data().toString(), QStringLiteral("5"));
        f.waitIdle();
    }

    // The lower tabs start high enough to show an opened topic's whole
    // partitions table; in a tall window the divider sits at 80 percent.
    void lowerTabsFitAnOpenTopic()
    {
        Fixture f;
        QMap<orvanta::pt::model::kafka::TopicPartition, std::int64_t> offsets;
        // Twelve partitions make the detail table tall enough for a divider placed too low to cut
        // it off.
        for (int p = 0; p < 12; ++p)
            offsets.insert(tp(QStringLiteral("a"), p), p);
        f.groupsFacade.groups = { group(QStringLiteral("g"), offsets, offsets) };
        auto* view = new ConsumersView(f.panelServices, f.context, f.keys, &f.window);
        // The low window is the tight case, where a lower pane of one fifth would be about 120
        // pixels high.
        view->resize(1000, 600);
        f.window.show();
        QTRY_COMPARE(view->table()->model()->rowCount(), 1);
        view->table()->setCurrentIndex(view->table()->model()->index(0, 0));
        // The partitions table can only become visible while its tab, the second one, is the
        // current page.
        view->lowerTabs()->setCurrentIndex(1);
        QTreeView* topics = view->topicsTab()->table();
        view->topicsTab()->expander()->setExpanded(topics->model()->index(0, 0), true);
        auto* partitions = view->topicsTab()->findChild<PartitionsTable*>();
        QVERIFY(partitions);
        QTRY_VERIFY(partitions->isVisible());
        // The table's lower edge in the coordinates of the topics viewport. The whole table shows
        // when that edge is no lower than the viewport's height.
        const QPoint bottom = partitions->mapTo(topics->viewport(), QPoint(0, partitions->height()));
        QVERIFY2(bottom.y() <= topics->viewport()->height(),
            qPrintable(QStringLiteral("%1 > %2").arg(bottom.y()).arg(topics->viewport()->height())));

        auto* split = view->findChild<QSplitter*>(QStringLiteral("splitPane"));
        view->resize(1000, 3000);
        const QList<int> sizes = split->sizes();
        // The lower pane takes a fifth of what both panes share: 2400 above and 600 below would
        // pass, as 3000 / 5 = 600. sizes() leaves the handle out, so the sum is less than the
        // view's height.
        QCOMPARE(sizes.at(1), (sizes.at(0) + sizes.at(1)) / 5);
        f.waitIdle();
    }

    void menuDeletesTheRightClickedGroup()
    {
        Fixture f;
        f.groupsFacade.groups = { group(QStringLiteral("a")), group(QStringLiteral("b")), group(QStringLiteral("c")) };
        auto* view = new ConsumersView(f.panelServices, f.context, f.keys, &f.window);
        f.window.show();
        QTRY_COMPARE(view->table()->model()->rowCount(), 3);
        QTreeView* table = view->table();
        // Row "a" is current while the menu opens on "b". A delete that went by the earlier
        // selection would remove the wrong group.
        table->setCurrentIndex(rowOf(table, QStringLiteral("a")));

        QMenu* menu = openMenu(table, rowOf(table, QStringLiteral("b")));
        QVERIFY(menu);
        // Two commands with a separator between them. The commands are found by name below, so
        // only their number and the separator's place are fixed here.
        QCOMPARE(menu->actions().size(), 3);
        QVERIFY(menu->actions().at(1)->isSeparator());
        QVERIFY(item(menu, QStringLiteral("consumerTweakOffsetBtn")));
        QAction* remove = item(menu, QStringLiteral("consumerDeleteBtn"));
        QVERIFY(remove && remove->isEnabled() && remove->icon().isNull());
        remove->trigger();
        // The first notification came from loading the list and the second reports the deletion,
        // which ends in the background after trigger() has returned.
        QTRY_COMPARE(f.dialogs.notifications.size(), 2);
        QCOMPARE(f.dialogs.shown.at(0).title, QStringLiteral("Delete consumer group b"));
        QCOMPARE(f.groupsFacade.deleted, QStringList { QStringLiteral("b") });
        QCOMPARE(f.dialogs.notifications.last(), QStringLiteral("Deleted consumer group."));
        // Gone at once, without another read; the selection is cleared, in the
        // table as well: the next row does not take it.
        QCOMPARE(f.storeIds(), (QStringList { "a", "c" }));
        QCOMPARE(column(table), (QStringList { "a", "c" }));
        QVERIFY(!f.store.getSelectedConsumer(f.context)->get());
        QVERIFY(!view->lowerTabs()->isEnabled());
        QVERIFY(table->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!table->currentIndex().isValid());
        // The view model remembers a selection of its own beside the store's. It has to be empty
        // too, or the deleted group could be selected again later.
        QVERIFY(!view->getViewModel()->lastSelected());

        // Refused: one error dialog, the row stays.
        f.groupsFacade.failDelete = QStringLiteral("group not empty");
        item(openMenu(table, rowOf(table, QStringLiteral("c"))), QStringLiteral("consumerDeleteBtn"))->trigger();
        // The dialogs recorded by now are the confirmation for "b", the confirmation for "c" and
        // the error, which is why the error is read at index 2.
        QTRY_COMPARE(f.dialogs.shown.size(), 3);
        QCOMPARE(f.dialogs.shown.at(2).title, QStringLiteral("Delete consumer group"));
        QCOMPARE(f.dialogs.shown.at(2).message, QStringLiteral("Could not delete consumer group."));
        QCOMPARE(f.storeIds(), (QStringList { "a", "c" }));

        // Cancelled: nothing is deleted.
        f.dialogs.confirm = false;
        item(openMenu(table, rowOf(table, QStringLiteral("a"))), QStringLiteral("consumerDeleteBtn"))->trigger();
        // The fake records the refused attempt on "c" as well, so two entries mean "b" and "c",
        // and the cancelled "a" has added none.
        QCOMPARE(f.groupsFacade.deleted.size(), 2);
        // Below the last row: no menu.
        auto* handler = table->findChild<RowContextMenuHandler*>();
        // Two pixels above the viewport's lower edge, well below the two rows that are left. The
        // menu opened before must not be handed out again here.
        handler->requestAt(QPoint(5, table->viewport()->height() - 2));
        QVERIFY(!handler->currentMenu());
        f.waitIdle();
    }

    void topicTabAndPanelKeepTheirOwnSelection()
    {
        Fixture f;
        f.groupsFacade.groups = { group(QStringLiteral("g")), group(QStringLiteral("h")) };
        f.groupsFacade.topicGroups.insert(QStringLiteral("orders"),
            { topicGroup(QStringLiteral("g"), 1, 4), topicGroup(QStringLiteral("h"), 0, std::nullopt) });
        const auto [panel, tab, stack] = showPanelAndTab(f, QStringLiteral("orders"), QSize(900, 600));
        QTRY_COMPARE(tab->table()->model()->rowCount(), 2);
        // Counts one message instead of comparing the whole list, because the panel loads at the
        // same time and posts its own message there.
        QTRY_COMPARE(f.dialogs.notifications.count(QStringLiteral("Found 2 topic consumers.")), 1);
        // Group "h" was given std::nullopt as its last value, and the cell shows that as N/A.
        QCOMPARE(tab->table()->model()->index(1, 2).data().toString(), QStringLiteral("N/A"));

        stack->setCurrentWidget(tab);
        tab->table()->setCurrentIndex(rowOf(tab->table(), QStringLiteral("g")));
        // The store keeps one selected group for the context. Whichever view is showing puts its
        // own choice there.
        QCOMPARE(f.store.getSelectedConsumer(f.context)->get()->getGroupId(), QStringLiteral("g"));
        QVERIFY(tab->lowerTabs()->isEnabled());

        stack->setCurrentWidget(panel);
        QVERIFY(!f.store.getSelectedConsumer(f.context)->get()); // nothing chosen in the panel yet
        panel->table()->setCurrentIndex(rowOf(panel->table(), QStringLiteral("h")));
        QCOMPARE(f.store.getSelectedConsumer(f.context)->get()->getGroupId(), QStringLiteral("h"));

        stack->setCurrentWidget(tab);
        // Coming back to the tab restores "g" in the store, although the panel had put "h" there
        // meanwhile.
        QCOMPARE(f.store.getSelectedConsumer(f.context)->get()->getGroupId(), QStringLiteral("g"));
        QCOMPARE(tab->table()->selectionModel()->selectedRows().size(), 1);
        stack->setCurrentWidget(panel);
        QCOMPARE(f.store.getSelectedConsumer(f.context)->get()->getGroupId(), QStringLiteral("h"));

        // Deleting a group the tab lists reloads the tab's groups.
        f.groupsFacade.topicGroups[QStringLiteral("orders")].removeFirst();
        // Emptied so that the comparison below sees only what the reload posts.
        f.dialogs.notifications.clear();
        // The group is removed straight from the store, not through the tab's menu, so the tab can
        // learn of it only from the store's change. The facade has already lost "g", and the
        // reload therefore brings "h" alone.
        f.store.removeClusterConsumer(f.context, QStringLiteral("g"));
        // A reload says "Refreshed" where the first load said "Found", which tells the two apart.
        QTRY_COMPARE(f.dialogs.notifications, QStringList { QStringLiteral("Refreshed topic consumers.") });
        QCOMPARE(column(tab->table()), QStringList { QStringLiteral("h") });
        f.waitIdle();
    }
    // The lag columns' headers add the lag's explanation to their title while
    // hints are on, with the application's tooltip filters installed.
    void lagHeadersExplainWhileHintsAreOn()
    {
        orvanta::widgets::controls::helpers::CutTextTips::install(qApp);
        orvanta::widgets::controls::helpers::PlainTextTips::install(qApp);
        Fixture f;
        const auto a0 = tp(QStringLiteral("a"), 0);
        f.groupsFacade.groups = { group(QStringLiteral("g"), { { a0, 2 } }, { { a0, 7 } }, { a0 }) };
        f.groupsFacade.topicGroups.insert(QStringLiteral("a"), { topicGroup(QStringLiteral("g"), 1, 5) });
        const auto [panel, tab, stack] = showPanelAndTab(f, QStringLiteral("a"), QSize(1000, 700));
        QTRY_COMPARE(panel->table()->model()->rowCount(), 1);
        panel->table()->setCurrentIndex(panel->table()->model()->index(0, 0));
        QTreeView* topics = panel->topicsTab()->table();
        QTRY_COMPARE(topics->model()->rowCount(), 1);
        panel->lowerTabs()->setCurrentIndex(1); // Subscribed Topics
        panel->topicsTab()->expander()->setExpanded(topics->model()->index(0, 0), true);
        // The detail row's table, made anew when the rows are (the panel
        // reloads them when it shows again): opened again when it is gone.
        const auto partitions = [panel, topics]() -> QTreeView* {
            // Only a visible table counts, since one from a replaced detail row may still be among
            // the children. When none shows, the row is opened again and null returned, and the
            // caller's QTRY macro asks once more.
            for (auto* table : panel->topicsTab()->findChildren<PartitionsTable*>()) {
                if (table->isVisible())
                    return table;
            }
            // While the rows are being reloaded the model may be empty, and there would be no
            // index to open.
            if (topics->model()->rowCount() == 1)
                panel->topicsTab()->expander()->setExpanded(topics->model()->index(0, 0), true);
            return nullptr;
        };
        QTRY_VERIFY(partitions());
        QTRY_COMPARE(tab->table()->model()->rowCount(), 1);

        auto& workspace = f.preferences.getWorkspacePreferences();
        // Off and then on again checks that headers already on screen follow the preference both
        // ways, without the views being built anew.
        for (const bool hints : { true, false, true }) {
            workspace.setShowAdvancedHints(hints);
            // The tip is the bare title unless hints are on and the section is a lag column. Then
            // a blank line and the explanation follow the title.
            const auto expected = [hints](QTreeView* view, int section, bool explained) {
                const QString title = view->model()->headerData(section, Qt::Horizontal).toString();
                return hints && explained ? title + QStringLiteral("\n\n") + ConsumerGroupCells::lagInfo() : title;
            };
            const struct
            {
                // A function instead of a pointer, because the partitions table can be replaced
                // between rounds and a stored pointer would dangle.
                std::function<QTreeView*()> view;
                int section;
                bool explained;
                bool inTab = false;
            } headers[] = { { [panel] { return panel->table(); }, int(ConsumerGroupColumn::CONSUMER_LAG), true },
                { [panel] { return panel->table(); }, int(ConsumerGroupColumn::STATE), false },
                { [topics] { return topics; }, int(ConsumerTopicColumn::CONSUMER_LAG), true },
                { [topics] { return topics; }, int(ConsumerTopicColumn::TOPIC), false },
                { partitions, int(PartitionColumn::CONSUMER_LAG), true },
                { [tab] { return tab->table(); }, int(TopicConsumerColumn::CONSUMER_LAG), true, true } };
            for (const auto& header : headers) {
                // Only the stack's current widget is visible, and a hidden header cannot be asked
                // for its tip. Returning to the panel reloads its rows, so the view is waited for
                // next.
                stack->setCurrentWidget(header.inTab ? static_cast<QWidget*>(tab) : panel);
                QTreeView* view = nullptr;
                // The macro evaluates the condition repeatedly, and each time the assignment
                // fetches the view afresh until there is one and it is visible.
                QTRY_VERIFY2((view = header.view()) && view->isVisible(),
                    qPrintable(QStringLiteral("hints %1, section %2").arg(hints).arg(header.section)));
                QCOMPARE(headerTip(view, header.section), expected(view, header.section, header.explained));
            }
        }
        f.waitIdle();
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc file is included after the class
// because its Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_ConsumersPanel)
#include "tst_ConsumersPanel.moc"
