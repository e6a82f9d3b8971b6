#include "common/desktop/ProcessLauncher.h"

#include "common/concurrent/VeExecutorService.h"
#include "common/concurrent/VeThreadUtils.h"
#include "common/desktop/StreamGobbler.h"
#include "common/exception/IOException.h"

#include <QtCore/QProcess>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvanta::common::desktop {

using exception::IOException;

namespace {

// Draining and reaping end with the stream and the program, or when the pool shuts down.
bool poolStopping()
{
    return concurrent::VeExecutorService::instance().getExecutorService().isShutdown()
        || concurrent::VeThreadUtils::isInterrupted();
}

struct Pipe
{
    int read = -1;
    int write = -1;
    ~Pipe()
    {
        for (int descriptor : { read, write }) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }
};

// Starts the program in a session of its own with its standard output and
// error output on pipes, which threads of the cached pool drain into the
// consumer; the one draining the standard output also reaps the program.
void startWithOutput(const QString& program, const QStringList& arguments, const QString& workingDirectory,
    const ProcessLauncher::OutputConsumer& output)
{
    Pipe out;
    Pipe err;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw IOException(
            QStringLiteral("Cannot run program \"%1\": %2").arg(program, QString::fromLocal8Bit(std::strerror(errno))));
    out.read = ends[0];
    out.write = ends[1];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw IOException(
            QStringLiteral("Cannot run program \"%1\": %2").arg(program, QString::fromLocal8Bit(std::strerror(errno))));
    err.read = ends[0];
    err.write = ends[1];

    std::vector<QByteArray> words { program.toLocal8Bit() };
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray folder = workingDirectory.toLocal8Bit();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failure = ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw IOException(QStringLiteral("Cannot run program \"%1\": %2")
                              .arg(program, QString::fromLocal8Bit(std::strerror(failure))));
    ::close(out.write);
    out.write = -1;
    ::close(err.write);
    err.write = -1;

    auto& pool = concurrent::VeExecutorService::instance().getExecutorService();
    auto drainOut = std::make_shared<StreamGobbler>(out.read, output, poolStopping);
    out.read = -1;
    auto drainErr = std::make_shared<StreamGobbler>(err.read, output, poolStopping);
    err.read = -1;
    pool.execute([drainOut, pid] {
        drainOut->run();
        while (::waitpid(pid, nullptr, WNOHANG) == 0 && !poolStopping())
            concurrent::VeThreadUtils::sleep(StreamGobbler::kQuietCheck);
    });
    pool.execute([drainErr] { drainErr->run(); });
}

} // namespace

void QProcessLauncher::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory, OutputConsumer output)
{
    if (program.isEmpty())
        throw IOException(QStringLiteral("Cannot run program \"\": no program given"));
    if (output) {
        startWithOutput(program, arguments, workingDirectory, output);
        return;
    }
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
