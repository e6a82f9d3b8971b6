#pragma once

#include "common/event/BusEvent.h"

#include <QtCore/QString>
#include <exception>

namespace orvanta::common::service {

// A request for a dialog, posted on the application event bus by code that
// cannot touch the user interface.
class VeDialogServiceEvent : public event::BusEvent
{
public:
    enum class EventType { ERROR, WARN, INFO };

    VeDialogServiceEvent(EventType type, QString title, QString message, std::exception_ptr error = nullptr)
        : m_type(type)
        , m_title(std::move(title))
        , m_message(std::move(message))
        , m_error(std::move(error))
    { }

    EventType type() const { return m_type; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Shown in the error dialog; ignored for the other kinds.
    std::exception_ptr error() const { return m_error; }

private:
    EventType m_type;
    QString m_title;
    QString m_message;
    std::exception_ptr m_error;
};

} // namespace orvanta::common::service
