#pragma once

#include "avro/AvroValue.h"

#include <QtCore/QByteArray>
#include <cstdint>
#include <string>

namespace orvanta::avro {

// Avro binary encoding. Values of logical types are written in their base encoding;
// the reader gives them in logical form when logicalTypes is set.
class AvroBinary
{
public:
    // Appends the encoding of value under schema; throws std::invalid_argument for a value that does not fit.
    static void write(const AvroSchema& schema, const AvroValue& value, QByteArray& out);

    // Reads one datum from data starting at *position (advanced past it); throws
    // std::runtime_error when the data runs out or is malformed.
    static AvroValue read(
        const AvroSchema& schema, const char* data, qsizetype size, qsizetype* position, bool logicalTypes);

    // Two's-complement big-endian bytes of a decimal integer text, and back.
    static QByteArray unscaledToBytes(const QString& digits);
    static QString bytesToUnscaled(const QByteArray& bytes);

    // The values a datum of that many bytes may make: each record field, union
    // branch, array or map item and the datum itself counts one, so values that
    // take no bytes (null, an empty record, a named type used again) cannot make
    // a small datum huge. Readers refuse a datum beyond it with tooLargeText.
    static std::int64_t valueBudget(qsizetype datumBytes);
    static std::string tooLargeText(std::int64_t budget);
    static constexpr std::int64_t kValueAllowance = 10000;
    static constexpr std::int64_t kMaxValues = std::int64_t(1) << 21;
    // Longest unscaled decimal read (about 9,860 digits), whatever the precision.
    static constexpr qsizetype kMaxDecimalBytes = 4096;
};

} // namespace orvanta::avro
