#pragma once

#include "avro/AvroValue.h"

#include <QtCore/QByteArray>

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
};

} // namespace orvanta::avro
