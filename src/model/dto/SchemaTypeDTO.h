#pragma once

#include "model/support/EnumNames.h"

#include <optional>

namespace orvanta::pt::model {

// The type of a schema, for display.
ORVANTA_ENUM(SchemaTypeDTO, AVRO, JSON, PROTOBUF)

// The constant whose text equals the text exactly; any other text, an absent
// one included, fails with std::invalid_argument "Unexpected value '<text>'".
SchemaTypeDTO schemaTypeDTOFromValue(const std::optional<QString>& text);

} // namespace orvanta::pt::model
