#include "pt/sr/api/HttpStatusException.h"

#include <utility>

namespace orvanta::pt::sr::api {

namespace {

std::string describe(int status, const QString& method, const QString& url, const QByteArray& body)
{
    std::string text
        = "Status " + std::to_string(status) + " reading " + method.toStdString() + " " + url.toStdString();
    if (!body.isEmpty()) {
        constexpr qsizetype kShown = 2000;
        text += ": " + body.left(kShown).toStdString();
        if (body.size() > kShown)
            text += "...";
    }
    return text;
}

} // namespace

HttpStatusException::HttpStatusException(int status, QString method, QString url, QByteArray body)
    : RestClientException(describe(status, method, url, body))
    , m_status(status)
    , m_method(std::move(method))
    , m_url(std::move(url))
    , m_body(std::move(body))
{ }

} // namespace orvanta::pt::sr::api
