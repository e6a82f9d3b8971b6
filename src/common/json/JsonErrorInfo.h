/*
 * Holds the place and reason of a failed JSON parse as a plain value, filled by the constructor
 * and readable field by field or as one line of text.
 */
#pragma once

#include <QtCore/QString>

namespace orvanta::common::json {

// The details of a failed JSON parse.
class JsonErrorInfo
{
public:
    // The numbers are stored as given, without a range check, and moving the strings keeps a null
    // one null, which toString() relies on.
    JsonErrorInfo(int lineNumber, int columnNumber, QString message, QString invalidToken)
        : m_lineNumber(lineNumber)
        , m_columnNumber(columnNumber)
        , m_message(std::move(message))
        , m_invalidToken(std::move(invalidToken))
    { }

    int getLineNumber() const { return m_lineNumber; }
    int getColumnNumber() const { return m_columnNumber; }
    QString getMessage() const { return m_message; }
    QString getInvalidToken() const { return m_invalidToken; }

    QString toString() const
    {
        // Null and empty stay distinguishable: a null token prints as invalidToken='null', an
        // empty one as invalidToken=''.
        const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("null") : value; };
        return QStringLiteral("JsonErrorInfo{lineNumber=") + QString::number(m_lineNumber)
            + QStringLiteral(", columnNumber=") + QString::number(m_columnNumber) + QStringLiteral(", message='")
            + text(m_message) + QStringLiteral("', invalidToken='") + text(m_invalidToken) + QStringLiteral("'}");
    }

private:
    int m_lineNumber;
    int m_columnNumber;
    QString m_message;
    QString m_invalidToken;
};

} // namespace orvanta::common::json
