#pragma once

#include "kafka/protocol/ProtocolConfig.h"

struct ssl_ctx_st;

namespace orvanta::kafka::protocol {

// An OpenSSL client context made from the trust and key material of the
// configuration. Throws ProtocolException (Tls) when the material cannot be read.
class TlsContext
{
public:
    explicit TlsContext(const ProtocolConfig& config);
    ~TlsContext();

    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* handle() const { return m_ctx; }
    bool verifyHostname() const { return m_verifyHostname; }

    // The OpenSSL error queue as text (emptied on reading).
    static QString takeOpenSslErrors();

private:
    void configure(const ProtocolConfig& config);

    ssl_ctx_st* m_ctx = nullptr;
    bool m_verifyHostname;
};

} // namespace orvanta::kafka::protocol
