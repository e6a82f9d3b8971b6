#pragma once

#include "common/exception/VeFxException.h"

namespace orvanta::common::watch {

// Why the file watcher could not work.
class WatchServiceUnavailableException : public orvanta::common::exception::VeFxException
{
public:
    using VeFxException::VeFxException;
    QString typeName() const override { return QStringLiteral("WatchServiceUnavailableException"); }
};

} // namespace orvanta::common::watch
