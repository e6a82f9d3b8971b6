/*
 * Exercises a two-column table of keys and values, from its record, filter and options up to the
 * widget with its search field, count label, refresh button and copy menu. The options carry
 * functions that read key and value from an item and a retrieve logic that fills an observable
 * list. The view runs that logic while it is constructed and again on refresh, and a proxy sorts
 * and filters the rows for the table. Typed text takes effect only after a pause, so the search
 * test keeps the event loop running while it waits.
 */
#include "common/desktop/ClipBoardManager.h"
#include "widgets/controls/table/KeyValue.h"
#include "widgets/controls/table/KeyValueTableView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

using namespace orvanta::widgets::controls::table;
using orvanta::common::binding::ObservableList;
using orvanta::common::binding::ObservableListProperty;

namespace {

// Records each copied text in order instead of touching the system clipboard. The tests declare it
// before the view, so it is destroyed after the view that was given it.
class FakeClipboard : public orvanta::common::desktop::ClipBoardManager
{
public:
    void setContent(const QString& text) override { contents.append(text); }
    QStringList contents;
};

// Returns the unfinished builder so that a test can still add or replace an option before build().
// The items are captured by copy, but the counter is captured as a pointer and has to outlive the
// view, because each retrieval writes to it. Without a counter nothing is counted.
KeyValueTableOptions<KeyValue>::KeyValueTableOptionsBuilder builderFor(
    const QList<KeyValue>& items, int* retrieved = nullptr)
{
    return KeyValueTableOptions<KeyValue>::builder()
        .nameFunction([](const KeyValue& kv) { return kv.key; })
        .valueFunction([](const KeyValue& kv) { return kv.value; })
        .retrieveLogic([items, retrieved](ObservableListProperty<KeyValue>& property) {
            if (retrieved) {
                ++*retrieved;
            }
            // Replaces the content instead of appending, so a second retrieval does not double the
            // rows.
            property.list().setAll(items);
        })
        .columnKey("Key")
        .columnValue("Value")
        .searchFieldPromptText("Search")
        .tablePlaceholderText("No properties");
}

// The first three items have the value "match" and the other seven "other", which is where the
// count (3) in the filter test comes from.
QList<KeyValue> tenItems()
{
    QList<KeyValue> items;
    for (int i = 0; i < 10; ++i) {
        items.append({ QStringLiteral("key%1").arg(i), i < 3 ? QStringLiteral("match") : QStringLiteral("other") });
    }
    return items;
}

// The position is in viewport coordinates, and the event goes to the viewport, not to the view.
// sendEvent() returns after the event has been handled, so the caller can look for the menu
// straight away.
void rightClick(QAbstractItemView* view, const QPoint& pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

class KeyValueTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyValueRecord()
    {
        const KeyValue a { "a", "b" };
        const KeyValue b { "a", "b" };
        QCOMPARE(a, b);
        // Equal records must have equal hashes, or hash containers would not find them.
        QCOMPARE(qHash(a), qHash(b));
        // The key is weighted by 31, so swapping key and value normally gives another hash. An
        // absent part counts as 0, which is why a record with neither part hashes to 0.
        QCOMPARE(a.hashValue(), 31 * qHash(QString("a")) + qHash(QString("b")));
        QCOMPARE(a.toString(), QStringLiteral("Key: a, Value: b"));
        QCOMPARE((KeyValue { "a", std::nullopt }).toString(), QStringLiteral("Key: a, Value: null"));
        QCOMPARE((KeyValue { std::nullopt, std::nullopt }).hashValue(), size_t(0));
        QVERIFY(!(a == KeyValue { "a", std::nullopt }));
    }

    void rowFilter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty filter") << "k"
                                      << "v"
                                      << "" << true;
        QTest::newRow("capital filter, small key") << "cache"
                                                   << "1"
                                                   << "A" << true;
        // Key and value are joined without a separator: "ab" and "cd" become "abcd", which
        // contains "bc".
        QTest::newRow("spans key and value") << "ab"
                                             << "cd"
                                             << "bc" << true;
        QTest::newRow("absent value reads null") << "k" << QString() << "null" << true;
        // The absent key is read as the word null, so the searched text is "nullv".
        QTest::newRow("absent key reads null") << QString() << "v"
                                               << "nullv" << true;
        // The filter is not trimmed: "retentionms" holds no blank, so " ms" is not found in it. In
        // the next row "a bc" does contain "a " with its blank.
        QTest::newRow("blanks are part of the filter") << "retention"
                                                       << "ms"
                                                       << " ms" << false;
        QTest::newRow("trailing blank") << "a b"
                                        << "c"
                                        << "a " << true;
        QTest::newRow("no match") << "ab"
                                  << "cd"
                                  << "x" << false;
    }
    void rowFilter()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, filter);
        QFETCH(bool, matches);
        // The data table carries plain strings, so a null string stands for an absent part. An
        // empty string that is not null would stay a present, empty text.
        auto optional = [](const QString& text) { return text.isNull() ? std::nullopt : std::optional(text); };
        QCOMPARE(KeyValueRowFilter::matches(optional(key), optional(value), filter), matches);
    }

    void optionsBuilder()
    {
        const auto builder = builderFor({}).allowRefresh(true);
        const auto options = builder.build();
        QVERIFY(options.isAllowRefresh());
        QCOMPARE(options.getColumnKey(), QStringLiteral("Key"));
        QCOMPARE(options.getTablePlaceholderText(), QStringLiteral("No properties"));
        // Only the beginning and the end of the text are compared, so the way the functions in
        // between are printed is left open.
        QVERIFY(builder.toString().startsWith("KeyValueTableOptions.KeyValueTableOptionsBuilder(nameFunction="));
        QVERIFY(builder.toString().endsWith(
            ", searchFieldPromptText=Search, tablePlaceholderText=No properties, allowRefresh=true)"));
        // Refresh is off unless it is asked for.
        QVERIFY(!KeyValueTableOptions<KeyValue>::builder().build().isAllowRefresh());
    }

    void filtersAfterThePauseAndCounts()
    {
        FakeClipboard clipboard;
        KeyValueTableView view(clipboard, builderFor(tenItems()).build());
        QCOMPARE(view.searchField()->objectName(), QStringLiteral("propertiesSearchField"));
        QCOMPARE(view.searchField()->placeholderText(), QStringLiteral("Search"));
        // The count is right without a wait, because the rows are retrieved during construction.
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(10)"));
        // The view is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the label would appear once the view is shown.
        QVERIFY(!view.placeholderLabel()->isVisibleTo(&view));

        // Keystrokes do not filter by themselves; the filter is the whole
        // text once the pause after the last one ends. The pause is measured
        // from below only, which a loaded machine can only lengthen.
        QElapsedTimer sinceLastKey;
        qint64 filteredAfter = -1;
        QTimer watch;
        // An interval of 0 makes the timer fire whenever the event loop has nothing else to do, so
        // the change of the filter text is noticed soon after it happens.
        watch.setInterval(0);
        // The negative start value marks that nothing has been seen yet, so only the first sight
        // of the full text is recorded. The typed text is in capitals while the values are in
        // small letters, so the three matches also depend on ignoring case.
        connect(&watch, &QTimer::timeout, &view, [&] {
            if (filteredAfter < 0 && view.filterText() == QStringLiteral("MATCH"))
                filteredAfter = sinceLastKey.elapsed();
        });
        QTest::keyClicks(view.searchField(), "MAT");
        QTest::qWait(100);
        QTest::keyClicks(view.searchField(), "C");
        // Started before the last key: the view's pause starts as that key arrives.
        sinceLastKey.start();
        QTest::keyClick(view.searchField(), 'H');
        watch.start();
        // Waits for the watch, not for the rows: a wait on the rows can end
        // right after the filtering, before the watch has run. On a stalled
        // machine "MAT" may filter first; it leaves the same three rows, so
        // only the text tells the two apart.
        QTRY_VERIFY(filteredAfter >= 0);
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(3)"));
        // A coarse timer may fire up to 5 % early, and the clock counts whole milliseconds.
        QVERIFY2(
            filteredAfter >= KeyValueTableView::kFilterDelayMs * 9 / 10, qPrintable(QString::number(filteredAfter)));

        view.searchField()->clear();
        // Clearing the field goes through the same pause, hence another wait instead of a direct
        // comparison.
        QTRY_COMPARE(view.countLabel()->text(), QStringLiteral("(10)"));

        // A filter that nothing passes shows the placeholder.
        view.searchField()->setText("zzz");
        QTRY_COMPARE(view.countLabel()->text(), QStringLiteral("(0)"));
        QVERIFY(view.placeholderLabel()->isVisibleTo(&view));
    }

    void emptyTableShowsThePlaceholder()
    {
        FakeClipboard clipboard;
        KeyValueTableView view(clipboard, builderFor({}).build());
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(0)"));
        QVERIFY(view.placeholderLabel()->isVisibleTo(&view));
        QCOMPARE(view.placeholderLabel()->text(), QStringLiteral("No properties"));
        // Without refresh the top bar holds the search field alone.
        QVERIFY(!view.refreshButton());
        // The search is limited to direct children, since widgets inside the search field would
        // otherwise be listed too.
        QCOMPARE(view.topBar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly),
            QList<QWidget*>({ view.searchField() }));
    }

    void refreshRunsTheRetrieveLogicAgain()
    {
        FakeClipboard clipboard;
        int retrieved = 0;
        KeyValueTableView view(clipboard, builderFor(tenItems(), &retrieved).allowRefresh(true).build());
        // The first retrieval belongs to the constructor, so the click below brings the counter to
        // 2.
        QCOMPARE(retrieved, 1);
        QVERIFY(view.refreshButton());
        QCOMPARE(view.refreshButton()->objectName(), QStringLiteral("refreshButton"));
        QCOMPARE(view.refreshButton()->toolTip(), QStringLiteral("Refresh"));
        QTest::mouseClick(view.refreshButton(), Qt::LeftButton);
        QCOMPARE(retrieved, 2);
        // Still ten rows, not twenty, after the second retrieval.
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(10)"));
    }

    // A retrieve logic may point the table at a list kept elsewhere; the
    // table follows it, and sorting never reorders it.
    void followsASharedListWithoutReorderingIt()
    {
        FakeClipboard clipboard;
        auto shared = std::make_shared<ObservableList<KeyValue>>();
        shared->append({ { "b", "2" }, { "a", "1" } });
        // The later call to retrieveLogic() replaces the one set by builderFor(); the remaining
        // options are kept.
        auto options
            = builderFor({})
                  .retrieveLogic([shared](ObservableListProperty<KeyValue>& property) { property.set(shared); })
                  .build();
        KeyValueTableView view(clipboard, options);
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(2)"));
        view.tableView()->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(view.proxy()->index(0, 0).data().toString(), QStringLiteral("a"));
        // Appending to the shared list reaches the label at once, without a refresh.
        shared->append(KeyValue { "c", "3" });
        QCOMPARE(view.countLabel()->text(), QStringLiteral("(3)"));
        // The list still begins with b although the table shows a first: the sort happens in the
        // proxy.
        QCOMPARE(shared->at(0).key, std::optional<QString>("b"));
        // Compares the pointers, so a copy with equal content would not pass.
        QCOMPARE(view.getViewModel<KeyValue>().itemListProperty().get(), shared);
    }

    void copiesTheRowOfTheMenu()
    {
        FakeClipboard clipboard;
        KeyValueTableView view(clipboard, builderFor({ { "a", "b" }, { "a", std::nullopt } }).build());
        view.resize(400, 300);
        view.show();
        // Row rectangles and the viewport height are used below, so the window has to be laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTableView* table = view.tableView();
        auto* handler = table->findChild<RowContextMenuHandler*>();
        QVERIFY(handler);

        // Five pixels above the lower edge lies below the two rows, on empty ground, where no menu
        // may open.
        rightClick(table, QPoint(5, table->viewport()->height() - 5));
        QVERIFY(!handler->currentMenu());

        for (int row = 0; row < 2; ++row) {
            // The click lands on the value column, yet the copied text covers the whole row.
            rightClick(table, table->visualRect(view.proxy()->index(row, 1)).center());
            QMenu* menu = handler->currentMenu();
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Copy"));
            menu->actions().at(0)->trigger();
            // Lets the event loop deal with what the first menu left pending before the next
            // right-click.
            QTest::qWait(20);
        }
        QCOMPARE(clipboard.contents, QStringList({ "a = b", "a = null" }));
    }

    void columnsShareTheWidth()
    {
        FakeClipboard clipboard;
        KeyValueTableView view(clipboard, builderFor(tenItems()).build());
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView* header = view.tableView()->horizontalHeader();
        // The width is taken from the viewport, since that is the space the two columns have to
        // fill.
        const int width = view.tableView()->viewport()->width();
        // The product is cut to whole pixels: a viewport of 598 would give 179 for the key column.
        // The value column takes the remaining 419, so no gap is left by the rounding.
        QCOMPARE(header->sectionSize(0), int(width * 0.3));
        QCOMPARE(header->sectionSize(0) + header->sectionSize(1), width);
        QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    }
};

// As the class with Q_OBJECT is defined in a source file, its moc output is included below it.
QTEST_MAIN(KeyValueTableTest)
#include "tst_KeyValueTable.moc"
