#include "common/logging/Logger.h"

#include <QtTest/QTest>

#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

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
};

QTEST_GUILESS_MAIN(LoggerTest)
#include "tst_Logger.moc"
