#pragma once

#include "common/exception/CausedException.h"

#include <QtCore/QString>
#include <exception>

namespace orvanta::pt::exception {

// The base of the service-layer exceptions: a message meant for the user and an
// optional cause (reachable through common::exception::ExceptionText::causeOf).
class CustomBaseException : public common::exception::CausedException
{
public:
    explicit CustomBaseException(const QString& message, std::exception_ptr cause = nullptr);

    QString getMessage() const { return message(); }
    std::exception_ptr getCause() const { return cause(); }

    // The class name without namespaces ("NotFoundException").
    QString typeName() const override;
};

} // namespace orvanta::pt::exception
