/*
 * Sets a context to SSL_VERIFY_NONE, so a client handshake continues whatever chain arrives.
 */
#include "common/security/TrustAllX509TrustManager.h"

#include <openssl/ssl.h>

namespace orvanta::common::security {

void TrustAllX509TrustManager::configure(ssl_ctx_st* context) const
{
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
}

} // namespace orvanta::common::security
