#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::kafka::rdkafka {

// An operation that cannot be carried out in the present state, with its cause.
class IllegalStateException : public common::exception::CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("IllegalStateException"); }
};

} // namespace orvanta::kafka::rdkafka
