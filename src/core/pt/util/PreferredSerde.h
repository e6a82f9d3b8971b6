#pragma once

#include "model/dto/SerdeDescriptionDTO.h"

#include <QtCore/QList>
#include <optional>

namespace orvanta::pt::util {

// The serde a list offers first: the first one marked preferred, or none.
inline std::optional<model::SerdeDescriptionDTO> preferredSerde(const QList<model::SerdeDescriptionDTO>& serdes)
{
    for (const auto& serde : serdes) {
        if (serde.getPreferred()) {
            return serde;
        }
    }
    return std::nullopt;
}

} // namespace orvanta::pt::util
