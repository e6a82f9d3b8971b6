#include "kafka/protocol/SocketChannel.h"

#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/TlsContext.h"

#include <QtNetwork/QHostAddress>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvanta::kafka::protocol {

namespace {

using Kind = ProtocolException::Kind;
constexpr int kSliceMs = 100;

// OpenSSL writes with write(2), which raises SIGPIPE on a closed peer; block it
// on this thread for the call and drop a pending one before unblocking.
class SigPipeGuard
{
public:
    SigPipeGuard()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &m_old);
    }
    ~SigPipeGuard()
    {
        if (!m_wasPending) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                sigset_t pipe;
                sigemptyset(&pipe);
                sigaddset(&pipe, SIGPIPE);
                const timespec zero { 0, 0 };
                sigtimedwait(&pipe, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_old;
    bool m_wasPending = false;
};

QString sslFailure(ssl_st* ssl, int rc)
{
    const int error = SSL_get_error(ssl, rc);
    const long verify = SSL_get_verify_result(ssl);
    if (verify != X509_V_OK)
        return QStringLiteral("certificate verification failed: %1")
            .arg(QString::fromLatin1(X509_verify_cert_error_string(verify)));
    const QString queue = TlsContext::takeOpenSslErrors();
    if (!queue.isEmpty())
        return queue;
    if (error == SSL_ERROR_SYSCALL)
        return errno != 0 ? QString::fromLocal8Bit(strerror(errno)) : QStringLiteral("the peer closed the connection");
    if (error == SSL_ERROR_ZERO_RETURN)
        return QStringLiteral("the peer closed the connection");
    return QStringLiteral("TLS error %1").arg(error);
}

} // namespace

SocketChannel::SocketChannel(const std::atomic<bool>& cancelled)
    : m_cancelled(cancelled)
{ }

SocketChannel::~SocketChannel()
{
    close();
}

