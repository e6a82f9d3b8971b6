/*
 * Sets up where log entries go: Qt's messages into the logger "Qt", entries into the
 * in-application list, and entries into a file made for this start. Sinks are added to the common
 * logging setup, the file sink behind a redacting wrapper. Failures in making the file are logged
 * and reported as an empty result, so the caller can run on without one.
 */
#include "gui/logging/LogSetup.h"

#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/logging/RedactingSink.h"
#include "gui/logging/GuiWriter.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::gui::logging {
namespace {

std::shared_ptr<spdlog::logger> launcherLog()
{
    return common::logging::logger("Launcher");
}

// Qt calls this for each of its messages. Fatal ones are logged as errors here; Qt ends the
// process itself once the handler returns.
void qtMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    auto logger = common::logging::logger("Qt");
    switch (type) {
    case QtDebugMsg:
        logger->debug("{}", text);
        break;
    case QtInfoMsg:
        logger->info("{}", text);
        break;
    case QtWarningMsg:
        logger->warn("{}", text);
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        logger->error("{}", text);
        break;
    }
}

} // namespace

QString LogSetup::fileNameFor(const QDateTime& time)
{
    return QStringLiteral("orvanta_") + time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".log");
}

void LogSetup::routePlatformLogging()
{
    qInstallMessageHandler(qtMessageHandler);
}

void LogSetup::addGuiWriter(common::eventlog::LogMessages& messages)
{
    // The exchange lets one caller through, even when threads race. Later calls change nothing, so
    // the list given first is the one used; the writer keeps a reference to it, and it must
    // outlive the sink.
    static std::atomic_bool added { false };
    if (!added.exchange(true)) {
        common::logging::addSink(std::make_shared<GuiWriter>(messages));
    }
}

std::optional<QString> LogSetup::addLogFile(const QString& directory)
{
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral("."))) {
        launcherLog()->error("Could not create log directory {}", directory);
        return std::nullopt;
    }
    // The logs name clusters, hosts, topics and errors: they are the user's alone.
    QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString name = fileNameFor(QDateTime::currentDateTime());
    // Two starts within one second still get a file each.
    for (int n = 1; dir.exists(name); ++n) {
        // Dropping the 4 characters of ".log" makes room for the counter: a second start in the
        // same second gets a name ending in "-1.log".
        name
            = fileNameFor(QDateTime::currentDateTime()).chopped(4) + u'-' + QString::number(n) + QStringLiteral(".log");
    }
    // The list is read before this start's file exists, so the new file is not counted. The
    // timestamp in the name runs from year to second with padded fields, so name order puts the
    // oldest first.
    const QStringList earlier = dir.entryList({ QStringLiteral("orvanta_*.log") }, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < earlier.size(); ++i) {
        // With 32 earlier files, i = 0 and 1 are removed (1 + 30 < 32) and i = 2 is the first one
        // kept, which leaves 30.
        if (i + kKeptFiles < earlier.size())
            dir.remove(earlier.at(i));
        else
            QFile::setPermissions(dir.filePath(earlier.at(i)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString path = dir.filePath(name);
    try {
        // Made owner-only before the sink opens it, which keeps its mode.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::fchmod(fd, 0600) != 0) {
            // Saved at once, since close may overwrite errno.
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            throw std::runtime_error(
                std::string("Could not create ") + QFile::encodeName(path).toStdString() + ": " + std::strerror(error));
        }
        ::close(fd);
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(QFile::encodeName(path).toStdString(), true);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %-5l [%t] %n - %v");
        common::logging::addSink(common::logging::RedactingSink::wrap(file));
    } catch (const std::exception& error) {
        launcherLog()->error("Could not create log directory {}: {}", directory, error.what());
        return std::nullopt;
    }
    return path;
}

void LogSetup::setLevel(bool debug)
{
    common::logging::setLevel(debug ? spdlog::level::debug : spdlog::level::info);
}

} // namespace orvanta::gui::logging
