#pragma once

#include "common/json/JsonProcessingException.h"
#include "common/json/VeCachedObjectMapper.h"

#include <QtCore/QSemaphore>

namespace orvanta::common::json {

// Reads JSON into typed values, at most 100 readers at a time; a reader
// waits up to 5000 ms for its turn.
class VeSerializationUtils
{
public:
    // T is read through nlohmann's from_json; whether unknown members are an
    // error is the type's from_json decision (see requireKnownMembers).
    // Every failure is a DeserializationException.
    template <typename T> static T fromJsonString(const QString& text)
    {
        if (!permits().tryAcquire(1, 5000)) {
            throw DeserializationException(QStringLiteral("No ObjectMapper instance available!"));
        }
        struct Release
        {
            ~Release() { permits().release(); }
        } release;
        try {
            const std::shared_ptr<const Json> tree = VeCachedObjectMapper::parse(text);
            return tree->template get<T>();
        } catch (const DeserializationException&) {
            throw;
        } catch (...) {
            throw DeserializationException(std::current_exception());
        }
    }

    // For from_json functions: throws when the object has a member not in the list.
    static void requireKnownMembers(const Json& object, std::initializer_list<const char*> known);

private:
    static QSemaphore& permits();
};

} // namespace orvanta::common::json
