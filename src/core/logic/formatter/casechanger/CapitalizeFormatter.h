#pragma once

#include "logic/formatter/casechanger/Formatter.h"

namespace orvanta::logic::formatter::casechanger {

// Applies Word::toUpperFirstIgnoreHyphen to every word; whitespace runs become one space.
class CapitalizeFormatter : public Formatter
{
public:
    QString getKey() const override { return QStringLiteral("capitalize"); }
    QString format(const QString& text) const override;
};

} // namespace orvanta::logic::formatter::casechanger
