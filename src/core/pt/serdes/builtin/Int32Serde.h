/*
 * Binds the shared integer code to a signed four-byte type, adding its name and a schema with its
 * limits.
 */
#pragma once

#include "pt/serdes/builtin/IntegerSerde.h"

namespace orvanta::pt::serdes::builtin {

class Int32Serde final : public IntegerSerde<std::int32_t>
{
public:
    static QString name() { return QStringLiteral("Int (32)"); }

protected:
    QString jsonSchema() const override
    {
        // The limits come out as -2147483648 and 2147483647.
        return QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : %1,   \"maximum\" : %2 }")
            .arg(QString::number(std::numeric_limits<std::int32_t>::min()),
                QString::number(std::numeric_limits<std::int32_t>::max()));
    }
};

} // namespace orvanta::pt::serdes::builtin
