/*
 * Gives each thread an interrupt flag and a logical name, both kept in thread-local storage.
 * Another thread interrupts by holding the shared flag and setting it, which wakes a sleep on it.
 */
#include "common/concurrent/VeThreadUtils.h"

#include <QtCore/QThread>
#include <pthread.h>

namespace orvanta::common::concurrent {

void InterruptFlag::interrupt()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_condition.notify_all();
}

bool InterruptFlag::isSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool InterruptFlag::testAndClear()
{
    std::lock_guard lock(m_mutex);
    const bool was = m_set;
    m_set = false;
    return was;
}

bool InterruptFlag::waitFor(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    // A flag set before the call ends the wait at once, and the predicate keeps a spurious wakeup
    // from ending it early.
    m_condition.wait_for(lock, time, [this] { return m_set; });
    const bool was = m_set;
    m_set = false;
    return was;
}

namespace {
thread_local std::shared_ptr<InterruptFlag> t_flag;
thread_local QString t_name;
thread_local bool t_named = false;
} // namespace

void VeThreadUtils::sleepMillis(qint64 milliseconds)
{
    if (milliseconds <= 0) {
        return;
    }
    currentInterruptFlag()->waitFor(std::chrono::milliseconds(milliseconds));
}

std::shared_ptr<InterruptFlag> VeThreadUtils::currentInterruptFlag()
{
    if (!t_flag) {
        // Created on first use; shared ownership lets others hold the flag after its thread has
        // ended.
        t_flag = std::make_shared<InterruptFlag>();
    }
    return t_flag;
}

bool VeThreadUtils::isInterrupted()
{
    return currentInterruptFlag()->isSet();
}

void VeThreadUtils::checkInterrupted()
{
    if (currentInterruptFlag()->testAndClear()) {
        throw InterruptedException();
    }
}

QString VeThreadUtils::currentThreadName()
{
    // The name set through setCurrentThreadName() wins because it is uncut; the system name is the
    // last resort.
    if (t_named) {
        return t_name;
    }
    QThread* thread = QThread::currentThread();
    if (thread && !thread->objectName().isEmpty()) {
        return thread->objectName();
    }
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

void VeThreadUtils::setCurrentThreadName(const QString& name)
{
    t_name = name;
    t_named = true;
    if (QThread* thread = QThread::currentThread()) {
        thread->setObjectName(name);
    }
    // Linux refuses names over 15 bytes instead of cutting them. "Orvanta CachedThreadPool"
    // becomes "Orvanta CachedT".
    QByteArray system = name.toUtf8().left(15);
    pthread_setname_np(pthread_self(), system.constData());
}

} // namespace orvanta::common::concurrent
