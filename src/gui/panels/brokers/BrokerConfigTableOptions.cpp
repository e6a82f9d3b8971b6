/*
 * Builds the options of a two-column key/value table over a shared list of broker configuration
 * entries. The name comes straight from the entry, while the value passes through shownValue(),
 * which masks sensitive ones.
 */
#include "gui/panels/brokers/BrokerConfigTableOptions.h"

#include "common/localization/Localization.h"

namespace orvanta::gui::panels::brokers {

using common::localization::Localization;
using pt::model::InternalBrokerConfig;

BrokerConfigTableOptions::BrokerConfigTableOptions(std::shared_ptr<List> entries)
{
    m_options
        = Options::builder()
              .nameFunction([](const InternalBrokerConfig& entry) { return std::optional<QString>(entry.getName()); })
              .valueFunction(&BrokerConfigTableOptions::shownValue)
              .retrieveLogic([entries](common::binding::ObservableListProperty<InternalBrokerConfig>& items) {
                  // The lambda holds its own shared pointer, so the list lives at least as long as
                  // the options do.
                  items.set(entries);
              })
              .columnKey(QStringLiteral("Key"))
              .columnValue(QStringLiteral("Value"))
              .searchFieldPromptText(Localization::lang(QStringLiteral("Filter config")))
              .tablePlaceholderText(QStringLiteral("No broker config (maybe due to permissions)"))
              .allowRefresh(false)
              .build();
}

std::optional<QString> BrokerConfigTableOptions::shownValue(const InternalBrokerConfig& entry)
{
    // The flag is tested before the value is read, so a sensitive entry reads "[hidden]" even when
    // it has no value.
    if (entry.isSensitive()) {
        return QStringLiteral("[hidden]");
    }
    return entry.getValue();
}

} // namespace orvanta::gui::panels::brokers
