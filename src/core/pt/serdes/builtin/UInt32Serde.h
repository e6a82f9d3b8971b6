/*
 * Binds the shared integer code to an unsigned four-byte type, so parsing refuses a minus sign.
 */
#pragma once

#include "pt/serdes/builtin/IntegerSerde.h"

namespace orvanta::pt::serdes::builtin {

class UInt32Serde final : public IntegerSerde<std::uint32_t>
{
public:
    static QString name() { return QStringLiteral("Unsigned Int (32)"); }

protected:
    QString jsonSchema() const override
    {
        // The upper limit comes out as 4294967295.
        return QStringLiteral("{   \"type\" : \"integer\",   \"minimum\" : 0,   \"maximum\" : %1}")
            .arg(QString::number(std::numeric_limits<std::uint32_t>::max()));
    }
};

} // namespace orvanta::pt::serdes::builtin
