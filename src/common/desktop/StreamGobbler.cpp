#include "common/desktop/StreamGobbler.h"

#include "common/logging/Logger.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace orvanta::common::desktop {

StreamGobbler::StreamGobbler(int descriptor, LineConsumer consumer, StopCheck stopRequested)
    : m_descriptor(descriptor)
    , m_consumer(std::move(consumer))
    , m_stopRequested(std::move(stopRequested))
{ }

StreamGobbler::~StreamGobbler()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void StreamGobbler::deliver(const QByteArray& line)
{
    QByteArray text = line;
    if (text.endsWith('\r'))
        text.chop(1);
    if (m_consumer)
        m_consumer(QString::fromLocal8Bit(text));
}

void StreamGobbler::run()
{
    QByteArray pending;
    char buffer[4096];
    while (m_descriptor >= 0) {
        pollfd watched { m_descriptor, POLLIN, 0 };
        const int ready = ::poll(&watched, 1, int(kQuietCheck.count()));
        int failure = 0;
        if (ready < 0) {
            failure = errno;
        } else if (ready == 0) {
            if (m_stopRequested && m_stopRequested())
                break;
            continue;
        } else {
            const ssize_t count = ::read(m_descriptor, buffer, sizeof buffer);
            if (count == 0)
                break;
            if (count > 0) {
                pending.append(buffer, count);
                for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                    deliver(pending.left(end));
                    pending.remove(0, end + 1);
                }
                continue;
            }
            failure = errno;
        }
        if (failure == EINTR || failure == EAGAIN)
            continue;
        log()->error("Error when reading process stream from external application: {}", std::strerror(failure));
        break;
    }
    if (!pending.isEmpty())
        deliver(pending);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace orvanta::common::desktop
