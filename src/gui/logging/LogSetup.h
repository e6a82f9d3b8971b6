#pragma once

#include <QtCore/QString>
#include <optional>
#include <spdlog/common.h>

namespace orvanta::common::eventlog {
class LogMessages;
}

namespace orvanta::gui::logging {

// The logging configuration of a run: the in-application writer, a log
// file per start beside the 30 most recent earlier ones, and Qt's own
// messages routed into the loggers.
class LogSetup
{
public:
    static constexpr int kKeptFiles = 30;

    // "orvanta_yyyy-MM-dd_HH-mm-ss.log" for the given local time.
    static QString fileNameFor(const QDateTime& time);

    // Sends qDebug/qWarning/... to the logger "Qt".
    static void routePlatformLogging();
    // Adds the in-application writer into the given list; once per process.
    static void addGuiWriter(common::eventlog::LogMessages& messages);
    // Creates the directory and opens this start's file, removing the oldest
    // files beyond the kept count. The path of the file, or none when the
    // directory or file cannot be made (logged).
    static std::optional<QString> addLogFile(const QString& directory);
    static void setLevel(bool debug);
};

} // namespace orvanta::gui::logging
