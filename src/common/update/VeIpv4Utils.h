#pragma once

#include <QtCore/QtGlobal>

namespace orvanta::common::update {

class VeIpv4Utils
{
public:
    // The hardware address of the interface that carries the local host's
    // address, read big-endian as a number; 0 when there is none. A found
    // number is kept for the process, 0 is tried again on the next call.
    static qint64 getMacAddr();
};

} // namespace orvanta::common::update
