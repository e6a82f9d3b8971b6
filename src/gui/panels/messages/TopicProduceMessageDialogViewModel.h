#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/messages/SerdeChoices.h"
#include "logic/kafka/MessagesFacade.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/CreateTopicMessageDTO.h"
#include "model/dto/InternalPartition.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/SerdeDescriptionDTO.h"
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
    // The chosen entry of partitions(); -1 for none (Auto).
    Q_PROPERTY(int partitionIndex READ partitionIndex WRITE setPartitionIndex NOTIFY partitionIndexChanged)
    // The chosen serializers by name; empty for none.
    Q_PROPERTY(QString keySerde READ keySerdeName WRITE setKeySerde NOTIFY keySerdeChanged)
    Q_PROPERTY(QString valueSerde READ valueSerdeName WRITE setValueSerde NOTIFY valueSerdeChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool sendNullKey READ sendNullKey WRITE setSendNullKey NOTIFY sendNullKeyChanged)
    Q_PROPERTY(bool sendNullMessage READ sendNullMessage WRITE setSendNullMessage NOTIFY sendNullMessageChanged)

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

    // The serializer lists and the send go through the panel's messages
    // facade; the send masks the runner's anchor (the dialog).
    TopicProduceMessageDialogViewModel(Services services, model::cluster::ClusterContext cluster,
        pt::model::InternalTopic topic, async::TaskRunner runner, QObject* parent = nullptr);

    // First "no partition" (Auto), then the topic's partitions in ascending order.
    const QList<std::optional<pt::model::InternalPartition>>& partitions() const { return m_partitions; }
    int partitionIndex() const { return m_partitionIndex; }
    void setPartitionIndex(int index);
    const QList<Serde>& keySerdes() const { return m_serdes.offered(SerdeChoices::Target::KEY); }
    const QList<Serde>& valueSerdes() const { return m_serdes.offered(SerdeChoices::Target::VALUE); }
    // The serdes chosen; the preferred ones of the lists when they arrive.
    const std::optional<Serde>& selectedKeySerde() const { return m_serdes.chosen(SerdeChoices::Target::KEY); }
    const std::optional<Serde>& selectedValueSerde() const { return m_serdes.chosen(SerdeChoices::Target::VALUE); }
    QString keySerdeName() const { return selectedKeySerde() ? selectedKeySerde()->getName() : QString(); }
    QString valueSerdeName() const { return selectedValueSerde() ? selectedValueSerde()->getName() : QString(); }
    // Chooses the offered serde of that name, none when no such serde is offered.
    void setKeySerde(const QString& name);
    void setValueSerde(const QString& name);
    QString key() const { return m_key; }
    void setKey(const QString& key);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    bool sendNullKey() const { return m_sendNullKey; }
    void setSendNullKey(bool value);
    bool sendNullMessage() const { return m_sendNullMessage; }
    void setSendNullMessage(bool value);
    QList<HeadersWrapper>& headersWrapperList() { return m_headers; }
    const std::optional<pt::service::RecordMetadata>& sentMessageResult() const { return m_result; }

    // The record as the form stands. Headers go in row order; a repeated key is sent again.
    Send takeSend() const;
    void refreshSerdes();
    void sendMessage();

Q_SIGNALS:
    // A new list of serdes was offered; its preferred one is chosen after.
    void keySerdesChanged();
    void valueSerdesChanged();
    void partitionIndexChanged();
    void keySerdeChanged();
    void valueSerdeChanged();
    void keyChanged();
    void messageChanged();
    void sendNullKeyChanged();
    void sendNullMessageChanged();
    void sentMessageResultChanged();

private:
    void applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes);
    void chooseSerde(pt::serdes::api::Serde::Target target, const QString& name);
    void reloadTopics();

    model::cluster::ClusterContext m_cluster;
    pt::model::InternalTopic m_topic;
    Services m_services;
    async::TaskRunner m_runner;
    QList<std::optional<pt::model::InternalPartition>> m_partitions;
    int m_partitionIndex = -1;
    SerdeChoices m_serdes;
    QString m_key;
    QString m_message;
    bool m_sendNullKey = false;
    bool m_sendNullMessage = false;
    QList<HeadersWrapper> m_headers;
    std::optional<pt::service::RecordMetadata> m_result;
};

} // namespace orvanta::gui::panels::messages
