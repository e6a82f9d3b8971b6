#pragma once

#include "logic/formatter/casechanger/Formatter.h"

namespace orvanta::logic::formatter::casechanger {

// Applies Word::toLowerCase to every word; whitespace runs become one space.
class LowerCaseFormatter : public Formatter
{
public:
    QString getKey() const override { return QStringLiteral("lower_case"); }
    QString format(const QString& text) const override;
};

} // namespace orvanta::logic::formatter::casechanger
