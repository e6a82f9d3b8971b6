#pragma once

#include <QtWidgets/QWidget>
#include <memory>

namespace Ui {
class BrokerOverviewTab;
}

namespace orvanta::gui::panels::brokers {

class BrokerOverviewTabViewModel;

// The Overview tab: four cards with the selected broker's segment size and
// count, host and port; shown only while a broker is selected.
class BrokerOverviewTabView : public QWidget
{
    Q_OBJECT

public:
    // The hint switch decides whether the cards' information icons show.
    BrokerOverviewTabView(BrokerOverviewTabViewModel* viewModel, QObject* preferences, QWidget* parent = nullptr);
    ~BrokerOverviewTabView() override;

    BrokerOverviewTabViewModel* viewModel() const { return m_viewModel; }
    QWidget* cardGrid() const;

private:
    std::unique_ptr<Ui::BrokerOverviewTab> m_ui;
    BrokerOverviewTabViewModel* m_viewModel;
};

} // namespace orvanta::gui::panels::brokers
