#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/messages/SerdeChoices.h"
#include "logic/kafka/MessagesFacade.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/CreateTopicMessageDTO.h"
#include "pt/model/InternalPartition.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/SerdeDescriptionDTO.h"
#include "pt/serdes/api/Serde.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace orvanta::gui::panels::messages {

// One header row of the produce dialog: the texts of its key and value fields.
struct HeadersWrapper
{
    std::function<QString()> key;
    std::function<QString()> value;
};

// What the produce dialog sends: partition, serializers, key, value, headers;
// the metadata of the last record sent.
class TopicProduceMessageDialogViewModel : public QObject
{
    Q_OBJECT

public:
    using Serde = pt::model::SerdeDescriptionDTO;

    // One record to send, taken from the form on the GUI thread.
    struct Send
    {
        std::optional<int> partition;
        pt::model::CreateTopicMessageDTO::HeaderList headers;
        std::optional<QString> key;
        std::optional<QString> value;
        QString keySerde;
        QString valueSerde;
    };

    // The serializer lists and the send go through the runner's messages
    // facade; the send masks the runner's anchor (the dialog).
    TopicProduceMessageDialogViewModel(model::cluster::ClusterContext cluster, pt::model::InternalTopic topic,
        async::TaskRunner runner, QObject* parent = nullptr);

    // First "no partition" (Auto), then the topic's partitions in ascending order.
    const QList<std::optional<pt::model::InternalPartition>>& partitions() const { return m_partitions; }
    void setSelectedPartition(std::optional<pt::model::InternalPartition> p) { m_selectedPartition = std::move(p); }
    const QList<Serde>& keySerdes() const { return m_serdes.offered(SerdeChoices::Target::KEY); }
    const QList<Serde>& valueSerdes() const { return m_serdes.offered(SerdeChoices::Target::VALUE); }
    // The serdes chosen; the preferred ones of the lists when they arrive.
    const std::optional<Serde>& selectedKeySerde() const { return m_serdes.chosen(SerdeChoices::Target::KEY); }
    const std::optional<Serde>& selectedValueSerde() const { return m_serdes.chosen(SerdeChoices::Target::VALUE); }
    void setSelectedKeySerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::KEY, std::move(serde));
    }
    void setSelectedValueSerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::VALUE, std::move(serde));
    }
    void setKey(QString key) { m_key = std::move(key); }
    void setMessage(QString message) { m_message = std::move(message); }
    void setSendNullKey(bool value) { m_sendNullKey = value; }
    void setSendNullMessage(bool value) { m_sendNullMessage = value; }
    QList<HeadersWrapper>& headersWrapperList() { return m_headers; }
    const std::optional<pt::service::RecordMetadata>& sentMessageResult() const { return m_result; }

    // The record as the form stands. Headers go in row order; a repeated key is sent again.
    Send takeSend() const;
    void refreshSerdes();
    void sendMessage();

Q_SIGNALS:
    void keySerdesChanged();
    void valueSerdesChanged();
    void sentMessageResultChanged();

private:
    void applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes);
    void reloadTopics();

    model::cluster::ClusterContext m_cluster;
    pt::model::InternalTopic m_topic;
    async::TaskRunner m_runner;
    QList<std::optional<pt::model::InternalPartition>> m_partitions;
    std::optional<pt::model::InternalPartition> m_selectedPartition;
    SerdeChoices m_serdes;
    QString m_key;
    QString m_message;
    bool m_sendNullKey = false;
    bool m_sendNullMessage = false;
    QList<HeadersWrapper> m_headers;
    std::optional<pt::service::RecordMetadata> m_result;
};

} // namespace orvanta::gui::panels::messages
