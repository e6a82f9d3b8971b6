/*
 * Reads and writes the answer of a compatibility check and gives it a hash and a text form.
 * Reading merges two ways of reporting reasons into the single message list, so a record read from
 * a "reason" property is written back under "messages".
 */
#include "model/sr/CompatibilityCheckResponse.h"

namespace orvanta::pt::sr::model {

std::int32_t CompatibilityCheckResponse::hashCode() const
{
    // The messages stay out of the hash: records that differ just in them share a hash code, while
    // equal records still hash alike.
    return SrRecordText::combine(m_isCompatible);
}

QString CompatibilityCheckResponse::toString() const
{
    return SrRecordText("CompatibilityCheckResponse")
        .field("isCompatible", m_isCompatible)
        .field("messages", m_messages)
        .text();
}

CompatibilityCheckResponse::Json CompatibilityCheckResponse::toJson() const
{
    Json json = Json::object();
    json["is_compatible"] = SrRecordText::toJson(m_isCompatible);
    // The key is left out when there are no messages, whereas "is_compatible" is written in every
    // case.
    if (m_messages) {
        json["messages"] = SrRecordText::toJson(m_messages);
    }
    return json;
}

CompatibilityCheckResponse CompatibilityCheckResponse::fromJson(const Json& json)
{
    SrRecordText::requireObject(json, "CompatibilityCheckResponse");
    CompatibilityCheckResponse record;
    record.m_isCompatible = SrRecordText::readBool(json, "is_compatible");
    // Messages are texts; anything else the registry puts there is shown as its JSON text, cut.
    if (const auto it = json.find("messages"); it != json.end() && it->is_array()) {
        // An empty array gives a present but empty list; a value that is not an array is skipped
        // and leaves the messages absent.
        QList<QString> messages;
        for (const Json& item : *it) {
            messages.append(
                item.is_string() ? QString::fromStdString(item.get<std::string>()) : SrRecordText::boundedText(item));
        }
        record.m_messages = messages;
    }
    // Some registries give their reason as one text.
    if (const auto it = json.find("reason"); it != json.end() && it->is_string()) {
        // The reason goes after messages already read: messages ["a"] with reason "b" gives ["a",
        // "b"], and a reason alone gives a list of one.
        QList<QString> messages = record.m_messages.value_or(QList<QString>());
        messages.append(QString::fromStdString(it->get<std::string>()));
        record.m_messages = messages;
    }
    return record;
}

} // namespace orvanta::pt::sr::model
