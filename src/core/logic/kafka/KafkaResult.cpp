/*
 * Delegates the root-cause text to KafkaServicesValidation, so the template header needs no
 * service include.
 */
#include "logic/kafka/KafkaResult.h"

#include "pt/service/KafkaServicesValidation.h"

namespace orvanta::logic::kafka {

QString rootCauseMessage(std::exception_ptr failure)
{
    return pt::service::KafkaServicesValidation::rootCauseText(std::move(failure));
}

} // namespace orvanta::logic::kafka
