#include "gui/logging/LogSetup.h"

#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "gui/logging/GuiWriter.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <spdlog/sinks/basic_file_sink.h>

#include <atomic>

namespace orvanta::gui::logging {
namespace {

std::shared_ptr<spdlog::logger> log()
{
    return common::logging::logger("Launcher");
}

class RedactingSink : public spdlog::sinks::sink
{
public:
    explicit RedactingSink(spdlog::sink_ptr target)
        : m_target(std::move(target))
    {
    }
    void log(const spdlog::details::log_msg& message) override
    {
        const QString text = QString::fromUtf8(message.payload.data(), qsizetype(message.payload.size()));
        const QByteArray redacted = common::logging::redactSecrets(text).toUtf8();
        spdlog::details::log_msg copy = message;
        copy.payload = spdlog::string_view_t(redacted.constData(), size_t(redacted.size()));
        m_target->log(copy);
    }
    void flush() override { m_target->flush(); }
    void set_pattern(const std::string& pattern) override { m_target->set_pattern(pattern); }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override
    {
        m_target->set_formatter(std::move(formatter));
    }

private:
    spdlog::sink_ptr m_target;
};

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

spdlog::sink_ptr RedactingSinkFactory::wrap(spdlog::sink_ptr target)
{
    return std::make_shared<RedactingSink>(std::move(target));
}

QString LogSetup::fileNameFor(const QDateTime& time)
{
    return QStringLiteral("orvanta_") + time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".log");
}

void LogSetup::routePlatformLogging()
{
    qInstallMessageHandler(qtMessageHandler);
}

void LogSetup::addGuiWriter()
{
    static std::atomic_bool added { false };
    if (!added.exchange(true)) {
        common::logging::addSink(std::make_shared<GuiWriter>());
    }
}

std::optional<QString> LogSetup::addLogFile(const QString& directory)
{
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral("."))) {
        log()->error("Could not create log directory {}", directory);
        return std::nullopt;
    }
    QString name = fileNameFor(QDateTime::currentDateTime());
    // Two starts within one second still get a file each.
    for (int n = 1; dir.exists(name); ++n) {
        name = fileNameFor(QDateTime::currentDateTime()).chopped(4) + u'-' + QString::number(n) + QStringLiteral(".log");
    }
    const QStringList earlier = dir.entryList({ QStringLiteral("orvanta_*.log") }, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + kKeptFiles < earlier.size(); ++i) {
        dir.remove(earlier.at(i));
    }
    const QString path = dir.filePath(name);
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(QFile::encodeName(path).toStdString(), true);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %-5l [%t] %n - %v");
        common::logging::addSink(RedactingSinkFactory::wrap(file));
    } catch (const std::exception& error) {
        log()->error("Could not create log directory {}: {}", directory, error.what());
        return std::nullopt;
    }
    return path;
}

void LogSetup::setLevel(bool debug)
{
    common::logging::setLevel(debug ? spdlog::level::debug : spdlog::level::info);
}

} // namespace orvanta::gui::logging
