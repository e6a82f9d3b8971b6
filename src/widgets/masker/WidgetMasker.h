#pragma once

#include "common/masker/MaskerService.h"
#include "widgets/masker/MaskerPaneWidget.h"

namespace orvanta::widgets::masker {

// Covers the window of a widget with its mask pane while a task runs.
class WidgetMasker
{
public:
    // The mask pane of the node's window: the one put there by an earlier
    // call, else a new one.
    static MaskerPaneWidget* maskPaneOf(QWidget* node);

    static void executeWithMasker(common::masker::MaskerService& service, QWidget* node, const QString& text,
        std::shared_ptr<common::task::BackgroundTaskBase> task);
};

} // namespace orvanta::widgets::masker
