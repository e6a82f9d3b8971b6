/*
 * Checks the view model behind the create and update dialog without its widgets, along with the
 * catalogue of topic settings it draws on. Form values go in through setters or Qt properties,
 * configsToSend() and configsToReset() give the difference, and createUpdateTopic() passes both on
 * to the facade in a task. In update mode the topic selected in the store at construction is the
 * first basis of comparison, so it has to be set before the model is built. The facade's recorded
 * calls and the recorded dialogs then show the outcome.
 */
#include "TopicFixture.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogViewModel.h"
#include "model/dto/InternalTopicConfig.h"
#include "pt/util/KafkaTopicConfig.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace topictest;
using orvanta::gui::panels::topics::create::OtherPropertyWrapper;
using orvanta::gui::panels::topics::create::TopicCreateUpdateDialogViewModel;
using orvanta::pt::model::CleanupPolicy;
using orvanta::pt::util::KafkaTopicConfig;
using Configs = QMap<QString, QString>;

// Lets ConfigValues be stored in a QVariant, which addColumn and QFETCH need. The macro has to
// stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(TopicCreateUpdateDialogViewModel::ConfigValues)

namespace {

// Points at the catalogue's own entry and not at a copy. Property rows hold such a pointer, with
// null for a row whose key is not chosen yet.
const KafkaTopicConfig* key(KafkaTopicConfig::Id id)
{
    return &KafkaTopicConfig::get(id);
}

// Builds one setting as a topic carries it. The value is text, which is how the tests can give a
// numeric setting something that is not a number.
orvanta::pt::model::InternalTopicConfig config(const QString& name, const QString& value)
{
    return orvanta::pt::model::InternalTopicConfig::builder().name(name).value(value).build();
}

} // namespace

