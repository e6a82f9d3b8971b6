#include "gui/panels/messages/TopicMessagesTabViewModel.h"

#include "common/localization/Localization.h"
#include "pt/util/PreferredSerde.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/util/LocalDateTimes.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "pt/service/DeserializationService.h"
#include "pt/util/ErrorText.h"
#include "widgets/masker/WidgetMasker.h"

namespace orvanta::gui::panels::messages {

using common::localization::Localization;
using pt::model::PollingModeDTO;

TopicMessagesTabViewModel::TopicMessagesTabViewModel(model::cluster::ClusterContext cluster,
    pt::model::InternalTopic topic, const logic::injector::CoreServices& services, Backend backend, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_topic(std::move(topic))
    , m_services(services)
    , m_backend(std::move(backend))
{
    if (!m_backend.getMessages) {
        m_backend.getMessages = [facade = services.getKafkaWrapperService(), cluster = m_cluster,
                                    topic = m_topic](const logic::kafka::SeekOptions& options) {
            if (!facade)
                throw std::logic_error("No Kafka facade");
            auto result = facade->getMessages(options, cluster, topic, true);
            result.throwIfError();
            return *result.getValue();
        };
    }
    if (!m_backend.getSerdes) {
        m_backend.getSerdes = [service = services.getDeserializationService(), cluster = m_cluster,
                                  name = m_topic.getName()](pt::serdes::api::Serde::Target target) {
            if (!service)
                throw std::logic_error("No deserialization service");
            return service->getSerdesForDeserialize(cluster, name, target);
        };
    }
    for (const auto& partition : m_topic.getPartitions())
        m_partitions << partition;
}

bool TopicMessagesTabViewModel::usesOffset(PollingModeDTO mode)
{
    return mode == PollingModeDTO::FROM_OFFSET || mode == PollingModeDTO::TO_OFFSET;
}

QString TopicMessagesTabViewModel::offsetRequiredText() { return Localization::lang("An offset value is required"); }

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
        .keySerde(m_keySerde)
        .valueSerde(m_valueSerde)
        .containsStringFilter(m_filter)
        .timestamp(timestamp)
        .offset(m_offset)
        .cursorId(std::move(cursorId))
        .build();
}

void TopicMessagesTabViewModel::getMessages() { query(std::nullopt); }

void TopicMessagesTabViewModel::getNextMessages() { query(m_cursorId); }

void TopicMessagesTabViewModel::query(std::optional<QString> cursorId)
{
    if (m_topic.getName().isEmpty())
        return;
    const logic::kafka::SeekOptions options = buildQuery(std::move(cursorId));
    QPointer<TopicMessagesTabViewModel> self(this);
    run<logic::kafka::util::MessagesResult>(
        QStringLiteral("Retrieving messages..."), [work = m_backend.getMessages, options] { return work(options); },
        [self](const logic::kafka::util::MessagesResult& page) {
            if (!self)
                return;
            if (auto* dialogs = self->m_services.getDialogService())
                dialogs->notify(Localization::lang("Retrieved %0 messages.", page.getMessages().size()));
            const bool had = self->hasNext();
            self->m_cursorId = page.getCursor() ? page.getCursor()->getId() : std::nullopt;
            if (had != self->hasNext())
                Q_EMIT self->hasNextChanged(self->hasNext());
            self->m_messages = page.getMessages();
            Q_EMIT self->messagesChanged();
        },
        [self](std::exception_ptr error) {
            if (!self)
                return;
            if (auto* dialogs = self->m_services.getDialogService())
                dialogs->showErrorDialogAndWait(Localization::lang("Error retrieving messages"), error);
        });
}

void TopicMessagesTabViewModel::refreshSerdes()
{
    QPointer<TopicMessagesTabViewModel> self(this);
    const auto failure = [self](std::exception_ptr error) {
        const QString message = pt::util::errorMessageOrNull(error);
        log()->error("Error retrieving deserializers: {}", message);
        if (self && self->m_services.getDialogService())
            self->m_services.getDialogService()->showErrorDialogAndWait(
                Localization::lang("Error retrieving deserializers list."), error);
    };
    const auto load = [this, self, failure](pt::serdes::api::Serde::Target target, const QString& text) {
        run<QList<Serde>>(
            text, [work = m_backend.getSerdes, target] { return work(target); },
            [self, target](const QList<Serde>& serdes) {
                if (!self)
                    return;
                if (target == pt::serdes::api::Serde::Target::KEY) {
                    self->m_keySerdes = serdes;
                    self->m_keySerde = pt::util::preferredSerde(serdes);
                    Q_EMIT self->keySerdesChanged();
                } else {
                    self->m_valueSerdes = serdes;
                    self->m_valueSerde = pt::util::preferredSerde(serdes);
                    Q_EMIT self->valueSerdesChanged();
                }
            },
            failure);
    };
    load(pt::serdes::api::Serde::Target::KEY, QStringLiteral("Retrieving key deserializers list..."));
    load(pt::serdes::api::Serde::Target::VALUE, QStringLiteral("Retrieving value deserializers list..."));
}

template <typename V>
void TopicMessagesTabViewModel::run(const QString& maskText, std::function<V()> work,
    std::function<void(const V&)> success, std::function<void(std::exception_ptr)> failure)
{
    auto task = common::task::BackgroundTask<V>::wrap(std::move(work));
    task->onSuccess(std::move(success)).onFailure(std::move(failure));
    common::masker::MaskerService* masker = m_services.getMaskerService();
    if (masker && masker->getMaskerPane()) {
        masker->executeWithMaskerPane(masker->getMaskerPane(), maskText, task);
    } else if (masker && m_maskNode) {
        widgets::masker::WidgetMasker::executeWithMasker(*masker, m_maskNode, maskText, task);
    } else if (auto* executor = m_services.getTaskExecutor()) {
        executor->execute(task);
    } else {
        throw std::logic_error("No task executor");
    }
}

} // namespace orvanta::gui::panels::messages
