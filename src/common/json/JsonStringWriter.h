#pragma once

#include <string>
#include <string_view>

namespace orvanta::common::json {

// Writes JSON string literals the way nlohmann's dump does (without forcing ASCII):
// quote and backslash escaped, control characters as \b \f \n \r \t or \u00xx,
// everything else as it is. The text must be valid UTF-8; append() checks and
// falls back to nlohmann's own writer (invalid sequences replaced) when it is not.
class JsonStringWriter
{
public:
    static void append(std::string& out, std::string_view text);
};

} // namespace orvanta::common::json
