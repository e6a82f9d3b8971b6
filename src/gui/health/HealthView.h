#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QListView;

namespace orvanta::gui::health {

class HealthLogModel;

// The health log panel: the run's health lines, time-stamped, newest at the
// bottom, with an "Autoscroll" switch. Disabled until the first line arrives.
class HealthView : public QWidget
{
    Q_OBJECT

public:
    explicit HealthView(QWidget* parent = nullptr);
    ~HealthView() override;

    QListView* console() const { return m_console; }
    QCheckBox* autoscroll() const { return m_autoscroll; }
    // How many delayed scrolls were asked for (the end is reached 300 ms later).
    int scrollRequests() const { return m_scrollRequests; }

private:
    void initialize();
    void onLinesChanged();

    HealthLogModel* m_model = nullptr;
    QListView* m_console = nullptr;
    QCheckBox* m_autoscroll = nullptr;
    int m_scrollRequests = 0;
};

} // namespace orvanta::gui::health
