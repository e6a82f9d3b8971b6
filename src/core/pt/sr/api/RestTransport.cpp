/*
 * Carries out REST requests over libcurl. execute() walks the configured base addresses and
 * decides on retries; performOnce() makes one exchange and returns an Attempt with an answer or a
 * failure. For an exchange the option setters point libcurl at a Transfer on the stack, where the
 * callbacks leave flags that performTransfer() turns into an error text. Handles come from the
 * transport's pool, so connections can outlive a request. Calls share that pool under its mutex,
 * the index of the address that last answered, and the process-wide reuse switch.
 */
#include "pt/sr/api/RestTransport.h"

#include "common/logging/Logger.h"
#include "common/security/SslFactory.h"
#include "common/security/TrustAllX509TrustManager.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/RestIoException.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <curl/curl.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvanta::pt::sr::api {

namespace {

using Clock = std::chrono::steady_clock;

// Answers larger than this are refused instead of filling the memory.
constexpr qsizetype kMaxAnswerBytes = 64 * 1024 * 1024;
// The read time-out ends a silent answer; a whole answer must also arrive
// within the connect time-out and this many read time-outs, so one that
// trickles in cannot hold a call for ever.
constexpr int kAnswerDeadlineReadTimeouts = 5;

// libcurl's global set-up has to be done before handles are made. Every transport asks for it in
// its constructor, and call_once lets the first one do it while others on other threads wait.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// State shared with libcurl's callbacks during one transfer.
struct Transfer
{
    // Holds the body of the latest answer only; onHeader empties it when a further answer begins.
    QByteArray body;
    bool tooLarge = false;
    // The raw header value, read later by retryDelay(); absent when the latest answer had no such
    // header.
    std::optional<QByteArray> retryAfter;
    int connectTimeoutMs = 0;
    int readTimeoutMs = 0;
    bool connectTimedOut = false;
    // Start of the current silence. It is moved forward by onOpenSocket and onProgress, and
    // compared with the read time-out in onProgress.
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool readTimedOut = false;
    // Borrowed from the settings, which outlive the transfer; null when no TLS stores are
    // configured.
    const common::security::SslFactory* ssl = nullptr;
    // Text of an exception caught in onSslContext, carried past libcurl to performTransfer().
    QString tlsError;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the buffer never grows past the limit; an answer of exactly
    // 67108864 bytes still passes. Returning fewer bytes than were offered makes libcurl end the
    // transfer with a write error, and tooLarge tells performTransfer() the real reason.
    if (transfer->body.size() + qsizetype(bytes) > kMaxAnswerBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // libcurl passes one header line per call, not zero-terminated, hence the explicit length.
    // Trimming takes off the line end, too.
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    if (line.startsWith("HTTP/")) {
        // a new answer (after a redirect or an interim answer): forget the last one's
        transfer->retryAfter.reset();
        transfer->body.clear();
    } else if (line.toLower().startsWith("retry-after:")) {
        // Header names are compared without regard to case, but the value is cut from the original
        // line. "Retry-After: 2" loses its first 12 characters and is trimmed to "2".
        transfer->retryAfter = line.mid(qsizetype(sizeof("retry-after:") - 1)).trimmed();
    }
    return bytes;
}

// The connect time-out bounds the TCP connection alone, as the socket is
// connected here before libcurl takes it; the TLS handshake that follows is
// bounded by the read time-out (onProgress), so a slow peer's handshake is
// not taken for an unreachable one.
curl_socket_t onOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* address)
{
    auto* transfer = static_cast<Transfer*>(user);
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    // Sockets for other purposes are handed over unconnected, matching onSocketOptions, which
    // tells libcurl to treat only IPCXN sockets as connected.
    if (fd < 0 || purpose != CURLSOCKTYPE_IPCXN)
        return fd < 0 ? CURL_SOCKET_BAD : fd;
    // Without O_NONBLOCK the connect call would wait for as long as the system likes, and the
    // connect time-out would have no hold on it.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(fd, &address->addr, address->addrlen);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd waiting { fd, POLLOUT, 0 };
        int ready = 0;
        const auto deadline = Clock::now() + std::chrono::milliseconds(transfer->connectTimeoutMs);
        do {
            // The remaining time is worked out anew in each round, so a signal that interrupts
            // poll() doesn't extend the time-out. With 1500 ms allowed and an interruption after
            // 600 ms, the next wait is 900 ms. The lower bound of 0 matters because a negative
            // value would make poll() wait without end.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            ready = ::poll(&waiting, 1, int(std::max<qint64>(0, left.count())));
        } while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // poll() also reports a socket as writable when the connection failed, so readiness alone
        // proves nothing; SO_ERROR tells a refused connection from an established one.
        if (ready == 0) {
            transfer->connectTimedOut = true;
            result = -1;
        } else if (ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            result = 0;
        } else {
            result = -1;
        }
    }
    if (result != 0) {
        ::close(fd);
        // The socket was closed above, since libcurl never gets to own it when CURL_SOCKET_BAD is
        // returned.
        return CURL_SOCKET_BAD;
    }
    // Starts the silence count afresh, so time spent connecting is not charged to the read
    // time-out.
    transfer->lastActivity = Clock::now();
    return fd;
}

