/*
 * Holds the copy of the group the dialog works on and turns the user's choices into one offset
 * reset. tweakOffsets() collects them in a Request, asks first if no partition is selected, and
 * hands the request to the task runner, so the running task uses its own copy and not the dialog's
 * changing state. After a success the group is read again and setGroup() puts it in place, which
 * renews the topics and partitions.
 */
#include "gui/panels/consumers/ConsumerOffsetResetDialogViewModel.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "common/util/LocalDateTimes.h"
#include "gui/panels/consumers/RefreshConsumersTask.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "model/mapper/ConsumerGroupMapper.h"
#include "pt/util/ErrorText.h"

#include <QtCore/QSet>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;

// The topic is set directly, without a signal, since nothing can be connected yet. It is empty if
// the group has no partitions.
ConsumerOffsetResetDialogViewModel::ConsumerOffsetResetDialogViewModel(Services services,
    model::cluster::ClusterContext cluster, pt::model::InternalConsumerGroup group, async::TaskRunner runner,
    QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_group(std::move(group))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
{
    loadTopics();
    m_topic = m_topics.value(0);
}

// groupChanged comes before the topic is replaced, so that listeners already hold the new topic
// list when topicChanged arrives. If "a" was chosen and only "b" is left, the topic becomes "b"; a
// topic that still exists stays chosen.
void ConsumerOffsetResetDialogViewModel::setGroup(pt::model::InternalConsumerGroup group)
{
    m_group = std::move(group);
    loadTopics();
    Q_EMIT groupChanged();
    if (!m_topics.contains(m_topic))
        setTopic(m_topics.value(0));
}

void ConsumerOffsetResetDialogViewModel::loadTopics()
{
    m_topics.clear();
    m_topicToPartitions.clear();
    const pt::model::ConsumerGroupDetailsDTO details = pt::mapper::ConsumerGroupMapper::toDetailsDto(m_group);
    for (const Entry& entry : details.getPartitions().value_or(QList<Entry>())) {
        const QString topic = entry.getTopic().value_or(QString());
        // Must be asked before operator[] below creates the key. This way m_topics lists each
        // topic once, in order of first appearance.
        if (!m_topicToPartitions.contains(topic))
            m_topics << topic;
        m_topicToPartitions[topic] << entry;
    }
    // Partitions of a topic in ascending order.
    for (auto& entries : m_topicToPartitions) {
        // An entry without a partition number counts as -1 and comes first: 2, none, 0 becomes
        // none, 0, 2.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.getPartition().value_or(-1) < b.getPartition().value_or(-1);
        });
    }
}

// Signals only a real change, which keeps a two-way binding from going round in circles.
void ConsumerOffsetResetDialogViewModel::setTopic(const QString& topic)
{
    if (m_topic != topic) {
        m_topic = topic;
        Q_EMIT topicChanged();
    }
}

void ConsumerOffsetResetDialogViewModel::setTweakType(int type)
{
    if (int(m_type) != type) {
        m_type = Type(type);
        Q_EMIT tweakTypeChanged();
    }
}

void ConsumerOffsetResetDialogViewModel::setLocalDateTime(const QDateTime& value)
{
    // Validity is compared as well, so that a switch between a valid and an invalid value is
    // announced whatever the comparison of the two values says.
    if (m_localDateTime != value || m_localDateTime.isValid() != value.isValid()) {
        m_localDateTime = value;
        Q_EMIT localDateTimeChanged();
    }
}

// No value means the topic is unknown to the group; groupChanged() in the view relies on this to
// stop early.
std::optional<QList<ConsumerOffsetResetDialogViewModel::Entry>>
ConsumerOffsetResetDialogViewModel::getPartitionsForTopic(const QString& topic) const
{
    const auto it = m_topicToPartitions.constFind(topic);
    if (it == m_topicToPartitions.cend())
        return std::nullopt;
    return *it;
}

