#pragma once

#include <functional>
#include <memory>

namespace orvanta::common::watch {

// Told when the file it was registered for was created or changed.
class FileUpdateListener
{
public:
    virtual ~FileUpdateListener() = default;
    virtual void fileUpdated() = 0;

    // A listener that calls the function.
    static std::shared_ptr<FileUpdateListener> of(std::function<void()> function);
};

} // namespace orvanta::common::watch