int onSocketOptions(void*, curl_socket_t, curlsocktype purpose)
{
    // onOpenSocket connects the sockets made for a connection, and only those.
    return purpose == CURLSOCKTYPE_IPCXN ? CURL_SOCKOPT_ALREADY_CONNECTED : CURL_SOCKOPT_OK;
}

// The read time-out: no byte moved for that long ends the transfer.
int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto* transfer = static_cast<Transfer*>(user);
    const auto now = Clock::now();
    // Any change in either direction counts as activity, so a long upload keeps the transfer alive
    // as well as a long download. libcurl calls this regularly even while nothing moves, which is
    // what lets the silence be noticed.
    if (downloaded != transfer->lastDown || uploaded != transfer->lastUp) {
        transfer->lastDown = downloaded;
        transfer->lastUp = uploaded;
        transfer->lastActivity = now;
        return 0;
    }
    if (now - transfer->lastActivity > std::chrono::milliseconds(transfer->readTimeoutMs)) {
        transfer->readTimedOut = true;
        // A non-zero result makes libcurl abort the transfer; readTimedOut lets performTransfer()
        // report a time-out instead of an abort by callback.
        return 1;
    }
    return 0;
}

// Called by libcurl once it has prepared the OpenSSL context of a new connection, so applyTo()
// works on top of libcurl's own settings.
CURLcode onSslContext(CURL*, void* sslContext, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer->ssl)
        return CURLE_OK;
    try {
        transfer->ssl->applyTo(static_cast<SSL_CTX*>(sslContext));
        return CURLE_OK;
    } catch (const std::exception& e) {
        // An exception must not travel through libcurl's C code. It ends here as an error code,
        // and its text is kept for the message.
        transfer->tlsError = QString::fromUtf8(e.what());
        return CURLE_SSL_CERTPROBLEM;
    }
}

// Retry-After as seconds or as an HTTP date; nullopt when unreadable.
std::optional<std::chrono::milliseconds> retryDelay(const QByteArray& value)
{
    bool ok = false;
    const qint64 seconds = value.toLongLong(&ok);
    // A number is taken as seconds: "2" gives 2000 ms, and a negative number gives no wait.
    // execute() then limits the result to retryMaxPeriodMs.
    if (ok)
        return std::chrono::milliseconds(std::max<qint64>(0, seconds) * 1000);
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
    if (!when.isValid())
        return std::nullopt;
    // A date is turned into the time left from now; one already past gives 0, meaning an immediate
    // retry.
    return std::chrono::milliseconds(std::max<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(when)));
}

// Sorts libcurl's codes into the kinds callers can act on. Transfers stopped by the callbacks
// arrive here as Other or Connect, and performTransfer() corrects the kind from its flags where a
// time-out was the cause.
RestIoException::Kind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return RestIoException::Kind::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return RestIoException::Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CLIENTCERT:
        return RestIoException::Kind::Tls;
    default:
        return RestIoException::Kind::Other;
    }
}

QByteArray basicCredentials(const QString& user, const QString& password)
{
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

// One switch for all transports of the process; atomic because requests on any thread read it.
std::atomic<bool> g_connectionReuse { true };

} // namespace

