#pragma once

#include <QtWidgets/QToolButton>

namespace orvanta::widgets::controls {

// The title bar of a collapsible section: a checkable button as wide as the
// section, checked while the section is open. The title sits at the left and
// the arrow at the right end, pointing down while open and right while closed.
class TitledPaneButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TitledPaneButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvanta::widgets::controls
