#pragma once

#include "logic/kafka/KafkaException.h"

namespace orvanta::logic::kafka {

// A schema delete whose soft step took place and whose permanent step failed:
// the registry no longer lists what was deleted, but keeps it.
class SoftDeletedException : public KafkaException
{
public:
    using KafkaException::KafkaException;
    QString typeName() const override { return QStringLiteral("SoftDeletedException"); }
};

} // namespace orvanta::logic::kafka