// The idle libcurl handles of one transport. A handle keeps its connections
// open after a request; the next request that takes it reuses one of them when
// it goes to the same address with the same settings.
struct RestTransport::HandlePool
{
    // More idle handles than requests ever run at once are of no use.
    static constexpr std::size_t kMaxIdle = 16;

    // Guards idle. A handle in use belongs to its request alone and is not in the list, so no lock
    // is held while a transfer runs.
    std::mutex lock;
    std::vector<CURL*> idle;

    // The list holds plain pointers that it owns, so they are freed here; cleaning up a handle
    // closes its connections as well.
    ~HandlePool()
    {
        for (CURL* handle : idle)
            curl_easy_cleanup(handle);
    }

    std::unique_ptr<CURL, CurlDeleter> take()
    {
        if (g_connectionReuse.load()) {
            std::lock_guard guard(lock);
            if (!idle.empty()) {
                // The handle returned last is taken first, as its connection is the most likely to
                // be still open.
                CURL* handle = idle.back();
                idle.pop_back();
                return std::unique_ptr<CURL, CurlDeleter>(handle);
            }
        }
        // Reached when the pool is empty or reuse is off. The result may be null, which
        // performOnce() checks.
        return std::unique_ptr<CURL, CurlDeleter>(curl_easy_init());
    }

    // Back to the pool with its options cleared (they point at the finished
    // request's data) and its connections kept.
    void give(std::unique_ptr<CURL, CurlDeleter> handle)
    {
        // With reuse off, or with the pool full further down, the handle stays in the parameter
        // and is freed with its connections on return.
        if (!handle || !g_connectionReuse.load())
            return;
        curl_easy_reset(handle.get());
        std::lock_guard guard(lock);
        if (idle.size() < kMaxIdle)
            idle.push_back(handle.release());
    }
};

// Takes effect with the next take() or give(). Handles already idle are left in their pools,
// unused until reuse is turned on again or the transport goes.
void RestTransport::setConnectionReuse(bool reuse)
{
    g_connectionReuse.store(reuse);
}

bool RestTransport::connectionReuse()
{
    return g_connectionReuse.load();
}

// Outcome of one exchange with one address. performOnce() sets exactly one of response and
// failure, and execute() relies on it by reading response without a test once failure is empty.
struct RestTransport::Attempt
{
    // Set when an answer arrived.
    std::optional<Response> response;
    std::optional<QByteArray> retryAfter;
    // Set when the request could not be carried out.
    std::optional<RestIoException> failure;
};

RestTransport::RestTransport(SrClientSettings settings)
    : m_settings(std::move(settings))
    , m_handles(std::make_shared<HandlePool>())
{
    initCurlOnce();
    // Built once, as the credentials stay the same for the transport's life. If either half is
    // missing the text stays empty, and setRequestHeaders() then sends no Authorization header.
    if (m_settings.basicAuthUser && m_settings.basicAuthPassword)
        m_authorization = basicCredentials(*m_settings.basicAuthUser, *m_settings.basicAuthPassword);
    // A count of 0 or less becomes 1: one try and no retry.
    m_settings.maxAttempts = std::max(1, m_settings.maxAttempts);
}

