#pragma once

#include "logic/cli/OrvantaCLI.h"

#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <memory>

namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::logic::cli {

// Carries out the options that act on their own (version, help, preference
// reset) and tells the start-up whether to end instead of opening a window.
class ArgumentProcessor
{
public:
    enum class Mode { INITIAL_START, REMOTE_START };

    // preferences may be null when no preference reset was asked for;
    // fileWatcher is kept for the user-interface start only.
    ArgumentProcessor(const OrvantaCLI& parser, QStringList parserResults, Mode mode,
        preferences::OrvantaPreferences* preferences, std::shared_ptr<void> fileWatcher = nullptr);

    // Where the output goes (standard output and standard error unless set).
    void setOutput(QTextStream* out, QTextStream* err);

    void processArguments();
    bool shouldShutDown() const;
    void resetPreferences(const QString& value);

private:
    QTextStream& out();
    QTextStream& err();

    const OrvantaCLI& m_parser;
    QStringList m_parserResults;
    Mode m_mode;
    preferences::OrvantaPreferences* m_preferences;
    std::shared_ptr<void> m_fileWatcher;
    bool m_noWindow = false;
    QTextStream* m_out = nullptr;
    QTextStream* m_err = nullptr;
    std::unique_ptr<QTextStream> m_stdout;
    std::unique_ptr<QTextStream> m_stderr;
};

} // namespace orvanta::logic::cli
