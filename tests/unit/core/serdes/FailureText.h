#pragma once

#include "model/exception/CustomBaseException.h"

#include <QtCore/QString>
#include <exception>
#include <functional>

// The message of the exception a call ends with, or "<no failure>".
inline QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const orvanta::pt::exception::CustomBaseException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no failure>");
}
