#pragma once

// What the benchmarks that drive the whole application share: command-line
// numbers, a Kafka client and admin requests for the set-up, waiting while
// the event loop runs, the GUI thread's longest stall, the longest event
// deliveries and the figures line.

#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <librdkafka/rdkafka.h>
#include <utility>

namespace orvanta::tests::benchmark {

// The number after the option name, or the fallback.
inline int argument(const QStringList& arguments, const QString& name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// A producer handle for the set-up (it serves admin requests too); null with
// the reason on standard error when it cannot be made.
inline rd_kafka_t* kafkaClient(
    const QString& bootstrap, std::initializer_list<std::pair<const char*, const char*>> settings = {})
{
    char error[512];
    rd_kafka_conf_t* conf = rd_kafka_conf_new();
    rd_kafka_conf_set(conf, "bootstrap.servers", bootstrap.toUtf8().constData(), error, sizeof error);
    for (const auto& [name, value] : settings) {
        rd_kafka_conf_set(conf, name, value, error, sizeof error);
    }
    rd_kafka_t* handle = rd_kafka_new(RD_KAFKA_PRODUCER, conf, error, sizeof error);
    if (handle == nullptr) {
        std::fprintf(stderr, "client: %s\n", error);
    }
    return handle;
}

// Runs one admin request (request(queue) starts it); true when its result came
// within two minutes.
template <typename Request> bool adminRequest(rd_kafka_t* admin, Request request, rd_kafka_event_type_t expected)
{
    rd_kafka_queue_t* queue = rd_kafka_queue_new(admin);
    request(queue);
    rd_kafka_event_t* event = nullptr;
    while ((event = rd_kafka_queue_poll(queue, 120000)) != nullptr && rd_kafka_event_type(event) != expected) {
        rd_kafka_event_destroy(event);
    }
    const bool ok = event != nullptr;
    if (event) {
        rd_kafka_event_destroy(event);
    }
    rd_kafka_queue_destroy(queue);
    return ok;
}

// Processes events until the condition holds, checking it about every 0.2 ms.
inline bool spinUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
    return true;
}

inline logic::state::OrvantaStateManager& store()
{
    return logic::injector::ServiceInjector::instance().getStateManager();
}

// The longest gap between two runs of a 1 ms timer on the GUI thread.
class Heartbeat
{
public:
    Heartbeat()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.setInterval(1);
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return m_longest;
    }
    // The longest gap since the start or the last lap, the one still open
    // included (called while the GUI thread is free); the next lap starts.
    qint64 lap()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 longest = std::max(m_longest, now - m_last);
        m_longest = 0;
        m_last = now;
        return longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Times every event delivered from the event loop; keeps the longest ones
// of the current window, to tell what a stall was.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0 || !m_recording) {
            ++m_depth;
            const bool done = QApplication::notify(receiver, event);
            --m_depth;
            return done;
        }
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const QString what = QStringLiteral("%1 (%2) event %3")
                                 .arg(QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName())
                                 .arg(int(event->type()));
        const bool done = QApplication::notify(receiver, event);
        const qint64 took = timer.elapsed();
        --m_depth;
        if (took >= 5) {
            m_longest.append({ took, what });
        }
        return done;
    }
    void record(bool on)
    {
        m_recording = on;
        if (on) {
            m_longest.clear();
        }
    }
    // The four longest deliveries of 5 ms or more since record(true).
    QString longest() const
    {
        QList<std::pair<qint64, QString>> sorted = m_longest;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList lines;
        for (qsizetype i = 0; i < std::min<qsizetype>(4, sorted.size()); ++i) {
            lines << QStringLiteral("%1 ms %2").arg(sorted.at(i).first).arg(sorted.at(i).second);
        }
        return lines.isEmpty() ? QStringLiteral("none of 5 ms or more") : lines.join(QStringLiteral("; "));
    }

private:
    int m_depth = 0;
    bool m_recording = false;
    QList<std::pair<qint64, QString>> m_longest;
};

// "min A ms, median B ms, max C ms (N runs)"; "n/a" without values.
inline QString figures(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty()) {
        return QStringLiteral("n/a");
    }
    return QStringLiteral("min %1 ms, median %2 ms, max %3 ms (%4 runs)")
        .arg(values.first())
        .arg(values.at(values.size() / 2))
        .arg(values.last())
        .arg(values.size());
}

struct Figures
{
    QList<qint64> values;
    void add(qint64 value) { values << value; }
    QString text() const { return figures(values); }
};

} // namespace orvanta::tests::benchmark
