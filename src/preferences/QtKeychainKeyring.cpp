/*
 * Turns QtKeychain's signal-based jobs into blocking calls: read, write and remove build a job,
 * run it in a local event loop with a deadline and map its error code to a result or a
 * KeyringException. A job that misses the deadline is left to delete itself, since the library may
 * still be working on it.
 */
#include "preferences/QtKeychainKeyring.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace orvanta::preferences {

namespace {

// Runs the job to its end or until the time-out; true when it finished.
bool runJob(QKeychain::Job& job, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    bool finished = false;
    // The loop is the context object, so the connection ends with it and a job that finishes after
    // the time-out does not touch these dead locals.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeout);
    job.start();
    // start() may already have emitted finished. A quit() before exec() has no effect, so entering
    // the loop then would wait for the whole time-out.
    if (!finished)
        loop.exec();
    return finished;
}

QString describe(const QKeychain::Job& job)
{
    return QStringLiteral("%1 (keyring error %2)").arg(job.errorString()).arg(int(job.error()));
}

// A job that did not finish in time deletes itself when it ends at last.
[[noreturn]] void abandon(std::unique_ptr<QKeychain::Job> job)
{
    // Ownership must leave the unique_ptr before the throw, or unwinding would delete a job still
    // in progress.
    job->setAutoDelete(true);
    (void)job.release();
    throw KeyringException("The keyring did not answer in time");
}

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& account)
{
    auto job = std::make_unique<JobType>(service);
    // QtKeychain jobs delete themselves by default. Here the unique_ptr owns the job, so its error
    // and data can still be read after it has finished.
    job->setAutoDelete(false);
    job->setKey(account);
    return job;
}

} // namespace

QtKeychainKeyring::QtKeychainKeyring(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

std::optional<QString> QtKeychainKeyring::read(const QString& service, const QString& account)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(service, account);
    if (!runJob(*job, m_timeout))
        abandon(std::move(job));
    if (job->error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw KeyringException(
            QString(QStringLiteral("Could not read from the keyring: ") + describe(*job)).toStdString());
    return job->textData();
}

void QtKeychainKeyring::write(const QString& service, const QString& account, const QString& secret)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(service, account);
    job->setTextData(secret);
    if (!runJob(*job, m_timeout))
        abandon(std::move(job));
    if (job->error() != QKeychain::NoError)
        throw KeyringException(
            QString(QStringLiteral("Could not write to the keyring: ") + describe(*job)).toStdString());
}

void QtKeychainKeyring::remove(const QString& service, const QString& account)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(service, account);
    if (!runJob(*job, m_timeout))
        abandon(std::move(job));
    // Removing an entry that does not exist counts as success, so a repeated call does not fail.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw KeyringException(
            QString(QStringLiteral("Could not remove from the keyring: ") + describe(*job)).toStdString());
}

} // namespace orvanta::preferences
