#include "common/buildinfo/BuildInfo.h"
#include "common/localization/Localization.h"
#include "logic/cli/ArgumentProcessor.h"
#include "logic/cli/OrvantaCLI.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));

    using orvanta::logic::cli::ArgumentProcessor;
    using orvanta::logic::cli::CommandLineParseException;
    using orvanta::logic::cli::OrvantaCLI;

    QTextStream err(stderr);
    try {
        orvanta::common::localization::Localization::setLanguage(orvanta::common::localization::Language::ENGLISH);
        const orvanta::common::buildinfo::BuildInfo buildInfo;
        std::unique_ptr<OrvantaCLI> cli;
        try {
            cli = std::make_unique<OrvantaCLI>(buildInfo, QCoreApplication::arguments());
        } catch (const CommandLineParseException& error) {
            err << error.message() << '\n';
            OrvantaCLI::printUsage(buildInfo, err);
            return 2;
        }
        orvanta::preferences::OrvantaPreferences* preferences = nullptr;
        if (cli->hasOption(QStringLiteral("d"))) {
            preferences = &orvanta::preferences::OrvantaPreferences::getInstance();
        }
        ArgumentProcessor processor(*cli, {}, ArgumentProcessor::Mode::INITIAL_START, preferences);
        processor.processArguments();
        if (processor.shouldShutDown()) {
            return 0;
        }
        // The main window is not part of this build yet.
        cli->displayVersion();
        return 0;
    } catch (const std::exception& error) {
        err << "Start-up failed: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
