/*
 * Holds the editable state behind the topic dialog and turns it into create, update, partition and
 * replication requests. In update mode the constructor fills the fields from the selected topic,
 * and the setters then change them one by one. The loaded configuration and the values at opening
 * form a baseline: configsToSend and configsToReset work out an update as the difference from it,
 * and takeUpdatedTopic moves it forward after a successful update. The cluster calls may finish
 * after this object is gone, so their lambdas work on copies and reach back only through a
 * QPointer.
 */
#include "gui/panels/topics/create/TopicCreateUpdateDialogViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "common/util/VeStringUtils.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/tasks/RefreshTopicsTask.h"
#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/TopicsFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"
#include "pt/util/TopicUtil.h"

#include <QtCore/QPointer>
#include <memory>
#include <stdexcept>

namespace orvanta::gui::panels::topics::create {

using common::localization::Localization;
using common::util::VeStringUtils;
using pt::model::InternalTopic;

TopicCreateUpdateDialogViewModel::TopicCreateUpdateDialogViewModel(
    Services services, async::TaskRunner tasks, model::cluster::ClusterContext context, bool update, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_tasks(std::move(tasks))
    , m_context(std::move(context))
    , m_update(update)
{
    // The members are tested rather than the parameters, which have been moved from by now. The
    // test comes before setValues, which uses the state manager without a null check, as the
    // operations do with the dialog service.
    if (m_services.getDialogService() == nullptr || m_services.getStateManager() == nullptr) {
        throw std::logic_error("The topic dialog needs the dialog service and the state store");
    }
    setValues();
}

// In create mode the member initializers stay in force: 2 partitions and a replication factor of
// 1. In update mode the selected topic replaces them.
void TopicCreateUpdateDialogViewModel::setValues()
{
    if (!m_update) {
        return;
    }
    // This is the one place that sets m_topic. Selecting another topic while the dialog is open
    // therefore does not redirect its operations, which take their topic name from here.
    m_topic = m_services.getStateManager()->getSelectedTopic(m_context)->get();
    if (!m_topic) {
        throw std::logic_error("Updating a topic needs a selected topic");
    }
    m_name = m_topic->getName();
    m_partitions = m_topic->getPartitionCount();
    m_replicationFactor = m_topic->getReplicationFactor();
    // The form and the baseline both come from valuesOf on the same topic, so a field nobody
    // touches compares equal to what it held at opening.
    m_values = valuesOf(*m_topic);
    setBaseline(*m_topic);
}

// Translates a topic's configuration entries into the typed fields of the form. A topic without a
// clean-up policy is shown as DELETE. The other properties are not filled in, so the topic's
// remaining settings do not appear as rows.
TopicCreateUpdateDialogViewModel::ConfigValues TopicCreateUpdateDialogViewModel::valuesOf(const InternalTopic& topic)
{
    ConfigValues values;
    values.cleanupPolicy = topic.getCleanUpPolicy().value_or(pt::model::CleanupPolicy::DELETE);
    // A setting the topic has no entry for stays unset: a placeholder such as
    // 0 would be sent back as a new value (retention.bytes=0 empties the topic).
    const auto& configs = topic.getTopicConfigs();
    auto entry = [&configs](const QString& key) { return pt::util::TopicUtil::getTopicConfigItem(configs, key); };
    if (const auto item = entry(pt::util::TopicConfigRequest::kMinInSync)) {
        values.minInSyncReplicas = VeStringUtils::safeIntOrNull(item->getValue().value_or(QString()));
    }
    if (const auto item = entry(pt::util::TopicConfigRequest::kRetentionMs)) {
        values.retentionTimeMs = VeStringUtils::safeLongOrNull(item->getValue().value_or(QString()));
    }
    if (const auto item = entry(pt::util::TopicConfigRequest::kRetentionBytes)) {
        values.retentionSizeBytes = VeStringUtils::safeLongOrNull(item->getValue().value_or(QString()));
    }
    if (const auto item = entry(pt::util::TopicConfigRequest::kMaxMessageBytes)) {
        values.maxMessageSizeBytes = VeStringUtils::safeIntOrNull(item->getValue().value_or(QString()));
    }
    return values;
}

// Rebuilds both halves of the baseline from one topic: the raw entries by key and the typed
// values. Clearing first keeps entries of an earlier state from lingering, and an entry without a
// value is left out instead of being stored as empty text.
void TopicCreateUpdateDialogViewModel::setBaseline(const InternalTopic& topic)
{
    m_loadedConfigs.clear();
    for (const auto& config : topic.getTopicConfigs()) {
        if (config.getValue()) {
            m_loadedConfigs.insert(config.getName(), *config.getValue());
        }
    }
    // Must be set before the insert below, which reads the policy from it. A topic with no policy
    // of its own gets DELETE in the map, so the DELETE shown in the form does not count as a
    // change.
    m_openedValues = valuesOf(topic);
    // The policy shown is the one the topic has unless the user picks another.
    m_loadedConfigs.insert(
        pt::util::TopicConfigRequest::kCleanupPolicy, pt::model::getPolicy(m_openedValues.cleanupPolicy));
}

// Runs from the success callback of createUpdateTopic. setBaseline has to come first because it
// clears the map, which would wipe out the corrections made after it.
void TopicCreateUpdateDialogViewModel::takeUpdatedTopic(
    const InternalTopic& topic, const QMap<QString, QString>& sent, const QList<QString>& reset)
{
    // The topic itself stays as it was read when the dialog opened.
    setBaseline(topic);
    // What the update set holds even when the topic was read before the
    // broker applied it; a reset setting has no value of its own to compare.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        // insert overwrites what the topic reported. If 1000 was sent for a setting and the
        // returned topic still says 5000, the baseline ends at 1000, so entering 5000 again counts
        // as a change.
        m_loadedConfigs.insert(it.key(), it.value());
    }
    for (const QString& key : reset) {
        // With the key gone, typing the former value again differs from the baseline and is sent.
        // Removing a key that is not there does nothing.
        m_loadedConfigs.remove(key);
    }
}

namespace {

// Both the 32-bit and the 64-bit fields are widened to qint64, so a reader of the properties meets
// a single number type.
template <typename T> QVariant toVariant(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(qint64(*value)) : QVariant();
}

// The reverse of toVariant. For an invalid variant the conversion is not tried and ok stays false;
// text such as "abc" makes toLongLong clear it. Both give an empty optional, while 0 is kept as a
// real value.
template <typename T> std::optional<T> fromVariant(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.isValid() ? value.toLongLong(&ok) : 0;
    return ok ? std::optional<T>(T(number)) : std::nullopt;
}

// Sets the field and tells it when the value is a new one.
template <typename T, typename Signal>
void assign(TopicCreateUpdateDialogViewModel* model, std::optional<T>& field, const QVariant& value, Signal changed)
{
    const std::optional<T> next = fromVariant<T>(value);
    // Two empty optionals are equal, but empty and 0 are not: going from blank to 0 signals, blank
    // to blank does not. The field is written before the signal, so a slot that reads the property
    // sees the new value, and one that writes it back causes no further signal.
    if (field != next) {
        field = next;
        Q_EMIT(model->*changed)();
    }
}

} // namespace

// The name feeds nameError, so each real change also announces validity, after the name itself.
void TopicCreateUpdateDialogViewModel::setName(const QString& name)
{
    if (m_name != name) {
        m_name = name;
        Q_EMIT nameChanged();
        Q_EMIT validityChanged();
    }
}

QVariant TopicCreateUpdateDialogViewModel::partitions() const
{
    return toVariant(m_partitions);
}

void TopicCreateUpdateDialogViewModel::setPartitions(const QVariant& value)
{
    // assign does not report whether it changed anything, so the old value is kept to decide
    // whether partitionsError has to be read again.
    const auto before = m_partitions;
    assign(this, m_partitions, value, &TopicCreateUpdateDialogViewModel::partitionsChanged);
    if (before != m_partitions) {
        Q_EMIT validityChanged();
    }
}

QVariant TopicCreateUpdateDialogViewModel::replicationFactor() const
{
    return toVariant(m_replicationFactor);
}

// Sends no validityChanged, because isFormValid looks at the name and the partitions only. A rule
// for the factor would need that signal here.
void TopicCreateUpdateDialogViewModel::setReplicationFactor(const QVariant& value)
{
    assign(this, m_replicationFactor, value, &TopicCreateUpdateDialogViewModel::replicationFactorChanged);
}

// The number is cast without a range check, so callers must pass the number of an existing
// CleanupPolicy.
void TopicCreateUpdateDialogViewModel::setCleanupPolicy(int policy)
{
    if (int(m_values.cleanupPolicy) != policy) {
        m_values.cleanupPolicy = pt::model::CleanupPolicy(policy);
        Q_EMIT cleanupPolicyChanged();
    }
}

QVariant TopicCreateUpdateDialogViewModel::minInSyncReplicas() const
{
    return toVariant(m_values.minInSyncReplicas);
}

void TopicCreateUpdateDialogViewModel::setMinInSyncReplicas(const QVariant& value)
{
    // assign accepts any signal of the class, so nothing but care keeps field and signal matched
    // in this setter and the similar ones below.
    assign(this, m_values.minInSyncReplicas, value, &TopicCreateUpdateDialogViewModel::minInSyncReplicasChanged);
}

QVariant TopicCreateUpdateDialogViewModel::retentionTimeMs() const
{
    return toVariant(m_values.retentionTimeMs);
}

void TopicCreateUpdateDialogViewModel::setRetentionTimeMs(const QVariant& value)
{
    assign(this, m_values.retentionTimeMs, value, &TopicCreateUpdateDialogViewModel::retentionTimeMsChanged);
}

QVariant TopicCreateUpdateDialogViewModel::retentionSizeBytes() const
{
    return toVariant(m_values.retentionSizeBytes);
}

void TopicCreateUpdateDialogViewModel::setRetentionSizeBytes(const QVariant& value)
{
    assign(this, m_values.retentionSizeBytes, value, &TopicCreateUpdateDialogViewModel::retentionSizeBytesChanged);
}

QVariant TopicCreateUpdateDialogViewModel::maxMessageSizeBytes() const
{
    return toVariant(m_values.maxMessageSizeBytes);
}

void TopicCreateUpdateDialogViewModel::setMaxMessageSizeBytes(const QVariant& value)
{
    assign(this, m_values.maxMessageSizeBytes, value, &TopicCreateUpdateDialogViewModel::maxMessageSizeBytesChanged);
}

// Replaces the whole list and signals even when the rows are the same, unlike the other setters. A
// slot on otherPropertiesChanged must therefore not set the rows again, or it would call itself
// without end.
void TopicCreateUpdateDialogViewModel::setOtherProperties(const QList<OtherPropertyWrapper>& rows)
{
    m_values.otherProperties = rows;
    Q_EMIT otherPropertiesChanged();
}

QString TopicCreateUpdateDialogViewModel::nameError() const
{
    if (VeStringUtils::isBlank(m_name)) {
        return Localization::lang(QStringLiteral("Please enter the topic name."));
    }
    return {};
}

QString TopicCreateUpdateDialogViewModel::partitionsError() const
{
    // The empty case is tested first, as an empty optional must not be dereferenced. 0 and -3 are
    // refused; 1 is the lowest count accepted.
    if (!m_partitions || *m_partitions < 1) {
        return Localization::lang(QStringLiteral("Please enter a number of partitions."));
    }
    return {};
}

// With a retention time of 5000 in the baseline and 1000 in the form, and nothing else touched, an
// update sends just that entry. In create mode the baseline was not filled, so no comparison is
// made.
QMap<QString, QString> TopicCreateUpdateDialogViewModel::configsToSend() const
{
    const QMap<QString, QString> all = buildConfigs(m_values);
    return m_update ? pt::util::TopicConfigRequest::changed(all, m_loadedConfigs) : all;
}

// Compares typed values instead of configuration text, because an optional tells a field that was
// cleared from one that holds 0.
QList<QString> TopicCreateUpdateDialogViewModel::configsToReset() const
{
    return m_update ? pt::util::TopicConfigRequest::emptied(m_values, m_openedValues) : QList<QString>();
}

// Takes everything it sends from the fields before the task starts, so edits made while it runs do
// not alter the request. It does not check isFormValid itself; the caller has to.
void TopicCreateUpdateDialogViewModel::createUpdateTopic()
{
    const Services services = m_services;
    const model::cluster::ClusterContext context = m_context;
    // The callbacks capture this raw pointer, so the dialog service must live until the task has
    // ended.
    auto* dialogs = m_services.getDialogService();
    // The catch below covers gathering the values, building the request and starting the task. A
    // failed cluster call is thrown inside the task's own function and has its own error title.
    try {
        const QMap<QString, QString> configs = configsToSend();
        // The outcome is reported after the dialog has closed.
        if (m_update) {
            // The name comes from the topic, not from m_name, so an edited name field cannot send
            // the update elsewhere. The constructor guarantees m_topic in update mode.
            const QString name = m_topic->getName();
            log()->info("Attempting to update topic {}", name.toStdString());
            // While the dialog is open, its next update compares with the topic this one returned.
            const QPointer<TopicCreateUpdateDialogViewModel> self(this);
            // Worked out from the same field values as configs. Both are captured by the success
            // callback, so the baseline takes over what was really sent and not what the form
            // holds by then.
            const QList<QString> reset = configsToReset();
            const auto request = pt::model::TopicUpdateDTO::builder().configs(configs).resetConfigs(reset).build();
            m_tasks.runOutliving(
                QStringLiteral("Updating topic..."),
                [services, context, name, request] {
                    return services.topics().updateTopic(context, name, request).throwIfError().getValue().value();
                },
                [services, context, dialogs, self, configs, reset](const InternalTopic& topic) {
                    // The pointer is null once the view model has been destroyed. Only the
                    // baseline is skipped then; the refresh and the message still follow.
                    if (self) {
                        self->takeUpdatedTopic(topic, configs, reset);
                    }
                    tasks::RefreshTopicsTask(services, context).go();
                    dialogs->showInformationDialog(
                        QStringLiteral("Topic updated"), QStringLiteral("The topic was successfully updated!"));
                },
                Localization::lang(QStringLiteral("Error updating topic")));
            return;
        }
        log()->info("Attempting to create topic {}", m_name.toStdString());
        const auto request = pt::model::TopicCreationDTO::builder()
                                 .name(m_name)
                                 .partitions(m_partitions)
                                 .replicationFactor(m_replicationFactor)
                                 .configs(configs)
                                 .build();
        m_tasks.runOutliving(
            QStringLiteral("Creating topic..."),
            [services, context, request] {
                return services.topics().createTopic(context, request).throwIfError().getValue().value();
            },
            [services, context, dialogs](const InternalTopic&) {
                tasks::RefreshTopicsTask(services, context).go();
                dialogs->showInformationDialog(
                    QStringLiteral("Topic created"), QStringLiteral("The topic was successfully created!"));
            },
            Localization::lang(QStringLiteral("Error creating topic")));
    } catch (...) {
        dialogs->showErrorDialog(
            Localization::lang(QStringLiteral("Could not create or update topic")), std::current_exception());
    }
}

// The count is the new total and not the number to add: for a topic with 3 partitions, 5 asks for
// 5 and not 8. In create mode there is no topic and the call does nothing. An empty count is
// passed on in the request.
void TopicCreateUpdateDialogViewModel::updatePartitions(std::optional<qint32> count)
{
    if (!m_topic) {
        return;
    }
    const Services services = m_services;
    const model::cluster::ClusterContext context = m_context;
    const QString name = m_topic->getName();
    auto* dialogs = m_services.getDialogService();
    const auto request = pt::model::PartitionsIncreaseDTO::builder().totalPartitionsCount(count).build();
    m_tasks.runOutliving(
        QStringLiteral("Updating topic partition count..."),
        [services, context, name, request] {
            return services.topics()
                .updateTopicChangePartitions(context, name, request)
                .throwIfError()
                .getValue()
                .value();
        },
        [services, context, dialogs](const pt::model::PartitionsIncreaseResponseDTO&) {
            tasks::RefreshTopicsTask(services, context).go();
            dialogs->showInformationDialog(QStringLiteral("Topic partition count updated"),
                QStringLiteral("The topic partition count was successfully updated!"));
        },
        Localization::lang(QStringLiteral("Error updating topic partition count")));
}

// Works on its parameter and leaves m_replicationFactor alone, as updatePartitions does with
// m_partitions. Unlike there, an empty value ends the call.
void TopicCreateUpdateDialogViewModel::updateReplicationFactor(std::optional<qint32> factor)
{
    if (!m_topic || !factor) {
        return;
    }
    const Services services = m_services;
    const model::cluster::ClusterContext context = m_context;
    const QString name = m_topic->getName();
    auto* dialogs = m_services.getDialogService();
    const auto request = pt::model::ReplicationFactorChangeDTO::builder().totalReplicationFactor(factor).build();
    m_tasks.runOutliving(
        QStringLiteral("Updating topic replication factor..."),
        [services, context, name, request] {
            return services.topics()
                .updateTopicChangeReplicationFactor(context, name, request)
                .throwIfError()
                .getValue()
                .value();
        },
        [services, context, dialogs](const pt::model::ReplicationFactorChangeResponseDTO&) {
            tasks::RefreshTopicsTask(services, context).go();
            dialogs->showInformationDialog(QStringLiteral("Topic replication factor updated"),
                QStringLiteral("The topic replication factor was successfully updated!"));
        },
        Localization::lang(QStringLiteral("Error updating topic replication")));
}

} // namespace orvanta::gui::panels::topics::create
