#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::logic::kafka {

// The facade's own failure: a fixed "Could not ..." text with the service's
// failure as cause. Not the Kafka client's exception of the same name.
class KafkaException : public common::exception::CausedException
{
public:
    explicit KafkaException(const QString& message, std::exception_ptr cause = nullptr)
        : CausedException(message, std::move(cause))
    { }
    QString typeName() const override { return QStringLiteral("KafkaException"); }
};

} // namespace orvanta::logic::kafka
