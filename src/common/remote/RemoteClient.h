#pragma once

namespace orvanta::common::remote {

// The second start's side of the single-instance channel: pings the channel
// of the port (see InstanceChannel).
class RemoteClient
{
public:
    static constexpr int ConnectTimeoutMs = 1000;

    explicit RemoteClient(int port)
        : m_port(port)
    { }

    // True when an instance of this program answered; never throws.
    bool ping() const;

private:
    int m_port;
};

} // namespace orvanta::common::remote
