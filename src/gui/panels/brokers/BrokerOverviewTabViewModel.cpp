#include "gui/panels/brokers/BrokerOverviewTabViewModel.h"

#include "common/util/VeBytesFormatter.h"

namespace orvanta::gui::panels::brokers {

BrokerOverviewTabViewModel::BrokerOverviewTabViewModel(QObject* parent)
    : QObject(parent)
{ }

void BrokerOverviewTabViewModel::show(const std::optional<logic::state::BrokerWithDiskUsage>& broker)
{
    m_brokerShown = broker.has_value();
    if (broker) {
        m_host = broker->broker.getHost();
        m_port = broker->broker.getPort();
        // A broker the statistics know nothing about carries a disk usage of
        // its id alone: unknown figures, not zero ones.
        const auto& usage = broker->diskUsageDTO;
        m_segmentSize = usage.getSegmentSize()
            ? common::util::VeBytesFormatter::byteCountToDisplaySize(*usage.getSegmentSize(), 2)
            : QStringLiteral("N/A");
        m_segmentCount = usage.getSegmentCount().value_or(-1);
        m_segmentCountText
            = usage.getSegmentCount() ? QString::number(*usage.getSegmentCount()) : QStringLiteral("N/A");
    }
    Q_EMIT changed();
}

} // namespace orvanta::gui::panels::brokers
