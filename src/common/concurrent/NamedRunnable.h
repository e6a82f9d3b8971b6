#pragma once

#include <QtCore/QString>
#include <functional>

namespace orvanta::common::concurrent {

// Runs a job under a thread name of its own and gives the thread its old
// name back afterwards, also when the job throws.
class NamedRunnable
{
public:
    NamedRunnable(QString name, std::function<void()> task)
        : m_name(std::move(name))
        , m_task(std::move(task))
    { }

    void operator()() const { run(); }
    void run() const;
    QString name() const { return m_name; }

private:
    QString m_name;
    std::function<void()> m_task;
};

} // namespace orvanta::common::concurrent
