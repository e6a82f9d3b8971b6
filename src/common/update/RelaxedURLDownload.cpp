#include "common/update/RelaxedURLDownload.h"

#include "common/exception/VeError.h"
#include "common/security/SslFactory.h"

namespace orvanta::common::update {

void RelaxedURLDownload::setupSSL(TlsSettings& settings)
{
    try {
        auto factory = std::make_shared<const security::SslFactory>();
        const auto trust = factory->trustManagers().value(0);
        settings.factory = factory; // without a default trust manager the context uses the platform's
        settings.trustAll = trust && trust->trustsAll();
    } catch (...) {
        throw exception::VeError(std::current_exception());
    }
}

} // namespace orvanta::common::update
