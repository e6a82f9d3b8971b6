// The cells of the brokers and log directories tables, the masking of the
// Settings tab and the figures of the Overview tab, without widgets.

#include "BrokerRows.h"
#include "gui/panels/brokers/BrokerConfigTableOptions.h"
#include "gui/panels/brokers/BrokerOverviewTabViewModel.h"
#include "gui/panels/brokers/BrokersTableColumnModel.h"
#include "gui/panels/brokers/LogDirsTableColumnModel.h"
#include "widgets/controls/table/KeyValueRowFilter.h"
#include "widgets/controls/table/RowFilterProxyModel.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>

using namespace brokertest;
using namespace orvanta::gui::panels::brokers;
using orvanta::model::support::Decimal;
using orvanta::widgets::controls::table::RawValueRole;
using orvanta::widgets::controls::table::RowFilterProxyModel;

namespace {

QString cell(const QAbstractItemModel& model, int row, BrokersColumn column)
{
    return model.index(row, int(column)).data().toString();
}

// Reads ids through RawValueRole, so they come back as numbers and not display text, in the row
// order the given model presents. Passing a proxy therefore shows the sorted order, while the list
// behind it can be checked separately.
QList<int> ids(const QAbstractItemModel& model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.index(row, int(BrokersColumn::BROKER_ID)).data(RawValueRole).toInt();
    }
    return result;
}

} // namespace

