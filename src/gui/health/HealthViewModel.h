#pragma once

#include "common/binding/ObservableList.h"
#include "gui/health/StatEntry.h"

namespace orvanta::pt::model {
class Statistics;
}

namespace orvanta::gui::health {

// The health log of the run: one list of lines for the process, at most
// kMaxEntries, fed by the statistics events of the application event bus.
// Events may come from any thread; the lines change on the application
// thread only.
class HealthViewModel
{
public:
    static constexpr qsizetype kMaxEntries = 500;

    // Subscribes the one statistics listener on first use.
    HealthViewModel();

    static void ensureInitialised();
    static common::binding::ObservableList<StatEntry>& statEntries();
    // Appends the six lines of one snapshot (application thread).
    static void appendBlock(const pt::model::Statistics& statistics);
    // "unknown" without a controller, else its id.
    static QString getControllerId(const pt::model::Statistics& statistics);
};

} // namespace orvanta::gui::health
