/*
 * Runs a task behind the mask of the node's whole window, with a minimum display time of zero; the
 * node must not be null.
 */
#include "widgets/masker/WidgetMasker.h"

namespace orvanta::widgets::masker {

MaskerPaneWidget* WidgetMasker::maskPaneOf(QWidget* node)
{
    QWidget* window = node->window();
    // Searching only direct children keeps one pane per window and skips panes laid over inner
    // widgets.
    if (auto* existing = window->findChild<MaskerPaneWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new MaskerPaneWidget(window);
}

void WidgetMasker::executeWithMasker(common::masker::MaskerService& service, QWidget* node, const QString& text,
    std::shared_ptr<common::task::BackgroundTaskBase> task)
{
    service.executeWithMasterMinDisplayTime(maskPaneOf(node), text, std::move(task), std::chrono::milliseconds(0));
}

} // namespace orvanta::widgets::masker
