/*
 * Carries what is needed to produce one message: target partition, key, headers, content and the
 * names of the two serdes.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta::pt::model {

// One message to produce. Headers are sent in list order; a key may repeat.
class CreateTopicMessageDTO
{
public:
    using HeaderList = QList<std::pair<QString, QString>>;

// The HeaderList alias keeps the comma of the pair type out of the row, where the preprocessor
// would split it. An absent key or content differs from an empty string, so keep the optional when
// passing it on. The serde names are plain strings and cannot be absent.
#define ORVANTA_CREATE_MESSAGE_FIELDS(F)                                                                               \
    F(partition, Partition, std::optional<std::int32_t>)                                                               \
    F(key, Key, std::optional<QString>)                                                                                \
    F(headers, Headers, std::optional<HeaderList>)                                                                     \
    F(content, Content, std::optional<QString>)                                                                        \
    F(keySerde, KeySerde, QString)                                                                                     \
    F(valueSerde, ValueSerde, QString)
    ORVANTA_PLAIN_DTO(CreateTopicMessageDTO, ORVANTA_CREATE_MESSAGE_FIELDS)
#undef ORVANTA_CREATE_MESSAGE_FIELDS
};

} // namespace orvanta::pt::model
