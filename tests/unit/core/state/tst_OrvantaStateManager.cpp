/*
 * Drives the per-cluster state store through its public calls and checks the observable lists,
 * selections and task properties it hands out. The helpers build small model values; the tests
 * push them in with setters and read the effect back through the shared list and property objects,
 * often with a listener counting changes. Lists are created on first request and belong to one
 * cluster until that cluster's data is cleared. Selections are tied to those lists, so the order
 * of loading, selecting and refreshing matters in each scenario. The task test sets states by hand
 * and pumps the event loop before it reads the aggregated progress.
 */
#include "common/task/BackgroundTask.h"
#include "common/task/ToolkitTask.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtTest/QtTest>

using orvanta::logic::state::OrvantaStateManager;
using orvanta::model::cluster::ClusterContext;
using orvanta::pt::model::InternalConsumerGroup;
using orvanta::pt::model::InternalTopic;
using orvanta::pt::sr::model::SchemaSubject;
using Schema = OrvantaStateManager::Schema;
using State = orvanta::common::task::ToolkitTask::State;

namespace {

// Both id and name are set because the keys checked in keys() are built from the two together.
ClusterContext cluster(const QString& id, const QString& name)
{
    ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(name);
    return context;
}

// The partition count serves as a marker: two topics of the same name but different counts show
// whether a refresh put the new object in place of the old one.
InternalTopic topic(const QString& name, int partitions = 1)
{
    return InternalTopic::builder().name(name).partitionCount(partitions).build();
}

// The number ends up in topicNum while the member list stays empty. It lets a test build two
// groups with the same id that still differ, such as g2 with 0 and g2 with 3.
InternalConsumerGroup group(const QString& id, int members = 0)
{
    return InternalConsumerGroup::builder().groupId(id).members({}).topicNum(members).build();
}

// The version is stored as text, the form removeSchemaVersionBySubject also takes. The schema body
// is constant, so two results differ only by subject, version and id.
Schema schema(const QString& subject, int version, int id)
{
    Schema s;
    s.schemaSubject.subject(subject).version(QString::number(version)).id(id).schema(QStringLiteral("\"string\""));
    return s;
}

// Flattens each schema to "subject/version", for example "s/3", and keeps the list order, so a
// comparison checks positions as well as content. A missing subject or version turns into an empty
// string instead of failing here.
QStringList versions(const QList<Schema>& list)
{
    QStringList out;
    for (const auto& s : list) {
        out << s.schemaSubject.getSubject().value_or(QString()) + QLatin1Char('/')
                + s.schemaSubject.getVersion().value_or(QString());
    }
    return out;
}

} // namespace