QString RestTransport::encode(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString RestTransport::displayUrl(const QString& url)
{
    const QUrl parsed(url);
    // An address that cannot be parsed is not echoed, because it could still contain credentials
    // that there is no way to cut out.
    if (!parsed.isValid())
        return QStringLiteral("<invalid address>");
    return parsed.toDisplayString(QUrl::RemoveUserInfo);
}

QString RestTransport::urlOf(const QString& baseUrl, const Request& request) const
{
    QString url = baseUrl;
    // Request paths begin with "/", so all trailing slashes of the base go first: a base ending in
    // "/sr//" and the path "/subjects" give "/sr/subjects".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    url += request.path;
    QChar separator = QLatin1Char('?');
    // The first parameter follows "?", later ones "&". With deleted=true and subjectPrefix "a b"
    // in that order the result ends in "?deleted=true&subjectPrefix=a%20b".
    for (const auto& [name, value] : request.query) {
        url += separator + encode(name) + QLatin1Char('=') + encode(value);
        separator = QLatin1Char('&');
    }
    return url;
}

namespace {

// The address, the time-outs, the callbacks into the transfer and the redirects.
void setTransferOptions(CURL* h, const QByteArray& urlBytes, char* errorBuffer, Transfer& transfer,
    const SrClientSettings& settings, long deadlineMs)
{
    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its time-outs, which would be unfit for a process that
    // runs requests on several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // The TCP connection is held to the connect time-out by onOpenSocket;
    // libcurl's own bound covers it and the TLS handshake together.
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, onSocketOptions);
    // With the default time-outs this is 1500 + 4000 = 5500 ms. Set to the connect time-out alone,
    // it would cut off a handshake that the read time-out still allows.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(transfer.connectTimeoutMs) + long(transfer.readTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, deadlineMs);
    // Progress reporting is off by default in libcurl, and onProgress would then never be called;
    // the read time-out depends on this line.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (settings.followRedirects) {
        // The redirect count is limited to 10, and redirects stay within HTTP and HTTPS. The
        // overall deadline spans the whole chain, not each hop.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // CURLOPT_UNRESTRICTED_AUTH stays off: the Authorization header is not
        // sent to another host, port or scheme after a redirect.
    }
}

void setMethodAndBody(CURL* h, const RestTransport::Request& request)
{
    if (request.method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "POST" && request.jsonBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
    } else {
        // Replaces just the method's name. For a PUT, the body options below make libcurl prepare
        // a POST, which then goes out under the name PUT; a DELETE has no body here and is sent as
        // a plain request.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }
    if (request.jsonBody) {
        // libcurl keeps this pointer without copying the bytes, so the request must stay alive and
        // unchanged until the transfer has ended.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.jsonBody->constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.jsonBody->size()));
    }
}

// The JSON headers and the registry's basic credentials.
std::unique_ptr<curl_slist, SlistDeleter> setRequestHeaders(
    CURL* h, const RestTransport::Request& request, const QByteArray& authorization)
{
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto addHeader = [&headers](const QByteArray& header) {
        // Appending to an empty list creates it, and later calls return the same head; release()
        // and reset() pass the ownership through the C function.
        headers.reset(curl_slist_append(headers.release(), header.constData()));
    };
    addHeader("Accept: application/json");
    if (request.jsonBody)
        addHeader("Content-Type: application/json");
    // A header name without a value removes the header. Without this libcurl may announce a larger
    // body with "Expect: 100-continue" and pause for the server's go-ahead.
    addHeader("Expect:");
    if (!authorization.isEmpty())
        addHeader("Authorization: " + authorization);
    // The list is not copied either, so the caller has to hold the returned owner until the
    // transfer is over.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    return headers;
}

// The proxy's address and credentials; libcurl reads them while the request runs.
struct ProxyTexts
{
    QByteArray url;
    QByteArray user;
    QByteArray password;
};

void setProxyOptions(CURL* h, const SrClientSettings& settings, ProxyTexts& texts)
{
    switch (settings.proxyMode) {
    case SrClientSettings::ProxyMode::Direct:
        // An empty proxy text turns the proxy environment variables off too.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
        break;
    case SrClientSettings::ProxyMode::Explicit: {
        QByteArray host = settings.proxyHost.trimmed().toUtf8();
        // An IPv6 address needs brackets to keep its colons apart from the port: "::1" with port
        // 3128 becomes "[::1]:3128". A host already in brackets is left alone.
        if (host.contains(':') && !host.startsWith('['))
            host = '[' + host + ']';
        texts.url = "http://" + host + ':' + QByteArray::number(settings.proxyPort);
    }
        curl_easy_setopt(h, CURLOPT_PROXY, texts.url.constData());
        // An empty exception list overrides the no_proxy environment variable, so the configured
        // proxy is used for every host.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "");
        if (settings.proxyUser && settings.proxyPassword) {
            texts.user = settings.proxyUser->toUtf8();
            texts.password = settings.proxyPassword->toUtf8();
            // credentials only in answer to the proxy's challenge
            curl_easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC | CURLAUTH_ONLY));
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, texts.user.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, texts.password.constData());
        }
        break;
    // Nothing is set, which leaves libcurl to its proxy environment variables.
    case SrClientSettings::ProxyMode::Default:
        break;
    }
}

