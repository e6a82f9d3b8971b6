#include "pt/sr/api/HttpStatusException.h"

#include "model/sr/SrRecordText.h"

#include <algorithm>
#include <utility>

namespace orvanta::pt::sr::api {

namespace {

constexpr qsizetype kShown = 2000;

// The text as an error shows it: a run of control characters as one space,
// at most kShown characters and "..." when longer (or when more follows).
QString shown(const QString& text, bool more = false)
{
    QString clean;
    clean.reserve(std::min(text.size(), kShown + 1));
    bool control = false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            if (!control)
                clean += u' ';
            control = true;
        } else {
            clean += c;
            control = false;
        }
        if (clean.size() > kShown)
            break;
    }
    if (clean.size() <= kShown)
        return more ? clean + QStringLiteral("...") : clean;
    // A character outside the basic plane is not split.
    const qsizetype cut = clean.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return clean.left(cut) + QStringLiteral("...");
}

std::string describe(int status, const QString& method, const QString& url, const QByteArray& body)
{
    std::string text
        = "Status " + std::to_string(status) + " reading " + method.toStdString() + " " + url.toStdString();
    const QString detail = HttpStatusException::detailOf(body);
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    return text;
}

} // namespace

QString HttpStatusException::detailOf(const QByteArray& body)
{
    const QString message = registryMessageOf(body);
    if (!message.isEmpty())
        return message;
    // Enough bytes for kShown characters of any kind.
    constexpr qsizetype kBytes = 4 * kShown;
    return shown(QString::fromUtf8(body.left(kBytes)), body.size() > kBytes);
}

QString HttpStatusException::registryMessageOf(const QByteArray& body)
{
    const auto json = model::SrRecordText::tryParseAnswer(body.constBegin(), body.constEnd());
    if (!json || !json->is_object())
        return {};
    const auto message = json->find("message");
    if (message == json->end() || !message->is_string())
        return {};
    return shown(QString::fromStdString(message->get<std::string>()).trimmed());
}

HttpStatusException::HttpStatusException(int status, QString method, QString url, QByteArray body)
    : RestClientException(describe(status, method, url, body))
    , m_status(status)
    , m_method(std::move(method))
    , m_url(std::move(url))
    , m_body(std::move(body))
{ }

} // namespace orvanta::pt::sr::api
