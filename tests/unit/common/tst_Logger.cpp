#include "common/logging/Logger.h"

#include <QtTest/QTest>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class LoggerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameNameGivesSameLogger()
    {
        auto first = orvanta::common::logging::logger("Same");
        auto second = orvanta::common::logging::logger("Same");
        QCOMPARE(first.get(), second.get());
    }

    // log() is the logger named after the calling file, here and on another
    // thread alike.
    void fileLoggerIsNamedAfterTheCallingFile()
    {
        const auto here = orvanta::log();
        QCOMPARE(QString::fromStdString(here->name()), QStringLiteral("tst_Logger"));
        QCOMPARE(here.get(), orvanta::common::logging::logger("tst_Logger").get());
        spdlog::logger* onThread = nullptr;
        std::thread([&onThread] { onThread = orvanta::log().get(); }).join();
        QCOMPARE(onThread, here.get());
    }

    void addedSinkReceivesQtTextFromExistingAndNewLoggers()
    {
        auto existing = orvanta::common::logging::logger("Existing");
        std::ostringstream out;
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
        sink->set_pattern("%n %v");
        orvanta::common::logging::addSink(sink);
        existing->info("text {}", QStringLiteral("äöü"));
        orvanta::common::logging::logger("New")->warn("bytes {}", QByteArray("raw"));
        orvanta::common::logging::removeSink(sink);
        existing->info("not seen");
        const std::string written = out.str();
        QVERIFY(written.find("Existing text äöü") != std::string::npos);
        QVERIFY(written.find("New bytes raw") != std::string::npos);
        QVERIFY(written.find("not seen") == std::string::npos);
    }

    // Sinks come and go (the log file and the event log at start-up, test
    // captures) while worker threads log; under the address sanitizer a
    // logger's sink list changed under a writer shows as a use after free.
    void sinksChangeWhileOtherThreadsLog()
    {
        // The writers' lines also reach the console sink: keep them out of the output.
        std::fflush(stderr);
        const int savedStderr = ::dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
        std::atomic_bool stop { false };
        std::vector<std::thread> writers;
        for (int n = 0; n < 4; ++n) {
            writers.emplace_back([&stop, n] {
                auto log = orvanta::common::logging::logger("Writer" + std::to_string(n));
                while (!stop.load())
                    log->info("line");
            });
        }
        std::ostringstream out;
        for (int round = 0; round < 2000; ++round) {
            auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
            orvanta::common::logging::addSink(sink);
            orvanta::common::logging::logger("Writer" + std::to_string(round % 4));
            orvanta::common::logging::removeSink(sink);
        }
        stop = true;
        for (auto& writer : writers)
            writer.join();
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        orvanta::common::logging::logger("Writer0")->info("after");
        QVERIFY(out.str().find("after") == std::string::npos);
    }
};

QTEST_GUILESS_MAIN(LoggerTest)
#include "tst_Logger.moc"
