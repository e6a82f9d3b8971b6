#pragma once

#include "model/dto/BrokerTopicLogdirsDTO.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One log directory of a broker: its path, its error message and its topics.
class BrokersLogdirsDTO
{
#define BROKERSLOGDIRSDTO_FIELDS(F)                                                                                    \
    F(name, Name, std::optional<QString>)                                                                              \
    F(error, Error, std::optional<QString>)                                                                            \
    F(topics, Topics, std::optional<QList<BrokerTopicLogdirsDTO>>)
    ORVANTA_DTO(BrokersLogdirsDTO, BROKERSLOGDIRSDTO_FIELDS)
#undef BROKERSLOGDIRSDTO_FIELDS
};

} // namespace orvanta::pt::model
