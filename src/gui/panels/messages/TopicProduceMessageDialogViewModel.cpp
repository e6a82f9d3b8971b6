/*
 * Holds what the produce form contains and turns it into a sent record. The property setters
 * signal only a real change, which keeps a two-way binding with the form's controls from going
 * round in circles. Sending first copies the form into a Send value, then hands that copy to a
 * task, so edits made meanwhile do not affect the record. Success stores the metadata, signals it
 * and reloads the topic list; failure ends in an error dialog. The serializer lists must be loaded
 * before a send can succeed, because it needs a choice from each.
 */
#include "gui/panels/messages/TopicProduceMessageDialogViewModel.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/messages/SerdeLists.h"
#include "logic/kafka/MessagesFacade.h"
#include "logic/kafka/TopicsFacade.h"
#include "pt/util/ErrorText.h"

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

TopicProduceMessageDialogViewModel::TopicProduceMessageDialogViewModel(Services services,
    model::cluster::ClusterContext cluster, pt::model::InternalTopic topic, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_cluster(std::move(cluster))
    , m_topic(std::move(topic))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
{
    // The leading empty entry stands for no fixed partition, so this list is one longer than the
    // topic's, and partition indexes count from that entry.
    m_partitions << std::nullopt;
    for (const auto& partition : m_topic.getPartitions())
        m_partitions << partition;
}

void TopicProduceMessageDialogViewModel::setPartitionIndex(int index)
{
    // Any index outside the list becomes -1, which means nothing picked. With three entries, 0 to
    // 2 are kept while 3 and -5 both give -1.
    const int next = index >= 0 && index < m_partitions.size() ? index : -1;
    if (m_partitionIndex != next) {
        m_partitionIndex = next;
        Q_EMIT partitionIndexChanged();
    }
}

void TopicProduceMessageDialogViewModel::setKeySerde(const QString& name)
{
    chooseSerde(pt::serdes::api::Serde::Target::KEY, name);
}

void TopicProduceMessageDialogViewModel::setValueSerde(const QString& name)
{
    chooseSerde(pt::serdes::api::Serde::Target::VALUE, name);
}

// Looks the name up in the offered list and takes the first match. A name that is not offered,
// such as an empty box's text before the lists arrive, clears the choice.
void TopicProduceMessageDialogViewModel::chooseSerde(pt::serdes::api::Serde::Target target, const QString& name)
{
    std::optional<Serde> chosen;
    for (const Serde& serde : m_serdes.offered(target)) {
        if (serde.getName() == name) {
            chosen = serde;
            break;
        }
    }
    const std::optional<Serde>& now = m_serdes.chosen(target);
    // Choices are compared by name alone. The first test makes sure both sides are present or both
    // absent, so chosen is dereferenced only when it has a value.
    if (now.has_value() == chosen.has_value() && (!now || now->getName() == chosen->getName()))
        return;
    m_serdes.choose(target, std::move(chosen));
    if (target == pt::serdes::api::Serde::Target::KEY)
        Q_EMIT keySerdeChanged();
    else
        Q_EMIT valueSerdeChanged();
}

void TopicProduceMessageDialogViewModel::setKey(const QString& key)
{
    if (m_key != key) {
        m_key = key;
        Q_EMIT keyChanged();
    }
}

void TopicProduceMessageDialogViewModel::setMessage(const QString& message)
{
    if (m_message != message) {
        m_message = message;
        Q_EMIT messageChanged();
    }
}

void TopicProduceMessageDialogViewModel::setSendNullKey(bool value)
{
    if (m_sendNullKey != value) {
        m_sendNullKey = value;
        Q_EMIT sendNullKeyChanged();
    }
}

void TopicProduceMessageDialogViewModel::setSendNullMessage(bool value)
{
    if (m_sendNullMessage != value) {
        m_sendNullMessage = value;
        Q_EMIT sendNullMessageChanged();
    }
}

// Takes a snapshot of the form. The header functions read live input fields, so it has to run on
// the GUI thread, before the task starts.
TopicProduceMessageDialogViewModel::Send TopicProduceMessageDialogViewModel::takeSend() const
{
    Send send;
    for (const HeadersWrapper& row : m_headers) {
        const QString key = row.key ? row.key() : QString();
        const QString value = row.value ? row.value() : QString();
        // An empty field is an empty text, never a missing one.
        send.headers.append({ key.isNull() ? QStringLiteral("") : key, value.isNull() ? QStringLiteral("") : value });
    }
    // For -1, value() returns an empty entry instead of failing, so an unpicked box and the first
    // entry both leave the partition unset.
    const auto& partition = m_partitions.value(m_partitionIndex);
    if (partition && partition->getPartition() >= 0)
        send.partition = partition->getPartition();
    // Only the flag decides between a null and a text: when it is set the key stays unset, and
    // otherwise even a null QString is sent as an empty text. The message follows the same rule.
    if (!m_sendNullKey)
        send.key = m_key.isNull() ? QStringLiteral("") : m_key;
    if (!m_sendNullMessage)
        send.value = m_message.isNull() ? QStringLiteral("") : m_message;
    send.keySerde = selectedKeySerde() ? selectedKeySerde()->getName() : QString();
    send.valueSerde = selectedValueSerde() ? selectedValueSerde()->getName() : QString();
    return send;
}

void TopicProduceMessageDialogViewModel::refreshSerdes()
{
    // The lists load under the main window's mask, before the dialog shows.
    loadSerdeLists(
        m_services, m_runner.withMask(async::Mask::MainWindow), this, m_cluster, m_topic.getName(),
        &logic::kafka::MessagesFacade::getSerializers, QStringLiteral("serializers"),
        [this](pt::serdes::api::Serde::Target target, const QList<Serde>& serdes) { applySerdes(target, serdes); },
        log());
}

void TopicProduceMessageDialogViewModel::applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes)
{
    // The list is signalled before the choice, since a box can show a choice only once it holds
    // that item. The choice is signalled even if unchanged, because the box has just been
    // refilled.
    m_serdes.offer(target, serdes);
    if (target == pt::serdes::api::Serde::Target::KEY) {
        Q_EMIT keySerdesChanged();
        Q_EMIT keySerdeChanged();
    } else {
        Q_EMIT valueSerdesChanged();
        Q_EMIT valueSerdeChanged();
    }
}

