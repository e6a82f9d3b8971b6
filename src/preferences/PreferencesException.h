#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace orvanta::preferences {

// A failure of a whole-store operation (export, import) or of the cluster
// definitions file, with the text for the user and the cause's description.
class PreferencesException : public std::runtime_error
{
public:
    PreferencesException(const QString& userText, const QString& cause)
        : std::runtime_error((cause.isEmpty() ? userText : userText + QStringLiteral(": ") + cause).toStdString())
        , m_userText(userText)
        , m_cause(cause)
    {
    }

    QString userText() const { return m_userText; }
    QString cause() const { return m_cause; }

private:
    QString m_userText;
    QString m_cause;
};

} // namespace orvanta::preferences
