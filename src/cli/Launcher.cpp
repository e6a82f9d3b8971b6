#include "cli/Launcher.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/NativeDesktop.h"
#include "common/desktop/OS.h"
#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/preferences/SSLPreferences.h"
#include "common/remote/RemoteClient.h"
#include "common/security/TrustStoreManager.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/logging/LogSetup.h"
#include "logic/cli/ArgumentProcessor.h"
#include "logic/cli/OrvantaCLI.h"
#include "logic/injector/Globals.h"
#include "logic/injector/ServiceInjector.h"
#include "migrations/PreferencesMigrations.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace orvanta::cli {
namespace {

using logic::cli::CommandLineParseException;
using logic::cli::OrvantaCLI;

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Reports a failure with its true message on standard error and in the log.
int startupFailure(const QString& logText, std::exception_ptr error)
{
    common::logging::logException(*log(), spdlog::level::err, logText, error);
    QTextStream err(stderr);
    err << "Start-up failed: " << common::exception::ExceptionText::message(error) << '\n';
    err.flush();
    common::logging::flushAll();
    return 1;
}

} // namespace

int Launcher::main(int argc, char* argv[])
{
    gui::logging::LogSetup::routePlatformLogging();
    common::localization::Localization::setLanguage(common::localization::Language::ENGLISH);
    const common::buildinfo::BuildInfo buildInfo;
    const QStringList arguments = argumentsOf(argc, argv);

    std::unique_ptr<OrvantaCLI> cli;
    try {
        cli = std::make_unique<OrvantaCLI>(buildInfo, arguments);
    } catch (const CommandLineParseException& error) {
        QTextStream err(stderr);
        err << error.message() << '\n';
        OrvantaCLI::printUsage(buildInfo, err);
        return 2;
    }
    const bool debug = cli->hasOption(QStringLiteral("x"));

    gui::logging::LogSetup::setLevel(debug);
    if (qEnvironmentVariable("intellij.debug.agent").compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0) {
        gui::logging::LogSetup::addGuiWriter(logic::injector::ServiceInjector::instance().getLogMessages());
        const auto desktop = common::desktop::OS::getNativeDesktop(buildInfo);
        gui::logging::LogSetup::addLogFile(desktop->getLogDirectory(buildInfo));
    }

    preferences::OrvantaPreferences* preferences = nullptr;
    try {
        auto& injector = logic::injector::ServiceInjector::instance();
        preferences = &injector.getPreferenceService();
        if (common::remote::RemoteClient(gui::app::OrvantaGUI::kRemotePort).ping()) {
            log()->info("Ping passed on to running Orvanta instance. Shutting down.");
            common::logging::flushAll();
            return 0;
        }
        log()->warn("No other Orvanta instance detected.");
        migrations::PreferencesMigrations::runMigrations(*preferences);
        auto& ssl = preferences->getSSLPreferences();
        common::security::TrustStoreManager::createTruststoreFileIfNotExist(
            ssl.getTruststorePath(), ssl.acceptNonTrustedCerts());
    } catch (...) {
        return startupFailure(QStringLiteral("Unexpected exception"), std::current_exception());
    }

    try {
        auto monitor = logic::injector::Globals::instance().getFileUpdateMonitor();
        logic::cli::ArgumentProcessor processor(
            *cli, {}, logic::cli::ArgumentProcessor::Mode::INITIAL_START, preferences, monitor);
        processor.processArguments();
        if (processor.shouldShutDown()) {
            log()->debug("Orvanta shut down after processing command line arguments");
            common::logging::flushAll();
            // Nothing of the user interface ran; the pools end with the process.
            std::fflush(nullptr);
            std::_Exit(0);
        }
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Orvanta"));
        QApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
        common::localization::Localization::setLanguage(preferences->getLanguage());
        int status = 0;
        {
            gui::app::OrvantaGUI::Options options;
            options.fileUpdateMonitor = monitor;
            gui::app::OrvantaGUI gui(std::move(options));
            gui.start();
            status = QApplication::exec();
            gui.stop();
        }
        common::logging::flushAll();
        std::fflush(nullptr);
        // A worker stuck in a network call must not hold the process at exit:
        // the pools were stopped within bounds, so the process ends here.
        std::_Exit(status);
    } catch (...) {
        return startupFailure(QStringLiteral("Problem starting the user interface"), std::current_exception());
    }
}

} // namespace orvanta::cli
