#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace orvanta::common::security {

// One secret text. Its text form is always "[hidden]", so logs and text forms
// of objects that hold one never show the value.
class Password
{
public:
    explicit Password(QString value)
        : m_value(std::move(value))
    { }

    const QString& value() const { return m_value; }
    QString toString() const { return QStringLiteral("[hidden]"); }

    friend bool operator==(const Password& a, const Password& b) { return a.m_value == b.m_value; }
    friend size_t qHash(const Password& password, size_t seed = 0) { return qHash(password.m_value, seed); }

private:
    QString m_value;
};

} // namespace orvanta::common::security