// Checks the table models, the config options and the overview view model directly, on rows built
// by the helpers. QtTest runs each private slot as a test, except that a slot ending in _data
// supplies the rows for the slot of the same name.
class BrokersTablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Expected texts such as "1.50 KB" and "12,345.6" need a
    // decimal point and comma grouping, which the machine's own locale might not give.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void brokerCells()
    {
        // 60 partitions: broker 1 leads 40, broker 2 leads 20, broker 3 none.
        const auto spread = distribution({ { 1, 40 }, { 2, 20 } });
        auto list = std::make_shared<BrokersTableModel::List>();
        // 1536 bytes are 1.5 times 1024 and show as "1.50 KB", while 500 stays in bytes. The third
        // broker gets no size or count, so its disk usage must read "N/A" and not zero.
        list->setAll({ broker(1, spread, 1536, 3), broker(2, spread, 500, 1), broker(3, spread) });
        BrokersTableModel model;
        model.setSource(list);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 8);

        QCOMPARE(cell(model, 0, BrokersColumn::BROKER_ID), QStringLiteral("1"));
        QCOMPARE(cell(model, 0, BrokersColumn::DISK_USAGE), QStringLiteral("1.50 KB / 3 segments"));
        QCOMPARE(cell(model, 1, BrokersColumn::DISK_USAGE), QStringLiteral("500 bytes / 1 segments"));
        QCOMPARE(cell(model, 2, BrokersColumn::DISK_USAGE), QStringLiteral("N/A"));
        QCOMPARE(cell(model, 0, BrokersColumn::LEADERS), QStringLiteral("40"));
        // A broker leading nothing leads 0 partitions, and holds 0.
        QCOMPARE(cell(model, 2, BrokersColumn::LEADERS), QStringLiteral("0"));
        QCOMPARE(cell(model, 2, BrokersColumn::ONLINE_PARTITIONS), QStringLiteral("0"));
        QCOMPARE(cell(model, 1, BrokersColumn::ONLINE_PARTITIONS), QStringLiteral("20"));
        // An average of 30 over the brokers holding partitions: brokers below
        // it show their negative skew.
        QCOMPARE(cell(model, 0, BrokersColumn::PARTITION_SKEW), QStringLiteral("33.3"));
        // The skew is the distance from the average as a percentage of it: (40 - 30) / 30 gives
        // 33.3, (20 - 30) / 30 gives -33.3 and (0 - 30) / 30 gives -100. Were broker 3 counted in
        // the average, it would be 20 and this cell would show 0.
        QCOMPARE(cell(model, 1, BrokersColumn::LEADER_SKEW), QStringLiteral("-33.3"));
        QCOMPARE(cell(model, 2, BrokersColumn::PARTITION_SKEW), QStringLiteral("-100"));
        QCOMPARE(cell(model, 2, BrokersColumn::LEADER_SKEW), QStringLiteral("-100"));
        QCOMPARE(cell(model, 2, BrokersColumn::PORT), QStringLiteral("9093"));
        QCOMPARE(cell(model, 2, BrokersColumn::HOST), QStringLiteral("host3"));

        // Below the partition threshold no skew is computed.
        const auto few = distribution({ { 1, 3 } });
        // Replaces the rows in the list the model already holds. The cells read next must show the
        // new row without a second setSource call.
        list->setAll({ broker(1, few) });
        QCOMPARE(cell(model, 0, BrokersColumn::PARTITION_SKEW), QStringLiteral("N/A"));
        QCOMPARE(cell(model, 0, BrokersColumn::LEADER_SKEW), QStringLiteral("N/A"));
    }

    void skewText_data()
    {
        // Column names and types must match the QFETCH calls in skewText exactly, as QtTest looks
        // the values up by name and checks their type.
        QTest::addColumn<std::optional<Decimal>>("skew");
        QTest::addColumn<QString>("text");
        // A Decimal is given as its digits and its scale, so (125, 1) is 12.5.
        QTest::newRow("fraction") << std::optional(Decimal(125, 1)) << "12.5";
        // 250 with scale 1 is 25.0; the text drops the trailing zero.
        QTest::newRow("whole") << std::optional(Decimal(250, 1)) << "25";
        QTest::newRow("small negative") << std::optional(Decimal(-5, 1)) << "-0.5";
        QTest::newRow("below the average") << std::optional(Decimal(-125, 1)) << "-12.5";
        QTest::newRow("grouped") << std::optional(Decimal(123456, 1)) << "12,345.6";
        // The absent case needs the typed empty optional, because a bare std::nullopt has another
        // type than the column.
        QTest::newRow("absent") << std::optional<Decimal>() << "N/A";
    }
    void skewText()
    {
        QFETCH(std::optional<Decimal>, skew);
        QFETCH(QString, text);
        QCOMPARE(BrokersTableColumnFactory::skewText(skew), text);
    }

    void diskUsageOrder_data()
    {
        QTest::addColumn<std::optional<qint64>>("left");
        QTest::addColumn<std::optional<qint64>>("right");
        // The expected order is compared for equality, so compareTo must return exactly -1, 0 or 1
        // and not just a value with the right sign.
        QTest::addColumn<int>("order");
        // The optional's type is spelled out because std::optional(10) would deduce an int and not
        // fit the qint64 column.
        QTest::newRow("smaller") << std::optional<qint64>(10) << std::optional<qint64>(20) << -1;
        QTest::newRow("larger beyond 32 bits")
            << std::optional<qint64>(5'000'000'000) << std::optional<qint64>(20) << 1;
        QTest::newRow("equal") << std::optional<qint64>(7) << std::optional<qint64>(7) << 0;
        // An unknown size sorts before a known size of zero, so the two never tie. The disk usage
        // sort in sortingLeavesTheSharedListAlone relies on this to put broker 2 first.
        QTest::newRow("absent before zero") << std::optional<qint64>() << std::optional<qint64>(0) << -1;
        QTest::newRow("zero after absent") << std::optional<qint64>(0) << std::optional<qint64>() << 1;
        QTest::newRow("both absent") << std::optional<qint64>() << std::optional<qint64>() << 0;
    }
    void diskUsageOrder()
    {
        QFETCH(std::optional<qint64>, left);
        QFETCH(std::optional<qint64>, right);
        QFETCH(int, order);
        // The segment count plays no part in the order.
        const DiskUsage a(left, 1);
        const DiskUsage b(right, 99);
        QCOMPARE(a.compareTo(b), order);
        // The reversed comparison must mirror the first, so the row 10, 20, -1 also checks that 20
        // against 10 gives 1.
        QCOMPARE(b.compareTo(a), -order);
        // Equality must agree with compareTo: two sizes of 7 are equal even though the segment
        // counts are 1 and 99.
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a < b, order < 0);
    }

    void sortingLeavesTheSharedListAlone()
    {
        const auto spread = distribution({ { 2, 30 }, { 10, 10 }, { 1, 20 } });
        auto list = std::make_shared<BrokersTableModel::List>();
        // The starting order 10, 2, 1 differs from each sorted order expected below, so a sort
        // that reached the shared list would show up in the final check.
        list->setAll({ broker(10, spread, 300, 1), broker(2, spread), broker(1, spread, 100, 1) });
        BrokersTableModel model;
        model.setSource(list);
        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);

        // Ids must sort as numbers; as text, "10" would come before "2".
        proxy.sort(int(BrokersColumn::BROKER_ID), Qt::AscendingOrder);
        QCOMPARE(ids(proxy), (QList<int> { 1, 2, 10 }));
        // Broker 2 has no disk usage and comes first, then 100 bytes for broker 1 and 300 for
        // broker 10.
        proxy.sort(int(BrokersColumn::DISK_USAGE), Qt::AscendingOrder);
        QCOMPARE(ids(proxy), (QList<int> { 2, 1, 10 }));
        // Descending by leaders gives 30, 20 and 10 for brokers 2, 1 and 10.
        proxy.sort(int(BrokersColumn::LEADERS), Qt::DescendingOrder);
        QCOMPARE(ids(proxy), (QList<int> { 2, 1, 10 }));
        // The average is 60 / 3 = 20, so brokers 10, 1 and 2 have skews of -50, 0 and 50, and the
        // negative one comes first.
        proxy.sort(int(BrokersColumn::PARTITION_SKEW), Qt::AscendingOrder);
        QCOMPARE(ids(proxy), (QList<int> { 10, 1, 2 }));

        QList<int> stored;
        for (const auto& row : list->items()) {
            stored << row.broker.getId();
        }
        QCOMPARE(stored, (QList<int> { 10, 2, 1 }));
    }

    void skewHeadersFollowHints()
    {
        // No list is set, as headers have to be answered without any rows. Hints start switched
        // off.
        BrokersTableModel model;
        const int skew = int(BrokersColumn::PARTITION_SKEW);
        const int port = int(BrokersColumn::PORT);
        QCOMPARE(model.headerData(skew, Qt::Horizontal).toString(), QStringLiteral("Partition Skew"));
        QVERIFY(!model.headerData(skew, Qt::Horizontal, Qt::DecorationRole).isValid());
        model.setShowHints(true);
        QVERIFY(model.headerData(skew, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith("Partition skew occurs"));
        QVERIFY(model.headerData(int(BrokersColumn::LEADER_SKEW), Qt::Horizontal, Qt::DecorationRole).isValid());
        // A column without a hint keeps its title as the tooltip and gets no icon, even while
        // hints are on.
        QCOMPARE(model.headerData(port, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Port"));
        QVERIFY(!model.headerData(port, Qt::Horizontal, Qt::DecorationRole).isValid());
        model.setShowHints(false);
        // Switching hints off takes the tooltip away again but must leave the title.
        QVERIFY(!model.headerData(skew, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.headerData(skew, Qt::Horizontal).toString(), QStringLiteral("Partition Skew"));
    }

    void logDirCells()
    {
        auto list = std::make_shared<LogDirsTableModel::List>();
        // The numbers are partitions per topic: { 3, 5 } means two topics with 8 partitions
        // together, and {} a directory holding nothing, which counts as 0. An error does not
        // suppress the counts, so /data/c still sorts by its 9 partitions.
        list->setAll({ logDir("/data/a", { 3, 5 }), logDir("/data/b", {}),
            logDir("/data/c", { 9 }, QStringLiteral("The log directory is offline")), logDir("/data/d", { 10 }) });
        LogDirsTableModel model(&LogDirsTableColumnFactory::createColumn);
        model.setSource(list);
        auto text = [&](int row, LogDirsColumn column) { return model.index(row, int(column)).data().toString(); };
        QCOMPARE(text(0, LogDirsColumn::NAME), QStringLiteral("/data/a"));
        QCOMPARE(text(0, LogDirsColumn::TOPICS), QStringLiteral("2"));
        QCOMPARE(text(0, LogDirsColumn::PARTITIONS), QStringLiteral("8"));
        QCOMPARE(text(1, LogDirsColumn::TOPICS), QStringLiteral("0"));
        QCOMPARE(text(1, LogDirsColumn::PARTITIONS), QStringLiteral("0"));
        QCOMPARE(text(0, LogDirsColumn::ERROR), QString());
        QCOMPARE(text(2, LogDirsColumn::ERROR), QStringLiteral("The log directory is offline"));

        RowFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        // Partition counts must sort as numbers; as text, "10" would land between "0" and "8".
        proxy.sort(int(LogDirsColumn::PARTITIONS), Qt::AscendingOrder);
        QStringList order;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            order << proxy.index(row, int(LogDirsColumn::PARTITIONS)).data().toString();
        }
        QCOMPARE(order, (QStringList { "0", "8", "9", "10" }));
        // Had the sort touched the list, /data/b with its 0 partitions would now be first.
        QCOMPARE(list->items().first().getName(), std::optional<QString>(QStringLiteral("/data/a")));
    }

    void sensitiveSettingsMasked()
    {
        auto entries = std::make_shared<BrokerConfigTableOptions::List>();
        // The four entries pair sensitive and ordinary settings with present and missing values.
        entries->setAll({ config("log.dirs", "/data/a"),
            config("listener.name.sasl_ssl.plain.sasl.jaas.config", "secret-text", true),
            config("ssl.key.password", std::nullopt, true), config("log.cleaner.enable", std::nullopt) });
        const BrokerConfigTableOptions options(entries);
        const auto& o = options.getOptions();
        QCOMPARE(o.getSearchFieldPromptText(), QStringLiteral("Filter config"));
        QCOMPARE(o.getTablePlaceholderText(), QStringLiteral("No broker config (maybe due to permissions)"));
        QVERIFY(!o.isAllowRefresh());
        orvanta::common::binding::ObservableListProperty<orvanta::pt::model::InternalBrokerConfig> items;
        o.getRetrieveLogic()(items);
        // Both sides are shared pointers, so this checks that the retrieve logic hands over the
        // very same list and not an equal copy.
        QCOMPARE(items.get(), entries);

        QStringList copies;
        for (const auto& entry : entries->items()) {
            copies << orvanta::widgets::controls::table::KeyValueRowFilter::copyLine(
                o.getNameFunction()(entry), o.getValueFunction()(entry));
        }
        // A sensitive setting reads "[hidden]" even when it has no value, so the text does not
        // reveal whether one is set. An ordinary setting without a value reads "null".
        QCOMPARE(copies,
            (QStringList { "log.dirs = /data/a", "listener.name.sasl_ssl.plain.sasl.jaas.config = [hidden]",
                "ssl.key.password = [hidden]", "log.cleaner.enable = null" }));
        // The filter sees the masked text, never the secret.
        const auto secret = entries->items().at(1);
        // The setting's name does not contain "secret" but its stored value does, so a match could
        // only come from the unmasked value.
        QVERIFY(!orvanta::widgets::controls::table::KeyValueRowFilter::matches(
            o.getNameFunction()(secret), o.getValueFunction()(secret), QStringLiteral("secret")));
    }

    void overviewFigures()
    {
        BrokerOverviewTabViewModel model;
        // Before the first show() the figures are "unknown" and -1, which differs from the "N/A"
        // of a shown broker without statistics.
        QCOMPARE(model.segmentSize(), QStringLiteral("unknown"));
        QCOMPARE(model.segmentCount(), -1);
        QCOMPARE(model.host(), QStringLiteral("unknown"));
        QCOMPARE(model.port(), -1);
        QVERIFY(!model.brokerShown());

        const auto spread = distribution({ { 1, 1 } });
        // 1023 is the last size below 1 KB and must stay in bytes.
        model.show(broker(1, spread, 1023, 4));
        QCOMPARE(model.segmentSize(), QStringLiteral("1023 bytes"));
        QCOMPARE(model.segmentCountText(), QStringLiteral("4"));
        QCOMPARE(model.host(), QStringLiteral("host1"));
        QCOMPARE(model.port(), 9091);
        QVERIFY(model.brokerShown());

        // 1048576 is 1024 * 1024, the first size shown in MB.
        model.show(broker(2, spread, 1048576, 7));
        QCOMPARE(model.segmentSize(), QStringLiteral("1.00 MB"));
        QCOMPARE(model.host(), QStringLiteral("host2"));

        // Figures the statistics lack are unknown, not zero.
        model.show(broker(3, spread));
        QCOMPARE(model.segmentSize(), QStringLiteral("N/A"));
        QCOMPARE(model.segmentCountText(), QStringLiteral("N/A"));

        // An empty selection keeps the last figures.
        model.show(std::nullopt);
        // Since the old figures remain readable, brokerShown() is what tells whether they belong
        // to a current selection.
        QVERIFY(!model.brokerShown());
        QCOMPARE(model.host(), QStringLiteral("host3"));
    }
};

// Q_OBJECT is used in a source file, so the moc output has to be included here, after the class is
// complete.
QTEST_MAIN(BrokersTablesTest)
#include "tst_BrokersTables.moc"
