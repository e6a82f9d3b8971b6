/*
 * Connects the keyring interface to QtKeychain: the backend turns each request into one
 * asynchronous job, and the job's finished signal leads through replyOf() to the caller's
 * callback. start() returns without waiting for the answer.
 */
#include "preferences/QtKeychainKeyring.h"

#include <qt6keychain/keychain.h>

namespace orvanta::preferences {

namespace {

KeyringReply replyOf(const QKeychain::Job& job)
{
    return QtKeychainKeyring::replyOf(int(job.error()), job.errorString());
}

// One QtKeychain job per operation. A job deletes itself once it has
// answered; its answer reaches only the call's own state, never this object.
class QtKeychainBackend : public KeyringBackend
{
public:
    void start(const KeyringRequest& request, Done done) override
    {
        QKeychain::Job* job = nullptr;
        switch (request.kind) {
        case KeyringRequest::Kind::Read: {
            auto* read = new QKeychain::ReadPasswordJob(request.service);
            // The callback is captured by value because it runs after start() has returned. The
            // job is also the connection's context, so the connection ends with it. The secret
            // must be fetched here, before the job deletes itself.
            QObject::connect(read, &QKeychain::Job::finished, read, [read, done] {
                KeyringReply reply = replyOf(*read);
                if (reply.status == KeyringReply::Status::Ok)
                    reply.secret = read->textData();
                done(reply);
            });
            job = read;
            break;
        }
        case KeyringRequest::Kind::Write: {
            auto* write = new QKeychain::WritePasswordJob(request.service);
            write->setTextData(request.secret);
            job = write;
            break;
        }
        case KeyringRequest::Kind::Remove:
            job = new QKeychain::DeletePasswordJob(request.service);
            break;
        }
        // Write and remove answer with a status alone, so they share this handler; a read is
        // already connected above, and a second connection would answer it twice.
        if (request.kind != KeyringRequest::Kind::Read)
            QObject::connect(job, &QKeychain::Job::finished, job, [job, done] { done(replyOf(*job)); });
        job->setAutoDelete(true);
        job->setKey(request.account);
        job->start();
    }
};

} // namespace

KeyringReply QtKeychainKeyring::replyOf(int error, const QString& errorText)
{
    // The code is appended to the text: "locked" with code 7 becomes "locked (keyring error 7)".
    // The Ok and NotFound replies leave it out.
    const QString text = QStringLiteral("%1 (keyring error %2)").arg(errorText).arg(error);
    switch (QKeychain::Error(error)) {
    case QKeychain::NoError:
        return { KeyringReply::Status::Ok, {}, {} };
    case QKeychain::EntryNotFound:
        return { KeyringReply::Status::NotFound, {}, {} };
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return { KeyringReply::Status::Unavailable, {}, text, true };
    case QKeychain::OtherError:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return { KeyringReply::Status::Unavailable, {}, text };
    // Leaves the switch for the Failed reply below, as codes without a case do.
    case QKeychain::CouldNotDeleteEntry:
        break;
    }
    return { KeyringReply::Status::Failed, {}, text };
}

// Passes the base a factory instead of a finished backend, so the base decides when the backend is
// built.
QtKeychainKeyring::QtKeychainKeyring(std::chrono::milliseconds timeout, std::chrono::milliseconds retryInterval)
    : KeyringOwner([] { return std::make_unique<QtKeychainBackend>(); }, timeout, retryInterval)
{ }

} // namespace orvanta::preferences
