#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/CleanupPolicy.h"
#include "model/dto/InternalTopic.h"
#include "pt/util/TopicConfigRequest.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orvanta::gui::panels::topics::create {

using pt::util::KafkaTopicConfig;
// One "other property" row of the dialog.
using OtherPropertyWrapper = pt::util::TopicOtherProperty;

// The values of the topic create/update dialog, their validation, the
// configuration they make and the four cluster operations of the dialog.
class TopicCreateUpdateDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged)
    // The numbers are a number or, when blank, an invalid QVariant.
    Q_PROPERTY(QVariant partitions READ partitions WRITE setPartitions NOTIFY partitionsChanged)
    Q_PROPERTY(
        QVariant replicationFactor READ replicationFactor WRITE setReplicationFactor NOTIFY replicationFactorChanged)
    // A CleanupPolicy as its number.
    Q_PROPERTY(int cleanupPolicy READ cleanupPolicy WRITE setCleanupPolicy NOTIFY cleanupPolicyChanged)
    Q_PROPERTY(
        QVariant minInSyncReplicas READ minInSyncReplicas WRITE setMinInSyncReplicas NOTIFY minInSyncReplicasChanged)
    Q_PROPERTY(QVariant retentionTimeMs READ retentionTimeMs WRITE setRetentionTimeMs NOTIFY retentionTimeMsChanged)
    Q_PROPERTY(QVariant retentionSizeBytes READ retentionSizeBytes WRITE setRetentionSizeBytes NOTIFY
            retentionSizeBytesChanged)
    Q_PROPERTY(QVariant maxMessageSizeBytes READ maxMessageSizeBytes WRITE setMaxMessageSizeBytes NOTIFY
            maxMessageSizeBytesChanged)
    Q_PROPERTY(QList<OtherPropertyWrapper> otherProperties READ otherProperties WRITE setOtherProperties NOTIFY
            otherPropertiesChanged)
    // The validators' messages; empty while valid.
    Q_PROPERTY(QString nameError READ nameError NOTIFY validityChanged)
    Q_PROPERTY(QString partitionsError READ partitionsError NOTIFY validityChanged)
    Q_PROPERTY(bool formValid READ isFormValid NOTIFY validityChanged)

public:
    using ConfigValues = pt::util::TopicConfigValues;

    // In update mode the values are taken from the cluster's selected topic,
    // which must be present.
    // Its calls run through the tasks, under their mask (the dialog's own).
    TopicCreateUpdateDialogViewModel(Services services, async::TaskRunner tasks, model::cluster::ClusterContext context,
        bool update, QObject* parent = nullptr);

    bool isUpdate() const { return m_update; }
    const std::optional<pt::model::InternalTopic>& getTopic() const { return m_topic; }

    QString getName() const { return m_name; }
    void setName(const QString& name);
    std::optional<qint32> getPartitions() const { return m_partitions; }
    std::optional<qint32> getReplicationFactor() const { return m_replicationFactor; }
    const ConfigValues& configValues() const { return m_values; }

    QVariant partitions() const;
    void setPartitions(const QVariant& value);
    QVariant replicationFactor() const;
    void setReplicationFactor(const QVariant& value);
    int cleanupPolicy() const { return int(m_values.cleanupPolicy); }
    void setCleanupPolicy(int policy);
    QVariant minInSyncReplicas() const;
    void setMinInSyncReplicas(const QVariant& value);
    QVariant retentionTimeMs() const;
    void setRetentionTimeMs(const QVariant& value);
    QVariant retentionSizeBytes() const;
    void setRetentionSizeBytes(const QVariant& value);
    QVariant maxMessageSizeBytes() const;
    void setMaxMessageSizeBytes(const QVariant& value);
    QList<OtherPropertyWrapper> otherProperties() const { return m_values.otherProperties; }
    void setOtherProperties(const QList<OtherPropertyWrapper>& rows);

    QString nameError() const;
    QString partitionsError() const;
    bool isFormValid() const { return nameError().isEmpty() && partitionsError().isEmpty(); }

    // The whole configuration of the values (TopicConfigRequest::build).
    static QMap<QString, QString> buildConfigs(const ConfigValues& values)
    {
        return pt::util::TopicConfigRequest::build(values);
    }
    // What a create sends: the whole configuration. What an update sends:
    // only the entries that differ from the topic's configuration as it was
    // when the dialog opened or as the last update left it, so settings the
    // user left alone stay as they are (a broker default is not turned into
    // a topic override).
    QMap<QString, QString> configsToSend() const;
    // What an update resets to the broker's default: the settings whose field
    // held a value when the dialog opened (or after the last update) and is
    // now empty. None in create mode.
    QList<QString> configsToReset() const;

    // The cluster operations, each as a background task under the mask of
    // the node's window.
    void createUpdateTopic();
    void updatePartitions(std::optional<qint32> count);
    // Without a factor nothing is sent.
    void updateReplicationFactor(std::optional<qint32> factor);

    // After an update: the topic as the update returned it, with what this
    // update set and reset, becomes what the next update compares with.
    void takeUpdatedTopic(
        const pt::model::InternalTopic& topic, const QMap<QString, QString>& sent, const QList<QString>& reset);

Q_SIGNALS:
    void nameChanged();
    void partitionsChanged();
    void replicationFactorChanged();
    void cleanupPolicyChanged();
    void minInSyncReplicasChanged();
    void retentionTimeMsChanged();
    void retentionSizeBytesChanged();
    void maxMessageSizeBytesChanged();
    void otherPropertiesChanged();
    void validityChanged();

private:
    void setValues();
    static ConfigValues valuesOf(const pt::model::InternalTopic& topic);
    void setBaseline(const pt::model::InternalTopic& topic);

    Services m_services;
    async::TaskRunner m_tasks;
    model::cluster::ClusterContext m_context;
    bool m_update;
    std::optional<pt::model::InternalTopic> m_topic;
    QString m_name;
    std::optional<qint32> m_partitions = 2;
    std::optional<qint32> m_replicationFactor = 1;
    ConfigValues m_values { pt::model::CleanupPolicy::DELETE, 0, 0, 0, 0, {} };
    QMap<QString, QString> m_loadedConfigs;
    ConfigValues m_openedValues;
};

} // namespace orvanta::gui::panels::topics::create
