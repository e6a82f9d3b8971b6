#pragma once

#include <QtCore/QString>
#include <stdexcept>

namespace orvanta::model::support {

// A stored JSON document that does not fit the model: a required field set to
// null, a value of the wrong kind or an unknown constant. The message names
// the field.
class JsonFieldError : public std::runtime_error
{
public:
    explicit JsonFieldError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orvanta::model::support
