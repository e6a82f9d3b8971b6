#pragma once

#include "logic/state/BrokerWithDiskUsage.h"

#include <QtCore/QObject>
#include <optional>

namespace orvanta::gui::panels::brokers {

// The four figures of the selected broker's Overview tab: segment size and
// count, host and port. They follow the broker handed to show(); an empty
// selection keeps the last figures (the cards are hidden meanwhile).
class BrokerOverviewTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString segmentSize READ segmentSize NOTIFY changed)
    Q_PROPERTY(QString segmentCountText READ segmentCountText NOTIFY changed)
    Q_PROPERTY(QString host READ host NOTIFY changed)
    Q_PROPERTY(QString portText READ portText NOTIFY changed)
    Q_PROPERTY(bool brokerShown READ brokerShown NOTIFY changed)

public:
    explicit BrokerOverviewTabViewModel(QObject* parent = nullptr);

    void show(const std::optional<logic::state::BrokerWithDiskUsage>& broker);

    QString segmentSize() const { return m_segmentSize; }
    // -1 before a broker is shown and for a count the cluster did not give.
    int segmentCount() const { return m_segmentCount; }
    QString segmentCountText() const { return m_segmentCountText; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    bool brokerShown() const { return m_brokerShown; }

Q_SIGNALS:
    void changed();

private:
    QString m_segmentSize = QStringLiteral("unknown");
    int m_segmentCount = -1;
    QString m_segmentCountText = QStringLiteral("-1");
    QString m_host = QStringLiteral("unknown");
    int m_port = -1;
    bool m_brokerShown = false;
};

} // namespace orvanta::gui::panels::brokers
