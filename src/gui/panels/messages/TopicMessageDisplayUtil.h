#pragma once

#include "common/json/VeStringTypeUtil.h"
#include "model/dto/TopicMessageEventDTO.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::gui::panels::messages {

// The event's message, or an empty one.
const pt::model::TopicMessageDTO& messageOf(const pt::model::TopicMessageEventDTO& event);
// A header or property of the message as text: "none" when absent.
QString propertyOrNone(const QVariantMap& properties, const QString& name);
// An optional number as text: "null" when absent.
QString numberOrNull(const auto& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The display record of one message event: one-line previews of key and value,
// the detected kinds of their texts and the summary of the Raw tab. Records are
// kept in one bounded, expiring cache for the whole application.
class TopicMessageDisplayUtil
{
public:
    using DetectedStringType = common::json::DetectedStringType;
    using Event = pt::model::TopicMessageEventDTO;

    static constexpr std::size_t kCacheSize = 900;
    static constexpr std::chrono::minutes kExpireAfterWrite { 12 };
    static constexpr int kSingleLineMaxLength = 200;

    // The cached record of the event, built when there is none. Events equal by
    // value share one record. Safe to call from any thread.
    static std::shared_ptr<const TopicMessageDisplayUtil> buildOrFromCache(const Event& event);
    // Drops every cached record (a cluster disconnected).
    static void clearCache();

    explicit TopicMessageDisplayUtil(Event event);

    const Event& getEvent() const { return m_event; }
    // Made on first use: only rows that are painted need them.
    const QString& getSingleLineKey() const;
    const QString& getSingleLineContent() const;
    DetectedStringType getKeyDetectedStringType() const;
    DetectedStringType getContentDetectedStringType() const;
    // Built anew on each call.
    QString toSummaryString() const;

    // "<null>" for no text; otherwise cut to the maximum length (with "..."), every
    // run of white space (line breaks included) made one blank; "<empty>" when
    // nothing is left.
    static QString singleLine(const std::optional<QString>& text);
    // The same from UTF-8 text (null for no text), converting only what the line can show.
    static QString singleLineOfUtf8(const QByteArray* utf8);
    // A hex dump, 16 bytes a line: "%02X " per byte, an extra blank after the 8th,
    // then the printable ASCII characters ("." for every other byte).
    static QString hexDump(const QByteArray& bytes);
    // "0 bytes", "1023 bytes", "1 KB", "2 MB": whole units, no decimals.
    static QString byteCountText(qint64 bytes);
    // ISO-8601 in UTC with the seconds always shown and the milliseconds when not zero.
    static QString instantText(const QDateTime& time);
    static QString instantText(qint64 msecsSinceEpoch);
    // ISO-8601 in UTC, the seconds and the milliseconds shown only when not zero.
    static QString summaryTimestampText(const QDateTime& time);

private:
    Event m_event;
    mutable std::once_flag m_singleLineKeyOnce;
    mutable std::once_flag m_singleLineContentOnce;
    mutable QString m_singleLineKey;
    mutable QString m_singleLineContent;
    mutable std::once_flag m_keyTypeOnce;
    mutable std::once_flag m_contentTypeOnce;
    mutable DetectedStringType m_keyType = DetectedStringType::STRING;
    mutable DetectedStringType m_contentType = DetectedStringType::STRING;
};

} // namespace orvanta::gui::panels::messages
