// The consumer groups panel and a topic's Consumers tab as a user meets them,
// against the kit's broker: groups made with kcat (one with a member kept
// running, one empty, one with a partition it never committed) are compared
// with the broker's consumer-group tool; their offsets are reset through the
// offsets dialog opened from the panel and a group is deleted, each read back
// with the tool.

#include "e2e/support/AppHarness.h"
#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "gui/panels/consumers/PartitionsTable.h"
#include "gui/panels/consumers/TopicConsumersTabView.h"
#include "gui/panels/topics/TopicsListView.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "logic/state/OrvantaStateManager.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/table/RowExpander.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <memory>

using namespace orvanta;
using gui::panels::consumers::ConsumersView;
using orvanta::tests::kitTool;
using orvanta::tests::e2e::AppHarness;

namespace {

const QString kGroupTool = QStringLiteral("org.apache.kafka.tools.consumer.group.ConsumerGroupCommand");

// One partition row of the tool's --describe.
struct ToolPartition
{
    QString current; // "-" when nothing is committed
    QString end;
    QString lag; // "-" when unknown
    QString consumerId;
};

struct ToolGroup
{
    QString state;
    int members = -1;
    QMap<int, ToolPartition> partitions; // of the test's topic
};

std::optional<ToolGroup> describeByTool(const QString& bootstrap, const QString& group, const QString& topic)
{
    ToolGroup result;
    const auto state = kitTool(kGroupTool,
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"), QStringLiteral("--group"),
            group, QStringLiteral("--state") });
    if (state.exitCode != 0)
        return std::nullopt;
    for (const QString& line : state.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.simplified().split(u' ');
        // GROUP COORDINATOR (ID) ASSIGNMENT-STRATEGY STATE #MEMBERS; the strategy may be blank.
        if (columns.size() >= 4 && columns.at(0) == group) {
            result.members = columns.last().toInt();
            result.state = columns.at(columns.size() - 2);
        }
    }
    const auto offsets = kitTool(kGroupTool,
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"), QStringLiteral("--group"),
            group });
    if (offsets.exitCode != 0)
        return std::nullopt;
    for (const QString& line : offsets.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.simplified().split(u' ');
        // GROUP TOPIC PARTITION CURRENT-OFFSET LOG-END-OFFSET LAG CONSUMER-ID HOST CLIENT-ID
        if (columns.size() < 7 || columns.at(0) != group || columns.at(1) != topic)
            continue;
        result.partitions.insert(
            columns.at(2).toInt(), ToolPartition { columns.at(3), columns.at(4), columns.at(5), columns.at(6) });
    }
    return result;
}

QStringList groupsByTool(const QString& bootstrap)
{
    const auto run = kitTool(kGroupTool, { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--list") });
    return run.exitCode == 0 ? run.output.split(u'\n', Qt::SkipEmptyParts) : QStringList { QStringLiteral("<failed>") };
}

// A kcat consumer of the group, kept running until stopped.
std::unique_ptr<QProcess> startMember(const QString& bootstrap, const QString& group, const QString& topic, bool commit)
{
    auto kcat = std::make_unique<QProcess>();
    kcat->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kcat->start(QStringLiteral("kcat"),
        { QStringLiteral("-b"), bootstrap, QStringLiteral("-G"), group, QStringLiteral("-q"), QStringLiteral("-X"),
            QStringLiteral("auto.offset.reset=earliest"), QStringLiteral("-X"),
            QStringLiteral("auto.commit.interval.ms=200"), QStringLiteral("-X"),
            QStringLiteral("enable.auto.commit=") + (commit ? QStringLiteral("true") : QStringLiteral("false")),
            topic });
    kcat->waitForStarted(10000);
    return kcat;
}

void stopMember(QProcess& kcat)
{
    kcat.terminate();
    if (!kcat.waitForFinished(20000)) {
        kcat.kill();
        kcat.waitForFinished(5000);
    }
}

bool commitOffsets(
    const QString& bootstrap, const QString& group, const QString& topic, const QMap<int, qint64>& offsets)
{
    auto consumer = orvanta::tests::makeClient(RD_KAFKA_CONSUMER, bootstrap, { { "group.id", group } });
    rd_kafka_topic_partition_list_t* list = rd_kafka_topic_partition_list_new(int(offsets.size()));
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        rd_kafka_topic_partition_list_add(list, topic.toUtf8().constData(), it.key())->offset = it.value();
    const bool ok = rd_kafka_commit(consumer.get(), list, 0) == RD_KAFKA_RESP_ERR_NO_ERROR;
    rd_kafka_topic_partition_list_destroy(list);
    rd_kafka_consumer_close(consumer.get());
    return ok;
}

QString cell(QAbstractItemView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

int rowOf(QAbstractItemView* view, const QString& id)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (cell(view, row, 0) == id)
            return row;
    }
    return -1;
}

QStringList firstColumn(QAbstractItemView* view)
{
    QStringList ids;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        ids << cell(view, row, 0);
    return ids;
}

} // namespace

