#pragma once

#include "gui/panels/consumers/ConsumerOverviewTabViewModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"

#include <QtWidgets/QWidget>

namespace orvanta::widgets::controls::helpers {
class Card;
}

namespace orvanta::gui::panels::consumers {

// The Overview tab of the selected consumer group: six cards (state, members,
// assigned topics and partitions, coordinator, total lag), shown only while
// a group is selected.
class ConsumerOverviewTabView : public QWidget
{
    Q_OBJECT

public:
    ConsumerOverviewTabView(const Services& services, std::shared_ptr<ConsumerOverviewTabViewModel::Selection> selected,
        QWidget* parent = nullptr);

    ConsumerOverviewTabViewModel* getViewModel() const { return m_viewModel; }
    QWidget* cardGrid() const { return m_cardGrid; }

private:
    ConsumerOverviewTabViewModel* m_viewModel;
    QWidget* m_cardGrid = nullptr;
};

} // namespace orvanta::gui::panels::consumers
