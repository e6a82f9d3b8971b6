#pragma once

// A loopback TLS (or plain) server for tests, on a thread of its own: serves
// each connection with a fixed HTTP answer. Header-only.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orvanta::tests {

class TlsTestServer
{
public:
    struct Options
    {
        QString certificateFile; // PEM chain; empty: plain TCP
        QString keyFile;
        QString clientCaFile; // when set, a client certificate from this CA is required
        int maxVersion = 0; // e.g. TLS1_2_VERSION to test older peers
    };
    // Makes the answer from the request head (everything up to the blank line).
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    TlsTestServer(const Options& options, Handler handler)
        : m_handler(std::move(handler))
    {
        ::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the test
        if (!options.certificateFile.isEmpty()) {
            m_ctx = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate_chain_file(m_ctx, options.certificateFile.toLocal8Bit().constData());
            SSL_CTX_use_PrivateKey_file(m_ctx, options.keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
            if (options.maxVersion)
                SSL_CTX_set_max_proto_version(m_ctx, options.maxVersion);
            if (!options.clientCaFile.isEmpty()) {
                SSL_CTX_load_verify_locations(m_ctx, options.clientCaFile.toLocal8Bit().constData(), nullptr);
                SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
            }
        }
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~TlsTestServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
        if (m_ctx)
            SSL_CTX_free(m_ctx);
    }

    quint16 port() const { return m_port; }
    int connections() const { return m_connections; }
    int handshakeFailures() const { return m_handshakeFailures; }
    QByteArray lastRequest() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastRequest;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd fd { m_listen, POLLIN, 0 };
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            timeval timeout { 5, 0 };
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            SSL* ssl = nullptr;
            if (m_ctx) {
                ssl = SSL_new(m_ctx);
                SSL_set_fd(ssl, client);
                if (SSL_accept(ssl) != 1) {
                    ++m_handshakeFailures;
                    ERR_clear_error();
                    SSL_free(ssl);
                    ::close(client);
                    continue;
                }
            }
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n")) {
                const int n
                    = ssl ? SSL_read(ssl, buffer, sizeof buffer) : int(::recv(client, buffer, sizeof buffer, 0));
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            {
                std::lock_guard lock(m_mutex);
                m_lastRequest = request;
            }
            const QByteArray answer = m_handler(request);
            if (ssl) {
                SSL_write(ssl, answer.constData(), int(answer.size()));
                SSL_shutdown(ssl);
                SSL_free(ssl);
            } else {
                ::send(client, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
            }
            ERR_clear_error();
            ::close(client);
        }
    }

    Handler m_handler;
    SSL_CTX* m_ctx = nullptr;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_handshakeFailures { 0 };
    mutable std::mutex m_mutex;
    QByteArray m_lastRequest;
    std::thread m_thread;
};

inline QByteArray httpAnswer(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

} // namespace orvanta::tests
