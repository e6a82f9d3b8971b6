// The topic browser as a user meets it, against the kit's broker: the cluster
// connected from the tool bar and its Topics section opened in the cluster
// tree; the list against the broker's topic tool; creating a topic in the
// dialog, changing one setting, emptying, several updates in one dialog,
// re-creating and deleting it, each read back with the broker's own tools or
// kcat; filtering; and the Messages tab and produce dialog of a topic.

#include "e2e/support/AppHarness.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/topics/TopicsListView.h"
#include "gui/panels/topics/TopicsView.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "gui/shell/MainToolBar.h"
#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/CleanupPolicy.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/spinner/NumberSpinner.h"

#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <atomic>
#include <thread>

using namespace orvanta;
using gui::panels::topics::TopicsListView;
using gui::panels::topics::create::TopicCreateUpdateDialogView;
using orvanta::tests::kitTool;
using orvanta::tests::e2e::AppHarness;

namespace {

const QString kTopicTool = QStringLiteral("org.apache.kafka.tools.TopicCommand");

logic::state::OrvantaStateManager& store()
{
    return AppHarness::store();
}

QStringList brokerTopics(const QString& bootstrap)
{
    const auto topics = orvanta::tests::topicsByTool(bootstrap);
    return topics ? *topics : QStringList { QStringLiteral("<topic tool failed>") };
}

// The topic tool's description of one topic.
QString describe(const QString& bootstrap, const QString& topic)
{
    return kitTool(kTopicTool,
        { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--describe"), QStringLiteral("--topic"),
            topic })
        .output;
}

// The topic's own settings (overrides) as the broker's config tool lists them.
QMap<QString, QString> overrides(const QString& bootstrap, const QString& topic)
{
    const auto values = orvanta::tests::overridesByTool(bootstrap, topic);
    return values ? *values : QMap<QString, QString> { { QStringLiteral("<config tool failed>"), QString() } };
}

// Offsets of the records kcat reads from the start of the topic.
QStringList recordsByKcat(const QString& bootstrap, const QString& topic)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-C"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-o"),
            QStringLiteral("beginning"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-f"),
            QStringLiteral("%p:%o\\n") });
    if (!kcat.waitForFinished(60000) || kcat.exitCode() != 0) {
        return { QStringLiteral("<kcat failed>") };
    }
    return QString::fromUtf8(kcat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

bool produceByKcat(const QString& bootstrap, const QString& topic, int count)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-P"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-X"),
            QStringLiteral("enable.idempotence=true") });
    if (!kcat.waitForStarted(10000)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        kcat.write(QStringLiteral("record %1\n").arg(i).toUtf8());
    }
    kcat.closeWriteChannel();
    return kcat.waitForFinished(60000) && kcat.exitCode() == 0;
}

// The open create/update dialog in the given mode.
TopicCreateUpdateDialogView* openDialog(bool update)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TopicCreateUpdateDialogView*>(top);
        if (dialog && dialog->isVisible() && dialog->getViewModel().isUpdate() == update) {
            return dialog;
        }
    }
    return nullptr;
}

// Types into a number field and leaves it with Tab, as a user does; true
// when the field took the focus.
bool typeInto(QWidget* spinner, const QString& text)
{
    spinner->setFocus();
    if (!AppHarness::waitFor([spinner] { return spinner->hasFocus(); })) {
        return false;
    }
    spinner->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(spinner, text);
    QTest::keyClick(spinner, Qt::Key_Tab);
    return AppHarness::waitFor([spinner] { return !spinner->hasFocus(); });
}

// Empties a number field and leaves it with Tab, as a user does.
bool emptyField(QWidget* spinner)
{
    spinner->setFocus();
    if (!AppHarness::waitFor([spinner] { return spinner->hasFocus(); })) {
        return false;
    }
    spinner->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(spinner, Qt::Key_Backspace);
    QTest::keyClick(spinner, Qt::Key_Tab);
    return AppHarness::waitFor([spinner] { return !spinner->hasFocus(); });
}

} // namespace

