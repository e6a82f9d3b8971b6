#include "common/json/VeSerializationUtils.h"

#include <cstring>

namespace orvanta::common::json {

QSemaphore& VeSerializationUtils::permits()
{
    static QSemaphore* semaphore = new QSemaphore(100);
    return *semaphore;
}

void VeSerializationUtils::requireKnownMembers(const Json& object, std::initializer_list<const char*> known)
{
    if (!object.is_object()) {
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* name : known) {
            if (it.key() == name) {
                found = true;
                break;
            }
        }
        if (!found) {
            throw DeserializationException(
                QStringLiteral("Unrecognized field \"") + QString::fromStdString(it.key()) + QStringLiteral("\""));
        }
    }
}

} // namespace orvanta::common::json