class TestConsumerGroups : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    model::cluster::ClusterContext m_cluster;
    ConsumersView* m_panel = nullptr;
    const QString m_topic = orvanta::tests::uniqueTopic(QStringLiteral("e2e-groups"));
    const QString m_active = m_topic + QStringLiteral("-active");
    const QString m_empty = m_topic + QStringLiteral("-empty");
    const QString m_partly = m_topic + QStringLiteral("-partly");
    std::unique_ptr<QProcess> m_activeMember;
    std::unique_ptr<QProcess> m_partlyMember;

    QTreeView* table() const { return m_panel->table(); }

    // Presses refresh and waits until the list holds the groups wanted.
    bool refreshUntil(const std::function<bool()>& condition)
    {
        return AppHarness::waitFor(
            [&] {
                m_panel->refreshButton()->click();
                const bool done = AppHarness::waitFor(condition, std::chrono::seconds(5));
                return done;
            },
            std::chrono::seconds(90));
    }

    bool selectGroup(const QString& id)
    {
        const int row = rowOf(table(), id);
        if (row < 0)
            return false;
        const QModelIndex index = table()->model()->index(row, 0);
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(index).center());
        const auto selected = AppHarness::store().getSelectedConsumer(m_cluster)->get();
        return selected && selected->getGroupId() == id;
    }

    // The partitions table of the selected group's topic, expanded.
    QTreeView* partitionsOfTopic()
    {
        auto* topics = m_panel->topicsTab();
        QTreeView* rows = topics->table();
        for (int row = 0; row < rows->model()->rowCount(); ++row) {
            if (cell(rows, row, 1) == m_topic) {
                const QModelIndex index = rows->model()->index(row, 0);
                topics->expander()->setExpanded(index, true);
                return qobject_cast<QTreeView*>(
                    topics->expander()->detailWidget(index)->findChild<QTreeView*>(QStringLiteral("partitionsTable")));
            }
        }
        return nullptr;
    }

    // The panel's row and partitions equal the tool's description.
    void compareWithTool(const QString& group)
    {
        std::optional<ToolGroup> tool;
        QVERIFY(AppHarness::waitFor(
            [&] {
                // Every group here has read the topic; while it rebalances the
                // tool lists none of its partitions.
                tool = describeByTool(m_bootstrap, group, m_topic);
                return tool.has_value() && !tool->partitions.isEmpty();
            },
            std::chrono::seconds(60)));
        const int row = rowOf(table(), group);
        QVERIFY2(row >= 0, qPrintable(group));
        // The tool writes "Stable", "PreparingRebalance"; the panel "STABLE", "PREPARING_REBALANCE".
        QCOMPARE(cell(table(), row, 5).remove(u'_'), tool->state.toUpper());
        QCOMPARE(cell(table(), row, 1).toInt(), tool->members);
        QVERIFY(selectGroup(group));
        QTreeView* partitions = partitionsOfTopic();
        QVERIFY(partitions);
        QMap<int, QStringList> shown;
        for (int p = 0; p < partitions->model()->rowCount(); ++p) {
            shown.insert(cell(partitions, p, 0).toInt(),
                { cell(partitions, p, 4), cell(partitions, p, 3), cell(partitions, p, 1) });
        }
        QMap<int, QStringList> expected;
        for (auto it = tool->partitions.cbegin(); it != tool->partitions.cend(); ++it) {
            const bool committed = it->current != QStringLiteral("-");
            // Unknown is shown as unknown: an empty offset and "N/A" lag, never 0.
            expected.insert(it.key(),
                { committed ? it->current : QString(), committed ? it->lag : QStringLiteral("N/A"),
                    it->consumerId == QStringLiteral("-") ? QString() : it->consumerId });
        }
        QCOMPARE(shown, expected);
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(orvanta::tests::createTopic(bootstrap, m_topic, 3));
        for (int partition = 0; partition < 3; ++partition) {
            QStringList lines;
            for (int i = 0; i < 10 + partition; ++i)
                lines << QStringLiteral("k%1|v%1").arg(i);
            QVERIFY(orvanta::tests::kcatProduce(bootstrap, m_topic, partition, lines));
        }
        // Active: a member that has read and committed everything.
        m_activeMember = startMember(bootstrap, m_active, m_topic, true);
        // Empty: offsets committed, no member.
        QVERIFY(commitOffsets(bootstrap, m_empty, m_topic, { { 0, 4 }, { 1, 5 }, { 2, 6 } }));
        // Partly: partition 0 committed, then a member that commits nothing.
        QVERIFY(commitOffsets(bootstrap, m_partly, m_topic, { { 0, 3 } }));
        m_partlyMember = startMember(bootstrap, m_partly, m_topic, false);
        QVERIFY(AppHarness::waitFor(
            [&] {
                const auto active = describeByTool(bootstrap, m_active, m_topic);
                const auto partly = describeByTool(bootstrap, m_partly, m_topic);
                return active && active->state == QStringLiteral("Stable") && active->partitions.size() == 3
                    && active->partitions.value(2).lag == QStringLiteral("0") && partly
                    && partly->state == QStringLiteral("Stable") && partly->partitions.size() == 3;
            },
            std::chrono::seconds(120)));

        AppHarness::Options options;
        options.clustersFile = AppHarness::clustersFile(QStringLiteral("kit-groups"), QStringLiteral("kit"), bootstrap);
        QVERIFY(m_app.start(options));
        QVERIFY(AppHarness::waitFor([] { return AppHarness::store().getAllClusterConfigs().size() == 1; }));
        m_cluster = AppHarness::store().getAllClusterConfigs().at(0);
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Consumers")));
        QVERIFY(AppHarness::waitFor([this] {
            m_panel = AppHarness::find<ConsumersView>(QStringLiteral("consumerView"));
            return m_panel && m_panel->isVisible();
        }));
        QVERIFY(refreshUntil([this] {
            return rowOf(table(), m_active) >= 0 && rowOf(table(), m_empty) >= 0 && rowOf(table(), m_partly) >= 0;
        }));
    }

    void cleanupTestCase()
    {
        for (auto* member : { m_activeMember.get(), m_partlyMember.get() }) {
            if (member)
                stopMember(*member);
        }
        m_app.stop();
    }

    // State, members, committed offsets and lag as the tool describes them.
    void groupsMatchTheTool()
    {
        compareWithTool(m_active);
        compareWithTool(m_empty);
        compareWithTool(m_partly);
        QCOMPARE(m_panel->subTitle()->text(), QStringLiteral(" / ") + m_partly);
    }

    // The dialog's offset fields shown, partition -> field (rows being
    // replaced are hidden until they are gone).
    static QMap<int, QLineEdit*> offsetEdits(QWidget* dialog)
    {
        QMap<int, QLineEdit*> edits;
        for (auto* field : dialog->findChildren<widgets::controls::InfoTextField*>()) {
            const QString name = field->objectName();
            if (name.startsWith(QStringLiteral("offsetField")) && !field->testAttribute(Qt::WA_WState_Hidden))
                edits.insert(name.mid(11).toInt(), field->getTextField());
        }
        return edits;
    }
    // The offsets the fields were built from (the committed offsets as last
    // read), of the fields that still show them: an edited field does not count.
    static QMap<int, QString> offsetFields(QWidget* dialog)
    {
        QMap<int, QString> texts;
        const auto edits = offsetEdits(dialog);
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            const QString start = it.value()->placeholderText();
            texts.insert(it.key(), it.value()->text() == start ? start : QStringLiteral("<edited>"));
        }
        return texts;
    }

    // Types an offset, applies it (answering the question and the outcome)
    // and returns the question asked, once the outcome is told.
    QString applyOffset(QWidget* dialog, int partition, const QString& offset)
    {
        QLineEdit* edit = offsetEdits(dialog).value(partition);
        if (!edit)
            return QStringLiteral("<no field for partition %1>").arg(partition);
        edit->setText(offset);
        const qsizetype told = m_app.answeredDialogs().filter(QStringLiteral("updated")).size();
        const qsizetype before = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"));
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("tweakOffsetBtn"))->click();
        if (!AppHarness::waitFor(
                [&] { return m_app.answeredDialogs().filter(QStringLiteral("updated")).size() == told + 1; },
                std::chrono::seconds(60)))
            return QStringLiteral("<no outcome told after: %1>")
                .arg(m_app.answeredDialogs().mid(before).join(QStringLiteral(" | ")));
        return m_app.answeredDialogs().value(before);
    }

    // Typed offsets: one partition of three edited, nothing checked; the
    // question names that partition, and the other two keep their offsets.
    // Then, in the same dialog, the change is undone: the fields show what
    // the group has now, and typing the old offset back sends it.
    void offsetOfOnePartition()
    {
        QVERIFY(selectGroup(m_empty));
        AppHarness::find<QToolButton>(QStringLiteral("consumerTweakOffsetBtn"))->click();
        auto* dialog = AppHarness::waitForWindow<gui::panels::consumers::ConsumerOffsetResetDialogView>();
        QVERIFY(dialog);
        dialog->findChild<QComboBox*>(QStringLiteral("topicComboBox"))->setCurrentText(m_topic);
        dialog->findChild<widgets::controls::InfoComboBox*>(QStringLiteral("tweakComboBox"))
            ->getComboBox()
            ->setCurrentText(QStringLiteral("OFFSET"));
        QMap<int, QString> fields;
        for (int partition = 0; partition < 3; ++partition) {
            auto* field
                = dialog->findChild<widgets::controls::InfoTextField*>(QStringLiteral("offsetField%1").arg(partition));
            QVERIFY(field);
            fields.insert(partition, field->getTextField()->text());
        }
        QCOMPARE(fields, (QMap<int, QString> { { 0, "4" }, { 1, "5" }, { 2, "6" } }));
        QString question = applyOffset(dialog, 1, QStringLiteral("8"));
        QVERIFY2(question.contains(QStringLiteral(", partition 1 to 8. ")), qPrintable(question));
        using Committed = QMap<int, std::optional<qint64>>;
        QCOMPARE(orvanta::tests::committedByTool(m_bootstrap, m_empty, m_topic),
            std::optional<Committed>(Committed { { 0, 4 }, { 1, 8 }, { 2, 6 } }));

        // The group is read again and the fields show its offsets.
        QVERIFY(AppHarness::waitFor(
            [&] {
                return offsetFields(dialog) == QMap<int, QString> { { 0, "4" }, { 1, "8" }, { 2, "6" } };
            },
            std::chrono::seconds(60)));
        question = applyOffset(dialog, 1, QStringLiteral("5"));
        QVERIFY2(question.contains(QStringLiteral(", partition 1 to 5. ")), qPrintable(question));
        QCOMPARE(orvanta::tests::committedByTool(m_bootstrap, m_empty, m_topic),
            std::optional<Committed>(Committed { { 0, 4 }, { 1, 5 }, { 2, 6 } }));
        QVERIFY(AppHarness::waitFor(
            [&] {
                return offsetFields(dialog) == QMap<int, QString> { { 0, "4" }, { 1, "5" }, { 2, "6" } };
            },
            std::chrono::seconds(60)));
        dialog->close();
        QVERIFY(AppHarness::waitFor([] {
            return !AppHarness::find<gui::panels::consumers::ConsumerOffsetResetDialogView>(
                QStringLiteral("consumerOffsetResetDialog"));
        }));
    }

    // The offsets dialog opened from the panel's tool bar resets the empty
    // group to the earliest offsets.
    void offsetResetFromThePanel()
    {
        QVERIFY(selectGroup(m_empty));
        AppHarness::find<QToolButton>(QStringLiteral("consumerTweakOffsetBtn"))->click();
        auto* dialog = AppHarness::waitForWindow<gui::panels::consumers::ConsumerOffsetResetDialogView>();
        QVERIFY(dialog);
        QCOMPARE(dialog->getViewModel().groupId(), m_empty);
        auto* topics = dialog->findChild<QComboBox*>(QStringLiteral("topicComboBox"));
        topics->setCurrentText(m_topic);
        dialog->findChild<widgets::controls::InfoComboBox*>(QStringLiteral("tweakComboBox"))
            ->getComboBox()
            ->setCurrentText(QStringLiteral("EARLIEST"));
        // No partition checked: every partition is reset, after a question;
        // then the dialog says the offsets were updated.
        const qsizetype told = m_app.answeredDialogs().filter(QStringLiteral("updated")).size();
        m_app.answerNextDialog(QStringLiteral("OK"));
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("tweakOffsetBtn"))->click();
        using Committed = QMap<int, std::optional<qint64>>;
        QVERIFY(AppHarness::waitFor(
            [this] {
                return orvanta::tests::committedByTool(m_bootstrap, m_empty, m_topic)
                    == std::optional<Committed>(Committed { { 0, 0 }, { 1, 0 }, { 2, 0 } });
            },
            std::chrono::seconds(60)));
        QVERIFY(AppHarness::waitFor(
            [&] { return m_app.answeredDialogs().filter(QStringLiteral("updated")).size() == told + 1; },
            std::chrono::seconds(60)));
        // The offset fields show the offsets the reset committed.
        dialog->findChild<widgets::controls::InfoComboBox*>(QStringLiteral("tweakComboBox"))
            ->getComboBox()
            ->setCurrentText(QStringLiteral("OFFSET"));
        QVERIFY(AppHarness::waitFor(
            [&] {
                return offsetFields(dialog) == QMap<int, QString> { { 0, "0" }, { 1, "0" }, { 2, "0" } };
            },
            std::chrono::seconds(60)));
        if (dialog->isVisible())
            dialog->close();
        // The panel shows what the tool shows after a refresh.
        QVERIFY(refreshUntil([this] {
            const int row = rowOf(table(), m_empty);
            return row >= 0 && cell(table(), row, 3) == QStringLiteral("33");
        }));
        compareWithTool(m_empty);
    }

    // Deleted through the row's menu: gone from the panel at once and from the tool's list.
    void deleteFromThePanel()
    {
        QVERIFY(selectGroup(m_empty));
        m_app.answerNextDialog(QStringLiteral("Delete"));
        AppHarness::find<QToolButton>(QStringLiteral("consumerDeleteBtn"))->click();
        QVERIFY(AppHarness::notificationShown(QStringLiteral("Deleted consumer group.")));
        QVERIFY(!firstColumn(table()).contains(m_empty));
        QVERIFY(!AppHarness::store().getSelectedConsumer(m_cluster)->get());
        QVERIFY(!groupsByTool(m_bootstrap).contains(m_empty));
        QVERIFY(groupsByTool(m_bootstrap).contains(m_active));
    }

    // The topic's Consumers tab lists the groups the tool describes for it.
    void topicConsumersTab()
    {
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        gui::panels::topics::TopicsListView* list = nullptr;
        QVERIFY(AppHarness::waitFor([&list] {
            list = AppHarness::find<gui::panels::topics::TopicsListView>(QStringLiteral("topicsListView"));
            return list && list->isVisible();
        }));
        QVERIFY(AppHarness::waitFor(
            [&] {
                list->refreshButton()->click();
                return AppHarness::waitFor([&] { return rowOf(list->table(), m_topic) >= 0; }, std::chrono::seconds(5));
            },
            std::chrono::seconds(90)));
        const QModelIndex index = list->table()->model()->index(rowOf(list->table(), m_topic), 0);
        list->table()->scrollTo(index);
        QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, list->table()->visualRect(index).center());
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("topicDetailsTabPane"));
        QVERIFY(tabs);
        int consumersTab = -1;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QStringLiteral("Consumers"))
                consumersTab = i;
        }
        QVERIFY(consumersTab >= 0);
        tabs->setCurrentIndex(consumersTab);
        gui::panels::consumers::TopicConsumersTabView* tab = nullptr;
        QVERIFY(AppHarness::waitFor(
            [&] {
                tab = tabs->currentWidget()->findChild<gui::panels::consumers::TopicConsumersTabView*>();
                return tab && tab->isVisible() && tab->table()->model()->rowCount() == 2;
            },
            std::chrono::seconds(60)));
        QStringList shown = firstColumn(tab->table());
        shown.sort();
        QStringList byTool;
        for (const QString& group : groupsByTool(m_bootstrap)) {
            if (!group.startsWith(m_topic))
                continue;
            const auto described = describeByTool(m_bootstrap, group, m_topic);
            if (described && !described->partitions.isEmpty())
                byTool << group;
        }
        byTool.sort();
        QCOMPARE(shown, byTool);
        QCOMPARE(shown, (QStringList { m_active, m_partly }));
        // Its lag column follows the tool: the active group has read everything.
        QCOMPARE(cell(tab->table(), rowOf(tab->table(), m_active), 2), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestConsumerGroups)
#include "tst_ConsumerGroups.moc"
