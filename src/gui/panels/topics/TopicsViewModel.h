#pragma once

#include "common/binding/ObservableList.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::gui::panels::topics {

// The topic list of a cluster's Topics section: the state store's topics of
// the cluster, the filter of the list and the cluster's selected topic. Loads
// the topics when made while the cluster is connected, and again on every
// later connect.
class TopicsViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(QString selectedTopicName READ selectedTopicName NOTIFY selectedTopicChanged)
    Q_PROPERTY(bool topicSelected READ topicSelected NOTIFY selectedTopicChanged)

public:
    using TopicList = common::binding::ObservableList<pt::model::InternalTopic>;

    TopicsViewModel(
        Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent = nullptr);

    const model::cluster::ClusterContext& cluster() const { return m_cluster; }
    std::shared_ptr<TopicList> topics() const;

    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    // Whether the filter shows a topic.
    bool shows(const pt::model::InternalTopic& topic) const;

    std::optional<pt::model::InternalTopic> selectedTopic() const;
    QString selectedTopicName() const;
    bool topicSelected() const { return selectedTopic().has_value(); }
    // The user picked a topic in the list; the same topic again changes nothing.
    void selectTopic(const pt::model::InternalTopic& topic);
    // No topic is selected any more (one the filter hides).
    void clearSelection();

    // Reloads the topic list into the state store; reports the outcome itself.
    void refresh();

Q_SIGNALS:
    void filterTextChanged(const QString& text);
    void selectedTopicChanged();

private:
    logic::state::OrvantaStateManager& m_store;
    model::cluster::ClusterContext m_cluster;
    Services m_services;
    async::TaskRunner m_runner;
    QString m_filterText;
};

} // namespace orvanta::gui::panels::topics