void TopicProduceMessageDialogViewModel::sendMessage()
{
    // Checked here, where the form's state may be read, but reported from inside the task, so that
    // a missing serializer reaches the user through the same error dialog as a failed send.
    const bool serdesChosen = selectedKeySerde() && selectedValueSerde();
    const Send send = takeSend();
    m_runner.run(
        this, QStringLiteral("Sending message..."),
        [services = m_services, cluster = m_cluster, name = m_topic.getName(), send, serdesChosen] {
            if (!serdesChosen)
                throw std::invalid_argument("Choose a key serializer and a value serializer first.");
            const auto result = services.messages().sendMessage(
                cluster, name, send.partition, send.headers, send.key, send.value, send.keySerde, send.valueSerde);
            // throwIfError() comes before the value is read: an error from the facade leaves by
            // exception to the error handler, and the value is dereferenced only on success.
            const pt::service::RecordMetadata metadata = *result.throwIfError().getValue();
            log()->info("{}",
                Localization::lang("Message sent: timestamp: %0 partition: %1, offset: %2", metadata.timestamp,
                    metadata.partition, metadata.offset));
            return metadata;
        },
        [this](const pt::service::RecordMetadata& metadata) {
            // The result is stored before the signal because the view reads it back from here
            // while handling it.
            m_result = metadata;
            Q_EMIT sentMessageResultChanged();
            reloadTopics();
        },
        // The dialog's title with the cause's own text, not the facade's.
        QString(),
        [dialogs = m_services.getDialogService()](std::exception_ptr error) {
            // Without a dialog service the failure shows no dialog. The handler captures the
            // service rather than this object, as it needs nothing else from it.
            if (dialogs)
                dialogs->showErrorDialog(Localization::lang("Error sending message"), rootCauseText(error), error);
        });
}

// Called only after a successful send. Its own failure goes to the log as a warning and leaves the
// displayed result alone.
void TopicProduceMessageDialogViewModel::reloadTopics()
{
    // The topic list shows the topics' message counts: the store's list is
    // read again, as the list's own refresh does, so the new record counts.
    // Quiet: the record is sent whatever the reload meets.
    m_runner.withMask(async::Mask::None)
        .run(
            this, QStringLiteral("Retrieving topics..."),
            [services = m_services, cluster = m_cluster] { services.topics().getTopics(cluster, true).throwIfError(); },
            [] {}, QString(),
            [](std::exception_ptr error) {
                log()->warn("Topic list not reloaded after sending: {}", pt::util::errorMessageOrNull(error));
            });
}

} // namespace orvanta::gui::panels::messages
