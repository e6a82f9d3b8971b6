#include "gui/panels/messages/TopicProduceMessageDialogViewModel.h"

#include "common/localization/Localization.h"
#include "pt/util/PreferredSerde.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "pt/service/DeserializationService.h"
#include "pt/util/ErrorText.h"
#include "widgets/masker/WidgetMasker.h"

#include <stdexcept>

namespace orvanta::gui::panels::messages {

using common::localization::Localization;

namespace {
// The innermost cause's type and message, at most 500 characters.
QString rootCauseText(std::exception_ptr error)
{
    QString text = pt::util::errorMessageOrNull(error);
    return text.left(500);
}
} // namespace

TopicProduceMessageDialogViewModel::TopicProduceMessageDialogViewModel(model::cluster::ClusterContext cluster,
    pt::model::InternalTopic topic, const logic::injector::CoreServices& services, Backend backend, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_topic(std::move(topic))
    , m_services(services)
    , m_backend(std::move(backend))
{
    if (!m_backend.getSerdes) {
        m_backend.getSerdes = [service = services.getDeserializationService(), cluster = m_cluster,
                                  name = m_topic.getName()](pt::serdes::api::Serde::Target target) {
            if (!service)
                throw std::logic_error("No deserialization service");
            return service->getSerdesForSerialize(cluster, name, target);
        };
    }
    if (!m_backend.send) {
        m_backend.send = [facade = services.getKafkaWrapperService(), cluster = m_cluster,
                             name = m_topic.getName()](const Send& send) {
            if (!facade)
                throw std::logic_error("No Kafka facade");
            auto result = facade->sendMessage(cluster, name, send.partition, send.headers, send.key, send.value,
                send.keySerde, send.valueSerde);
            result.throwIfError();
            return *result.getValue();
        };
    }
    m_partitions << std::nullopt;
    for (const auto& partition : m_topic.getPartitions())
        m_partitions << partition;
}

TopicProduceMessageDialogViewModel::Send TopicProduceMessageDialogViewModel::takeSend() const
{
    Send send;
    for (const HeadersWrapper& row : m_headers) {
        const QString key = row.key ? row.key() : QString();
        const QString value = row.value ? row.value() : QString();
        // An empty field is an empty text, never a missing one.
        send.headers.append({ key.isNull() ? QStringLiteral("") : key, value.isNull() ? QStringLiteral("") : value });
    }
    if (m_selectedPartition && m_selectedPartition->getPartition() >= 0)
        send.partition = m_selectedPartition->getPartition();
    if (!m_sendNullKey)
        send.key = m_key.isNull() ? QStringLiteral("") : m_key;
    if (!m_sendNullMessage)
        send.value = m_message.isNull() ? QStringLiteral("") : m_message;
    send.keySerde = m_keySerde ? m_keySerde->getName() : QString();
    send.valueSerde = m_valueSerde ? m_valueSerde->getName() : QString();
    return send;
}

void TopicProduceMessageDialogViewModel::refreshSerdes()
{
    QPointer<TopicProduceMessageDialogViewModel> self(this);
    const auto failure = [self](std::exception_ptr error) {
        log()->error("Error retrieving serializers: {}", pt::util::errorMessageOrNull(error));
        if (self && self->m_services.getDialogService())
            self->m_services.getDialogService()->showErrorDialogAndWait(
                Localization::lang("Error retrieving deserializers list."), error);
    };
    for (const auto target : { pt::serdes::api::Serde::Target::KEY, pt::serdes::api::Serde::Target::VALUE }) {
        run<QList<Serde>>(nullptr,
            target == pt::serdes::api::Serde::Target::KEY ? QStringLiteral("Retrieving key serializers list...")
                                                          : QStringLiteral("Retrieving value serializers list..."),
            [work = m_backend.getSerdes, target] { return work(target); },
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
    }
}

void TopicProduceMessageDialogViewModel::sendMessage(QWidget* node)
{
    const bool serdesChosen = m_keySerde && m_valueSerde;
    const Send send = takeSend();
    QPointer<TopicProduceMessageDialogViewModel> self(this);
    run<pt::service::RecordMetadata>(node, QStringLiteral("Sending message..."),
        [work = m_backend.send, send, serdesChosen] {
            if (!serdesChosen)
                throw std::invalid_argument("Choose a key serializer and a value serializer first.");
            return work(send);
        },
        [self](const pt::service::RecordMetadata& metadata) {
            log()->info("{}",
                Localization::lang("Message sent: timestamp: %0 partition: %1, offset: %2", metadata.timestamp,
                    metadata.partition, metadata.offset));
            if (!self)
                return;
            self->m_result = metadata;
            Q_EMIT self->sentMessageResultChanged();
        },
        [self](std::exception_ptr error) {
            if (self && self->m_services.getDialogService())
                self->m_services.getDialogService()->showErrorDialogAndWait(
                    Localization::lang("Error sending message"), rootCauseText(error), error);
        });
}

template <typename V>
void TopicProduceMessageDialogViewModel::run(QWidget* node, const QString& text, std::function<V()> work,
    std::function<void(const V&)> success, std::function<void(std::exception_ptr)> failure)
{
    auto task = common::task::BackgroundTask<V>::wrap(std::move(work));
    task->onSuccess(std::move(success)).onFailure(std::move(failure));
    common::masker::MaskerService* masker = m_services.getMaskerService();
    if (masker && node) {
        widgets::masker::WidgetMasker::executeWithMasker(*masker, node, text, task);
    } else if (masker && masker->getMaskerPane()) {
        masker->executeWithMaskerPane(masker->getMaskerPane(), text, task);
    } else if (auto* executor = m_services.getTaskExecutor()) {
        executor->execute(task);
    } else {
        throw std::logic_error("No task executor");
    }
}

} // namespace orvanta::gui::panels::messages
