/*
 * Makes the status text by lower-casing the constant's name, so renaming a constant changes the
 * text.
 */
#include "model/dto/ServerStatusDTO.h"

namespace orvanta::pt::model {

QString getValue(ServerStatusDTO status)
{
    return orvanta::model::support::enumName(status).toLower();
}

} // namespace orvanta::pt::model
