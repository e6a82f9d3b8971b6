#include "common/exception/IOException.h"
#include "common/remote/InstanceChannel.h"
#include "common/remote/Protocol.h"
#include "common/remote/RemoteClient.h"
#include "common/remote/RemoteListenerServerManager.h"
#include "common/remote/RemoteListenerServerThread.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QTest>
#include <atomic>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orvanta::common::remote;
using orvanta::common::exception::IOException;
using orvanta::tests::LogCapture;

namespace {

// Channels are told apart by the port; each test takes a new one.
int freePort()
{
    static std::atomic<int> next { 41000 };
    return next++;
}

QString channel(int port)
{
    return InstanceChannel::pathFor(port);
}

// Sends raw bytes to the channel and closes (or resets) the connection.
void sendRaw(int port, const QByteArray& bytes, bool reset = false)
{
    QLocalSocket socket;
    socket.connectToServer(channel(port));
    if (!socket.waitForConnected(1000))
        return;
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    if (reset) {
        socket.abort();
        return;
    }
    socket.waitForReadyRead(1500);
    socket.disconnectFromServer();
}

// A foreign program on the channel: accepts one connection and answers with the bytes (or stays silent).
class ForeignServer
{
public:
    ForeignServer(int port, QByteArray answer)
    {
        std::atomic<bool> listening { false };
        const QString path = channel(port);
        m_thread.reset(QThread::create([path, answer, &listening] {
            QLocalServer server;
            server.listen(path);
            listening = true;
            if (!server.waitForNewConnection(5000))
                return;
            std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());
            socket->write(answer);
            socket->waitForBytesWritten(1000);
            socket->waitForReadyRead(1500);
            socket->waitForDisconnected(1500);
        }));
        m_thread->start();
        QTRY_VERIFY(listening.load());
    }
    ~ForeignServer() { m_thread->wait(); }

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace

class RemoteTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;

private Q_SLOTS:
    void initTestCase()
    {
        // A runtime folder of the test's own, never the user's.
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qunsetenv(InstanceChannel::OverrideVariable);
    }

    void channelIsInTheRuntimeFolderOrNamedByTheEnvironment()
    {
        QCOMPARE(InstanceChannel::pathFor(41944), m_runtime.filePath(QStringLiteral("orvanta-41944")));
        qputenv(InstanceChannel::OverrideVariable, "orvanta-e2e");
        QCOMPARE(InstanceChannel::pathFor(41944), m_runtime.filePath(QStringLiteral("orvanta-e2e")));
        const QString absolute = m_runtime.filePath(QStringLiteral("elsewhere/channel"));
        qputenv(InstanceChannel::OverrideVariable, QFile::encodeName(absolute));
        QCOMPARE(InstanceChannel::pathFor(1), absolute);
        qunsetenv(InstanceChannel::OverrideVariable);
    }

    void pingWithoutInstanceIsFalseAtOnce()
    {
        // At once: the channel is missing, no wait for the connection ran out.
        const int port = freePort();
        LogCapture logs;
        orvanta::common::logging::setLevel(spdlog::level::debug);
        const auto usualLevel = qScopeGuard([] { orvanta::common::logging::setLevel(spdlog::level::info); });
        QVERIFY(!RemoteClient(port).ping());
        const std::string reason = QStringLiteral("Could not ping server at port %1 (QLocalSocket::connectToServer: ")
                                       .arg(port)
                                       .toStdString();
        QVERIFY2(logs.count(reason) == 1, logs.text().c_str());
        QVERIFY2(logs.count("timed out") == 0, logs.text().c_str());
    }

    void secondStartFindsTheFirstAndTheListenerSurvivesBadPeers()
    {
        const int port = freePort();
        RemoteListenerServerManager manager;
        manager.openAndStart(port);
        RemoteListenerServerThread* thread = manager.thread();
        manager.openAndStart(port); // one thread, started once
        QCOMPARE(manager.thread(), thread);
        QCOMPARE(thread->objectName(), QStringLiteral("Orvanta - Remote Listener Server on port %1").arg(port));
        QVERIFY(RemoteClient(port).ping());

        LogCapture logs;
        QByteArray badEnd = Protocol::streamHeader() + Protocol::encode(RemoteMessage::PING, {});
        badEnd[badEnd.size() - 1] = 5;
        const QByteArray oversized = Protocol::streamHeader() + QByteArray("K\xff\xff", 3) + QByteArray(100, 'x');
        const QByteArray hugeText = Protocol::streamHeader() + Protocol::encode(RemoteMessage::PING, {}).left(7)
            + QByteArray("S\x7f\xff\xff\xff", 5);
        const QList<std::pair<QByteArray, bool>> peers = {
            { "GET / HTTP/1.1\r\n\r\n", false }, // another protocol
            { QByteArray(), true }, // connect and reset
            { Protocol::streamHeader().left(3), true },
            { badEnd, false },
            { oversized, false },
            { hugeText, false },
            { Protocol::streamHeader()
                    + Protocol::encode(RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS, QStringList { "--x" }),
                false },
        };
        for (const auto& [bytes, reset] : peers) {
            sendRaw(port, bytes, reset);
            QVERIFY2(RemoteClient(port).ping(), bytes.constData());
        }
        QVERIFY(thread->isRunning());
        QVERIFY(logs.count("Message didn't end on correct end of message identifier. Got 5") == 1);
        QVERIFY(logs.count("Unhandled message to server SEND_COMMAND_LINE_ARGUMENTS") == 1);
        QVERIFY(logs.count("RemoteListenerServer crashed") >= 5);

        // stopping ends the thread within its own wait and releases the port
        manager.stop();
        QVERIFY(thread->isFinished());
        QVERIFY(!QFileInfo::exists(channel(port)));
        QLocalServer again;
        QVERIFY(again.listen(channel(port)));
    }

