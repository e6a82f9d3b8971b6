/*
 * Declares the widget for a topic's overview, which owns its form and view model and hands out its
 * parts through plain pointers.
 */
#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

#include <QtWidgets/QWidget>
#include <memory>

class QGridLayout;
class QToolButton;

namespace Ui {
class TopicOverviewTab;
}

namespace orvanta::widgets::controls::helpers {
class Card;
}

namespace orvanta::gui::panels::topics::overview {

class TopicOverviewTabViewModel;
namespace table {
class TopicPartitionTable;
}

// A topic's Overview tab: five summary cards above the partition table, and
// a refresh button. Loads the topic when made.
class TopicOverviewTabView : public QWidget
{
    Q_OBJECT

public:
    TopicOverviewTabView(const Services& services, model::cluster::ClusterContext context,
        pt::model::InternalTopic topic, QWidget* parent = nullptr);
    // Defined in the source file, because the unique_ptr to the form class can only be destroyed
    // where that class is complete.
    ~TopicOverviewTabView() override;

    TopicOverviewTabViewModel& getViewModel() const { return *m_viewModel; }
    table::TopicPartitionTable* partitionTable() const { return m_table; }
    QToolButton* refreshButton() const { return m_refreshButton; }
    // An index outside the row gives a null pointer, since QList::value returns a default for it.
    widgets::controls::helpers::Card* card(int index) const { return m_cards.value(index); }

    void refresh();

private:
    // Deleted by Qt as a child of this widget, so it must not be deleted by hand.
    TopicOverviewTabViewModel* m_viewModel;
    std::unique_ptr<Ui::TopicOverviewTab> m_ui;
    table::TopicPartitionTable* m_table = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QList<widgets::controls::helpers::Card*> m_cards;
};

} // namespace orvanta::gui::panels::topics::overview
