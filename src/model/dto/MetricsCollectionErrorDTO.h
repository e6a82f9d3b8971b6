/*
 * Carries an error's message and stack trace, in a class body that a macro makes from one field
 * list.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The failure that ended the last statistics collection.
class MetricsCollectionErrorDTO
{
// Both texts are optional, so a missing message or trace stays distinct from an empty one.
#define METRICSCOLLECTIONERRORDTO_FIELDS(F)                                                                            \
    F(message, Message, std::optional<QString>)                                                                        \
    F(stackTrace, StackTrace, std::optional<QString>)
    ORVANTA_DTO(MetricsCollectionErrorDTO, METRICSCOLLECTIONERRORDTO_FIELDS)
#undef METRICSCOLLECTIONERRORDTO_FIELDS
};

} // namespace orvanta::pt::model
