#pragma once

#include "common/http/URLDownload.h"

namespace orvanta::common::update {

// The update check's download: TLS 1.3 (TLS 1.2 peers accepted) with the
// trust of the application's default trust manager, or the platform's when
// none is installed; the server's chain and host name are verified.
class RelaxedURLDownload : public http::URLDownload
{
public:
    using URLDownload::URLDownload;

protected:
    // Throws VeError when no TLS context can be made.
    void setupSSL(TlsSettings& settings) override;
};

} // namespace orvanta::common::update
