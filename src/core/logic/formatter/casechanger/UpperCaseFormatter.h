#pragma once

#include "logic/formatter/casechanger/Formatter.h"

namespace orvanta::logic::formatter::casechanger {

// Applies Word::toUpperCase to every word; whitespace runs become one space.
class UpperCaseFormatter : public Formatter
{
public:
    QString getKey() const override { return QStringLiteral("upper_case"); }
    QString format(const QString& text) const override;
};

} // namespace orvanta::logic::formatter::casechanger
