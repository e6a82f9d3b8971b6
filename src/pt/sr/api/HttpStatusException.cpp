/*
 * Turns a non-success HTTP answer into an exception whose text names the status, the request and
 * the best explanation the body offers. A "message" text in a JSON body is preferred, and the
 * start of the raw body is the fallback.
 */
#include "pt/sr/api/HttpStatusException.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace orvanta::pt::sr::api {

namespace {

std::string describe(int status, const QString& method, const QString& url, const QByteArray& body)
{
    std::string text
        = "Status " + std::to_string(status) + " reading " + method.toStdString() + " " + url.toStdString();
    const QString message = HttpStatusException::registryMessageOf(body);
    if (!message.isEmpty()) {
        text += ": " + message.toStdString();
    } else if (!body.isEmpty()) {
        constexpr qsizetype kShown = 2000;
        // The limit counts bytes: a body of 2500 shows 2000 and the dots. The exception itself
        // keeps the whole body.
        text += ": " + body.left(kShown).toStdString();
        if (body.size() > kShown)
            text += "...";
    }
    return text;
}

} // namespace

QString HttpStatusException::registryMessageOf(const QByteArray& body)
{
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which fails
    // the object check and gives an empty message.
    const auto json = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!json.is_object())
        return {};
    const auto message = json.find("message");
    if (message == json.end() || !message->is_string())
        return {};
    return QString::fromStdString(message->get<std::string>()).trimmed();
}

// The base class is initialised first, so describe reads the arguments before they are moved into
// the members.
HttpStatusException::HttpStatusException(int status, QString method, QString url, QByteArray body)
    : RestClientException(describe(status, method, url, body))
    , m_status(status)
    , m_method(std::move(method))
    , m_url(std::move(url))
    , m_body(std::move(body))
{ }

} // namespace orvanta::pt::sr::api
