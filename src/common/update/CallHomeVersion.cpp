#include "common/update/CallHomeVersion.h"

#include <stdexcept>

namespace nlohmann {

orvanta::common::update::CallHomeVersion adl_serializer<orvanta::common::update::CallHomeVersion>::from_json(
    const orvanta::common::json::Json& json)
{
    if (!json.is_object())
        throw std::invalid_argument("the answer is not a JSON object");
    auto text = [&](const char* member) {
        const auto it = json.find(member);
        if (it == json.end() || it->is_null())
            return QString();
        if (!it->is_string())
            throw std::invalid_argument(std::string("member \"") + member + "\" is not a text");
        return QString::fromStdString(it->get<std::string>());
    };
    return orvanta::common::update::CallHomeVersion::builder().name(text("name")).version(text("version")).build();
}

} // namespace nlohmann
