#pragma once

#include "widgets/controls/PopOver.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <chrono>

namespace orvanta::widgets::controls {

// A pop-over that closes by itself 1500 ms after it opens, or earlier on a
// click elsewhere. Opening it again while the timer still runs does not
// restart the timer.
class AutoClosingInfoPopOver : public PopOver
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCloseDelay { 1500 };

    explicit AutoClosingInfoPopOver(QWidget* content, QWidget* parent = nullptr);

    // A new pop-over of the text; not yet shown.
    static AutoClosingInfoPopOver* autoClosingPopOver(const QString& text, QWidget* parent = nullptr);
    static QLabel* getLabel(const QString& text);

    std::chrono::milliseconds closeDelay() const { return m_closeDelay; }
    bool isCloseTimerRunning() const { return m_closeTimer.isActive(); }

private:
    std::chrono::milliseconds m_closeDelay;
    QTimer m_closeTimer;
};

} // namespace orvanta::widgets::controls
