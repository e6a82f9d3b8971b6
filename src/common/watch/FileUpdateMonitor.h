#pragma once

#include "common/watch/FileUpdateListener.h"

#include <QtCore/QString>
#include <memory>

namespace orvanta::common::watch {

class FileUpdateMonitor
{
public:
    virtual ~FileUpdateMonitor() = default;
    // Throws exception::IOException when the file's folder cannot be watched.
    virtual void addListenerForFile(const QString& file, std::shared_ptr<FileUpdateListener> listener) = 0;
    // Removes one registration of exactly this listener for the file; nothing
    // when there is none.
    virtual void removeListener(const QString& file, const std::shared_ptr<FileUpdateListener>& listener) = 0;
    virtual void shutdown() = 0;
};

} // namespace orvanta::common::watch
