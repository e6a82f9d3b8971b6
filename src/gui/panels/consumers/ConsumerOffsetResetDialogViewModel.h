#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/ConsumerGroupOffsetsResetTypeDTO.h"
#include "model/dto/ConsumerGroupTopicPartitionDTO.h"
#include "model/dto/InternalConsumerGroup.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace orvanta::gui::panels::consumers {

// The model of the offsets tweak dialog of one consumer group: the group's topics
// and partition entries, the user's choices, and the reset itself.
class ConsumerOffsetResetDialogViewModel : public QObject
{
    Q_OBJECT
    // The chosen topic; empty for none.
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY topicChanged)
    // A Type as its number.
    Q_PROPERTY(int tweakType READ tweakType WRITE setTweakType NOTIFY tweakTypeChanged)
    // The moment of a TIMESTAMP reset; invalid when none is given.
    Q_PROPERTY(QDateTime localDateTime READ localDateTime WRITE setLocalDateTime NOTIFY localDateTimeChanged)

public:
    using Type = pt::model::ConsumerGroupOffsetsResetTypeDTO;
    using Entry = pt::model::ConsumerGroupTopicPartitionDTO;

    // One reset, taken from the form on the GUI thread.
    struct Request
    {
        Type type = Type::EARLIEST;
        QString groupId;
        QString topic;
        QList<int> partitions; // empty: every partition of the topic
        std::optional<qint64> timestamp; // TIMESTAMP only
        QMap<int, qint64> offsets; // OFFSET only
    };

    // A reset the form refuses before anything is sent: nothing to change, no
    // moment chosen. Told as a warning, not as a failure.
    class Refusal : public std::invalid_argument
    {
    public:
        using std::invalid_argument::invalid_argument;
    };

    // The reset goes through the panel's consumer-groups facade, masking the
    // runner's anchor (the dialog); the group's reload after it, the main window.
    ConsumerOffsetResetDialogViewModel(Services services, model::cluster::ClusterContext cluster,
        pt::model::InternalConsumerGroup group, async::TaskRunner runner, QObject* parent = nullptr);

    const QStringList& topics() const { return m_topics; }
    std::optional<QList<Entry>> getPartitionsForTopic(const QString& topic) const;
    const QString& groupId() const { return m_group.getGroupId(); }
    // The group as read again after a reset: its topics and partition entries
    // replace the earlier ones, and the chosen topic stays while the group has it.
    void setGroup(pt::model::InternalConsumerGroup group);

    // The first topic is chosen at the start.
    QString topic() const { return m_topic; }
    void setTopic(const QString& topic);
    int tweakType() const { return int(m_type); }
    void setTweakType(int type);
    Type selectedTweakType() const { return m_type; }
    QDateTime localDateTime() const { return m_localDateTime; }
    void setLocalDateTime(const QDateTime& value);
    void setSelectedPartitions(QList<Entry> partitions) { m_selectedPartitions = std::move(partitions); }
    // The offset fields: partition number to the field's text reader and the
    // group's committed offset the field starts from. A field left at its
    // committed offset, or emptied, leaves its partition as it is.
    void clearOffsets() { m_offsets.clear(); }
    void addOffset(int partition, std::optional<qint64> committed, std::function<QString()> text)
    {
        m_offsets.insert(partition, OffsetField { committed, std::move(text) });
    }

    // The reset of the form as it stands; throws when an offset text is not a
    // number, and a Refusal when there is nothing to send.
    Request takeRequest() const;
    // Starts the reset; with no partition checked it is confirmed first.
    void tweakOffsets();

Q_SIGNALS:
    void topicChanged();
    void tweakTypeChanged();
    void localDateTimeChanged();
    // The group's topics and partition entries were replaced (setGroup).
    void groupChanged();

private:
    static void reset(logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster,
        const Request& request);
    void loadTopics();

    model::cluster::ClusterContext m_cluster;
    pt::model::InternalConsumerGroup m_group;
    Services m_services;
    async::TaskRunner m_runner;
    QStringList m_topics;
    QMap<QString, QList<Entry>> m_topicToPartitions;
    QString m_topic;
    Type m_type = Type::EARLIEST;
    QDateTime m_localDateTime;
    QList<Entry> m_selectedPartitions;
    struct OffsetField
    {
        std::optional<qint64> committed;
        std::function<QString()> text;
    };
    QMap<int, OffsetField> m_offsets;
};

} // namespace orvanta::gui::panels::consumers