void setTlsOptions(CURL* h, const SrClientSettings& settings, Transfer& transfer)
{
    // Only the first trust manager is looked at. The type test decides whether libcurl verifies
    // the certificate chain at all; the host-name check follows its own setting.
    const bool trustAll = settings.ssl && !settings.ssl->trustManagers().isEmpty()
        && dynamic_cast<const common::security::TrustAllX509TrustManager*>(settings.ssl->trustManagers().first().get());
    // This sets the lowest accepted version, so TLS 1.3 remains possible.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, trustAll ? 0L : 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, settings.verifyHostname ? 2L : 0L);
    // Without configured stores no callback is set, and libcurl's default trust applies.
    if (settings.ssl) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &transfer);
    }
}

// Runs the request; the failure, told as the user reads it, when no answer arrived.
std::optional<RestIoException> performTransfer(CURL* h, const char* errorBuffer, const Transfer& transfer,
    const SrClientSettings& settings, const QString& shown, long deadlineMs)
{
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // The error buffer usually has more detail than the code's general text, which serves as
        // the fallback when the buffer is empty.
        QString cause = QString::fromUtf8(errorBuffer).trimmed();
        if (cause.isEmpty())
            cause = QString::fromUtf8(curl_easy_strerror(code));
        RestIoException::Kind kind = kindOf(code);
        // The flags are asked before the code, because a transfer stopped by a callback carries a
        // code that hides the reason: an expired connect looks like a failed connection, an
        // expired read like an abort.
        if (transfer.connectTimedOut) {
            kind = RestIoException::Kind::Timeout;
            cause = QStringLiteral("Connect timed out after %1 ms").arg(settings.connectTimeoutMs);
        } else if (transfer.readTimedOut) {
            kind = RestIoException::Kind::Timeout;
            cause = QStringLiteral("Read timed out after %1 ms").arg(settings.readTimeoutMs);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected = 0;
            curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
            // A connect time of 0 means that no connection came about, for instance because the
            // name lookup took too long.
            cause = connected > 0 ? QStringLiteral("The answer did not arrive within %1 ms").arg(deadlineMs)
                                  : QStringLiteral("Connect timed out after %1 ms").arg(settings.connectTimeoutMs);
        } else if (transfer.tooLarge) {
            cause = QStringLiteral("The answer is larger than %1 bytes").arg(kMaxAnswerBytes);
        } else if (!transfer.tlsError.isEmpty()) {
            kind = RestIoException::Kind::Tls;
            cause = transfer.tlsError;
        }
        return RestIoException(kind, QStringLiteral("Schema Registry request %1 failed: %2").arg(shown, cause), cause);
    }
    return std::nullopt;
}

} // namespace

