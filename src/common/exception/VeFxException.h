#pragma once

#include "common/exception/CausedException.h"

#include <optional>

namespace orvanta::common::exception {

// A failure that services hand to the user interface for showing, with an
// optional text for the user.
class VeFxException : public CausedException
{
public:
    explicit VeFxException(const QString& message);
    // The message is the cause's text form.
    explicit VeFxException(std::exception_ptr cause);
    VeFxException(const QString& message, std::exception_ptr cause);
    VeFxException(const QString& message, const QString& localizedMessage, std::exception_ptr cause);

    // The text for the user when one was given, else the message.
    QString getLocalizedMessage() const;
    QString typeName() const override { return QStringLiteral("VeFxException"); }

private:
    std::optional<QString> m_localizedMessage;
};

} // namespace orvanta::common::exception