// The constructor's last argument chooses the mode: false starts an empty create form, true loads
// the selected topic for an update.
class TopicCreateUpdateModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogue()
    {
        const auto& all = KafkaTopicConfig::values();
        // Of these 27 settings, 22 are offered as free rows further down. The difference of five
        // matches the settings with fields of their own: policy, in-sync replicas, retention time,
        // retention size and message size.
        QCOMPARE(all.size(), 27);
        QCOMPARE(all.first()->toString(), QStringLiteral("cleanup.policy"));
        QCOMPARE(KafkaTopicConfig::get(KafkaTopicConfig::MIN_INSYNC_REPLICAS).toString(),
            QStringLiteral("min.insync.replicas"));
        const auto others = KafkaTopicConfig::otherPropertyKeys();
        QCOMPARE(others.size(), 22);
        // The order counts too. cleanup.policy leads the full list but has its own field, so the
        // free rows begin with compression.type.
        QCOMPARE(others.first()->key(), QStringLiteral("compression.type"));
        QCOMPARE(others.last()->key(), QStringLiteral("remote.storage.enable"));
        // An example is help text only: nothing the broker would refuse is pre-filled.
        const auto& format = KafkaTopicConfig::get(KafkaTopicConfig::MESSAGE_FORMAT_VERSION);
        QVERIFY(format.defaultValue().isEmpty());
        QVERIFY(format.helpText().endsWith(QStringLiteral(" Default is usually: 3.0-IV1 (example)")));
        QCOMPARE(KafkaTopicConfig::get(KafkaTopicConfig::MIN_INSYNC_REPLICAS).helpText(),
            QStringLiteral("min.insync.replicas: Minimum number of replicas in ISR needed to commit a message. "
                           "Default is usually: 1"));
    }

    void buildConfigs_data()
    {
        QTest::addColumn<TopicCreateUpdateDialogViewModel::ConfigValues>("values");
        QTest::addColumn<Configs>("expected");
        using V = TopicCreateUpdateDialogViewModel::ConfigValues;
        // A default-constructed set of values already carries the delete policy, while its numbers
        // are unset and leave no key.
        QTest::newRow("only the policy") << V {} << Configs { { "cleanup.policy", "delete" } };
        // The members are given by position: policy, in-sync replicas, retention time, retention
        // size, message size, rows. An empty brace is an unset number, so here only the third
        // member and the row add keys to the policy.
        QTest::newRow("retention and a row") << V { CleanupPolicy::DELETE, {}, 604800000LL, {}, {},
            { { key(KafkaTopicConfig::SEGMENT_BYTES), QStringLiteral("536870912") } } }
                                             << Configs { { "cleanup.policy", "delete" },
                                                    { "retention.ms", "604800000" }, { "segment.bytes", "536870912" } };
        // The null string and the null key drop their rows, but a single blank is kept as it is.
        // The test for an empty value does not trim.
        QTest::newRow("rows without key or value are left out")
            << V { CleanupPolicy::COMPACT, {}, {}, {}, {},
                   { { key(KafkaTopicConfig::SEGMENT_MS), QString() }, { nullptr, QStringLiteral("5") },
                       { key(KafkaTopicConfig::PREALLOCATE), QStringLiteral(" ") } } }
            << Configs { { "cleanup.policy", "compact" }, { "preallocate", " " } };
        // Both rows carry segment.ms, with 1 above 2. The result holds one entry per key and the
        // later row overwrites the earlier, leaving 2.
        QTest::newRow("the lower row of one key wins")
            << V { CleanupPolicy::COMPACT_DELETE, {}, {}, {}, {},
                   { { key(KafkaTopicConfig::SEGMENT_MS), QStringLiteral("1") },
                       { key(KafkaTopicConfig::SEGMENT_MS), QStringLiteral("2") } } }
            << Configs { { "cleanup.policy", "compact,delete" }, { "segment.ms", "2" } };
        // -1 is a real value meaning unlimited and must be written out. Unset is the empty
        // optional, never a special number.
        QTest::newRow("every numeric setting, unlimited retention")
            << V { CleanupPolicy::DELETE, 2, -1LL, -1LL, 1048576, {} }
            << Configs { { "cleanup.policy", "delete" }, { "min.insync.replicas", "2" }, { "retention.ms", "-1" },
                   { "retention.bytes", "-1" }, { "max.message.bytes", "1048576" } };
    }
    void buildConfigs()
    {
        QFETCH(TopicCreateUpdateDialogViewModel::ConfigValues, values);
        QFETCH(Configs, expected);
        // buildConfigs() is static and depends on its argument alone, so no fixture is needed
        // here.
        QCOMPARE(TopicCreateUpdateDialogViewModel::buildConfigs(values), expected);
    }

    void validation()
    {
        Fixture f;
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, false);
        // The spy is attached after construction, so the counts below cover just the changes made
        // in this test.
        QSignalSpy validity(&model, &TopicCreateUpdateDialogViewModel::validityChanged);
        QVERIFY(!model.nameError().isEmpty());
        // setProperty() goes by the property's name, which checks the declared properties along
        // with the setters behind them.
        model.setProperty("name", QStringLiteral("   "));
        QCOMPARE(model.property("nameError").toString(), QStringLiteral("Please enter the topic name."));
        model.setProperty("name", QStringLiteral("orders"));
        QVERIFY(model.property("formValid").toBool());
        // Two changes of the name give two signals, although only the second made the form valid.
        // The signal follows changed values, not flips of validity, so a listener has to read
        // formValid itself.
        QCOMPARE(validity.count(), 2);
        // A blank number is an invalid value.
        model.setProperty("partitions", QVariant());
        QCOMPARE(model.getPartitions(), std::optional<qint32>());
        QCOMPARE(model.property("partitionsError").toString(), QStringLiteral("Please enter a number of partitions."));
        model.setProperty("partitions", 0);
        QVERIFY(!model.property("formValid").toBool());
        // The blank and then the 0 each changed the value, so the count rises from 2 to 4 while
        // the form simply stays invalid.
        QCOMPARE(validity.count(), 4);
        // The same value again tells nothing.
        QSignalSpy partitions(&model, &TopicCreateUpdateDialogViewModel::partitionsChanged);
        // The zero comes as a 64-bit integer this time. The comparison is by number, so a
        // different integer type is no change and no signal follows.
        model.setProperty("partitions", qint64(0));
        QCOMPARE(partitions.count(), 0);
        QCOMPARE(validity.count(), 4);
    }

    void createSendsTheRequestAndReloads()
    {
        Fixture f;
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, false);
        // The trailing blank is deliberate: the name is checked for being blank but sent exactly
        // as typed.
        model.setName(QStringLiteral("orders "));
        for (const char* property : { "replicationFactor", "minInSyncReplicas", "retentionTimeMs", "retentionSizeBytes",
                 "maxMessageSizeBytes" }) {
            // setProperty() returns false for a name that is no declared property, so a misspelt
            // entry in the list fails here and does not pass unnoticed.
            QVERIFY(model.setProperty(property, QVariant()));
        }
        model.createUpdateTopic();
        // The reload comes after the create, so once getTopics is recorded the createTopic call
        // can be dereferenced.
        QTRY_VERIFY(f.facade.last(QStringLiteral("getTopics")));
        const Call create = *f.facade.last(QStringLiteral("createTopic"));
        QCOMPARE(create.topic, QStringLiteral("orders "));
        // The partition count was not touched and goes out as the form's starting value of 2.
        QCOMPARE(create.number, std::optional<qint32>(2));
        // The emptied factor reaches the facade as no value, which leaves the choice to the
        // broker.
        QCOMPARE(create.replicationFactor, std::optional<qint32>());
        QCOMPARE(create.configs, (Configs { { "cleanup.policy", "delete" } }));
        f.waitIdle();
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Topic created"));
    }

    void failedCreateShowsItsTitle()
    {
        Fixture f;
        f.facade.createResult = failed<InternalTopic>(QStringLiteral("Topic 'orders' already exists."));
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, false);
        model.setName(QStringLiteral("orders"));
        model.createUpdateTopic();
        // Creating asks for no confirmation, so the first dialog to appear is already the failure.
        QTRY_VERIFY(!f.dialogs.shown.isEmpty());
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Error creating topic"));
        QVERIFY(f.dialogs.shown.last().message.contains(QStringLiteral("already exists")));
        // Nothing was created, so the topic list is not loaded again.
        QVERIFY(!f.facade.last(QStringLiteral("getTopics")));
    }

    // An update sends only what differs from the topic as loaded: an
    // untouched dialog changes nothing (retention -1 stays -1, broker
    // defaults do not become overrides), a changed field sends that key.
    void updateSendsOnlyChangedKeys()
    {
        Fixture f;
        const auto existing = topicBuilder(QStringLiteral("keep"), { partition(0, 0, 10) })
                                  .replicationFactor(1)
                                  .cleanUpPolicy(CleanupPolicy::DELETE)
                                  .topicConfigs({ config("retention.ms", "-1"), config("retention.bytes", "-1"),
                                      config("min.insync.replicas", "1"), config("max.message.bytes", "1048588"),
                                      config("cleanup.policy", "delete"), config("segment.bytes", "536870912") })
                                  .build();
        f.store.setSelectedTopic(f.context, existing);
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, true);
        QCOMPARE(model.getName(), QStringLiteral("keep"));
        QCOMPARE(model.configValues().retentionTimeMs, std::optional<qint64>(-1));
        // Six settings were loaded and none is sent back. Resending them would turn values the
        // topic merely reports into settings of its own.
        QCOMPARE(model.configsToSend(), Configs());

        model.setMaxMessageSizeBytes(2097152);
        QCOMPARE(model.property("maxMessageSizeBytes"), QVariant::fromValue(qint64(2097152)));
        // The segment.bytes row repeats the loaded 536870912 and is left out; segment.ms has no
        // entry in the topic, so the row counts as a change and is sent.
        model.setOtherProperties({ { key(KafkaTopicConfig::SEGMENT_BYTES), QStringLiteral("536870912") },
            { key(KafkaTopicConfig::SEGMENT_MS), QStringLiteral("3600000") } });
        QCOMPARE(model.configsToSend(), (Configs { { "max.message.bytes", "2097152" }, { "segment.ms", "3600000" } }));

        // The request goes to the topic the dialog opened for.
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("other")));
        model.createUpdateTopic();
        QTRY_VERIFY(f.facade.last(QStringLiteral("updateTopic")));
        QCOMPARE(f.facade.last(QStringLiteral("updateTopic"))->topic, QStringLiteral("keep"));
        f.waitIdle();
    }

    // An emptied field returns its setting to the broker's default; a field
    // left as it was, or empty from the start, is not named.
    void emptiedFieldsResetTheirSettings()
    {
        Fixture f;
        // max.message.bytes holds text that is no number, so its field is empty from the start.
        // Emptying it again below is no change and must not bring a reset.
        const auto existing = topicBuilder(QStringLiteral("keep"), { partition(0, 0, 10) })
                                  .cleanUpPolicy(CleanupPolicy::DELETE)
                                  .topicConfigs({ config("retention.ms", "-1"), config("retention.bytes", "-1"),
                                      config("min.insync.replicas", "1"), config("max.message.bytes", "soon") })
                                  .build();
        f.store.setSelectedTopic(f.context, existing);
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, true);
        QVERIFY(model.configsToReset().isEmpty());
        model.setRetentionTimeMs(QVariant());
        model.setMinInSyncReplicas(QVariant());
        model.setMaxMessageSizeBytes(QVariant());
        model.setRetentionSizeBytes(1024);
        // Retention size is missing here because it got a new number, 1024, and so belongs to the
        // values to send. A key is either sent or reset, and the list is compared in order.
        QCOMPARE(model.configsToReset(), (QList<QString> { "retention.ms", "min.insync.replicas" }));
        QCOMPARE(model.configsToSend(), (Configs { { "retention.bytes", "1024" } }));
        // A value typed back is a value again, not a reset.
        model.setRetentionTimeMs(5000);
        QCOMPARE(model.configsToReset(), QList<QString> { "min.insync.replicas" });
        // Emptied once more, so that the request carries two resets next to one value.
        model.setRetentionTimeMs(QVariant());
        model.createUpdateTopic();
        QTRY_VERIFY(f.facade.last(QStringLiteral("updateTopic")));
        QCOMPARE(f.facade.last(QStringLiteral("updateTopic"))->configs, (Configs { { "retention.bytes", "1024" } }));
        // Resets travel beside the configs and not within them: an emptied field appears in this
        // list and has no entry in the map.
        QCOMPARE(f.facade.lastResets(), (QList<QString> { "retention.ms", "min.insync.replicas" }));
        f.waitIdle();

        // Create mode has nothing to reset.
        TopicCreateUpdateDialogViewModel create(f.panelServices, f.tasks(), f.context, false);
        create.setRetentionTimeMs(QVariant());
        QVERIFY(create.configsToReset().isEmpty());
    }

    // A later update of the same dialog compares with the topic the update
    // before returned, read after the broker applied it or before: a value
    // set back, a row set back and a value typed back after its field was
    // emptied are each sent.
    void laterUpdatesCompareWithTheTopicTheUpdateReturned_data()
    {
        // The flag picks what the facade returns from an update: the topic with the changes in it,
        // or the topic as it was before.
        QTest::addColumn<bool>("applied");
        QTest::newRow("returned as the broker applied it") << true;
        QTest::newRow("returned before the broker applied it") << false;
    }
    void laterUpdatesCompareWithTheTopicTheUpdateReturned()
    {
        QFETCH(bool, applied);
        Fixture f;
        const auto withConfigs = [](const QList<orvanta::pt::model::InternalTopicConfig>& configs) {
            return topicBuilder(QStringLiteral("keep"), { partition(0, 0, 10) })
                .cleanUpPolicy(CleanupPolicy::DELETE)
                .topicConfigs(configs)
                .build();
        };
        // The starting point for the three updates below: seven days of retention, a message size
        // of 2000000, segments of 1 GiB and the delete policy.
        const auto opened = withConfigs({ config("retention.ms", "604800000"), config("max.message.bytes", "2000000"),
            config("segment.bytes", "1073741824"), config("cleanup.policy", "delete") });
        f.store.setSelectedTopic(f.context, opened);
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, true);
        // Updates, waits for the outcome and gives what was sent; none when no success was told.
        const auto update = [&](const orvanta::pt::model::InternalTopic& returned) -> std::optional<Configs> {
            // Has to be set before the update starts, since the task takes its answer from here.
            f.facade.updateResult = returned;
            // The count is taken before the call, so a dialog left from an earlier update is not
            // mistaken for this one's.
            const qsizetype shown = f.dialogs.shown.size();
            model.createUpdateTopic();
            // A timeout and a dialog with another text both give no value. That stays distinct
            // from an empty map, which means an update that succeeded without sending values.
            if (!QTest::qWaitFor([&] { return f.dialogs.shown.size() > shown; })
                || f.dialogs.shown.last().message != QStringLiteral("The topic was successfully updated!"))
                return std::nullopt;
            return f.facade.last(QStringLiteral("updateTopic"))->configs;
        };

        model.setRetentionTimeMs(86400000);
        model.setCleanupPolicy(int(CleanupPolicy::COMPACT));
        model.setOtherProperties({ { key(KafkaTopicConfig::SEGMENT_BYTES), QStringLiteral("536870912") } });
        const Configs first { { "cleanup.policy", "compact" }, { "retention.ms", "86400000" },
            { "segment.bytes", "536870912" } };
        // What a broker would report once the first update took effect. The message size was not
        // changed and keeps its 2000000.
        const auto compacted = withConfigs({ config("retention.ms", "86400000"), config("max.message.bytes", "2000000"),
            config("segment.bytes", "536870912"), config("cleanup.policy", "compact") });
        QCOMPARE(update(applied ? compacted : opened), std::optional<Configs>(first));

        // Sets everything back to how the topic was opened. In the second row the returned topic
        // already shows these old values, so comparing with it alone would find no difference and
        // send nothing. The model also has to take account of what it sent before.
        model.setRetentionTimeMs(604800000);
        model.setCleanupPolicy(int(CleanupPolicy::DELETE));
        model.setOtherProperties({ { key(KafkaTopicConfig::SEGMENT_BYTES), QStringLiteral("1073741824") } });
        const Configs second { { "cleanup.policy", "delete" }, { "retention.ms", "604800000" },
            { "segment.bytes", "1073741824" } };
        QCOMPARE(model.configsToSend(), second);
        // The opened topic is the right answer in both rows now, as the second update restores
        // exactly its values.
        QCOMPARE(update(opened), std::optional<Configs>(second));

        // An emptied field is a reset, so the map of values stays empty although there is
        // something to update.
        model.setMaxMessageSizeBytes(QVariant());
        QCOMPARE(model.configsToSend(), Configs());
        // The topic after the reset: the message size has gone from 2000000 to 1048588, and the
        // rest is as opened.
        const auto reset = withConfigs({ config("retention.ms", "604800000"), config("max.message.bytes", "1048588"),
            config("segment.bytes", "1073741824"), config("cleanup.policy", "delete") });
        // The inner Configs() matters: it expects a successful update with no values, where a bare
        // empty optional would expect a failed one.
        QCOMPARE(update(applied ? reset : opened), std::optional<Configs>(Configs()));
        QCOMPARE(f.facade.lastResets(), QList<QString> { "max.message.bytes" });
        // The number from before the reset is typed in again. If the returned topic still shows
        // 2000000 it looks unchanged, but the reset was already requested, so the value must be
        // sent or it would be lost.
        model.setMaxMessageSizeBytes(2000000);
        QCOMPARE(model.configsToSend(), (Configs { { "max.message.bytes", "2000000" } }));
        QVERIFY(model.configsToReset().isEmpty());
        f.waitIdle();
    }

    void unparsableSettingIsEmpty()
    {
        Fixture f;
        const auto existing
            = topicBuilder(QStringLiteral("t")).topicConfigs({ config("RETENTION.MS", "soon") }).build();
        f.store.setSelectedTopic(f.context, existing);
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, true);
        // Text that is no number gives an empty field, not 0, and the untouched field then leads
        // to no change in the topic.
        QCOMPARE(model.configValues().retentionTimeMs, std::optional<qint64>());
        // Keys the topic has no entry for are not set, so nothing is sent for them.
        QCOMPARE(model.configValues().minInSyncReplicas, std::optional<qint32>());
        QCOMPARE(model.configValues().retentionSizeBytes, std::optional<qint64>());
        // The policy is missing as well, unlike in create mode, where cleanup.policy is sent even
        // from an untouched form.
        QVERIFY(model.configsToSend().isEmpty());
    }

    void advancedOperations()
    {
        Fixture f;
        f.store.setSelectedTopic(f.context, topic(QStringLiteral("t"), { partition(0, 0, 0) }));
        TopicCreateUpdateDialogViewModel model(f.panelServices, f.tasks(), f.context, true);
        // The call without a factor comes first on purpose of the check below: by the time the
        // second operation has led to a reload, a wrongly started first one would have had its
        // chance to be recorded.
        model.updateReplicationFactor(std::nullopt);
        // The topic has one partition, so 4 is a real increase. The number is the new total and
        // not the count to add.
        model.updatePartitions(4);
        QTRY_VERIFY(f.facade.last(QStringLiteral("getTopics")));
        QCOMPARE(f.facade.last(QStringLiteral("updatePartitions"))->number, std::optional<qint32>(4));
        // No factor: nothing reaches the facade.
        QVERIFY(!f.facade.last(QStringLiteral("updateReplicationFactor")));
        f.waitIdle();
        // Read after waitIdle(), since the dialog may come later than the reload that was waited
        // for.
        QCOMPARE(f.dialogs.shown.last().title, QStringLiteral("Topic partition count updated"));
    }
};

QTEST_MAIN(TopicCreateUpdateModelTest)
#include "tst_TopicCreateUpdateModel.moc"
