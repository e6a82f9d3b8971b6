// Closing an admin handle while a call of its protocol client waits for a
// broker: the call ends as cancelled, and nothing it uses is freed under it.

#include "LoopbackListener.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "kafka/rdkafka/KafkaClientConfig.h"

#include <QtTest/QTest>
#include <atomic>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace orvanta::kafka;

namespace {

// Accepts every connection and never answers, so each request waits.
class SilentBroker
{
public:
    SilentBroker()
    {
        m_listener = listenOnLoopback(&m_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int fd = ::accept(m_listener, nullptr, nullptr);
                if (fd < 0)
                    return;
                // Kept open and unanswered: closing it here would end the client's call with a
                // lost connection instead of leaving it waiting.
                m_accepted.push_back(fd);
            }
        });
    }
    ~SilentBroker()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // The thread must have ended before the list is walked, since it is the one that appends
        // to it.
        m_thread.join();
        for (int fd : m_accepted)
            ::close(fd);
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_accepted;
    std::thread m_thread;
};

} // namespace

class tst_AdminHandleClose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The call runs on a second thread because it blocks there while this one closes the handle.
    void closeCancelsAWaitingProtocolCall()
    {
        SilentBroker broker;
        // Both time-outs are set to a minute, so a call that ends sooner was ended by close() and
        // not by its own clock.
        rdkafka::KafkaAdminHandle handle(rdkafka::KafkaClientConfig::fromJavaProperties({
            { "bootstrap.servers", broker.address() },
            { "request.timeout.ms", "60000" },
            { "default.api.timeout.ms", "60000" },
        }));
        std::atomic<bool> calling { false };
        std::atomic<bool> done { false };
        // Not atomic: it is written by the caller thread and read here after join().
        std::optional<protocol::ProtocolException::Kind> failure;
        std::thread caller([&] {
            const auto client = handle.protocolClient();
            // Set just before the call, so close() may come shortly before the request or while it
            // waits. Both must end as Cancelled.
            calling = true;
            try {
                client->metadata();
            } catch (const protocol::ProtocolException& error) {
                failure = error.kind();
            }
            done = true;
        });
        QTRY_VERIFY(calling.load());
        handle.close();
        // The call ends long before its minute-long time-out.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 30000);
        caller.join();
        QVERIFY(failure.has_value());
        QCOMPARE(*failure, protocol::ProtocolException::Kind::Cancelled);
        // A closed handle hands out no further client but throws.
        QVERIFY_THROWS_EXCEPTION(rdkafka::KafkaException, handle.protocolClient());
    }
};

QTEST_GUILESS_MAIN(tst_AdminHandleClose)
#include "tst_AdminHandleClose.moc"
