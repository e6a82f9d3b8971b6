#pragma once

#include <QtCore/QString>
#include <chrono>
#include <functional>

namespace orvanta::common::desktop {

// Drains one output stream of a started program: every line, in order and
// without its line break, goes to the consumer until the stream ends. A read
// that fails ends the draining with an error in the log.
class StreamGobbler
{
public:
    using LineConsumer = std::function<void(const QString& line)>;
    // Asked while the stream is quiet; true ends the draining early.
    using StopCheck = std::function<bool()>;

    static constexpr std::chrono::milliseconds kQuietCheck { 200 };

    // Takes the descriptor; it is closed when the draining ends.
    StreamGobbler(int descriptor, LineConsumer consumer, StopCheck stopRequested = {});
    ~StreamGobbler();

    StreamGobbler(const StreamGobbler&) = delete;
    StreamGobbler& operator=(const StreamGobbler&) = delete;

    void run();

private:
    void deliver(const QByteArray& line);

    int m_descriptor;
    LineConsumer m_consumer;
    StopCheck m_stopRequested;
};

} // namespace orvanta::common::desktop
