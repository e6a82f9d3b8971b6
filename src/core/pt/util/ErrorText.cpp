/*
 * Gets the message of a stored exception by rethrowing it and letting the catch clauses sort it by
 * type; a null pointer or an empty message counts as no message.
 */
#include "pt/util/ErrorText.h"

#include "model/exception/CustomBaseException.h"

#include <cstring>

namespace orvanta::pt::util {

std::optional<QString> errorMessage(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const exception::CustomBaseException& e) {
        if (e.message().isEmpty())
            return std::nullopt;
        return e.message();
    } catch (const std::exception& e) {
        // std::exception::what() gives bytes, which are read as UTF-8 below.
        if (!e.what() || std::strlen(e.what()) == 0)
            return std::nullopt;
        return QString::fromUtf8(e.what());
    } catch (...) {
        return std::nullopt;
    }
}

QString errorMessageOrNull(const std::exception_ptr& error)
{
    return errorMessage(error).value_or(QStringLiteral("null"));
}

} // namespace orvanta::pt::util