RestTransport::Attempt RestTransport::performOnce(const QString& baseUrl, const Request& request) const
{
    const QString url = urlOf(baseUrl, request);
    const QString shown = QString::fromLatin1(request.method) + QLatin1Char(' ') + displayUrl(url);
    Attempt attempt;
    std::unique_ptr<CURL, CurlDeleter> curl = m_handles->take();
    // Whatever way the attempt ends, the handle goes back without its options.
    struct Return
    {
        HandlePool& pool;
        std::unique_ptr<CURL, CurlDeleter>& handle;
        ~Return() { pool.give(std::move(handle)); }
    } giveBack { *m_handles, curl };
    if (!curl) {
        attempt.failure.emplace(RestIoException::Kind::Other, QStringLiteral("Cannot start HTTP request ") + shown,
            QStringLiteral("libcurl could not make a handle"));
        return attempt;
    }
    CURL* h = curl.get();
    Transfer transfer;
    // Zero and negative settings are raised to 1 ms.
    transfer.connectTimeoutMs = std::max(1, m_settings.connectTimeoutMs);
    transfer.readTimeoutMs = std::max(1, m_settings.readTimeoutMs);
    transfer.ssl = m_settings.ssl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    const QByteArray urlBytes = url.toUtf8();
    // With the defaults this allows 1500 + 5 * 4000 = 21500 ms for the whole exchange.
    const long deadlineMs = long(std::max(1, m_settings.connectTimeoutMs))
        + long(kAnswerDeadlineReadTimeouts) * long(transfer.readTimeoutMs);
    setTransferOptions(h, urlBytes, errorBuffer, transfer, m_settings, deadlineMs);
    setMethodAndBody(h, request);
    // Must stay a named variable: a discarded result would free the headers before the transfer
    // runs. The same holds for proxyTexts, urlBytes and transfer, which all live to the end of
    // this method.
    const std::unique_ptr<curl_slist, SlistDeleter> headers = setRequestHeaders(h, request, m_authorization);
    ProxyTexts proxyTexts;
    setProxyOptions(h, m_settings, proxyTexts);
    setTlsOptions(h, m_settings, transfer);

    if (std::optional<RestIoException> failure
        = performTransfer(h, errorBuffer, transfer, m_settings, shown, deadlineMs)) {
        attempt.failure = std::move(failure);
        return attempt;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Any HTTP status counts as an answer here, error statuses included; execute() judges them.
    attempt.response = Response { int(status), std::move(transfer.body) };
    attempt.retryAfter = transfer.retryAfter;
    return attempt;
}

RestTransport::Response RestTransport::execute(const Request& request) const
{
    if (m_settings.baseUrls.isEmpty())
        throw RestIoException(RestIoException::Kind::Connect, QStringLiteral("No Schema Registry address is set"),
            QStringLiteral("no address"));
    const int urlCount = int(m_settings.baseUrls.size());
    // Each round of this loop is one attempt over all addresses. With 2 addresses and 2 attempts
    // an unreachable registry is thus asked up to 4 times before the call fails.
    for (int attempt = 1;; ++attempt) {
        std::optional<RestIoException> lastFailure;
        std::optional<std::chrono::milliseconds> wait;
        // Starts at the address that answered last, so a dead one isn't tried first on every call.
        // With 3 addresses and index 2 the order is 2, 0, 1.
        const int first = std::clamp(m_preferred.load(), 0, urlCount - 1);
        for (int i = 0; i < urlCount; ++i) {
            const int index = (first + i) % urlCount;
            Attempt result = performOnce(m_settings.baseUrls[index], request);
            if (result.failure) {
                // With a single address the log line is left out, as the exception tells the same.
                if (urlCount > 1)
                    log()->debug("Schema Registry at {} failed: {}", displayUrl(m_settings.baseUrls[index]),
                        result.failure->rootCause());
                lastFailure = std::move(result.failure);
                continue;
            }
            // An error status counts as well, since it shows that the address is reachable.
            m_preferred.store(index);
            Response response = std::move(*result.response);
            if (response.status >= 200 && response.status < 300)
                return response;
            std::optional<std::chrono::milliseconds> retryAfter;
            if (result.retryAfter)
                retryAfter = retryDelay(*result.retryAfter);
            // An error status is final unless the registry sent a readable Retry-After and
            // attempts remain; other addresses are not asked, as they are for connection failures.
            if (!retryAfter || attempt >= m_settings.maxAttempts)
                throw HttpStatusException(response.status, QString::fromLatin1(request.method),
                    displayUrl(urlOf(m_settings.baseUrls[index], request)), std::move(response.body));
            // With the default limit of 1000 ms, a Retry-After of 2 seconds is cut to 1000 ms.
            wait = std::min(*retryAfter, std::chrono::milliseconds(m_settings.retryMaxPeriodMs));
            break;
        }
        // No wait has been set only when every address failed, so lastFailure is present here and
        // holds the failure of the address tried last.
        if (!wait) {
            if (attempt >= m_settings.maxAttempts)
                throw std::move(*lastFailure);
            // the period grows by half with every retry, up to the maximum
            double period = m_settings.retryPeriodMs;
            // Starting from 100 ms with a limit of 1000 ms, the waits are 100, 150, 225 ms and so
            // on; the seventh would be 1139 ms and is held at 1000 ms.
            for (int k = 1; k < attempt; ++k)
                period *= 1.5;
            wait = std::chrono::milliseconds(qint64(std::min<double>(period, m_settings.retryMaxPeriodMs)));
        }
        // Blocks the calling thread; no handle or lock is held during the wait.
        std::this_thread::sleep_for(*wait);
    }
}

} // namespace orvanta::pt::sr::api
