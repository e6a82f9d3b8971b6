#include "common/concurrent/NamedRunnable.h"

#include "common/concurrent/VeThreadUtils.h"

namespace orvanta::common::concurrent {

void NamedRunnable::run() const
{
    const QString previous = VeThreadUtils::currentThreadName();
    VeThreadUtils::setCurrentThreadName(m_name);
    struct Restore
    {
        const QString& name;
        ~Restore() { VeThreadUtils::setCurrentThreadName(name); }
    } restore { previous };
    m_task();
}

} // namespace orvanta::common::concurrent
