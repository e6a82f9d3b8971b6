#pragma once

#include "common/exception/VeFxException.h"
#include "logic/kafka/KafkaException.h"

#include <QtCore/QString>
#include <exception>
#include <memory>
#include <optional>

namespace orvanta::logic::kafka {

// Root-cause text of a failure chain: the innermost cause's short type name,
// ": " and its message.
QString rootCauseMessage(std::exception_ptr failure);

// The outcome of one facade call: the value, or the failure.
template <typename T> class KafkaResult
{
public:
    enum class ResultStatus { SUCCESS, ACCESS_DENIED, TIMEOUT_FROM_MISCONFIGURATION, FAILURE, TIMEOUT };

    static KafkaResult success(std::optional<T> value)
    {
        KafkaResult result;
        result.m_status = ResultStatus::SUCCESS;
        result.m_value = std::move(value);
        return result;
    }

    // A failure with the fixed text and the caught exception as cause.
    static KafkaResult failure(const QString& text, std::exception_ptr cause)
    {
        return failure(std::make_shared<KafkaException>(text, std::move(cause)));
    }

    static KafkaResult failure(std::shared_ptr<KafkaException> exception)
    {
        KafkaResult result;
        result.m_status = ResultStatus::FAILURE;
        result.m_errorMessage = rootCauseMessage(std::make_exception_ptr(*exception));
        result.m_exception = std::move(exception);
        return result;
    }

    ResultStatus getStatus() const { return m_status; }
    bool isSuccess() const { return m_status == ResultStatus::SUCCESS && !m_exception; }
    const std::optional<T>& getValue() const { return m_value; }
    const std::shared_ptr<KafkaException>& getException() const { return m_exception; }
    const std::optional<QString>& getErrorMessage() const { return m_errorMessage; }

    // This result when it succeeded; otherwise throws VeFxException with the
    // root-cause message and the facade's exception as cause.
    const KafkaResult& throwIfError() const
    {
        if (isSuccess()) {
            return *this;
        }
        throw common::exception::VeFxException(
            m_errorMessage.value_or(QString()), m_exception ? std::make_exception_ptr(*m_exception) : nullptr);
    }

private:
    KafkaResult() = default;

    ResultStatus m_status = ResultStatus::FAILURE;
    std::optional<T> m_value;
    std::shared_ptr<KafkaException> m_exception;
    std::optional<QString> m_errorMessage;
};

} // namespace orvanta::logic::kafka
