#pragma once

#include "common/binding/ObservableList.h"
#include "model/dto/InternalBrokerConfig.h"
#include "widgets/controls/table/KeyValueTableOptions.h"

#include <memory>

namespace orvanta::gui::panels::brokers {

// How the Settings tab's key/value table shows the selected broker's
// configuration: name and value of each entry, over the given list. The
// value of an entry the broker marks sensitive reads "[hidden]" in the
// table, its filter and its copy.
class BrokerConfigTableOptions
{
public:
    using Options = widgets::controls::table::KeyValueTableOptions<pt::model::InternalBrokerConfig>;
    using List = common::binding::ObservableList<pt::model::InternalBrokerConfig>;

    explicit BrokerConfigTableOptions(std::shared_ptr<List> entries);

    const Options& getOptions() const { return m_options; }

    static std::optional<QString> shownValue(const pt::model::InternalBrokerConfig& entry);

private:
    Options m_options;
};

} // namespace orvanta::gui::panels::brokers
