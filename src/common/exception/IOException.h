#pragma once

#include "common/exception/CausedException.h"

namespace orvanta::common::exception {

// An input/output failure (files, streams).
class IOException : public CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("IOException"); }
};

} // namespace orvanta::common::exception
