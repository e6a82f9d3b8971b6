#pragma once

#include "model/dto/TopicMessageEventDTO.h"

#include <atomic>
#include <exception>
#include <memory>

namespace orvanta::pt::emitter {

// Set once by the subscriber; polled by the emitter.
class CancellationToken
{
public:
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

private:
    std::atomic<bool> m_cancelled { false };
};

// Where an emitter puts the events of one query. After complete or error
// nothing more is accepted.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void next(const model::TopicMessageEventDTO& event) = 0;
    virtual void complete() = 0;
    virtual void error(std::exception_ptr failure) = 0;
    virtual bool isCancelled() const = 0;
};

} // namespace orvanta::pt::emitter