class tst_OrvantaStateManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys()
    {
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        QCOMPARE(OrvantaStateManager::getClusterTopicId(c, topic(QStringLiteral("orders"))),
            QStringLiteral("c1:prod:orders"));
        // Unlike the topic id, the subject key puts no colon between the cluster name and the last
        // part.
        QCOMPARE(OrvantaStateManager::getSubjectKey(c, QStringLiteral("orders-value")),
            QStringLiteral("c1:prodorders-value"));
    }

    void listsLiveUntilTheClusterIsCleared()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        auto topics = store.getClusterTopics(c);
        QCOMPARE(topics->size(), 0);
        // This compares the pointers, not the contents. A second request must return the same list
        // object, otherwise a listener added to the first one would miss later refreshes.
        QCOMPARE(store.getClusterTopics(c), topics);

        int changes = 0;
        auto subscription = topics->addListener([&](const auto&) { ++changes; });
        store.setClusterTopics(c, { topic(QStringLiteral("a")), topic(QStringLiteral("b")) });
        QCOMPARE(changes, 1); // one change per refresh
        store.setTopicMessages(c, topic(QStringLiteral("a")), { orvanta::pt::model::TopicMessageEventDTO() });
        auto messages = store.getTopicMessages(c, topic(QStringLiteral("a")));
        QCOMPARE(messages->size(), 1);
        store.setClusterConsumers(c, { group(QStringLiteral("g")) });
        store.setLatestSchemas(c, { schema(QStringLiteral("s"), 1, 1) });

        // Another cluster keeps its lists.
        const ClusterContext other = cluster(QStringLiteral("c2"), QStringLiteral("test"));
        store.setClusterTopics(other, { topic(QStringLiteral("x")) });

        // Clearing empties the list objects already handed out and also forgets them: the next
        // request returns a different, empty list. A holder of the old pointer sees the data
        // vanish but has to ask again for the current list.
        store.clearClusterData(c);
        QCOMPARE(topics->size(), 0);
        QCOMPARE(messages->size(), 0);
        QVERIFY(store.getClusterTopics(c) != topics);
        QCOMPARE(store.getClusterTopics(c)->size(), 0);
        QCOMPARE(store.getClusterConsumers(c)->size(), 0);
        QCOMPARE(store.getLatestSchemas(c)->size(), 0);
        QCOMPARE(store.getClusterTopics(other)->size(), 1);
        // The listener refers to the local counter, which is destroyed before topics and store
        // because locals go in reverse order of declaration. It is detached while the counter
        // still exists.
        subscription.unsubscribe();
    }

    void selectionsFollowARefreshByIdentity()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        store.setClusterTopics(c, { topic(QStringLiteral("a")), topic(QStringLiteral("b")) });
        // Loading a list selects nothing by itself.
        QVERIFY(!store.getSelectedTopic(c)->get());
        store.setClusterTopics(c, { topic(QStringLiteral("a")) });
        QVERIFY(!store.getSelectedTopic(c)->get()); // nothing selected stays so

        store.setSelectedTopic(c, topic(QStringLiteral("a")));
        // The selected topic has 1 partition and the refreshed one 6. They are matched by name,
        // and the selection must then hold the refreshed object, so the count read back is 6.
        store.setClusterTopics(c, { topic(QStringLiteral("a"), 6) });
        QCOMPARE(store.getSelectedTopic(c)->get()->getPartitionCount(), 6); // the new object
        // The refreshed list no longer contains the selected name, so the selection is cleared.
        store.setClusterTopics(c, { topic(QStringLiteral("z")) });
        QVERIFY(!store.getSelectedTopic(c)->get());

        store.setClusterConsumers(c, { group(QStringLiteral("g1")), group(QStringLiteral("g2")) });
        store.setSelectedConsumer(c, group(QStringLiteral("g2")));
        int fired = 0;
        auto subscription = store.getSelectedConsumer(c)->addListener([&](const auto&, const auto&) { ++fired; });
        // Dropping g1 changes the list, but the selected g2 comes back equal to the old one, so
        // listeners of the selection stay quiet.
        store.setClusterConsumers(c, { group(QStringLiteral("g2")) }); // equal row: no change
        QCOMPARE(fired, 0);
        // Same id but topicNum 3 instead of 0, so the values differ: the selection takes over the
        // new group and its listener fires once.
        store.updateClusterConsumer(c, group(QStringLiteral("g2"), 3));
        QCOMPARE(fired, 1);
        QCOMPARE(store.getSelectedConsumer(c)->get()->getTopicNum(), 3);
        // An update replaces an existing row and never inserts one here: an unknown id and an
        // empty optional both leave the single g2 row as it was.
        store.updateClusterConsumer(c, group(QStringLiteral("absent")));
        store.updateClusterConsumer(c, std::nullopt);
        QCOMPARE(store.getClusterConsumers(c)->size(), 1);
        subscription.unsubscribe();
    }

    void removingOneGroup()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        store.setClusterConsumers(
            c, { group(QStringLiteral("g1")), group(QStringLiteral("g2")), group(QStringLiteral("g3")) });
        store.setSelectedConsumer(c, group(QStringLiteral("g1")));
        // The full change objects are recorded, not just a count, so that a rebuild of the whole
        // list can be told apart from the removal of one row.
        QList<orvanta::common::binding::ListChange<InternalConsumerGroup>> changes;
        auto subscription = store.getClusterConsumers(c)->addListener([&](const auto& change) { changes << change; });

        QVERIFY(store.removeClusterConsumer(c, QStringLiteral("g2")));
        QCOMPARE(changes.size(), 1); // one removal of exactly one group
        QCOMPARE(changes.at(0).removed.size(), 1);
        QVERIFY(changes.at(0).added.isEmpty());
        // With g2 taken out of g1, g2, g3, the group g3 moves up from index 2 to index 1.
        QCOMPARE(store.getClusterConsumers(c)->at(1).getGroupId(), QStringLiteral("g3"));
        QCOMPARE(
            store.getSelectedConsumer(c)->get()->getGroupId(), QStringLiteral("g1")); // another group stays selected

        // Removing the selected group also empties the selection. The return value tells whether a
        // group with that id was found, so the unknown id below gives false and leaves g3 alone.
        QVERIFY(store.removeClusterConsumer(c, QStringLiteral("g1")));
        QVERIFY(!store.getSelectedConsumer(c)->get());
        QVERIFY(!store.removeClusterConsumer(c, QStringLiteral("absent")));
        QCOMPARE(store.getClusterConsumers(c)->size(), 1);
        subscription.unsubscribe();
    }

    void activeClusterAndTreeNode()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        // The node is remembered for its cluster while no cluster is active. The shared property
        // shows the node of the active cluster only, so it stays invalid until c1 is activated
        // below, and turns invalid again once there is no active cluster.
        store.setSelectedClusterTreeNode(c, QVariant(QStringLiteral("node")));
        QVERIFY(!store.activeClusterTreeNodeProperty().get().isValid());
        store.setActiveCluster(c);
        QCOMPARE(store.activeClusterTreeNodeProperty().get().toString(), QStringLiteral("node"));
        store.setActiveCluster(std::nullopt);
        QVERIFY(!store.activeClusterProperty().get());
        QVERIFY(!store.activeClusterTreeNodeProperty().get().isValid());
    }

    void schemaAddAndUpdate()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        const QString s = QStringLiteral("orders-value");
        store.addUpdateSchemaBySubject(c, s, schema(s, 1, 10)); // unknown subject: appended and selected
        QCOMPARE(versions(store.getLatestSchemas(c)->items()), QStringList { s + "/1" });
        QCOMPARE(store.getSelectedSchema(c)->get()->schemaSubject.getId(), 10);

        store.setLatestSchemas(c, { schema(QStringLiteral("a"), 1, 1), schema(s, 3, 30) });
        // Both the version list and the latest list are filled first, because the next call has to
        // change the two together: version 4 is appended after 1 and 3, and the row s/3 at index 1
        // becomes s/4.
        store.setSchemasForSubject(c, { schema(s, 1, 10), schema(s, 3, 30) }, s);
        store.addUpdateSchemaBySubject(c, s, schema(s, 4, 40));
        QCOMPARE(versions(store.getAllSchemaVersionsBySubject(c, s)->items()),
            (QStringList { s + "/1", s + "/3", s + "/4" }));
        QCOMPARE(versions(store.getLatestSchemas(c)->items()), (QStringList { "a/1", s + "/4" })); // same position

        // Version 4 is sent again with only the compatibility level changed. It must replace the
        // existing entry, so the version list keeps its 3 entries while the latest row and the
        // selection take the new value.
        Schema changedLevel = schema(s, 4, 40);
        changedLevel.compatibilityLevel = orvanta::pt::sr::model::Compatibility::FULL;
        store.addUpdateSchemaBySubject(c, s, changedLevel);
        QCOMPARE(store.getAllSchemaVersionsBySubject(c, s)->size(), 3);
        QCOMPARE(store.getLatestSchemas(c)->at(1), changedLevel);

        // A refresh without the selected schema leaves the selection.
        store.setLatestSchemas(c, { schema(QStringLiteral("a"), 1, 1) });
        // This differs from topics, where a refresh lacking the selected item clears the
        // selection. The value also proves that the updates above moved the selection on from
        // version 1.
        QCOMPARE(*store.getSelectedSchema(c)->get(), changedLevel);
    }

    void schemaRemoval_data()
    {
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("latest");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("latestAfter");
        // A value of -1 means the selection stays on the latest version; a positive value is the
        // version that must be selected after the removal.
        QTest::addColumn<int>("selectedAfter"); // 0: none
        QTest::newRow("older version") << QList<int> { 1, 2, 3 } << 3 << 1 << QStringList { "s/3" } << -1;
        QTest::newRow("latest falls back") << QList<int> { 1, 2, 3 } << 3 << 3 << QStringList { "s/2" } << 2;
        // Compared as text, "9" would sort above "10". After 11 is removed the fallback has to be
        // 10, so the versions must be compared as numbers.
        QTest::newRow("numeric order") << QList<int> { 9, 10, 11 } << 11 << 11 << QStringList { "s/10" } << 10;
        // No version remains to fall back to, so the subject's row disappears from the latest list
        // and the selection is emptied.
        QTest::newRow("only version") << QList<int> { 1 } << 1 << 1 << QStringList {} << 0;
    }

    void schemaRemoval()
    {
        QFETCH(QList<int>, listed);
        QFETCH(int, latest);
        QFETCH(int, removed);
        QFETCH(QStringList, latestAfter);
        QFETCH(int, selectedAfter);
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        const QString s = QStringLiteral("s");
        QList<Schema> all;
        for (int v : listed) {
            // Ids follow the version, so version 3 has id 30 here and in the latest list and
            // selection below, which makes all three the same schema.
            all << schema(s, v, v * 10);
        }
        // The fallback can come only from this list: the latest list holds just one version, so
        // after removing 3 the value 2 has to be found among the loaded versions.
        store.setSchemasForSubject(c, all, s);
        store.setLatestSchemas(c, { schema(s, latest, latest * 10) });
        store.setSelectedSchema(c, schema(s, latest, latest * 10));
        store.removeSchemaVersionBySubject(c, s, QString::number(removed));
        QCOMPARE(versions(store.getLatestSchemas(c)->items()), latestAfter);
        const auto selected = store.getSelectedSchema(c)->get();
        if (selectedAfter < 0) {
            QCOMPARE(selected->schemaSubject.getVersion(), QString::number(latest));
        } else if (selectedAfter == 0) {
            QVERIFY(!selected);
        } else {
            QCOMPARE(selected->schemaSubject.getVersion(), QString::number(selectedAfter));
        }
    }

    void removeWholeSubject()
    {
        OrvantaStateManager store;
        const ClusterContext c = cluster(QStringLiteral("c1"), QStringLiteral("prod"));
        const QString s = QStringLiteral("s");
        store.setLatestSchemas(c, { schema(QStringLiteral("a"), 1, 1), schema(s, 2, 20) });
        store.removeSchemaBySubject(c, s); // versions never loaded: nothing changes
        QCOMPARE(store.getLatestSchemas(c)->size(), 2);
        // Once the versions are loaded, the same call takes effect: the row of s leaves the latest
        // list, its version list becomes empty, and a/1 is untouched.
        store.setSchemasForSubject(c, { schema(s, 1, 10), schema(s, 2, 20) }, s);
        store.removeSchemaBySubject(c, s);
        QCOMPARE(versions(store.getLatestSchemas(c)->items()), QStringList { "a/1" });
        QCOMPARE(store.getAllSchemaVersionsBySubject(c, s)->size(), 0);
    }

    void backgroundTasks()
    {
        OrvantaStateManager store;
        QCOMPARE(store.getAnyTaskRunning().get(), false);
        // With no task running, progress reads 1.0; -1.0 is the value for running work of unknown
        // extent.
        QCOMPARE(store.getTasksProgress().get(), 1.0);

        // Pairs a background task carrying the recovery flag with a toolkit task carrying state
        // and progress. The test starts neither of them and sets the states itself, which keeps
        // every step predictable.
        auto makeTask = [](bool recovered) {
            auto task = orvanta::common::task::BackgroundTask<int>::wrap([] { return 1; });
            task->willBeRecoveredAutomatically().set(recovered);
            return std::pair { std::shared_ptr<orvanta::common::task::BackgroundTaskBase>(task),
                std::make_shared<orvanta::common::task::ToolkitTask>([] { return std::any(); }) };
        };
        auto [a, ta] = makeTask(false);
        auto [b, tb] = makeTask(true);
        store.addBackgroundTask(a, ta);
        store.addBackgroundTask(b, tb);
        QCOMPARE(store.getBackgroundTasks().items(), (QList { tb, ta })); // newest first

        // Only the task marked as recovered automatically is running, so the general flag is true
        // while the one for tasks that will not be recovered stays false. No progress was reported
        // yet, hence -1.0.
        tb->stateProperty().set(State::RUNNING);
        QCOMPARE(store.getAnyTaskRunning().get(), true);
        QCOMPARE(store.getAnyTasksThatWillNotBeRecoveredRunning().get(), false);
        QCOMPARE(store.getTasksProgress().get(), -1.0); // indeterminate

        ta->stateProperty().set(State::RUNNING);
        ta->updateProgress(9, 10);
        QCoreApplication::processEvents();
        // One indeterminate task among determinate ones still spins.
        QCOMPARE(store.getTasksProgress().get(), -1.0);
        ta->updateProgress(2, 10);
        tb->updateProgress(6, 10);
        // Lets queued updates arrive before the aggregated values are read.
        QCoreApplication::processEvents();
        QCOMPARE(store.getAnyTasksThatWillNotBeRecoveredRunning().get(), true);
        // 2 of 10 and 6 of 10 combine to 0.4. The tolerance is needed because such fractions have
        // no exact binary form.
        QVERIFY(qAbs(store.getTasksProgress().get() - 0.4) < 1e-9);

        // The finished task no longer counts, so progress is that of the remaining one, 6 of 10.
        ta->stateProperty().set(State::SUCCEEDED);
        QCoreApplication::processEvents();
        QVERIFY(qAbs(store.getTasksProgress().get() - 0.6) < 1e-9);
        QCOMPARE(store.getBackgroundTasks().items(), QList { tb }); // a finished entry leaves
        // Failure ends a task just as success does: the entry leaves the list and the aggregates
        // return to their idle values.
        tb->stateProperty().set(State::FAILED);
        QCoreApplication::processEvents();
        QCOMPARE(store.getAnyTaskRunning().get(), false);
        QCOMPARE(store.getTasksProgress().get(), 1.0);
        QCOMPARE(store.getBackgroundTasks().size(), 0);
    }
};

// This variant creates a QCoreApplication without a GUI, which the processEvents calls rely on.
// The moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_OrvantaStateManager)
#include "tst_OrvantaStateManager.moc"
