#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QListView;

namespace Ui {
class Health;
}

namespace orvanta::gui::health {

class HealthLogModel;

// The health log panel: the run's health lines, time-stamped, newest at the
// bottom, with an "Autoscroll" switch. Disabled until the first line arrives.
class HealthView : public QWidget
{
    Q_OBJECT
    // The colours of error and success lines, set by the style sheet; other
    // lines take the console's text colour.
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor)
    Q_PROPERTY(QColor successColor READ successColor WRITE setSuccessColor)

public:
    explicit HealthView(QWidget* parent = nullptr);
    ~HealthView() override;

    QListView* console() const { return m_console; }
    QCheckBox* autoscroll() const { return m_autoscroll; }
    // How many delayed scrolls were asked for (the end is reached 300 ms later).
    int scrollRequests() const { return m_scrollRequests; }
    // How many of them have not run yet.
    int pendingScrolls() const { return m_pendingScrolls; }

    QColor errorColor() const;
    void setErrorColor(const QColor& color);
    QColor successColor() const;
    void setSuccessColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialize();
    void onLinesChanged();

    std::unique_ptr<Ui::Health> m_ui;
    HealthLogModel* m_model = nullptr;
    QListView* m_console = nullptr;
    QCheckBox* m_autoscroll = nullptr;
    int m_scrollRequests = 0;
    int m_pendingScrolls = 0;
    QColor m_errorColor;
    QColor m_successColor;
};

} // namespace orvanta::gui::health
