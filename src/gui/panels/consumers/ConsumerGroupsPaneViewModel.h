#pragma once

#include "gui/panels/consumers/ConsumersPanel.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

// What the two views of a table of consumer groups share (the Consumers panel
// and a topic's Consumers tab): the selected group is the state store's
// selected group of the cluster, shared with every view of that cluster; the
// pane remembers the group last selected in its own table and applies it
// again when it is shown again; a filter text on the group id.
class ConsumerGroupsPaneViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString subTitle READ subTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    using Selection = logic::state::OrvantaStateManager::Selection<pt::model::InternalConsumerGroup>;

    ~ConsumerGroupsPaneViewModel() override;

    const std::shared_ptr<Selection>& selectedConsumer() const { return m_selected; }
    const model::cluster::ClusterContext& cluster() const { return m_cluster; }
    const Services& services() const { return m_services; }

    // Makes the cluster's group of that id the cluster's selected group; none,
    // or an id the cluster's list does not hold, clears the selection.
    void consumerSelected(const std::optional<QString>& groupId);
    // The table's selection changed while the pane is shown: selected and remembered.
    void rowSelected(const std::optional<QString>& groupId);
    // The pane is shown again: its own last selection applies again.
    void reapplySelection();
    std::optional<QString> lastSelected() const { return m_lastSelected; }

    // Reloads the pane's groups in the background.
    virtual void refresh() = 0;

    bool hasSelection() const;
    // Empty without a selection, else " / " and the group id.
    QString subTitle() const;
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    bool accepts(const QString& groupId) const;

Q_SIGNALS:
    void selectionChanged();
    void filterTextChanged(const QString& text);

protected:
    // Building the pane clears the cluster's selected group.
    ConsumerGroupsPaneViewModel(
        Services services, model::cluster::ClusterContext cluster, async::TaskRunner& runner, QObject* parent);

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    async::TaskRunner& m_runner;

private:
    std::shared_ptr<Selection> m_selected;
    common::binding::Subscription m_selectionSubscription;
    std::optional<QString> m_lastSelected;
    QString m_filterText;
};

} // namespace orvanta::gui::panels::consumers
