#pragma once

#include <QtCore/QString>
#include <exception>
#include <optional>

namespace orvanta::pt::util {

// The message of a failure; absent when it carries none (or is not a std::exception).
std::optional<QString> errorMessage(const std::exception_ptr& error);

// The message of a failure, or "null" when it carries none.
QString errorMessageOrNull(const std::exception_ptr& error);

} // namespace orvanta::pt::util
