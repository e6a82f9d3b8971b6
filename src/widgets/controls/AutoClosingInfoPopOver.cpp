#include "widgets/controls/AutoClosingInfoPopOver.h"

#include "widgets/util/NodeUtils.h"

namespace orvanta::widgets::controls {

AutoClosingInfoPopOver::AutoClosingInfoPopOver(QWidget* content, QWidget* parent)
    : PopOver(content, parent)
    , m_closeDelay(kCloseDelay)
{
    setDetachable(false);
    setAutoFix(true);
    setAutoHide(true);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(m_closeDelay);
    connect(&m_closeTimer, &QTimer::timeout, this, &PopOver::hide);
    connect(this, &PopOver::showingChanged, this, [this](bool showing) {
        if (showing && !m_closeTimer.isActive()) {
            m_closeTimer.start();
        }
    });
}

AutoClosingInfoPopOver* AutoClosingInfoPopOver::autoClosingPopOver(const QString& text, QWidget* parent)
{
    return new AutoClosingInfoPopOver(getLabel(text), parent);
}

QLabel* AutoClosingInfoPopOver::getLabel(const QString& text)
{
    auto* label = new QLabel(text);
    util::NodeUtils::addStyleClass(label, QStringLiteral("default-popup-text"));
    return label;
}

} // namespace orvanta::widgets::controls
