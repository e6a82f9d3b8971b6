#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::common::exception {

// The run-time error of the common library for configuration failures.
class VeError : public CausedException
{
public:
    explicit VeError(const QString& message)
        : CausedException(message)
    { }
    VeError(const QString& message, std::exception_ptr cause)
        : CausedException(message, std::move(cause))
    { }
    // The message is the cause's text form.
    explicit VeError(std::exception_ptr cause)
        : CausedException(ExceptionText::textForm(cause), cause)
    { }

    QString typeName() const override { return QStringLiteral("VeError"); }
};

} // namespace orvanta::common::exception
