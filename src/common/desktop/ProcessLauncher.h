#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace orvanta::common::desktop {

// Starts external programs with an argument vector, never through a shell.
// Failures to start throw exception::IOException.
class ProcessLauncher
{
public:
    // Receives a line the started program wrote, without its line break.
    using OutputConsumer = std::function<void(const QString& line)>;

    virtual ~ProcessLauncher() = default;

    // Starts the program on its own; it is neither waited for nor ended.
    // With an output consumer, the lines of its standard and error output go
    // to it from threads of the cached pool; without, the output is dropped.
    virtual void startDetached(const QString& program, const QStringList& arguments,
        const QString& workingDirectory = QString(), OutputConsumer output = {})
        = 0;
    // Runs the program to its end (at most timeoutMs) and gives its standard output as UTF-8 lines.
    virtual QStringList runAndReadLines(const QString& program, const QStringList& arguments, int timeoutMs = 5000) = 0;
};

// The launcher over QProcess.
class QProcessLauncher : public ProcessLauncher
{
public:
    void startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        OutputConsumer output) override;
    QStringList runAndReadLines(const QString& program, const QStringList& arguments, int timeoutMs) override;
};

} // namespace orvanta::common::desktop
