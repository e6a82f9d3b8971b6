#include "gui/panels/messages/TopicMessagesTabViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "common/util/LocalDateTimes.h"
#include "logic/kafka/MessagesFacade.h"
#include "pt/util/ErrorText.h"

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using pt::model::PollingModeDTO;

TopicMessagesTabViewModel::TopicMessagesTabViewModel(
    model::cluster::ClusterContext cluster, pt::model::InternalTopic topic, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_topic(std::move(topic))
    , m_runner(std::move(runner))
{
    for (const auto& partition : m_topic.getPartitions())
        m_partitions << partition;
}

bool TopicMessagesTabViewModel::usesOffset(PollingModeDTO mode)
{
    return mode == PollingModeDTO::FROM_OFFSET || mode == PollingModeDTO::TO_OFFSET;
}

QString TopicMessagesTabViewModel::offsetRequiredText()
{
    return Localization::lang("An offset value is required");
}

void TopicMessagesTabViewModel::setPollingMode(PollingModeDTO mode)
{
    if (mode == m_pollingMode)
        return;
    m_pollingMode = mode;
    Q_EMIT pollingModeChanged(mode);
    Q_EMIT validationChanged(searchValid(), offsetValid());
}

void TopicMessagesTabViewModel::setOffset(qint64 offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT validationChanged(searchValid(), offsetValid());
}

logic::kafka::SeekOptions TopicMessagesTabViewModel::buildQuery(std::optional<QString> cursorId) const
{
    QList<pt::model::InternalPartition> partitions;
    for (const auto& partition : m_selectedPartitions) {
        if (partition.getPartition() != -1)
            partitions << partition;
    }
    std::optional<std::int64_t> timestamp;
    if (m_localDateTime && m_localDateTime->isValid())
        timestamp = common::util::LocalDateTimes::toEpochMillis(m_localDateTime->date(), m_localDateTime->time());
    return logic::kafka::SeekOptions::builder()
        .pollingModeType(m_pollingMode)
        .partitions(partitions)
        .keySerde(selectedKeySerde())
        .valueSerde(selectedValueSerde())
        .containsStringFilter(m_filter)
        .timestamp(timestamp)
        .offset(m_offset)
        .cursorId(std::move(cursorId))
        .build();
}

void TopicMessagesTabViewModel::getMessages()
{
    query(std::nullopt);
}

void TopicMessagesTabViewModel::getNextMessages()
{
    query(m_cursorId);
}

void TopicMessagesTabViewModel::query(std::optional<QString> cursorId)
{
    if (m_topic.getName().isEmpty())
        return;
    const logic::kafka::SeekOptions options = buildQuery(std::move(cursorId));
    m_runner.run(
        this, QStringLiteral("Retrieving messages..."),
        [core = m_runner.core(), options, cluster = m_cluster, topic = m_topic](std::stop_token stop) {
            // A closed tab stops its search.
            return *core.messages().getMessages(options, cluster, topic, true, stop).throwIfError().getValue();
        },
        [this](const logic::kafka::util::MessagesResult& page) {
            if (auto* dialogs = m_runner.core().getDialogService())
                dialogs->notify(Localization::lang("Retrieved %0 messages.", page.getMessages().size()));
            const bool had = hasNext();
            m_cursorId = page.getCursor() ? page.getCursor()->getId() : std::nullopt;
            if (had != hasNext())
                Q_EMIT hasNextChanged(hasNext());
            m_messages = page.getMessages();
            Q_EMIT messagesChanged();
        },
        Localization::lang("Error retrieving messages"));
}

void TopicMessagesTabViewModel::refreshSerdes()
{
    loadSerdes(pt::serdes::api::Serde::Target::KEY, QStringLiteral("Retrieving key deserializers list..."));
    loadSerdes(pt::serdes::api::Serde::Target::VALUE, QStringLiteral("Retrieving value deserializers list..."));
}

void TopicMessagesTabViewModel::loadSerdes(pt::serdes::api::Serde::Target target, const QString& busyText)
{
    m_runner.run(
        this, busyText,
        [core = m_runner.core(), cluster = m_cluster, name = m_topic.getName(), target] {
            return core.messages()
                .getDeserializers(cluster, name, target)
                .throwIfError()
                .getValue()
                .value_or(QList<Serde>());
        },
        [this, target](const QList<Serde>& serdes) { applySerdes(target, serdes); },
        Localization::lang("Error retrieving deserializers list."),
        [](std::exception_ptr error) {
            log()->error("Error retrieving deserializers: {}", pt::util::errorMessageOrNull(error));
        });
}

void TopicMessagesTabViewModel::applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes)
{
    m_serdes.offer(target, serdes);
    if (target == pt::serdes::api::Serde::Target::KEY) {
        Q_EMIT keySerdesChanged();
    } else {
        Q_EMIT valueSerdesChanged();
    }
}

} // namespace orvanta::gui::panels::messages
