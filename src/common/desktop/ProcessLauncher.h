#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orvanta::common::desktop {

// Starts external programs with an argument vector, never through a shell.
// Failures to start throw exception::IOException.
class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;

    // Starts the program on its own; it is neither waited for nor ended.
    virtual void startDetached(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = QString())
        = 0;
    // Runs the program to its end (at most timeoutMs) and gives its standard output as UTF-8 lines.
    virtual QStringList runAndReadLines(const QString& program, const QStringList& arguments, int timeoutMs = 5000) = 0;
};

// The launcher over QProcess.
class QProcessLauncher : public ProcessLauncher
{
public:
    void startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory) override;
    QStringList runAndReadLines(const QString& program, const QStringList& arguments, int timeoutMs) override;
};

} // namespace orvanta::common::desktop