    void onlyTheUserReachesTheChannel()
    {
        const int port = freePort();
        RemoteListenerServerManager manager;
        manager.openAndStart(port);
        QVERIFY(RemoteClient(port).ping());
        const QFile::Permissions permissions = QFileInfo(channel(port)).permissions();
        QVERIFY(!(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        QVERIFY(!(QFileInfo(m_runtime.path()).permissions() & (QFile::ExeGroup | QFile::ExeOther)));
        manager.stop();
    }

    void socketLeftByACrashIsReplaced()
    {
        // A socket file that nobody listens on, as a killed copy leaves it.
        const int port = freePort();
        const QByteArray path = QFile::encodeName(channel(port));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(channel(port)));
        QVERIFY(!RemoteClient(port).ping());

        RemoteListenerServerManager manager;
        manager.openAndStart(port);
        QVERIFY(RemoteClient(port).ping());
        manager.stop();

        // Another kind of file at the path is never removed.
        const int other = freePort();
        QFile plain(channel(other));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("keep");
        plain.close();
        RemoteListenerServerManager refused;
        QVERIFY_THROWS_EXCEPTION(IOException, refused.open(other));
        QVERIFY(QFileInfo::exists(channel(other)));
    }

    void portHeldByAnotherProgram()
    {
        const int port = freePort();
        QLocalServer other;
        QVERIFY(other.listen(channel(port)));
        RemoteListenerServerManager manager;
        QVERIFY_THROWS_EXCEPTION(IOException, manager.open(port));
        LogCapture logs;
        QVERIFY(!manager.tryOpenAndStart(port));
        QCOMPARE(logs.count(QStringLiteral("Cannot use port %1 for remote operation").arg(port).toStdString()), 1);
    }

    void foreignPeersDuringThePing()
    {
        {
            // accepts and never writes: false after the read time-out
            const int port = freePort();
            ForeignServer silent(port, QByteArray());
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!RemoteClient(port).ping());
            // Measured from below, which load only lengthens; above, far
            // below a read that waited for ever.
            QVERIFY2(timer.elapsed() >= 900 && timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
        }
        {
            // a well-formed answer of another program: the port text at error level
            const int port = freePort();
            ForeignServer other(
                port, Protocol::streamHeader() + Protocol::encode(RemoteMessage::PONG, QStringLiteral("other")));
            LogCapture logs;
            QVERIFY(!RemoteClient(port).ping());
            QCOMPARE(
                logs.count(QStringLiteral("error Cannot use port %1 for remote operation").arg(port).toStdString()), 1);
        }
        {
            // garbage: only a debug log
            const int port = freePort();
            ForeignServer garbage(port, "SSH-2.0-OpenSSH\r\n");
            LogCapture logs;
            QVERIFY(!RemoteClient(port).ping());
            QCOMPARE(logs.count("Cannot use port"), 0);
        }
    }

    void commandLineArgumentsAreUrlEncodedOnTheWire()
    {
        QLocalServer server;
        QVERIFY(server.listen(channel(freePort())));
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(server.fullServerName());
        QVERIFY(client->waitForConnected(1000));
        QVERIFY(server.waitForNewConnection(1000));
        std::unique_ptr<QLocalSocket> accepted(server.nextPendingConnection());
        accepted->setParent(nullptr);
        Protocol sender(std::move(client));
        Protocol receiver(std::move(accepted));
        const QStringList arguments { "a b+c", "ä/ö&%", "" };
        QVERIFY(Protocol::encode(RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS, arguments).contains("a+b%2Bc"));
        sender.sendMessage(RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS, arguments);
        sender.sendMessage(RemoteMessage::OK);
        const auto [kind, argument] = receiver.receiveMessage();
        QCOMPARE(kind, RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS);
        QCOMPARE(argument.toStringList(), arguments);
        const auto [second, none] = receiver.receiveMessage();
        QCOMPARE(second, RemoteMessage::OK);
        QVERIFY(!none.isValid());
    }
};

QTEST_GUILESS_MAIN(RemoteTest)
#include "tst_Remote.moc"
