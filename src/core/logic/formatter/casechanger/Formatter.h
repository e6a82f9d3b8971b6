#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace orvanta::logic::formatter::casechanger {

// A keyed text formatter; two formatters are equal when their keys are.
class Formatter
{
public:
    virtual ~Formatter() = default;

    virtual QString getKey() const = 0;
    virtual QString format(const QString& text) const = 0;

    friend bool operator==(const Formatter& a, const Formatter& b) { return a.getKey() == b.getKey(); }
    size_t hashCode() const { return qHash(getKey()); }
};

} // namespace orvanta::logic::formatter::casechanger
