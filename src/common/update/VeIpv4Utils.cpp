#include "common/update/VeIpv4Utils.h"

#include <QtNetwork/QHostInfo>
#include <QtNetwork/QNetworkInterface>
#include <atomic>

namespace orvanta::common::update {

namespace {

std::atomic<qint64> kept { 0 };

qint64 lookUp()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return 0;
    const QHostAddress address = info.addresses().first();
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip() != address)
                continue;
            const QString hardware = interface.hardwareAddress();
            if (hardware.isEmpty())
                return 0;
            qint64 number = 0;
            for (const QString& part : hardware.split(QLatin1Char(':'))) {
                bool ok = false;
                const int byte = part.toInt(&ok, 16);
                if (!ok)
                    return 0;
                number = (number << 8) + byte;
            }
            return number;
        }
    }
    return 0;
}

} // namespace

qint64 VeIpv4Utils::getMacAddr()
{
    if (const qint64 known = kept.load())
        return known;
    const qint64 found = lookUp();
    kept.store(found);
    return found;
}

} // namespace orvanta::common::update