class TestTopicBrowser : public QObject
{
    Q_OBJECT

private:
    AppHarness m_app;
    QString m_bootstrap;
    model::cluster::ClusterContext m_cluster;
    TopicsListView* m_list = nullptr;
    // Names of their own: other tests make topics on the same broker meanwhile.
    const QString m_prefix = QStringLiteral("e2e-browser-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString m_configured = m_prefix + QStringLiteral("-configured");
    const QString m_created = m_prefix + QStringLiteral("-created");
    int m_topicListChanges = 0;
    common::binding::Subscription m_topicsWatch;

    QTableView* table() const { return m_list->table(); }
    int rows() const { return table()->model()->rowCount(); }

    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < rows(); ++row) {
            names << table()->model()->index(row, 0).data().toString();
        }
        return names;
    }

    QString countCell(const QString& topic) const
    {
        for (int row = 0; row < rows(); ++row) {
            if (table()->model()->index(row, 0).data().toString() == topic) {
                return table()->model()->index(row, 1).data().toString();
            }
        }
        return QStringLiteral("<not listed>");
    }

    // Presses the list's refresh button and waits for the reloaded list.
    bool refresh()
    {
        const int before = m_topicListChanges;
        m_list->refreshButton()->click();
        if (!AppHarness::waitFor([&] { return m_topicListChanges > before; }, std::chrono::seconds(60))) {
            return false;
        }
        // A replaced list can arrive in more than one change: wait until the
        // store is quiet and the table holds all of it.
        const auto topics = store().getClusterTopics(m_cluster);
        int seen = -1;
        return AppHarness::waitFor(
            [&] {
                const bool settled = seen == m_topicListChanges && rows() == int(topics->items().size());
                seen = m_topicListChanges;
                if (!settled) {
                    QTest::qWait(200);
                }
                return settled;
            },
            std::chrono::seconds(30));
    }

    // Clicks the topic's row, scrolled into view first.
    bool clickRow(const QString& topic)
    {
        for (int row = 0; row < rows(); ++row) {
            const QModelIndex index = table()->model()->index(row, 0);
            if (index.data().toString() == topic) {
                table()->scrollTo(index);
                QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(index).center());
                const auto selected = store().getSelectedTopic(m_cluster)->get();
                return selected && selected->getName() == topic;
            }
        }
        return false;
    }

    QToolButton* toolButton(const char* id) const { return AppHarness::find<QToolButton>(QString::fromLatin1(id)); }

    // The create/update dialog in that mode, once it shows.
    static TopicCreateUpdateDialogView* waitForDialog(bool update)
    {
        TopicCreateUpdateDialogView* dialog = nullptr;
        AppHarness::waitFor([&dialog, update] { return (dialog = openDialog(update)) != nullptr; });
        return dialog;
    }

    // Presses the dialog's create/update button and returns the outcome told.
    QString pressCreateUpdate(TopicCreateUpdateDialogView* dialog)
    {
        const qsizetype answered = m_app.answeredDialogs().size();
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        dialog->findChild<QPushButton*>(QStringLiteral("createUpdateBtn"))->click();
        if (!AppHarness::waitFor([&] { return m_app.answeredDialogs().size() > answered; }, std::chrono::seconds(60)))
            return QStringLiteral("<no outcome told>");
        return m_app.answeredDialogs().last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        const auto made = kitTool(kTopicTool,
            { QStringLiteral("--bootstrap-server"), bootstrap, QStringLiteral("--create"), QStringLiteral("--topic"),
                m_configured, QStringLiteral("--partitions"), QStringLiteral("2"), QStringLiteral("--config"),
                QStringLiteral("segment.bytes=536870912"), QStringLiteral("--config"),
                QStringLiteral("retention.ms=-1") });
        QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
        QVERIFY(produceByKcat(bootstrap, m_configured, 1234));

        AppHarness::Options options;
        options.clustersFile = AppHarness::clustersFile(QStringLiteral("kit-topics"), QStringLiteral("kit"), bootstrap);
        QVERIFY(m_app.start(options));
        QVERIFY(AppHarness::waitFor([] { return store().getAllClusterConfigs().size() == 1; }));
        m_cluster = store().getAllClusterConfigs().at(0);
        m_topicsWatch = store().getClusterTopics(m_cluster)->addListener(
            [this](const common::binding::ListChange<pt::model::InternalTopic>&) { ++m_topicListChanges; });

        // The user picks the cluster in the tree, connects from the tool bar
        // and opens the Topics section.
        QVERIFY(AppHarness::connect(QStringLiteral("kit")));
        QVERIFY(AppHarness::openSection(QStringLiteral("kit"), QStringLiteral("Topics")));
        QVERIFY(AppHarness::waitFor([this] {
            m_list = AppHarness::find<TopicsListView>(QStringLiteral("topicsListView"));
            return m_list && m_list->isVisible();
        }));
        QVERIFY(AppHarness::waitFor([this] { return shownNames().contains(m_configured); }, std::chrono::seconds(60)));
    }

    // The list holds what the broker's topic tool lists (internal topics
    // included), with the message counts of the offsets, also after the
    // scheduler renewed the cluster's statistics.
    void listMatchesTheBroker()
    {
        auto* scheduler = &AppHarness::services().getClustersStatisticsScheduler();
        // Other tests make and delete topics on the same broker: every topic
        // there from before the renewal to after the refresh is shown, and
        // nothing the broker had at neither end.
        QSet<QString> stable;
        QSet<QString> known;
        QSet<QString> shown;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QStringList before = brokerTopics(m_bootstrap);
            std::atomic_bool renewed { false };
            std::thread renewal([&] {
                scheduler->updateStatistics();
                renewed = true;
            });
            const bool done = AppHarness::waitFor([&] { return renewed.load(); }, std::chrono::seconds(60));
            renewal.join();
            QVERIFY(done);
            QVERIFY(refresh());
            const QStringList names = shownNames();
            const QStringList after = brokerTopics(m_bootstrap);
            shown = QSet<QString>(names.cbegin(), names.cend());
            stable = QSet<QString>(before.cbegin(), before.cend()) & QSet<QString>(after.cbegin(), after.cend());
            known = QSet<QString>(before.cbegin(), before.cend()) | QSet<QString>(after.cbegin(), after.cend());
            if (shown.contains(stable) && known.contains(shown)) {
                break;
            }
            QTest::qWait(1000);
        }
        const QSet<QString> missing = stable - shown;
        const QSet<QString> extra = shown - known;
        QVERIFY2(missing.isEmpty() && extra.isEmpty(),
            qPrintable(QStringLiteral("list %1, broker %2; missing %3; extra %4")
                           .arg(shown.size())
                           .arg(stable.size())
                           .arg(QStringList(missing.cbegin(), missing.cend()).join(u','))
                           .arg(QStringList(extra.cbegin(), extra.cend()).join(u','))));
        QVERIFY(shown.contains(QStringLiteral("__consumer_offsets"))
            == stable.contains(QStringLiteral("__consumer_offsets")));
        QVERIFY(shown.contains(m_configured));
        // 1234 records, abbreviated; the tooltip has the whole number.
        QCOMPARE(countCell(m_configured), QStringLiteral("1.2k"));
        QVERIFY(AppHarness::notificationShown(QStringLiteral("Found %1 topics.").arg(shown.size())));
    }

    // Refresh shows what the cluster holds now: a topic another client made
    // and the records it wrote, without waiting for the statistics' renewal.
    void refreshShowsATopicMadeByAnotherClient()
    {
        const QString topic = m_prefix + QStringLiteral("-by-kcat");
        QVERIFY(!shownNames().contains(topic));
        // kcat's first record creates the topic (the broker creates topics on use).
        QVERIFY(produceByKcat(m_bootstrap, topic, 5));
        QVERIFY(refresh());
        QVERIFY2(shownNames().contains(topic), qPrintable(shownNames().join(u',')));
        QCOMPARE(countCell(topic), QStringLiteral("5"));

        QVERIFY(produceByKcat(m_bootstrap, topic, 3));
        QVERIFY(refresh());
        QCOMPARE(countCell(topic), QStringLiteral("8"));
        QCOMPARE(recordsByKcat(m_bootstrap, topic).size(), 8);

        // Deleted by the broker's tool: gone after a Refresh as well.
        const auto deleted = kitTool(kTopicTool,
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--delete"), QStringLiteral("--topic"),
                topic });
        QVERIFY2(deleted.exitCode == 0, qPrintable(deleted.errors));
        QVERIFY(
            AppHarness::waitFor([&] { return refresh() && !shownNames().contains(topic); }, std::chrono::seconds(60)));
    }

    // Created in the dialog: 3 partitions, "1d" retention and one other
    // property; the broker has exactly these settings.
    void createInTheDialog()
    {
        toolButton("topicCreateBtn")->click();
        TopicCreateUpdateDialogView* dialog = waitForDialog(false);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* name = dialog->findChild<widgets::controls::InfoTextField*>(QStringLiteral("name"))->getTextField();
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("createUpdateBtn"));
        QVERIFY(!create->isEnabled());
        name->setFocus();
        QTest::keyClicks(name, m_created);
        auto* partitions = dialog->findChild<QWidget*>(QStringLiteral("partitionsSpinner"));
        QVERIFY(typeInto(partitions->findChild<widgets::controls::spinner::NumberSpinner*>(), QStringLiteral("3")));
        QCOMPARE(dialog->getViewModel().getPartitions(), std::optional<qint32>(3));
        Q_EMIT dialog->findChild<QLabel*>(QStringLiteral("oneDay"))->linkActivated(QStringLiteral("#"));
        Q_EMIT dialog->findChild<QLabel*>(QStringLiteral("addOtherProperty"))->linkActivated(QStringLiteral("#"));
        auto* key = dialog->findChild<QComboBox*>(QStringLiteral("otherPropertyKey"));
        QVERIFY(key);
        key->setCurrentIndex(key->findText(QStringLiteral("segment.bytes")));
        auto* value = dialog->findChild<QWidget*>(QStringLiteral("otherPropertyValue"))->findChild<QLineEdit*>();
        QCOMPARE(value->text(), QStringLiteral("1073741824"));
        value->selectAll();
        QTest::keyClicks(value, QStringLiteral("536870912"));
        QVERIFY(create->isEnabled());

        QCOMPARE(pressCreateUpdate(dialog), QStringLiteral("The topic was successfully created!"));

        const QString description = describe(m_bootstrap, m_created);
        QVERIFY2(description.contains(QStringLiteral("PartitionCount: 3")), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("ReplicationFactor: 1")), qPrintable(description));
        const QMap<QString, QString> expected { { QStringLiteral("cleanup.policy"), QStringLiteral("delete") },
            { QStringLiteral("retention.ms"), QStringLiteral("86400000") },
            { QStringLiteral("segment.bytes"), QStringLiteral("536870912") } };
        QCOMPARE(overrides(m_bootstrap, m_created), expected);
        // The list reloads by itself; the dialog stays open for the next topic.
        QVERIFY(AppHarness::waitFor([this] { return shownNames().contains(m_created); }, std::chrono::seconds(30)));
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->text(), m_created);
        dialog->close();
    }

    // Only the maximum message size changes: the topic's other settings,
    // unlimited retention included, stay as they were.
    void updateOneSettingKeepsTheOthers()
    {
        QVERIFY(clickRow(m_configured));
        toolButton("topicEditBtn")->click();
        TopicCreateUpdateDialogView* dialog = waitForDialog(true);
        QVERIFY(dialog);
        auto* retention
            = dialog->findChild<QWidget*>(QStringLiteral("retentionTimeMsSpinner"))->findChild<QLineEdit*>();
        QCOMPARE(retention->text(), QStringLiteral("-1"));
        QCOMPARE(
            dialog->findChild<QLabel*>(QStringLiteral("retentionDurationLbl"))->text(), QStringLiteral("Unlimited"));
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("partitionsSpinner"))->isEnabled());
        Q_EMIT dialog->findChild<QLabel*>(QStringLiteral("oneMb"))->linkActivated(QStringLiteral("#"));

        QCOMPARE(pressCreateUpdate(dialog), QStringLiteral("The topic was successfully updated!"));
        const QMap<QString, QString> expected { { QStringLiteral("max.message.bytes"), QStringLiteral("1048576") },
            { QStringLiteral("retention.ms"), QStringLiteral("-1") },
            { QStringLiteral("segment.bytes"), QStringLiteral("536870912") } };
        QCOMPARE(overrides(m_bootstrap, m_configured), expected);
        dialog->close();
    }

    // An emptied field returns its setting to the broker's default; the
    // field left as it was and the setting the dialog does not show stay.
    void emptiedSettingReturnsToTheDefault()
    {
        QVERIFY(clickRow(m_configured));
        toolButton("topicEditBtn")->click();
        TopicCreateUpdateDialogView* dialog = waitForDialog(true);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* retention = dialog->findChild<QWidget*>(QStringLiteral("retentionTimeMsSpinner"))
                              ->findChild<widgets::controls::spinner::NumberSpinner*>();
        QCOMPARE(retention->findChild<QLineEdit*>()->text(), QStringLiteral("-1"));
        QVERIFY(emptyField(retention));
        QCOMPARE(dialog->getViewModel().configValues().retentionTimeMs, std::optional<qint64>());

        QCOMPARE(pressCreateUpdate(dialog), QStringLiteral("The topic was successfully updated!"));
        const QMap<QString, QString> expected { { QStringLiteral("max.message.bytes"), QStringLiteral("1048576") },
            { QStringLiteral("segment.bytes"), QStringLiteral("536870912") } };
        QVERIFY(AppHarness::waitFor(
            [&] { return overrides(m_bootstrap, m_configured) == expected; }, std::chrono::seconds(60)));
        dialog->close();
    }

    // Updates one after another in one dialog: each sends what differs from
    // the topic as the update before left it, so a value set back, a policy
    // picked again, a property row returned to its old text and a value typed
    // back after its field was emptied all reach the broker.
    void updatesInOneDialogEachReachTheBroker()
    {
        const QString topic = m_prefix + QStringLiteral("-twice");
        const auto made = kitTool(kTopicTool,
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--create"), QStringLiteral("--topic"),
                topic, QStringLiteral("--partitions"), QStringLiteral("1"), QStringLiteral("--config"),
                QStringLiteral("retention.ms=604800000"), QStringLiteral("--config"),
                QStringLiteral("max.message.bytes=2000000") });
        QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
        QVERIFY(
            AppHarness::waitFor([&] { return refresh() && shownNames().contains(topic); }, std::chrono::seconds(60)));
        QVERIFY(clickRow(topic));
        toolButton("topicEditBtn")->click();
        TopicCreateUpdateDialogView* dialog = waitForDialog(true);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const auto link = [dialog](const char* id) {
            Q_EMIT dialog->findChild<QLabel*>(QString::fromLatin1(id))->linkActivated(QStringLiteral("#"));
        };
        auto* policy = dialog->findChild<QWidget*>(QStringLiteral("cleanupPolicy"))->findChild<QComboBox*>();
        QVERIFY(policy);
        const auto pick
            = [policy](pt::model::CleanupPolicy chosen) { policy->setCurrentIndex(policy->findData(int(chosen))); };
        auto* maxMessage = dialog->findChild<QWidget*>(QStringLiteral("maxMessageSizeBytesSpinner"))
                               ->findChild<widgets::controls::spinner::NumberSpinner*>();
        QVERIFY(maxMessage);
        QMap<QString, QString> held;
        const auto brokerHolds = [&](const QMap<QString, QString>& expected) {
            return AppHarness::waitFor(
                [&] { return (held = overrides(m_bootstrap, topic)) == expected; }, std::chrono::seconds(60));
        };
        const auto heldText = [&held] {
            QStringList entries;
            for (auto it = held.cbegin(); it != held.cend(); ++it)
                entries << it.key() + u'=' + it.value();
            return entries.join(u',');
        };
        const QString updated = QStringLiteral("The topic was successfully updated!");
        const QString retention = QStringLiteral("retention.ms");
        const QString cleanup = QStringLiteral("cleanup.policy");
        const QString segment = QStringLiteral("segment.bytes");
        const QString maxBytes = QStringLiteral("max.message.bytes");

        // 1: one day, compaction and a property row
        link("oneDay");
        pick(pt::model::CleanupPolicy::COMPACT);
        link("addOtherProperty");
        auto* key = dialog->findChild<QComboBox*>(QStringLiteral("otherPropertyKey"));
        QVERIFY(key);
        key->setCurrentIndex(key->findText(segment));
        auto* value = dialog->findChild<QWidget*>(QStringLiteral("otherPropertyValue"))->findChild<QLineEdit*>();
        QCOMPARE(value->text(), QStringLiteral("1073741824"));
        value->selectAll();
        QTest::keyClicks(value, QStringLiteral("536870912"));
        QCOMPARE(pressCreateUpdate(dialog), updated);
        QMap<QString, QString> expected { { cleanup, QStringLiteral("compact") },
            { maxBytes, QStringLiteral("2000000") }, { retention, QStringLiteral("86400000") },
            { segment, QStringLiteral("536870912") } };
        QVERIFY2(brokerHolds(expected), qPrintable(heldText()));

        // 2: each set back to what the dialog opened with
        link("sevenDays");
        pick(pt::model::CleanupPolicy::DELETE);
        value->selectAll();
        QTest::keyClicks(value, QStringLiteral("1073741824"));
        QCOMPARE(pressCreateUpdate(dialog), updated);
        expected = { { cleanup, QStringLiteral("delete") }, { maxBytes, QStringLiteral("2000000") },
            { retention, QStringLiteral("604800000") }, { segment, QStringLiteral("1073741824") } };
        QVERIFY2(brokerHolds(expected), qPrintable(heldText()));

        // 3: the maximum message size emptied returns to the default ...
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(emptyField(maxMessage));
        QCOMPARE(pressCreateUpdate(dialog), updated);
        expected.remove(maxBytes);
        QVERIFY2(brokerHolds(expected), qPrintable(heldText()));

        // 4: ... and typed back, it is the topic's own again
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(typeInto(maxMessage, QStringLiteral("2000000")));
        QCOMPARE(pressCreateUpdate(dialog), updated);
        expected.insert(maxBytes, QStringLiteral("2000000"));
        QVERIFY2(brokerHolds(expected), qPrintable(heldText()));
        dialog->close();

        // Gone again, so that the list holds what the tests below expect.
        const auto deleted = kitTool(kTopicTool,
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--delete"), QStringLiteral("--topic"),
                topic });
        QVERIFY2(deleted.exitCode == 0, qPrintable(deleted.errors));
        QVERIFY(
            AppHarness::waitFor([&] { return refresh() && !shownNames().contains(topic); }, std::chrono::seconds(60)));
    }

    // The filter keeps the names that contain the text in any letter case;
    // emptying it shows every topic again.
    void filterByText()
    {
        QTest::keyClicks(m_list->filterField(), m_prefix.toUpper());
        QVERIFY(AppHarness::waitFor([this] { return rows() == 2; }));
        QStringList expected { m_configured, m_created };
        QStringList shown = shownNames();
        shown.sort();
        QCOMPARE(shown, expected);
        QTest::keyClicks(m_list->filterField(), QStringLiteral("-CREATED"));
        QVERIFY(AppHarness::waitFor([this] { return rows() == 1; }));
        QCOMPARE(shownNames(), QStringList { m_created });
        m_list->filterField()->clear();
        // Every topic of the store again (a refresh meanwhile may bring other tests' changes).
        const auto topics = store().getClusterTopics(m_cluster);
        QVERIFY(AppHarness::waitFor([this, topics] { return rows() == int(topics->items().size()); }));
        QVERIFY(rows() >= 2);
    }

    // Clear Messages empties the topic; it stays there with its partitions.
    void clearMessages()
    {
        QVERIFY(produceByKcat(m_bootstrap, m_created, 30));
        QVERIFY(refresh());
        QCOMPARE(countCell(m_created), QStringLiteral("30"));
        QVERIFY(clickRow(m_created));
        m_app.answerNextDialog(QStringLiteral("Clear"));
        const int listChanges = m_topicListChanges;
        toolButton("topicClearMessagesBtn")->click();
        // The notice may give way to the reload's "Found N topics." within
        // milliseconds; the reload follows only a clear that succeeded.
        QVERIFY(AppHarness::waitFor(
            [&] {
                return AppHarness::notificationShown(
                           QStringLiteral("Deleted messages cleared"), std::chrono::milliseconds(0))
                    || m_topicListChanges > listChanges;
            },
            std::chrono::seconds(60)));
        QCOMPARE(m_app.answeredDialogs().last(),
            QStringLiteral("Are you sure you want to clear all messages on topic %1?").arg(m_created));
        QCOMPARE(recordsByKcat(m_bootstrap, m_created), QStringList());
        QVERIFY(AppHarness::waitFor(
            [this] { return countCell(m_created) == QStringLiteral("0"); }, std::chrono::seconds(30)));
        QVERIFY(describe(m_bootstrap, m_created).contains(QStringLiteral("PartitionCount: 3")));
    }

    // Re-created: empty, with the same partitions and settings.
    void recreate()
    {
        QVERIFY(produceByKcat(m_bootstrap, m_created, 5));
        QVERIFY(clickRow(m_created));
        m_app.answerNextDialog(QStringLiteral("Re-create"));
        toolButton("topicRecreateBtn")->click();
        QVERIFY(
            AppHarness::notificationShown(QStringLiteral("Topic successfully re-created!"), std::chrono::seconds(90)));
        QCOMPARE(recordsByKcat(m_bootstrap, m_created), QStringList());
        const QString description = describe(m_bootstrap, m_created);
        QVERIFY2(description.contains(QStringLiteral("PartitionCount: 3")), qPrintable(description));
        const QMap<QString, QString> expected { { QStringLiteral("cleanup.policy"), QStringLiteral("delete") },
            { QStringLiteral("retention.ms"), QStringLiteral("86400000") },
            { QStringLiteral("segment.bytes"), QStringLiteral("536870912") } };
        QCOMPARE(overrides(m_bootstrap, m_created), expected);
    }

    // The selected topic's Messages tab and the tool bar's produce dialog.
    void messagesTabAndProduceDialog()
    {
        QVERIFY(clickRow(m_configured));
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("topicDetailsTabPane"));
        QVERIFY(tabs && tabs->isEnabled());
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Messages"));
        QVERIFY(AppHarness::waitFor([tabs] {
            auto* view = tabs->currentWidget()->findChild<gui::panels::messages::TopicMessagesTabView*>();
            return view && view->isVisible();
        }));
        auto* subtitle = AppHarness::find<QLabel>(QStringLiteral("paneSubTitle"));
        QCOMPARE(subtitle->text(), QStringLiteral(" / ") + m_configured);

        toolButton("topicProduceMsgBtn")->click();
        QDialog* produce = nullptr;
        QVERIFY(AppHarness::waitFor([&produce] {
            produce = AppHarness::find<QDialog>(QStringLiteral("topicProduceMessageDialog"));
            return produce && produce->isVisible();
        }));
        QCOMPARE(produce->findChild<QLabel*>(QStringLiteral("topicName"))->text(), m_configured);
        produce->close();
    }

    // Deleted: gone from the broker and the list, and no longer selected.
    void deleteTopic()
    {
        QVERIFY(clickRow(m_created));
        m_app.answerNextDialog(QStringLiteral("Delete"));
        // A busy broker can still report the topic right after deleting it:
        // the application then says the deletion may have failed.
        m_app.answerNextDialog(QStringLiteral("OK"), std::chrono::seconds(60));
        toolButton("topicRemoveBtn")->click();
        // The harness records a dialog's text, not its title.
        const auto doubted = [this] {
            return !m_app.answeredDialogs()
                        .filter(QStringLiteral("Topic may have not been deleted as it was still present"))
                        .isEmpty();
        };
        QVERIFY(AppHarness::waitFor(
            [&] {
                return AppHarness::notificationShown(QStringLiteral("Deleted topic"), std::chrono::milliseconds(0))
                    || doubted();
            },
            std::chrono::seconds(60)));
        if (!doubted()) {
            QVERIFY(!store().getSelectedTopic(m_cluster)->get());
            QVERIFY(!toolButton("topicRemoveBtn")->isEnabled());
            QCOMPARE(AppHarness::find<QLabel>(QStringLiteral("paneSubTitle"))->text(), QString());
        }
        QVERIFY(AppHarness::waitFor(
            [this] { return !brokerTopics(m_bootstrap).contains(m_created); }, std::chrono::seconds(60)));
        if (shownNames().contains(m_created)) {
            QVERIFY(refresh());
        }
        QVERIFY(!shownNames().contains(m_created));
    }

    void cleanupTestCase()
    {
        kitTool(kTopicTool,
            { QStringLiteral("--bootstrap-server"), m_bootstrap, QStringLiteral("--delete"),
                QStringLiteral("--if-exists"), QStringLiteral("--topic"), m_prefix + QStringLiteral(".*") });
        m_topicsWatch.unsubscribe();
        m_app.stop();
    }
};

QTEST_MAIN(TestTopicBrowser)
#include "tst_TopicBrowser.moc"
