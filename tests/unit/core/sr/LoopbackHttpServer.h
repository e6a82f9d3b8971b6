/*
 * Listens on a loopback port from construction to destruction, while one worker thread accepts
 * clients, reads and records their requests and sends, delays or withholds what the handler
 * returned. The test's thread and the worker share the recorded requests under a mutex, and the
 * stop flag, the keepAlive switch and the connection count as atomics. The handler runs on the
 * worker, so whatever it captures must be usable there and must outlive the server. Waits for the
 * network are split into polls of 50 ms so that the destructor, which sets the stop flag and
 * joins, need not wait for a silent client.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A scripted HTTP/1.1 server on 127.0.0.1 for tests: records every request and
// answers each with what the handler returns (or closes or stays silent). One
// connection at a time, one request per connection unless keepAlive is set.
class LoopbackHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent: a path, or an absolute address through a proxy
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        // Taken once the request has been read, from a clock that never goes back, so the
        // difference between two requests is a usable pause.
        std::chrono::steady_clock::time_point received;
    };
    struct Reply
    {
        // Trickle: the headers at once, then the body one byte every 100 ms.
        enum class Action { Answer, Close, Silent, Trickle };
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Action action = Action::Answer;
    };
    using Handler = std::function<Reply(const Request&)>;

    // Once this returns a client may connect at once: the socket is already listening, and the
    // kernel queues connections until the worker accepts them.
    explicit LoopbackHttpServer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Zero-filled, so the port is 0 and the kernel picks a free one; getsockname() below finds
        // out which.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started in the body and not in the initialiser list: m_mutex and m_requests are declared
        // after m_thread and would not exist yet when run() begins.
        m_thread = std::thread([this] { run(); });
    }

    ~LoopbackHttpServer()
    {
        // The order matters: flag, join, close. Closing first would leave the worker polling a
        // descriptor that may already belong to something else.
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }

    int port() const { return m_port; }
    QString url(const QString& path = QString()) const
    {
        // The path is filled in last, so a "%2F" in it is not mistaken for a place marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    // Answers keep the connection open for the next request.
    std::atomic<bool> keepAlive { false };
    int connections() const { return m_connections.load(); }

    QList<Request> requests() const
    {
        // Hands out a copy taken under the lock; later requests do not show up in it.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    static Reply json(const QByteArray& body, int status = 200)
    {
        Reply reply;
        reply.status = status;
        reply.body = body;
        reply.headers = { { "Content-Type", "application/json" } };
        return reply;
    }

private:
    void run()
    {
        while (!m_stop) {
            pollfd fd { m_socket, POLLIN, 0 };
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            // Without keepAlive the loop ends after one exchange. With it, serve() ends the loop
            // by returning false, for instance when the client has closed.
            while (serve(client) && keepAlive) { }
            ::close(client);
        }
    }

    // Reads until the headers and the announced body are in, or gives up.
    bool readRequest(int client, Request& request)
    {
        QByteArray data;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        qsizetype headerEnd = -1;
        qsizetype bodyLength = 0;
        while (std::chrono::steady_clock::now() < deadline && !m_stop) {
            // The 4 is the blank line "\r\n\r\n" between headers and body. With no length
            // announced, bodyLength is 0 and the headers alone complete the request.
            if (headerEnd >= 0 && data.size() >= headerEnd + 4 + bodyLength)
                break;
            pollfd fd { client, POLLIN, 0 };
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            data.append(buffer, n);
            // Searches all bytes received so far, so a blank line split between two reads is still
            // found.
            if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
                const QList<QByteArray> lines = data.left(headerEnd).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.target = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers.insert(
                            lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
                }
                bodyLength = request.headers.value("content-length", "0").toLongLong();
            }
        }
        if (headerEnd < 0)
            return false;
        request.body = data.mid(headerEnd + 4, bodyLength);
        request.received = std::chrono::steady_clock::now();
        return true;
    }

    // True when an answer went out whole.
    bool serve(int client)
    {
        Request request;
        if (!readRequest(client, request))
            return false;
        {
            // Recorded before the handler is asked, so attempts that are closed or left without an
            // answer count too.
            std::lock_guard lock(m_mutex);
            m_requests.append(request);
        }
        const Reply reply = m_handler(request);
        if (reply.action == Reply::Action::Close)
            return false;
        if (reply.action == Reply::Action::Silent) {
            // Holds the connection open, dropping whatever arrives, until the client leaves or the
            // server stops.
            while (!m_stop) {
                pollfd fd { client, POLLIN, 0 };
                if (::poll(&fd, 1, 50) > 0) {
                    char buffer[256];
                    if (::recv(client, buffer, sizeof buffer, 0) <= 0)
                        return false; // the client gave up
                }
            }
            return false;
        }
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        for (const auto& [name, value] : reply.headers)
            answer += name + ": " + value + "\r\n";
        answer += "Content-Length: " + QByteArray::number(reply.body.size())
            + (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        answer += reply.body;
        if (reply.action == Reply::Action::Trickle) {
            const qsizetype head = answer.size() - reply.body.size();
            // MSG_NOSIGNAL turns a write to a departed client into an error result; the default
            // signal would end the whole test process.
            if (::send(client, answer.constData(), size_t(head), MSG_NOSIGNAL) != head)
                return false;
            for (qsizetype i = head; i < answer.size() && !m_stop; ++i) {
                if (::send(client, answer.constData() + i, 1, MSG_NOSIGNAL) != 1)
                    return false; // the client gave up
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return false;
        }
        return ::send(client, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL) == answer.size();
    }

    Handler m_handler;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};
