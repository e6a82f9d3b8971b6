/*
 * Binds the shared integer code to a signed eight-byte type, adding its name and a schema with its
 * limits.
 */
#pragma once

#include "pt/serdes/builtin/IntegerSerde.h"

namespace orvanta::pt::serdes::builtin {

class Int64Serde final : public IntegerSerde<std::int64_t>
{
public:
    static QString name() { return QStringLiteral("Int (64)"); }

protected:
    QString jsonSchema() const override
    {
        // The limits come out as -9223372036854775808 and 9223372036854775807.
        return QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : %1,   \"maximum\" : %2 }")
            .arg(QString::number(std::numeric_limits<std::int64_t>::min()),
                QString::number(std::numeric_limits<std::int64_t>::max()));
    }
};

} // namespace orvanta::pt::serdes::builtin
