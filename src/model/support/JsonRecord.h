#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <nlohmann/json_fwd.hpp>

// The JSON value type and the declaring half of a JSON record, without the
// JSON library's definitions: headers that only name Json include this one,
// sources that read or write it include JsonFields.h.
namespace orvanta::model::support {

using Json = nlohmann::ordered_json;

struct JsonWriteOptions
{
    // Writes every sensitive field that holds a value (even an empty one) as
    // "******" and an absent one as null.
    bool maskSensitive = false;
};

inline constexpr const char* kMaskedValue = "******";

} // namespace orvanta::model::support

// A mutable record stored as JSON: FIELDS(F, S, R) lists stored fields (F),
// stored secrets (S: left out of the text form, masked on request) and
// run-time fields (R: never stored). Accessor pairs get/set, value equality,
// hash, the text form "Type(a=1, b=null)" without secrets, and the declarations
// of toJson/fromJson, which ORVANTA_JSON_RECORD_DEFINE (JsonFields.h) defines.
#define ORVANTA_RECORD_IGNORE(name, Name, ...)
#define ORVANTA_RECORD_NAME(name, Name, ...) QStringLiteral(#name),

#define ORVANTA_JSON_RECORD(Type, FIELDS)                                                                              \
public:                                                                                                                \
    FIELDS(ORVANTA_FIELD_GETTER, ORVANTA_FIELD_GETTER, ORVANTA_FIELD_GETTER)                                           \
    FIELDS(ORVANTA_FIELD_SETTER, ORVANTA_FIELD_SETTER, ORVANTA_FIELD_SETTER)                                           \
    friend bool operator==(const Type& a, const Type& b)                                                               \
    {                                                                                                                  \
        return true FIELDS(ORVANTA_FIELD_EQ, ORVANTA_FIELD_EQ, ORVANTA_FIELD_EQ);                                      \
    }                                                                                                                  \
    size_t hashValue() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::HashBuilder()                                                                \
            FIELDS(ORVANTA_FIELD_HASH, ORVANTA_FIELD_HASH, ORVANTA_FIELD_HASH)                                         \
                .result();                                                                                             \
    }                                                                                                                  \
    friend size_t qHash(const Type& value, size_t seed = 0)                                                            \
    {                                                                                                                  \
        return value.hashValue() ^ seed;                                                                               \
    }                                                                                                                  \
    /* The text form leaves out every secret. */                                                                       \
    QString toString() const                                                                                           \
    {                                                                                                                  \
        return ::orvanta::model::support::ValueTextWriter(QStringLiteral(#Type), QLatin1Char('('), QLatin1Char(')'))   \
            FIELDS(ORVANTA_FIELD_TEXT, ORVANTA_RECORD_IGNORE, ORVANTA_FIELD_TEXT)                                      \
                .result();                                                                                             \
    }                                                                                                                  \
    /* Defined by ORVANTA_JSON_RECORD_DEFINE in the record's source file. */                                           \
    ::orvanta::model::support::Json toJson(const ::orvanta::model::support::JsonWriteOptions& options = {}) const;     \
    /* Starts from the defaults, reads the stored fields present, ignores the rest. */                                 \
    static Type fromJson(const ::orvanta::model::support::Json& json, const QString& path = QString());                \
    /* The names of the fields that hold secrets. */                                                                   \
    static QStringList sensitiveFields()                                                                               \
    {                                                                                                                  \
        return QStringList { FIELDS(ORVANTA_RECORD_IGNORE, ORVANTA_RECORD_NAME, ORVANTA_RECORD_IGNORE) };              \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    FIELDS(ORVANTA_FIELD_MEMBER, ORVANTA_FIELD_MEMBER, ORVANTA_FIELD_MEMBER)                                           \
public:
