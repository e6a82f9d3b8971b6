/*
 * Declares the object the Overview cards bind to by property name. The shared selection feeds
 * apply(), which fills the stored figures, and the text getters format those figures at each read,
 * so no text but the state's is stored. All six texts share one notify signal and are read again
 * together.
 */
#pragma once

#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalConsumerGroup.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::panels::consumers {

// The six figures of the selected consumer group's Overview tab, following
// the cluster's selected-group value. Without a selection the figures of the
// last group stay (the view hides them).
class ConsumerOverviewTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY changed)
    Q_PROPERTY(QString membersText READ membersText NOTIFY changed)
    Q_PROPERTY(QString assignedTopicsText READ assignedTopicsText NOTIFY changed)
    Q_PROPERTY(QString assignedPartitionsText READ assignedPartitionsText NOTIFY changed)
    Q_PROPERTY(QString coordinatorIdText READ coordinatorIdText NOTIFY changed)
    Q_PROPERTY(QString totalLagText READ totalLagText NOTIFY changed)

public:
    using Selection = logic::state::OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>;

    explicit ConsumerOverviewTabViewModel(std::shared_ptr<Selection> selected, QObject* parent = nullptr);
    // Ends the subscription made in the constructor.
    ~ConsumerOverviewTabViewModel() override;

    bool hasSelection() const { return m_hasSelection; }
    QString stateText() const { return m_state; }
    int members() const { return m_members; }
    int assignedTopics() const { return m_assignedTopics; }
    int assignedPartitions() const { return m_assignedPartitions; }
    // Absent when the group reports no coordinator, or one without an id.
    std::optional<int> coordinatorId() const { return m_coordinatorId; }
    std::optional<qint64> totalLag() const { return m_totalLag; }

    QString membersText() const { return QString::number(m_members); }
    QString assignedTopicsText() const { return QString::number(m_assignedTopics); }
    QString assignedPartitionsText() const { return QString::number(m_assignedPartitions); }
    // "N/A" while the group has no coordinator or no known lag.
    QString coordinatorIdText() const;
    QString totalLagText() const;

Q_SIGNALS:
    // Emitted after all six figures are stored, for each group that arrives, even when its figures
    // equal the earlier ones.
    void changed();
    // Emitted only when a selection appears or goes, not when one group replaces another.
    void hasSelectionChanged(bool hasSelection);

private:
    // Takes the selection's current value; nullopt changes the flag alone and leaves the figures
    // as they are.
    void apply(const std::optional<pt::model::InternalConsumerGroup>& group);

    // Shared with the other users of the selection; held here so that it lives at least as long as
    // the subscription to it.
    std::shared_ptr<Selection> m_selected;
    common::binding::Subscription m_subscription;
    bool m_hasSelection = false;
    QString m_state = QStringLiteral("unknown");
    // The figures start at -1 and keep it until the first group arrives. The two optionals start
    // at -1 as well, not at nullopt, so coordinatorIdText() gives "-1" before the first group and
    // "N/A" only after a group without a coordinator.
    int m_members = -1;
    int m_assignedTopics = -1;
    int m_assignedPartitions = -1;
    std::optional<int> m_coordinatorId = -1;
    std::optional<qint64> m_totalLag = -1;
};

} // namespace orvanta::gui::panels::consumers
