#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QLabel;
class QSplitter;
class QTabWidget;

namespace Ui {
class Topics;
}

namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics {

class TopicsListView;
class TopicsToolBar;

// A cluster's Topics section: the title with the selected topic and the
// topic tool bar, the detail tabs of the selected topic on the left and the
// topic list on the right. Each topic's tab views are made the first time
// it is selected and kept until the topic is deleted or re-created.
class TopicsView : public QWidget
{
    Q_OBJECT

public:
    // The Messages and Consumers tabs and the produce dialog come from the
    // panels registry (none without one).
    TopicsView(const Services& services, model::cluster::ClusterContext context, TopicEvents events,
        const panels::PanelRegistry* panels = nullptr, QWidget* parent = nullptr);
    ~TopicsView() override;

    // "<cluster id><topic name><tab id>".
    static QString cacheKey(const model::cluster::ClusterContext& context, const QString& topic, const QString& tabId);

    QLabel* paneSubTitle() const;
    QTabWidget* topicDetailsTabPane() const;
    QSplitter* split() const;
    TopicsListView* topicsList() const { return m_list; }
    TopicsToolBar* toolBar() const { return m_toolBar; }
    QWidget* cachedView(const QString& key) const { return m_viewCache.value(key); }
    qsizetype cacheSize() const { return m_viewCache.size(); }

private:
    void selectionChanged(const std::optional<pt::model::InternalTopic>& topic);
    void evict(const QString& topic);
    QWidget* createView(const QString& tabId, const pt::model::InternalTopic& topic);

    Services m_services;
    TopicEvents m_events;
    model::cluster::ClusterContext m_context;
    const panels::PanelRegistry* m_panels = nullptr;
    std::unique_ptr<Ui::Topics> m_ui;
    QHash<QString, QPointer<QWidget>> m_viewCache;
    TopicsListView* m_list = nullptr;
    TopicsToolBar* m_toolBar = nullptr;
    QList<QWidget*> m_tabs;
};

} // namespace orvanta::gui::panels::topics
