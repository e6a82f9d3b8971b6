/*
 * Carries the outcome of checking one group of settings: a flag and a message, both of which may
 * be absent.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// The result of a connection test.
class ApplicationPropertyValidationDTO
{
// The flag has three states. Testing the optional itself only asks whether it is set, so one
// holding false still tests as true; read the value inside.
#define APPLICATIONPROPERTYVALIDATIONDTO_FIELDS(F)                                                                     \
    F(error, Error, std::optional<bool>)                                                                               \
    F(errorMessage, ErrorMessage, std::optional<QString>)
    ORVANTA_DTO(ApplicationPropertyValidationDTO, APPLICATIONPROPERTYVALIDATIONDTO_FIELDS)
#undef APPLICATIONPROPERTYVALIDATIONDTO_FIELDS
};

} // namespace orvanta::pt::model
