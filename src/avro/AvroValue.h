#pragma once

#include "avro/AvroSchema.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace orvanta::avro {

// An Avro datum. Null stands for the absent value. The logical kinds hold a
// value of a logical type in its logical form.
struct AvroValue
{
    enum class Kind {
        Null,
        Boolean,
        Int,
        Long,
        Float,
        Double,
        String,
        Bytes,
        Enum,
        Fixed,
        Array,
        Map,
        Record,
        Uuid, // text: canonical lower-case UUID
        Decimal, // text: unscaled integer in decimal digits (with sign), scale
        Date, // number: days since 1970-01-01
        TimeOfDay, // number: nanoseconds after midnight
        Instant, // number: seconds since the epoch, nanos: 0..999999999
        LocalDateTime, // as Instant, read on the UTC clock
    };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t number = 0; // Int, Long, Date, TimeOfDay, Instant and LocalDateTime seconds
    std::int32_t nanos = 0;
    double floating = 0; // Float and Double
    std::int32_t scale = 0; // Decimal
    QString text; // String, Enum symbol, Uuid, Decimal unscaled digits
    QByteArray bytes; // Bytes, Fixed
    const AvroSchema* schema = nullptr; // Enum, Fixed, Record
    std::shared_ptr<std::vector<AvroValue>> items; // Array elements, Record fields
    std::shared_ptr<std::vector<std::pair<QString, AvroValue>>> entries; // Map
    int branch = -1; // the union branch that holds this value, when known

    bool isNull() const { return kind == Kind::Null; }

    static AvroValue null() { return {}; }
    static AvroValue ofBoolean(bool value)
    {
        AvroValue v;
        v.kind = Kind::Boolean;
        v.boolean = value;
        return v;
    }
    static AvroValue ofInt(std::int32_t value)
    {
        AvroValue v;
        v.kind = Kind::Int;
        v.number = value;
        return v;
    }
    static AvroValue ofLong(std::int64_t value)
    {
        AvroValue v;
        v.kind = Kind::Long;
        v.number = value;
        return v;
    }
    static AvroValue ofFloat(float value)
    {
        AvroValue v;
        v.kind = Kind::Float;
        v.floating = value;
        return v;
    }
    static AvroValue ofDouble(double value)
    {
        AvroValue v;
        v.kind = Kind::Double;
        v.floating = value;
        return v;
    }
    static AvroValue ofString(QString value)
    {
        AvroValue v;
        v.kind = Kind::String;
        v.text = std::move(value);
        return v;
    }
    static AvroValue ofBytes(QByteArray value)
    {
        AvroValue v;
        v.kind = Kind::Bytes;
        v.bytes = std::move(value);
        return v;
    }
    static AvroValue ofEnum(const AvroSchema* schema, QString symbol)
    {
        AvroValue v;
        v.kind = Kind::Enum;
        v.schema = schema;
        v.text = std::move(symbol);
        return v;
    }
    static AvroValue ofFixed(const AvroSchema* schema, QByteArray value)
    {
        AvroValue v;
        v.kind = Kind::Fixed;
        v.schema = schema;
        v.bytes = std::move(value);
        return v;
    }
    static AvroValue ofArray(std::vector<AvroValue> elements)
    {
        AvroValue v;
        v.kind = Kind::Array;
        v.items = std::make_shared<std::vector<AvroValue>>(std::move(elements));
        return v;
    }
    static AvroValue ofMap(std::vector<std::pair<QString, AvroValue>> entries)
    {
        AvroValue v;
        v.kind = Kind::Map;
        v.entries = std::make_shared<std::vector<std::pair<QString, AvroValue>>>(std::move(entries));
        return v;
    }
    // A record with every field absent.
    static AvroValue ofRecord(const AvroSchema* schema)
    {
        AvroValue v;
        v.kind = Kind::Record;
        v.schema = schema;
        v.items = std::make_shared<std::vector<AvroValue>>(schema->fields.size());
        return v;
    }
};

} // namespace orvanta::avro
