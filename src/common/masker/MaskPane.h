#pragma once

#include <QtCore/QString>
#include <memory>

namespace orvanta::common::masker {

// An overlay that covers content while work runs: when visible it blocks
// input to what lies beneath and shows a progress indicator with a text.
// Implemented by a widget; called on the application thread only.
class MaskPane
{
public:
    MaskPane()
        : m_alive(std::make_shared<bool>(true))
    { }
    virtual ~MaskPane() { *m_alive = false; }
    MaskPane(const MaskPane&) = delete;
    MaskPane& operator=(const MaskPane&) = delete;

    virtual void setMaskVisible(bool visible) = 0;
    virtual bool isMaskVisible() const = 0;
    virtual void setMaskText(const QString& text) = 0;
    virtual QString maskText() const = 0;

    // False once the pane is destroyed; jobs posted for it check this first.
    std::shared_ptr<const bool> aliveToken() const { return m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};

} // namespace orvanta::common::masker
