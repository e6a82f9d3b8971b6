/*
 * Checks how a list of rows becomes table cells and how the two stay in step through sorting,
 * filtering, batched inserts, keyed replacement and changes from another thread. The tests share
 * one small row type and one function that tells the model how to read each column. A shared list
 * feeds a ColumnTableModel, and some tests put a RowFilterProxyModel on top, so a change travels
 * from list to model to proxy before it is checked. An absent number becomes the raw value -1,
 * which is shown as N/A. Signal spies are created after the setup, so they count just the change
 * under test.
 */
#include "unit/common/support/LogCapture.h"
#include "widgets/controls/table/ColumnTableModel.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <thread>

using namespace orvanta::widgets::controls::table;
using orvanta::model::support::Decimal;

namespace fixture {

// The size is optional so that an unknown size stays distinct from a size of zero: zero is shown
// as 0, an absent one as N/A.
struct Partition
{
    QString topic;
    std::optional<qint64> size;
    QDateTime created;
    friend bool operator==(const Partition&, const Partition&) = default;
};

// The order fixes the column positions, because the tests cast these values to column indexes:
// Size is column 1. ColumnCount has to stay last; its value, 3, is the column count that
// headersAndCells() expects.
enum class Column { Topic, Size, Created, ColumnCount };

// Created is handled by the default branch, so the function returns a value on every path. The
// second string is the title that the tests read back through getColumnType() and headerData().
TableColumnType columnType(Column column)
{
    switch (column) {
    case Column::Topic:
        return { QStringLiteral("topic"), QStringLiteral("Topic") };
    case Column::Size:
        return { QStringLiteral("size"), QStringLiteral("Size") };
    default:
        return { QStringLiteral("created"), QStringLiteral("Created") };
    }
}

using Model = ColumnTableModel<Partition, Column>;

// Passed to each Model as its column factory. Topic and Created hand out their values unchanged,
// so a date stays a QDateTime and sorts as a date instead of as text.
ColumnDefinition<Partition> columnFor(const TableColumnModelBase<Column>& column)
{
    switch (column.getType()) {
    case Column::Topic: {
        ColumnDefinition<Partition> definition;
        definition.value = [](const Partition& p) { return QVariant(p.topic); };
        return definition;
    }
    case Column::Size:
        // The wrapper turns an absent size into -1. Both the N/A text and the place of such rows
        // in a sort depend on that.
        return ColumnDefinition<Partition>::numeric(
            [](const Partition& p) { return ColumnFactoryHelper::getReadonlyNumberWrapper(p.size); });
    default: {
        ColumnDefinition<Partition> definition;
        definition.value = [](const Partition& p) { return QVariant(p.created); };
        return definition;
    }
    }
}

// Time and zone are fixed at noon UTC, so the order by Created depends on the day alone. Rows
// built without a day share the same timestamp, and a day outside 1 to 31 would give an invalid
// date.
Partition partition(const QString& topic, std::optional<qint64> size, int day = 1)
{
    return { topic, size, QDateTime(QDate(2024, 1, day), QTime(12, 0), Qt::UTC) };
}

// Reads one column from top to bottom through the plain item model interface, so the same helper
// serves the source model and the proxy. The result follows the row order of whichever model is
// passed in.
QStringList column(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, column).data(role).toString());
    }
    return texts;
}

} // namespace fixture

using namespace fixture;

class ColumnModelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests. The expected texts such as "1,234,567" use the separators
    // of US English and would fail under another default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void columnModelDefaults()
    {
        TableColumnModelBase<Column> model(Column::Size);
        QCOMPARE(model.getType(), Column::Size);
        QCOMPARE(model.widthProperty().get(), 0.0);
        QCOMPARE(model.sortTypeProperty().get(), Qt::AscendingOrder);
        QCOMPARE(model.getColumnType().title, QStringLiteral("Size"));
    }

    void intWrapper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("warnings");
        // A null and an empty string both count as absent: they give -1 without a warning, unlike
        // text that cannot be parsed.
        QTest::newRow("absent") << QString() << -1 << 0;
        QTest::newRow("empty") << QString("") << -1 << 0;
        QTest::newRow("letters") << "abc" << -1 << 1;
        // One more than 2147483647, the largest 32-bit signed number, so it is rejected instead of
        // wrapping around.
        QTest::newRow("beyond 32 bits") << "2147483648" << -1 << 1;
        QTest::newRow("leading blank") << " 42" << -1 << 1;
        QTest::newRow("grouped") << "1,000" << -1 << 1;
        QTest::newRow("plus sign") << "+7" << 7 << 0;
        QTest::newRow("plain") << "12" << 12 << 0;
        // This parses, so nothing is logged, yet every negative number tested here is folded into
        // the marker -1.
        QTest::newRow("negative is missing") << "-3" << -1 << 0;
    }
    void intWrapper()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(int, warnings);
        // Has to exist before the call, or the warning would be logged without being counted.
        orvanta::tests::LogCapture log;
        const QVariant value = ColumnFactoryHelper::getReadonlyIntWrapper(text);
        // The type is compared separately because toInt() would also convert a value stored in
        // another width.
        QCOMPARE(value.metaType(), QMetaType::fromType<qint32>());
        QCOMPARE(value.toInt(), expected);
        QCOMPARE(log.count("Couldn't parse"), warnings);
    }

    void numberWrapper()
    {
        // Three billion does not fit into 32 bits, so the value has to keep its 64-bit type on the
        // way into the QVariant.
        const QVariant big = ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint64>(3000000000LL));
        QCOMPARE(big.metaType(), QMetaType::fromType<qlonglong>());
        QCOMPARE(big.toLongLong(), 3000000000LL);
        // The digits 123456 with a scale of 4 stand for 12.3456. A Decimal leaves the wrapper as a
        // double.
        const QVariant decimal = ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional(Decimal(123456, 4)));
        QCOMPARE(decimal.metaType(), QMetaType::fromType<double>());
        QCOMPARE(decimal.toDouble(), 12.3456);
        const QVariant negative = ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint32>(-5));
        QCOMPARE(negative.metaType(), QMetaType::fromType<qint32>());
        QCOMPARE(negative.toInt(), -1);
        // Zero is a real value and must not be taken for the marker; the line below shows that an
        // empty optional is.
        QCOMPARE(ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint32>(0)).toInt(), 0);
        QCOMPARE(ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint64>()).toInt(), -1);
    }

    void valueOrNa_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QVariant() << "N/A";
        QTest::newRow("marker") << QVariant(-1) << "N/A";
        // The test for a negative number has to work on 64 bits as well, since this value would
        // change if it were cut down to an int.
        QTest::newRow("negative 64-bit") << QVariant(qlonglong(-3000000000LL)) << "N/A";
        QTest::newRow("zero") << QVariant(0) << "0";
        QTest::newRow("grouped") << QVariant(1234567) << "1,234,567";
        QTest::newRow("64-bit") << QVariant(qlonglong(3000000000LL)) << "3,000,000,000";
        QTest::newRow("three digits") << QVariant(12.3456) << "12.346";
        QTest::newRow("whole double") << QVariant(2.0) << "2";
        // Three decimals are kept and trailing zeros dropped: 1.0005 becomes 1.000 and is shown as
        // 1. In the next row 0.9995 rounds up, and the carry runs through all the nines to 1.000.
        QTest::newRow("half-even down") << QVariant(1.0005) << "1";
        QTest::newRow("half-even carry") << QVariant(0.9995) << "1";
        // 12.3455 lies halfway between 12.345 and 12.346 and goes to the even last digit, 6. In
        // the next row 12.3465 lies between 12.346 and 12.347 and stays at 12.346, where plain
        // rounding up would give 12.347.
        QTest::newRow("decimal tie to odd") << QVariant::fromValue(Decimal(123455, 4)) << "12.346";
        QTest::newRow("decimal tie to even") << QVariant::fromValue(Decimal(123465, 4)) << "12.346";
        // 1234500 with a scale of 2 is 12345.00; both decimals are dropped, but the zeros of a
        // whole number would not be.
        QTest::newRow("decimal trailing zeros") << QVariant::fromValue(Decimal(1234500, 2)) << "12,345";
        QTest::newRow("decimal below one") << QVariant::fromValue(Decimal(5, 3)) << "0.005";
    }
    void valueOrNa()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, expected);
        QCOMPARE(ColumnFactoryHelper::valueOrNa(number), expected);
    }

    void headersAndCells()
    {
        auto list = std::make_shared<Model::List>();
        // The list is filled before the model gets it, so this also covers rows that exist when
        // setSource() is called.
        list->append({ partition("a", 1234567), partition("b", std::nullopt) });
        Model model(columnFor);
        model.setSource(list);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
        QCOMPARE(column(model, int(Column::Size)), QStringList({ "1,234,567", "N/A" }));
        // The same cell answers N/A for display and -1 for the raw value role.
        QCOMPARE(model.index(1, int(Column::Size)).data(RawValueRole).toInt(), -1);
        QCOMPARE(Model::itemOf(model.index(0, 0))->topic, QStringLiteral("a"));
    }

    // The proxy sorts by the raw values; the shared list keeps its order.
    void sortsByRawValueWithoutTouchingTheList()
    {
        auto list = std::make_shared<Model::List>();
        // The sizes are chosen so that sorting by text would give a different order: as text, "10"
        // comes before "9". The days give a third order, so that a sort by Created cannot pass by
        // accident.
        list->append({ partition("t10", 10, 3), partition("t9", 9, 1), partition("tNA", std::nullopt, 2),
            partition("t1000", 1000, 4) });
        Model model(columnFor);
        model.setSource(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);

        proxy.sort(int(Column::Size), Qt::AscendingOrder);
        // The row without a size comes first because its raw value is -1.
        QCOMPARE(column(proxy, 0), QStringList({ "tNA", "t9", "t10", "t1000" }));
        QCOMPARE(column(proxy, int(Column::Size)), QStringList({ "N/A", "9", "10", "1,000" }));
        proxy.sort(int(Column::Created), Qt::DescendingOrder);
        QCOMPARE(column(proxy, 0), QStringList({ "t1000", "t10", "tNA", "t9" }));

        QStringList listOrder;
        for (const Partition& p : list->items()) {
            listOrder.append(p.topic);
        }
        QCOMPARE(listOrder, QStringList({ "t10", "t9", "tNA", "t1000" }));
        QCOMPARE(column(model, 0), listOrder);

        // A row added later lands in sorted position; the 32-bit marker of a
        // missing value orders against 64-bit values beyond 32 bits.
        list->append(partition("t5", 5, 5));
        list->append(partition("tBig", 3000000000LL, 6));
        proxy.sort(int(Column::Size), Qt::AscendingOrder);
        QCOMPARE(column(proxy, 0), QStringList({ "tNA", "t5", "t9", "t10", "t1000", "tBig" }));
        proxy.sort(int(Column::Size), Qt::DescendingOrder);
        QCOMPARE(column(proxy, 0), QStringList({ "tBig", "t1000", "t10", "t9", "t5", "tNA" }));
    }

    void numbersCompareAcrossWidths_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("marker before 64-bit") << QVariant(-1) << QVariant(qlonglong(3000000000LL)) << -1;
        QTest::newRow("64-bit after int") << QVariant(qlonglong(3000000000LL)) << QVariant(7) << 1;
        QTest::newRow("int and double") << QVariant(2) << QVariant(2.5) << -1;
        QTest::newRow("equal widths") << QVariant(5) << QVariant(qlonglong(5)) << 0;
        // The left number is above the signed 64-bit maximum of about 9.2e18. Read as signed it
        // would turn negative and sort before 1.
        QTest::newRow("unsigned beyond signed")
            << QVariant(qulonglong(18000000000000000000ULL)) << QVariant(qlonglong(1)) << 1;
        // Converted to unsigned, -1 would become the largest value and sort after 0, so the sign
        // has to be looked at first.
        QTest::newRow("negative before unsigned") << QVariant(-1) << QVariant(0u) << -1;
    }
    void numbersCompareAcrossWidths()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(int, order);
        QCOMPARE(RowFilterProxyModel::compareNumbers(left, right), std::optional<int>(order));
        // Swapping the operands must flip the sign, or the sort would have no consistent order.
        // For equal numbers -order is still 0.
        QCOMPARE(RowFilterProxyModel::compareNumbers(right, left), std::optional<int>(-order));
        // A string is not treated as a number even when it holds digits; the result is then empty
        // instead of an order.
        QVERIFY(!RowFilterProxyModel::compareNumbers(QVariant("1"), QVariant(2)));
    }

    void filtersThroughThePredicate()
    {
        QVERIFY(RowTextFilter::anyContains({ "Orders", "x" }, "ORD"));
        QVERIFY(!RowTextFilter::anyContains({ "Orders", "x" }, "y"));
        // An empty filter passes even when there are no texts to search.
        QVERIFY(RowTextFilter::anyContains({}, ""));

        auto list = std::make_shared<Model::List>();
        list->append({ partition("orders", 1), partition("payments", 2), partition("ORDERS-dlq", 3) });
        Model model(columnFor);
        model.setSource(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setRowPredicate(RowTextFilter::displayTextContains("order", { int(Column::Topic) }));
        QCOMPARE(column(proxy, 0), QStringList({ "orders", "ORDERS-dlq" }));
        list->append(partition("old-orders", 4));
        // The predicate is also applied to rows that arrive later: "old-orders" contains the
        // filter text, so it joins the two rows already shown.
        QCOMPARE(proxy.rowCount(), 3);
        // An empty function removes the filter, which brings "payments" back.
        proxy.setRowPredicate({});
        QCOMPARE(proxy.rowCount(), 4);
    }

    // One batch of the list is one insertion of the model.
    void batchesInsertOnce()
    {
        auto list = std::make_shared<Model::List>();
        Model model(columnFor);
        model.setSource(list);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QList<Partition> batch;
        for (int i = 0; i < 500; ++i) {
            batch.append(partition(QString::number(i), i));
        }
        list->append(batch);
        list->append(batch.mid(0, 10));
        QCOMPARE(inserted.count(), 2);
        // The arguments of rowsInserted are parent, first row and last row, so 500 rows added to
        // an empty model cover 0 to 499 and the second batch starts at 500.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 499);
        QCOMPARE(inserted.at(1).at(1).toInt(), 500);
        QCOMPARE(model.rowCount(), 510);
        // The arguments are a start index and a count: 510 rows less 500 leave 10.
        list->removeAt(0, 500);
        QCOMPARE(model.rowCount(), 10);
    }

    // A large batch joins a sorted view by one full sort instead of row by
    // row; the result is the same order, and rows already shown keep their
    // persistent indexes.
    void largeBatchesSortInWhole()
    {
        // Both numbers matter: against 100000, 5000 counts as bulk and 1000 does not. When the
        // second number is 0 the answer is no, however large the first is.
        QVERIFY(!RowFilterProxyModel::isBulkInsert(1000, 100000));
        QVERIFY(RowFilterProxyModel::isBulkInsert(5000, 100000));
        QVERIFY(!RowFilterProxyModel::isBulkInsert(200, 10000000));
        QVERIFY(!RowFilterProxyModel::isBulkInsert(50000, 0));

        auto list = std::make_shared<Model::List>();
        QList<Partition> first;
        QList<Partition> second;
        for (int i = 0; i < 20000; ++i) {
            // Multiplying and taking the remainder scatters the sizes without repeating one inside
            // a batch; i = 3 gives 23757 % 20011 = 3746. The products still fit into an int, but
            // with 104729 in the next line that ends at i = 20505, so a much longer loop needs a
            // wider type.
            first.append(partition(QStringLiteral("a%1").arg(i), (i * 7919) % 20011));
            second.append(partition(QStringLiteral("b%1").arg(i), (i * 104729) % 20021));
        }
        list->append(first);
        Model model(columnFor);
        model.setSource(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setRowPredicate([](const QAbstractItemModel& source, int row) {
            return source.index(row, int(Column::Size)).data(RawValueRole).toLongLong() % 2 == 0;
        });
        proxy.sort(int(Column::Size), Qt::AscendingOrder);
        // This is "a0" with size 0. The second batch brings "b0" with the same size, so the index
        // has to follow its row and not merely the top position.
        const QPersistentModelIndex top(proxy.index(0, 0));
        const QString topName = top.data().toString();
        QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);

        list->append(second);
        // A single layoutChanged for 20000 new rows shows that they were sorted in one go.
        QCOMPARE(layout.count(), 1);
        QVERIFY(proxy.dynamicSortFilter());
        // Lower than any size in the lists, so the first row passes the order check.
        qlonglong previous = -1;
        int shown = 0;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const qlonglong size = proxy.index(row, int(Column::Size)).data(RawValueRole).toLongLong();
            QVERIFY(size >= previous);
            QCOMPARE(size % 2, 0);
            previous = size;
            ++shown;
        }
        // Keeps the loop from passing on an empty or half-filled view. About half of the 40000
        // rows have an even size.
        QVERIFY(shown > 15000);
        QVERIFY(top.isValid());
        QCOMPARE(top.data().toString(), topName);
    }

    // A refresh replaces the whole list; with a row key the rows update in place.
    void keyedReplacementKeepsRowIdentity()
    {
        auto list = std::make_shared<Model::List>();
        list->append({ partition("a", 1), partition("b", 2), partition("c", 3), partition("d", 4) });
        Model model(columnFor);
        // The topic serves as the key by which old and new rows are matched, and it is set before
        // the list is attached.
        model.setRowKey([](const Partition& p) { return p.topic; });
        model.setSource(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(int(Column::Size), Qt::DescendingOrder);

        QPersistentModelIndex b(model.index(1, 0));
        // Sorted by descending size the proxy shows d, c, b, a, so its row 1 is c. This index
        // belongs to the proxy, while the one for b belongs to the model.
        QPersistentModelIndex c(proxy.index(1, 0));
        QCOMPARE(c.data().toString(), QStringLiteral("c"));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // b gone, c updated and moved to the front, e new.
        list->setAll({ partition("c", 30), partition("a", 1), partition("e", 5), partition("d", 4) });
        QCOMPARE(reset.count(), 0);
        QVERIFY(!b.isValid());
        QVERIFY(c.isValid());
        QCOMPARE(c.data().toString(), QStringLiteral("c"));
        QCOMPARE(c.sibling(c.row(), int(Column::Size)).data().toString(), QStringLiteral("30"));
        QCOMPARE(column(model, 0), QStringList({ "c", "a", "e", "d" }));
        QCOMPARE(column(proxy, 0), QStringList({ "c", "e", "d", "a" }));
        // Only c has a new value, 1 signal for 3 to 30; a and d are matched and unchanged, and e
        // arrives as an insertion.
        QCOMPARE(changed.count(), 1);

        // Repeated keys cannot be matched: the model still ends equal to the list.
        list->setAll({ partition("x", 1), partition("x", 2) });
        QCOMPARE(column(model, 0), QStringList({ "x", "x" }));
    }

    void changesFromAnotherThreadArriveInOrder()
    {
        auto list = std::make_shared<Model::List>();
        Model model(columnFor);
        model.setSource(list);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The lambda copies the shared pointer, so the worker holds its own reference to the list.
        std::thread worker([list] {
            for (int i = 0; i < 20; ++i) {
                list->append(partition(QString::number(i), i));
            }
            list->removeAt(0);
        });
        worker.join();
        // The worker has finished, but its changes wait for the event loop of this thread. The
        // next line runs that loop until they arrive: 20 appended less 1 removed makes 19.
        QCOMPARE(model.rowCount(), 0);
        QTRY_COMPARE(model.rowCount(), 19);
        // The appends that queued up while the GUI thread was busy came in as one batch.
        QCOMPARE(inserted.count(), 1);
        // Row 0 is "1" because the removal of "0" was applied after the appends, in the order in
        // which the worker made the changes.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(model.index(18, 0).data().toString(), QStringLiteral("19"));

        // A list the model no longer follows changes nothing.
        model.setSource(nullptr);
        list->append(partition("late", 1));
        QCOMPARE(model.rowCount(), 0);
    }
};

// The test class is declared in this source file, so the generated moc code has to be included
// here, after the class.
QTEST_MAIN(ColumnModelsTest)
#include "tst_ColumnModels.moc"
