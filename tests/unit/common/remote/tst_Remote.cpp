#include "common/exception/IOException.h"
#include "common/remote/Protocol.h"
#include "common/remote/RemoteClient.h"
#include "common/remote/RemoteListenerServerManager.h"
#include "common/remote/RemoteListenerServerThread.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <thread>

using namespace orvanta::common::remote;
using orvanta::common::exception::IOException;
using orvanta::tests::LogCapture;

namespace {

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

// Sends raw bytes to the port and closes (or resets) the connection.
void sendRaw(int port, const QByteArray& bytes, bool reset = false)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    if (!socket.waitForConnected(1000))
        return;
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    if (reset) {
        socket.abort();
        return;
    }
    socket.waitForReadyRead(1500);
    socket.disconnectFromHost();
}

// A foreign program on the port: accepts one connection and answers with the bytes (or stays silent).
class ForeignServer
{
public:
    ForeignServer(int port, QByteArray answer)
    {
        m_thread = std::thread([port, answer] {
            QTcpServer server;
            server.listen(QHostAddress(QHostAddress::LocalHost), quint16(port));
            if (!server.waitForNewConnection(5000))
                return;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            socket->write(answer);
            socket->waitForBytesWritten(1000);
            socket->waitForReadyRead(1500);
            socket->waitForDisconnected(1500);
        });
        QThread::msleep(100);
    }
    ~ForeignServer() { m_thread.join(); }

private:
    std::thread m_thread;
};

} // namespace

class RemoteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pingWithoutInstanceIsFalseAtOnce()
    {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!RemoteClient(freePort()).ping());
        QVERIFY(timer.elapsed() < 900);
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
            { QByteArray(), true },               // connect and reset
            { Protocol::streamHeader().left(3), true },
            { badEnd, false },
            { oversized, false },
            { hugeText, false },
            { Protocol::streamHeader() + Protocol::encode(RemoteMessage::SEND_COMMAND_LINE_ARGUMENTS, QStringList { "--x" }),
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

        // stopping ends the thread promptly and releases the port
        QElapsedTimer timer;
        timer.start();
        manager.stop();
        QVERIFY(thread->isFinished());
        QVERIFY(timer.elapsed() < 1500);
        QTcpServer again;
        QVERIFY(again.listen(QHostAddress(QHostAddress::LocalHost), quint16(port)));
    }

    void portHeldByAnotherProgram()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress(QHostAddress::LocalHost), 0));
        const int port = other.serverPort();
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
            QVERIFY(timer.elapsed() >= 900 && timer.elapsed() < 2500);
        }
        {
            // a well-formed answer of another program: the port text at error level
            const int port = freePort();
            ForeignServer other(port, Protocol::streamHeader() + Protocol::encode(RemoteMessage::PONG, QStringLiteral("other")));
            LogCapture logs;
            QVERIFY(!RemoteClient(port).ping());
            QCOMPARE(logs.count(QStringLiteral("error Cannot use port %1 for remote operation").arg(port).toStdString()), 1);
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
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        QVERIFY(client->waitForConnected(1000));
        QVERIFY(server.waitForNewConnection(1000));
        std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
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
