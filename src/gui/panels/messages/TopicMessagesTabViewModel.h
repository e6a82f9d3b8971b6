#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/messages/SerdeChoices.h"
#include "logic/kafka/SeekOptions.h"
#include "logic/kafka/util/MessagesResult.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalPartition.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/PollingModeDTO.h"
#include "pt/model/SerdeDescriptionDTO.h"
#include "pt/model/TopicMessageEventDTO.h"
#include "pt/serdes/api/Serde.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <optional>

namespace orvanta::gui::panels::messages {

// The state of a topic's Messages tab: the search form, the current page of
// messages with the cursor of the next one, and the deserializers on offer.
// Every change a view observes happens on the GUI thread.
class TopicMessagesTabViewModel : public QObject
{
    Q_OBJECT

public:
    using Serde = pt::model::SerdeDescriptionDTO;
    using Event = pt::model::TopicMessageEventDTO;

    // The searches and the serde lists go through the runner's messages facade.
    TopicMessagesTabViewModel(model::cluster::ClusterContext cluster, pt::model::InternalTopic topic,
        async::TaskRunner runner, QObject* parent = nullptr);

    pt::model::PollingModeDTO pollingMode() const { return m_pollingMode; }
    void setPollingMode(pt::model::PollingModeDTO mode);
    const std::optional<QDateTime>& localDateTime() const { return m_localDateTime; }
    // A local date and time (no zone), read in the system's zone when searching.
    void setLocalDateTime(std::optional<QDateTime> value) { m_localDateTime = std::move(value); }
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset);
    const std::optional<QString>& containsStringFilter() const { return m_filter; }
    void setContainsStringFilter(std::optional<QString> filter) { m_filter = std::move(filter); }
    const std::optional<Serde>& selectedKeySerde() const { return m_serdes.chosen(SerdeChoices::Target::KEY); }
    void setSelectedKeySerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::KEY, std::move(serde));
    }
    const std::optional<Serde>& selectedValueSerde() const { return m_serdes.chosen(SerdeChoices::Target::VALUE); }
    void setSelectedValueSerde(std::optional<Serde> serde)
    {
        m_serdes.choose(SerdeChoices::Target::VALUE, std::move(serde));
    }
    const QList<Serde>& keySerdes() const { return m_serdes.offered(SerdeChoices::Target::KEY); }
    const QList<Serde>& valueSerdes() const { return m_serdes.offered(SerdeChoices::Target::VALUE); }
    const QList<pt::model::InternalPartition>& partitions() const { return m_partitions; }
    const QList<pt::model::InternalPartition>& selectedPartitions() const { return m_selectedPartitions; }
    // Empty means every partition.
    void setSelectedPartitions(QList<pt::model::InternalPartition> partitions)
    {
        m_selectedPartitions = std::move(partitions);
    }
    const QList<Event>& messages() const { return m_messages; }
    bool hasNext() const { return m_cursorId.has_value(); }
    const pt::model::InternalTopic& topic() const { return m_topic; }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }

    // The offset is valid at 0 or more; it is checked only in the two offset modes.
    bool offsetValid() const { return m_offset >= 0; }
    bool searchValid() const { return !usesOffset(m_pollingMode) || offsetValid(); }
    static bool usesOffset(pt::model::PollingModeDTO mode);
    static QString offsetRequiredText();

    // The query of the form as it stands.
    logic::kafka::SeekOptions buildQuery(std::optional<QString> cursorId) const;

    // Start the work and return at once.
    void getMessages();
    void getNextMessages();
    void refreshSerdes();

Q_SIGNALS:
    void pollingModeChanged(pt::model::PollingModeDTO mode);
    void validationChanged(bool searchValid, bool offsetValid);
    void messagesChanged();
    void hasNextChanged(bool hasNext);
    void keySerdesChanged();
    void valueSerdesChanged();

private:
    void query(std::optional<QString> cursorId);
    void loadSerdes(pt::serdes::api::Serde::Target target, const QString& busyText);
    void applySerdes(pt::serdes::api::Serde::Target target, const QList<Serde>& serdes);

    model::cluster::ClusterContext m_cluster;
    pt::model::InternalTopic m_topic;
    async::TaskRunner m_runner;

    pt::model::PollingModeDTO m_pollingMode = pt::model::PollingModeDTO::LATEST;
    std::optional<QDateTime> m_localDateTime;
    qint64 m_offset = 0;
    std::optional<QString> m_filter;
    SerdeChoices m_serdes;
    QList<pt::model::InternalPartition> m_partitions;
    QList<pt::model::InternalPartition> m_selectedPartitions;
    QList<Event> m_messages;
    std::optional<QString> m_cursorId;
};

} // namespace orvanta::gui::panels::messages
