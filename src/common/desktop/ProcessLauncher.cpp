#include "common/desktop/ProcessLauncher.h"

#include "common/exception/IOException.h"

#include <QtCore/QProcess>

namespace orvanta::common::desktop {

using exception::IOException;

void QProcessLauncher::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (program.isEmpty())
        throw IOException(QStringLiteral("Cannot run program \"\": no program given"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw IOException(QStringLiteral("Cannot run program \"%1\": %2").arg(program, process.errorString()));
}

QStringList QProcessLauncher::runAndReadLines(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        throw IOException(QStringLiteral("Cannot run program \"%1\": %2").arg(program, process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        throw IOException(QStringLiteral("Program \"%1\" did not end within %2 ms").arg(program).arg(timeoutMs));
    }
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace orvanta::common::desktop
