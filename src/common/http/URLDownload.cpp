#include "common/http/URLDownload.h"

#include "common/exception/IOException.h"
#include "common/http/MalformedURLException.h"
#include "common/http/OkHttpUtils.h"
#include "common/logging/Logger.h"
#include "common/security/SslFactory.h"
#include "common/security/X509TrustManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <atomic>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace orvanta::common::http {

using exception::IOException;

namespace {

std::atomic<long> connectTimeoutMs { URLDownload::ConnectTimeoutMs };

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QUrl parse(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw MalformedURLException(QStringLiteral("no valid http or https address: %1").arg(text));
    return url;
}

struct Body
{
    QByteArray bytes;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const size_t length = size * count;
    if (length > size_t(URLDownload::MaxBodyBytes - body->bytes.size())) {
        body->tooLarge = true;
        return 0; // ends the transfer
    }
    body->bytes.append(data, qsizetype(length));
    return length;
}

CURLcode sslContextCallback(CURL*, void* context, void* factory)
{
    try {
        static_cast<const security::SslFactory*>(factory)->applyTo(static_cast<SSL_CTX*>(context));
        return CURLE_OK;
    } catch (...) {
        return CURLE_SSL_CERTPROBLEM;
    }
}

struct CurlFree
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistFree
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

QString forLog(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

} // namespace

URLDownload::URLDownload(const QString& source)
    : URLDownload(parse(source), std::nullopt, std::nullopt)
{ }

URLDownload::URLDownload(
    const QString& source, std::optional<HttpProxy> proxy, std::optional<ProxyAuthenticator> authenticator)
    : URLDownload(parse(source), std::move(proxy), std::move(authenticator))
{ }

URLDownload::URLDownload(
    const QUrl& source, std::optional<HttpProxy> proxy, std::optional<ProxyAuthenticator> authenticator)
    : m_source(source)
    , m_proxy(std::move(proxy))
    , m_authenticator(std::move(authenticator))
{
    parse(source.toString());
    initCurl();
}

URLDownload::~URLDownload() = default;

QString URLDownload::toString() const
{
    return QStringLiteral("URLDownload(source=%1, proxy=%2)")
        .arg(m_source.toString(QUrl::FullyEncoded), m_proxy ? m_proxy->toString() : QStringLiteral("null"));
}

void URLDownload::setupSSL(TlsSettings& settings)
{
    auto factory = std::make_shared<const security::SslFactory>();
    const std::shared_ptr<const security::X509TrustManager> trust = factory->trustManagers().value(0);
    if (!trust) {
        log()->warn("No manager or socketFactory, not using SSL");
        return;
    }
    settings.factory = factory;
    settings.trustAll = trust->trustsAll();
}

void URLDownload::setConnectTimeout(std::chrono::milliseconds timeout)
{
    connectTimeoutMs.store(long(timeout.count()));
}

std::chrono::milliseconds URLDownload::connectTimeout()
{
    return std::chrono::milliseconds(connectTimeoutMs.load());
}

void URLDownload::ensureClient()
{
    if (m_tls)
        return;
    TlsSettings settings;
    setupSSL(settings);
    m_tls = settings;
}

URLDownload::Response URLDownload::execute(bool head)
{
    ensureClient();
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        throw IOException(QStringLiteral("Cannot start an HTTP request"));
    CURL* h = curl.get();
    Response response;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = m_source.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never takes an https request to plain http.
    const bool secure = m_source.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs.load());
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(ReadTimeoutMs / 1000));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(TotalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_USERAGENT, OkHttpUtils::UserAgent);
    Body body;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    if (head) {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxBodyBytes));
    }

    QByteArray proxyUrl;
    QByteArray proxyUser;
    QByteArray proxyPassword;
    if (m_proxy) {
        proxyUrl = m_proxy->url().toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, proxyUrl.constData());
        curl_easy_setopt(h, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        if (m_authenticator) {
            proxyUser = m_authenticator->user().toUtf8();
            proxyPassword = m_authenticator->password().toUtf8();
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
            // credentials only in answer to the proxy's challenge
            curl_easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC | CURLAUTH_ONLY));
        }
    } else {
        curl_easy_setopt(h, CURLOPT_PROXY, ""); // direct, whatever the environment says
    }

    if (m_tls->factory) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, sslContextCallback);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, const_cast<security::SslFactory*>(m_tls->factory.get()));
        if (m_tls->trustAll)
            curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 0L); // the host name is still checked
    }

    const char* method = head ? "HEAD" : "GET";
    log()->info("--> {} {}", method, forLog(m_source));
    QElapsedTimer timer;
    timer.start();
    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        const QString reason = body.tooLarge || result == CURLE_FILESIZE_EXCEEDED
            ? QStringLiteral("the answer is larger than %1 bytes").arg(MaxBodyBytes)
            : errorText[0] ? QString::fromUtf8(errorText)
                           : QString::fromUtf8(curl_easy_strerror(result));
        log()->info("<-- HTTP FAILED: {} {}", forLog(m_source), reason);
        throw IOException(QStringLiteral("%1: %2").arg(forLog(m_source), reason));
    }
    response.body = std::move(body.bytes);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    char* contentType = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    response.contentType = contentType ? QByteArray(contentType) : QByteArray();
    log()->info(
        "<-- {} {} ({}ms, {}-byte body)", response.status, forLog(m_source), timer.elapsed(), response.body.size());
    return response;
}

QString URLDownload::asString()
{
    const Response response = execute(false);
    if (response.status < 200 || response.status > 299)
        throw IOException(QStringLiteral("Request failed with status %1").arg(response.status));
    QString charset = QStringLiteral("UTF-8");
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"), QRegularExpression::CaseInsensitiveOption)
                                              .match(QString::fromLatin1(response.contentType));
    if (match.hasMatch())
        charset = match.captured(1);
    QStringDecoder decoder(charset.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(response.body);
}

bool URLDownload::canBeReached()
{
    const Response response = execute(true);
    if (response.status >= 200 && response.status <= 299)
        return true;
    log()->warn("{} could not be successfully reached as status code was: {}", forLog(m_source), response.status);
    return false;
}

} // namespace orvanta::common::http
