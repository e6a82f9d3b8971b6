#pragma once

#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

// The consumer groups panel of one cluster. It keeps no list of its own: the
// groups and the selected group are the state store's values of the cluster,
// shared with every view of that cluster. It remembers the group last selected
// in its own table and applies it again when the panel is shown again.
class ConsumersViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString subTitle READ subTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    using List = logic::state::OrvantaStateManager::List<pt::model::InternalConsumerGroup>;
    using Selection = logic::state::OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>;

    // Building the panel clears the cluster's selected group.
    ConsumersViewModel(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        async::TaskRunner& runner, QObject* parent = nullptr);
    ~ConsumersViewModel() override;

    const std::shared_ptr<List>& consumersList() const { return m_consumers; }
    const std::shared_ptr<Selection>& selectedConsumer() const { return m_selected; }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }
    const logic::injector::CoreServices& core() const { return m_core; }

    // Makes the group of that id the cluster's selected group; none, or an id
    // the list does not hold, clears the selection.
    void consumerSelected(const std::optional<QString>& groupId);
    // The table's selection changed while the panel is shown: selected and remembered.
    void rowSelected(const std::optional<QString>& groupId);
    // The panel is shown again: its own last selection applies again.
    void reapplySelection();
    std::optional<QString> lastSelected() const { return m_lastSelected; }

    // Reloads every group of the cluster in the background.
    void refreshConsumers();

    bool hasSelection() const;
    // Empty without a selection, else " / " and the group id.
    QString subTitle() const;
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    bool accepts(const QString& groupId) const;

Q_SIGNALS:
    void selectionChanged();
    void filterTextChanged(const QString& text);

private:
    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    async::TaskRunner& m_runner;
    std::shared_ptr<List> m_consumers;
    std::shared_ptr<Selection> m_selected;
    common::binding::Subscription m_selectionSubscription;
    std::optional<QString> m_lastSelected;
    QString m_filterText;
};

} // namespace orvanta::gui::panels::consumers