void SocketChannel::close()
{
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool SocketChannel::isStale() const
{
    if (m_fd < 0)
        return true;
    pollfd pfd { m_fd, POLLIN, 0 };
    return ::poll(&pfd, 1, 0) != 0;
}

void SocketChannel::checkCancelled() const
{
    if (m_cancelled.load())
        throw ProtocolException(Kind::Cancelled, QStringLiteral("The request to %1 was cancelled").arg(peer()));
}

void SocketChannel::waitFor(Wait what, Deadline deadline, const char* during)
{
    for (;;) {
        checkCancelled();
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw ProtocolException(
                Kind::Timeout, QStringLiteral("Timed out %1 %2").arg(QLatin1String(during), peer()));
        pollfd pfd { m_fd, static_cast<short>(what == Wait::Read ? POLLIN : POLLOUT), 0 };
        const int rc = ::poll(&pfd, 1, static_cast<int>(qMin<qint64>(left.count(), kSliceMs)));
        if (rc > 0)
            return;
        if (rc < 0 && errno != EINTR)
            throw ProtocolException(Kind::Network,
                QStringLiteral("Waiting on %1 failed: %2").arg(peer(), QString::fromLocal8Bit(strerror(errno))));
    }
}

void SocketChannel::connect(const QString& host, int port, Deadline deadline)
{
    close();
    m_host = host;
    m_port = port;
    checkCancelled();
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const QByteArray hostBytes = host.toUtf8();
    const QByteArray portBytes = QByteArray::number(port);
    const int gai = getaddrinfo(hostBytes.constData(), portBytes.constData(), &hints, &addresses);
    if (gai != 0)
        throw ProtocolException(Kind::Network,
            QStringLiteral("Cannot resolve %1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(gai))));
    QString lastError;
    for (addrinfo* ai = addresses; ai; ai = ai->ai_next) {
        m_fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (m_fd < 0) {
            lastError = QString::fromLocal8Bit(strerror(errno));
            continue;
        }
        const int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int rc = ::connect(m_fd, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            try {
                waitFor(Wait::Write, deadline, "connecting to");
            } catch (...) {
                freeaddrinfo(addresses);
                close();
                throw;
            }
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
            rc = error == 0 ? 0 : -1;
            errno = error;
        }
        if (rc == 0) {
            freeaddrinfo(addresses);
            return;
        }
        lastError = QString::fromLocal8Bit(strerror(errno));
        ::close(m_fd);
        m_fd = -1;
    }
    freeaddrinfo(addresses);
    throw ProtocolException(Kind::Network, QStringLiteral("Cannot connect to %1: %2").arg(peer(), lastError));
}

void SocketChannel::startTls(const TlsContext& context, Deadline deadline)
{
    ERR_clear_error();
    m_ssl = SSL_new(context.handle());
    if (!m_ssl)
        throw ProtocolException(Kind::Tls, QStringLiteral("Cannot start TLS: %1").arg(TlsContext::takeOpenSslErrors()));
    SSL_set_fd(m_ssl, m_fd);
    const QByteArray hostBytes = m_host.toUtf8();
    const bool isAddress = !QHostAddress(m_host).isNull();
    if (!isAddress)
        SSL_set_tlsext_host_name(m_ssl, hostBytes.constData());
    if (context.verifyHostname()) {
        X509_VERIFY_PARAM* param = SSL_get0_param(m_ssl);
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        const int ok = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, hostBytes.constData())
                                 : X509_VERIFY_PARAM_set1_host(param, hostBytes.constData(), 0);
        if (ok != 1)
            throw ProtocolException(Kind::Tls, QStringLiteral("Cannot check the host name %1").arg(m_host));
    }
    SigPipeGuard guard;
    for (;;) {
        const int rc = SSL_connect(m_ssl);
        if (rc == 1)
            return;
        const int error = SSL_get_error(m_ssl, rc);
        if (error == SSL_ERROR_WANT_READ)
            waitFor(Wait::Read, deadline, "in the TLS handshake with");
        else if (error == SSL_ERROR_WANT_WRITE)
            waitFor(Wait::Write, deadline, "in the TLS handshake with");
        else
            throw ProtocolException(
                Kind::Tls, QStringLiteral("TLS handshake with %1 failed: %2").arg(peer(), sslFailure(m_ssl, rc)));
    }
}

void SocketChannel::writeAll(const QByteArray& data, Deadline deadline)
{
    if (m_fd < 0)
        throw ProtocolException(Kind::Network, QStringLiteral("Not connected to %1").arg(peer()));
    SigPipeGuard guard;
    qsizetype done = 0;
    while (done < data.size()) {
        checkCancelled();
        const int chunk = static_cast<int>(qMin<qsizetype>(data.size() - done, 1 << 20));
        if (m_ssl) {
            ERR_clear_error();
            const int rc = SSL_write(m_ssl, data.constData() + done, chunk);
            if (rc > 0) {
                done += rc;
                continue;
            }
            const int error = SSL_get_error(m_ssl, rc);
            if (error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ) {
                waitFor(error == SSL_ERROR_WANT_READ ? Wait::Read : Wait::Write, deadline, "sending to");
                continue;
            }
            throw ProtocolException(
                Kind::Network, QStringLiteral("Sending to %1 failed: %2").arg(peer(), sslFailure(m_ssl, rc)));
        }
        const ssize_t rc = ::send(m_fd, data.constData() + done, static_cast<size_t>(chunk), MSG_NOSIGNAL);
        if (rc > 0) {
            done += rc;
        } else if (rc < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            waitFor(Wait::Write, deadline, "sending to");
        } else {
            throw ProtocolException(Kind::Network,
                QStringLiteral("Sending to %1 failed: %2").arg(peer(), QString::fromLocal8Bit(strerror(errno))));
        }
    }
}

QByteArray SocketChannel::readExactly(qsizetype size, Deadline deadline)
{
    if (m_fd < 0)
        throw ProtocolException(Kind::Network, QStringLiteral("Not connected to %1").arg(peer()));
    QByteArray buffer(size, Qt::Uninitialized);
    qsizetype done = 0;
    SigPipeGuard guard;
    while (done < size) {
        checkCancelled();
        const int chunk = static_cast<int>(qMin<qsizetype>(size - done, 1 << 20));
        if (m_ssl) {
            ERR_clear_error();
            const int rc = SSL_read(m_ssl, buffer.data() + done, chunk);
            if (rc > 0) {
                done += rc;
                continue;
            }
            const int error = SSL_get_error(m_ssl, rc);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                waitFor(
                    error == SSL_ERROR_WANT_READ ? Wait::Read : Wait::Write, deadline, "waiting for an answer from");
                continue;
            }
            throw ProtocolException(
                Kind::Network, QStringLiteral("The connection to %1 broke: %2").arg(peer(), sslFailure(m_ssl, rc)));
        }
        const ssize_t rc = ::recv(m_fd, buffer.data() + done, static_cast<size_t>(chunk), 0);
        if (rc > 0) {
            done += rc;
        } else if (rc == 0) {
            throw ProtocolException(Kind::Network, QStringLiteral("%1 closed the connection").arg(peer()));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            waitFor(Wait::Read, deadline, "waiting for an answer from");
        } else {
            throw ProtocolException(Kind::Network,
                QStringLiteral("The connection to %1 broke: %2").arg(peer(), QString::fromLocal8Bit(strerror(errno))));
        }
    }
    return buffer;
}

} // namespace orvanta::kafka::protocol
