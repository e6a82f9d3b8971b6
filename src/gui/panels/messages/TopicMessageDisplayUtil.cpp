/*
 * Turns message events into the texts shown for them and caches the result. buildOrFromCache()
 * looks the event up in one shared cache and on a miss makes a record that at first holds just the
 * event. The one-line previews and detected types are worked out on first request and then kept,
 * each behind its own once flag because several holders can share a record. The formatting helpers
 * are static and keep no state. The summary uses the full texts, not the previews.
 */
#include "gui/panels/messages/TopicMessageDisplayUtil.h"

#include "common/util/ExpiringCache.h"

#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <algorithm>

namespace orvanta::gui::panels::messages {

namespace {

// Lets whole events serve as cache keys. Events that compare equal must hash equal, or they would
// not find the same record.
struct EventHash
{
    size_t operator()(const TopicMessageDisplayUtil::Event& event) const { return event.hashValue(); }
};

using Cache = common::util::ExpiringCache<TopicMessageDisplayUtil::Event,
    std::shared_ptr<const TopicMessageDisplayUtil>, EventHash>;

Cache& cache()
{
    // Made on the first call; the language guarantees that this happens once even when threads
    // race here.
    static Cache instance(TopicMessageDisplayUtil::kCacheSize,
        std::chrono::duration_cast<std::chrono::milliseconds>(TopicMessageDisplayUtil::kExpireAfterWrite));
    return instance;
}

// Unlike singleLine(), neither cuts the text nor touches its line breaks.
QString fullText(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("<null>");
    return text->isEmpty() ? QStringLiteral("<empty>") : *text;
}

bool isWhiteSpace(QChar c)
{
    // Just these six ASCII characters count. A no-break space, for one, is kept as an ordinary
    // character.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

common::json::DetectedStringType detect(const QByteArray* utf8)
{
    // A missing text is examined as empty bytes, so it gets the same type as an empty one.
    return common::json::VeStringTypeUtil::getDetectedType(utf8 ? *utf8 : QByteArray());
}

} // namespace

const pt::model::TopicMessageDTO& messageOf(const pt::model::TopicMessageEventDTO& event)
{
    // Static, so that the returned reference stays valid after the call. In the other case the
    // reference points into the event, which must then outlive it.
    static const pt::model::TopicMessageDTO none;
    return event.getMessage() ? *event.getMessage() : none;
}

QString propertyOrNone(const QVariantMap& properties, const QString& name)
{
    const auto it = properties.constFind(name);
    return it == properties.cend() ? QStringLiteral("none") : it->toString();
}

std::shared_ptr<const TopicMessageDisplayUtil> TopicMessageDisplayUtil::buildOrFromCache(const Event& event)
{
    return cache().get(event, [&] { return std::make_shared<const TopicMessageDisplayUtil>(event); });
}

void TopicMessageDisplayUtil::clearCache()
{
    // Rows that still hold a record through their shared pointer keep it alive; the cache just
    // gives up its own hold.
    cache().clear();
}

TopicMessageDisplayUtil::TopicMessageDisplayUtil(Event event)
    : m_event(std::move(event))
{ }

const QString& TopicMessageDisplayUtil::getSingleLineKey() const
{
    // The record is shared as const, so the once flag guards the write to the mutable field. The
    // field is not written again, which keeps the returned reference stable.
    std::call_once(m_singleLineKeyOnce, [this] { m_singleLineKey = singleLineOfUtf8(messageOf(m_event).keyUtf8()); });
    return m_singleLineKey;
}

const QString& TopicMessageDisplayUtil::getSingleLineContent() const
{
    std::call_once(
        m_singleLineContentOnce, [this] { m_singleLineContent = singleLineOfUtf8(messageOf(m_event).contentUtf8()); });
    return m_singleLineContent;
}

QString TopicMessageDisplayUtil::singleLineOfUtf8(const QByteArray* utf8)
{
    if (!utf8)
        return singleLine(std::nullopt);
    // A UTF-8 character takes at most four bytes for two UTF-16 units, so this many
    // bytes give more units than a line shows: the rest cannot change the line.
    constexpr qsizetype enough = qsizetype(kSingleLineMaxLength) * 4;
    // At most 800 bytes are decoded. The cut may split the last character, but even three-byte
    // characters give 266 whole units first, so the damage lies beyond the 200 shown and the "..."
    // is still added.
    const qsizetype size = std::min(utf8->size(), enough);
    return singleLine(QString::fromUtf8(QByteArrayView(utf8->constData(), size)));
}

TopicMessageDisplayUtil::DetectedStringType TopicMessageDisplayUtil::getKeyDetectedStringType() const
{
    std::call_once(m_keyTypeOnce, [this] { m_keyType = detect(messageOf(m_event).keyUtf8()); });
    return m_keyType;
}

TopicMessageDisplayUtil::DetectedStringType TopicMessageDisplayUtil::getContentDetectedStringType() const
{
    std::call_once(m_contentTypeOnce, [this] { m_contentType = detect(messageOf(m_event).contentUtf8()); });
    return m_contentType;
}

// The cut comes before white space is folded, so a long text with many blanks can end up well
// under 200 characters. "a", two line breaks and "b" become "a b".
QString TopicMessageDisplayUtil::singleLine(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("<null>");
    if (text->isEmpty())
        return QStringLiteral("<empty>");
    // Most texts are one line already: share them rather than copy.
    if (text->size() <= kSingleLineMaxLength) {
        bool clean = true;
        QChar previous;
        for (const QChar c : *text) {
            // Any white space other than a blank, or a second blank in a row, needs the rewriting
            // below. A single leading or trailing blank passes.
            if ((isWhiteSpace(c) && c != u' ') || (c == u' ' && previous == u' ')) {
                clean = false;
                break;
            }
            previous = c;
        }
        if (clean)
            return *text;
    }
    QString cut
        = text->size() > kSingleLineMaxLength ? text->left(kSingleLineMaxLength) + QStringLiteral("...") : *text;
    QString out;
    out.reserve(cut.size());
    bool inSpace = false;
    for (const QChar c : std::as_const(cut)) {
        if (isWhiteSpace(c)) {
            if (!inSpace)
                out += u' ';
            inSpace = true;
        } else {
            out += c;
            inSpace = false;
        }
    }
    return out.isEmpty() ? QStringLiteral("<empty>") : out;
}

QString TopicMessageDisplayUtil::hexDump(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    // 16 bytes at 3 characters, the extra blank after the 8th and 3 separating blanks: 48 + 1 + 3
    // = 52.
    constexpr int kCharacterColumn = 52;
    QString out;
    // A full line is 52 + 16 characters + line break = 69; the added 69 leaves room for a short
    // last line.
    out.reserve(bytes.size() / 16 * 69 + 69);
    QString characters;
    int inLine = 0;
    for (const char byte : bytes) {
        // Made unsigned first: a negative char would give a negative index into the digits.
        const auto value = static_cast<unsigned char>(byte);
        out += QLatin1Char(digits[value >> 4]);
        out += QLatin1Char(digits[value & 0xF]);
        out += u' ';
        characters += QChar((value >= 0x20 && value < 0x7F) ? char16_t(value) : u'.');
        ++inLine;
        if (inLine == 16) {
            out += QStringLiteral("   ") + characters + u'\n';
            characters.clear();
            inLine = 0;
        } else if (inLine == 8) {
            out += u' ';
        }
    }
    if (inLine > 0) {
        // Pads a short last line so that its characters line up with those above. For 10 bytes, 30
        // + 1 = 31 columns are written and 21 blanks follow.
        const int written = inLine * 3 + (inLine >= 8 ? 1 : 0);
        out += QString(kCharacterColumn - written, u' ') + characters + u'\n';
    }
    return out;
}

QString TopicMessageDisplayUtil::byteCountText(qint64 bytes)
{
    static const char* const units[] = { " KB", " MB", " GB", " TB", " PB", " EB" };
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    int unit = -1;
    qint64 value = bytes;
    // Runs at least once, since smaller values returned above, so unit is a valid index
    // afterwards; the limit of 5 stops it at the last unit. Division drops the remainder: 1536
    // gives "1 KB" and 1048575 gives "1023 KB".
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value) + QLatin1String(units[unit]);
}

QString TopicMessageDisplayUtil::instantText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    return instantText(time.toMSecsSinceEpoch());
}