// Throws Refusal when the user still has to enter something and invalid_argument for text that is
// not a number; tweakOffsets() shows the first as a warning and the second as an error.
ConsumerOffsetResetDialogViewModel::Request ConsumerOffsetResetDialogViewModel::takeRequest() const
{
    Request request;
    request.type = m_type;
    request.groupId = m_group.getGroupId();
    request.topic = m_topic;
    for (const Entry& entry : m_selectedPartitions) {
        if (entry.getPartition())
            request.partitions << *entry.getPartition();
    }
    if (m_type == Type::TIMESTAMP) {
        if (!m_localDateTime.isValid())
            throw Refusal("Choose a date and a time.");
        request.timestamp = common::util::LocalDateTimes::toEpochMillis(m_localDateTime.date(), m_localDateTime.time());
    }
    if (m_type == Type::OFFSET) {
        for (auto it = m_offsets.cbegin(); it != m_offsets.cend(); ++it) {
            const QString text = it->text ? it->text().trimmed() : QString();
            // An empty field leaves its partition as it is.
            if (text.isEmpty())
                continue;
            bool ok = false;
            // Also fails for numbers beyond qint64, such as 9223372036854775808.
            const qint64 offset = text.toLongLong(&ok);
            if (!ok)
                throw std::invalid_argument(
                    QStringLiteral("Not an offset for partition %1: \"%2\"").arg(it.key()).arg(text).toStdString());
            // Only what the user changed is committed.
            if (it->committed == offset)
                continue;
            // With commits of 120 on partitions 0 and 1 and fields reading 120 and 90, only
            // partition 1 gets here. A partition without a commit equals no number, so any number
            // typed for it counts as a change, even 0.
            request.offsets.insert(it.key(), offset);
        }
        if (request.offsets.isEmpty())
            throw Refusal("No offset was changed: enter a new offset for at least one partition.");
    }
    return request;
}

// Uses only its arguments, as it runs in the task. throwIfError() turns a failed result into an
// exception, which is how a failure gets to the error callback.
void ConsumerOffsetResetDialogViewModel::reset(
    logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster, const Request& r)
{
    switch (r.type) {
    case Type::EARLIEST:
        facade.resetToEarliest(cluster, r.groupId, r.topic, r.partitions).throwIfError();
        break;
    case Type::LATEST:
        facade.resetToLatest(cluster, r.groupId, r.topic, r.partitions).throwIfError();
        break;
    case Type::TIMESTAMP:
        facade.resetToTimestamp(cluster, r.groupId, r.topic, r.partitions, r.timestamp.value_or(0)).throwIfError();
        break;
    case Type::OFFSET:
        // The partitions are not passed here, since the keys of the offsets already name them.
        facade.resetToOffsets(cluster, r.groupId, r.topic, r.offsets).throwIfError();
        break;
    }
}

void ConsumerOffsetResetDialogViewModel::tweakOffsets()
{
    common::service::VeDialogService* dialogs = m_services.getDialogService();
    std::optional<Request> request;
    // Refusal is caught first because the first matching handler wins; the catch-all would
    // otherwise show it as an error.
    try {
        request = takeRequest();
    } catch (const Refusal& refusal) {
        if (dialogs)
            dialogs->showWarningDialog(Localization::lang("Offsets Tweak"), QString::fromUtf8(refusal.what()));
        return;
    } catch (...) {
        if (dialogs)
            dialogs->showErrorDialog(Localization::lang("Error updating offsets"),
                pt::util::errorMessageOrNull(std::current_exception()).left(500), std::current_exception());
        return;
    }
    // For OFFSET the question lists the changes, such as "partition 1 to 90", since only those are
    // written; the other types act on the whole topic.
    if (request->partitions.isEmpty()) {
        QString question;
        if (request->type == Type::OFFSET) {
            QStringList changes;
            for (auto it = request->offsets.cbegin(); it != request->offsets.cend(); ++it)
                changes << Localization::lang("partition %0 to %1", it.key(), it.value());
            question = Localization::lang("No partition is selected: the offsets of topic %0 will be set, %1. "
                                          "Every other partition keeps its offset. Continue?",
                request->topic, changes.join(QStringLiteral(", ")));
        } else {
            question = Localization::lang("No partition is selected: the offsets of every partition of topic %0 "
                                          "will be reset. Continue?",
                request->topic);
        }
        // Without a dialog service nobody can agree, so nothing is reset.
        if (!dialogs || !dialogs->showConfirmationDialogAndWait(Localization::lang("Offsets Tweak"), question))
            return;
    }
    m_runner.run(
        this, QStringLiteral("Updating offsets..."),
        [services = m_services, cluster = m_cluster, r = *request] { reset(services.consumerGroups(), cluster, r); },
        [this, dialogs, groupId = request->groupId] {
            // The group is read again: the rest of the application gets its new
            // offsets, and the dialog compares later edits with them.
            RefreshConsumersTask::go(m_services, m_runner, this, dialogs, m_cluster, groupId,
                [this](const pt::model::InternalConsumerGroup& group) { setGroup(group); });
            if (dialogs)
                dialogs->showInformationDialog(
                    QStringLiteral("Offsets updated"), QStringLiteral("The offsets were successfully updated!"));
        },
        // The dialog's title with the cause's own text, not the facade's.
        QString(),
        [dialogs](std::exception_ptr error) {
            // The message is cut to 500 characters, while the exception itself is passed on whole.
            if (dialogs)
                dialogs->showErrorDialog(
                    Localization::lang("Error updating offsets"), pt::util::errorMessageOrNull(error).left(500), error);
        });
}

} // namespace orvanta::gui::panels::consumers
