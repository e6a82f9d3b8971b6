#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "kafka/model/ConfigEntry.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "widgets/controls/table/KeyValueTableOptions.h"

class QWidget;

namespace orvanta::gui::panels::topics::settings {

// The key/value table options of a topic's Settings tab: its configuration
// entries, loaded through the facade under the main window's busy mask.
class TopicSettingsTableOptions
{
public:
    using Options = widgets::controls::table::KeyValueTableOptions<pt::model::kafka::ConfigEntry>;

    // The mask node is where the busy mask goes when the main window has none.
    TopicSettingsTableOptions(const model::cluster::ClusterContext& context, const pt::model::InternalTopic& topic,
        const Services& services, QWidget* maskNode = nullptr);

    const Options& getKeyValueTableOptions() const { return m_options; }

private:
    Options m_options;
};

} // namespace orvanta::gui::panels::topics::settings