QString TopicMessageDisplayUtil::instantText(qint64 msecsSinceEpoch)
{
    // On the UTC clock by its Qt::TimeSpec: no time zone is made.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
    QString text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Padded to three digits, so 5 ms reads ".005" and not ".5".
    if (utc.time().msec() != 0)
        text += QStringLiteral(".%1").arg(utc.time().msec(), 3, 10, QLatin1Char('0'));
    return text + u'Z';
}

QString TopicMessageDisplayUtil::summaryTimestampText(const QDateTime& time)
{
    const QDateTime utc = time.toTimeZone(QTimeZone::utc());
    QString text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    const QTime clock = utc.time();
    // Milliseconds alone also bring out the seconds, as a fraction cannot follow the minutes:
    // 10:11:00.250 keeps its ":00", while 10:11:00.000 ends at "10:11Z".
    if (clock.second() != 0 || clock.msec() != 0)
        text += QStringLiteral(":%1").arg(clock.second(), 2, 10, QLatin1Char('0'));
    if (clock.msec() != 0)
        text += QStringLiteral(".%1").arg(clock.msec(), 3, 10, QLatin1Char('0'));
    return text + u'Z';
}

QString TopicMessageDisplayUtil::toSummaryString() const
{
    // An event without a message is summed up from an empty one, so the same lines appear whatever
    // is absent.
    const pt::model::TopicMessageDTO& m = messageOf(m_event);
    QStringList lines;
    lines << QStringLiteral("Partition: ") + numberOrNull(m.getPartition());
    lines << QStringLiteral("Offset: ") + numberOrNull(m.getOffset());
    const QString type
        = m.getTimestampType() ? model::support::enumName(*m.getTimestampType()) : QStringLiteral("null");
    const QString stamp = m.getTimestamp() ? summaryTimestampText(*m.getTimestamp()) : QStringLiteral("null");
    lines << QStringLiteral("Timestamp: ") + type + u' ' + stamp;
    lines << QStringLiteral("Key schema type: ")
            + propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("type"));
    lines << QStringLiteral("Key schema ID: ")
            + propertyOrNone(m.getKeyDeserializeProperties(), QStringLiteral("schemaId"));
    lines << QStringLiteral("Value schema type: ")
            + propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("type"));
    lines << QStringLiteral("Value schema ID: ")
            + propertyOrNone(m.getValueDeserializeProperties(), QStringLiteral("schemaId"));
    lines << QStringLiteral("Key size: ") + numberOrNull(m.getKeySize());
    lines << QStringLiteral("Value size: ") + numberOrNull(m.getValueSize());
    lines << QStringLiteral("Headers: ");
    if (m.getHeaders().isEmpty()) {
        lines << QStringLiteral("<no headers>");
    } else {
        QStringList headers;
        for (const pt::model::MessageHeader& header : m.getHeaders())
            headers << header.key + QStringLiteral("  =  ") + fullText(header.text());
        lines << headers.join(QStringLiteral(",\n"));
    }
    // The empty string leaves a blank line before the heading once the lines are joined.
    lines << QString() << QStringLiteral("Key: ") << fullText(m.getKey());
    lines << QString() << QStringLiteral("Value: ") << fullText(m.getContent());
    return lines.join(u'\n');
}

} // namespace orvanta::gui::panels::messages
