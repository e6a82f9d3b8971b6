#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::common::json {

// A JSON text could not be read; the message is the parser's, without location.
class JsonProcessingException : public orvanta::common::exception::CausedException
{
public:
    JsonProcessingException(const QString& message, int line, int column)
        : CausedException(message)
        , m_line(line)
        , m_column(column)
    { }
    int line() const { return m_line; }
    int column() const { return m_column; }
    QString typeName() const override { return QStringLiteral("JsonProcessingException"); }

private:
    int m_line;
    int m_column;
};

// A serialization or deserialization step failed.
class SerDeserException : public orvanta::common::exception::CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("SerDeserException"); }
};

class DeserializationException : public SerDeserException
{
public:
    explicit DeserializationException(const QString& message)
        : SerDeserException(message)
    { }
    // The message is the cause's text form.
    explicit DeserializationException(std::exception_ptr cause)
        : SerDeserException(orvanta::common::exception::ExceptionText::textForm(cause), cause)
    { }
    QString typeName() const override { return QStringLiteral("DeserializationException"); }
};

// An XML text could not be parsed.
class XmlParseException : public orvanta::common::exception::CausedException
{
public:
    XmlParseException(const QString& message, int line, int column)
        : CausedException(message)
        , m_line(line)
        , m_column(column)
    { }
    int line() const { return m_line; }
    int column() const { return m_column; }
    QString typeName() const override { return QStringLiteral("XmlParseException"); }

private:
    int m_line;
    int m_column;
};

} // namespace orvanta::common::json
