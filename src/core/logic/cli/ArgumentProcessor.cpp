#include "logic/cli/ArgumentProcessor.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "preferences/OrvantaPreferences.h"

#include <cstdio>

namespace orvanta::logic::cli {

namespace {

using common::localization::Localization;

} // namespace

ArgumentProcessor::ArgumentProcessor(const OrvantaCLI& parser, QStringList parserResults, Mode mode,
    preferences::OrvantaPreferences* preferences, std::shared_ptr<void> fileWatcher)
    : m_parser(parser)
    , m_parserResults(std::move(parserResults))
    , m_mode(mode)
    , m_preferences(preferences)
    , m_fileWatcher(std::move(fileWatcher))
{ }

void ArgumentProcessor::setOutput(QTextStream* out, QTextStream* err)
{
    m_out = out;
    m_err = err;
}

QTextStream& ArgumentProcessor::out()
{
    if (m_out != nullptr) {
        return *m_out;
    }
    if (!m_stdout) {
        m_stdout = std::make_unique<QTextStream>(stdout);
    }
    return *m_stdout;
}

QTextStream& ArgumentProcessor::err()
{
    if (m_err != nullptr) {
        return *m_err;
    }
    if (!m_stderr) {
        m_stderr = std::make_unique<QTextStream>(stderr);
    }
    return *m_stderr;
}

void ArgumentProcessor::processArguments()
{
    if (m_mode == Mode::INITIAL_START && m_parser.hasOption(QStringLiteral("v"))) {
        out() << m_parser.versionLine() << '\n';
        out().flush();
    }
    if (m_mode == Mode::INITIAL_START && m_parser.hasOption(QStringLiteral("h"))) {
        OrvantaCLI::printUsage(m_parser.buildInfo(), out());
        m_noWindow = true;
        return;
    }
    if (m_parser.hasOption(QStringLiteral("d"))) {
        resetPreferences(m_parser.getOptionValue(QStringLiteral("d")).value_or(QString()));
    }
}

bool ArgumentProcessor::shouldShutDown() const
{
    return m_parser.hasOption(QStringLiteral("v")) || m_noWindow;
}

void ArgumentProcessor::resetPreferences(const QString& value)
{
    if (m_preferences == nullptr) {
        err() << Localization::lang(QStringLiteral("Unable to clear preferences.")) << '\n';
        err().flush();
        return;
    }
    if (value.trimmed() == QStringLiteral("all")) {
        out() << Localization::lang(QStringLiteral("Setting all preferences to default values.")) << '\n';
        out().flush();
        try {
            m_preferences->clear();
        } catch (const std::exception& error) {
            err() << Localization::lang(QStringLiteral("Unable to clear preferences.")) << '\n';
            err().flush();
            log()->error("Unable to clear preferences: {}", error.what());
        }
        return;
    }
    QStringList keys = value.split(QLatin1Char(','));
    while (!keys.isEmpty() && keys.last().isEmpty()) {
        keys.removeLast();
    }
    for (const QString& raw : keys) {
        const QString key = raw.trimmed();
        try {
            m_preferences->deleteKey(key);
            out() << Localization::lang(QStringLiteral("Resetting preference key '%0'"), key) << '\n';
        } catch (const std::exception& error) {
            out() << QString::fromUtf8(error.what()) << '\n';
        }
        out().flush();
    }
}

} // namespace orvanta::logic::cli
