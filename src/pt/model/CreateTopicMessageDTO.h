#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// One message to produce.
class CreateTopicMessageDTO
{
#define ORVANTA_CREATE_MESSAGE_FIELDS(F)                                                                               \
    F(partition, Partition, std::optional<std::int32_t>)                                                              \
    F(key, Key, std::optional<QString>)                                                                               \
    F(headers, Headers, std::optional<QMap<QString, QString>>)                                                        \
    F(content, Content, std::optional<QString>)                                                                       \
    F(keySerde, KeySerde, QString)                                                                                    \
    F(valueSerde, ValueSerde, QString)
    ORVANTA_PLAIN_DTO(CreateTopicMessageDTO, ORVANTA_CREATE_MESSAGE_FIELDS)
#undef ORVANTA_CREATE_MESSAGE_FIELDS
};

} // namespace orvanta::pt::model
