/*
 * Keeps edited network settings apart from the stored ones: setValues copies them in,
 * validateSettings checks the proxy fields, and storeSettings writes them back and returns the
 * slow part as a background job. Certificates take another path: adding or removing one changes
 * the open trust store object at once, and the background job flushes that object to its file.
 * m_certificatesChanged connects the two, set by each edit and cleared when the store is flushed
 * or replaced. The keyring check and the proxy test run as tasks whose callbacks update the model.
 */
#include "gui/preferencesdialog/NetworkTabViewModel.h"

#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/http/OkHttpUtils.h"
#include "common/http/URLDownload.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/FilePreferences.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "common/security/SSLCertificate.h"
#include "common/security/TrustStoreManager.h"
#include "common/service/VeDialogService.h"
#include "gui/preferencesdialog/CustomCertificatesModel.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

namespace {

QString message(const char* sentence)
{
    // The section is fixed, so this serves the proxy checks only.
    return PreferenceTabViewModel::validationMessage(Localization::lang("Network"),
        Localization::lang("Proxy configuration"), Localization::lang(QString::fromUtf8(sentence)));
}

// A copy of the proxy fields for the connection test, so that the task does not read members the
// user may be editing meanwhile.
struct ProxySnapshot
{
    bool useProxy = false;
    QString host;
    QString port;
    bool useAuthentication = false;
    QString username;
    QString password;
};

} // namespace

NetworkTabViewModel::NetworkTabViewModel(async::TaskRunner runner, common::service::VeDialogService& dialogService,
    ::orvanta::preferences::OrvantaPreferences& preferences, KeyringProbe keyringProbe, QUrl proxyTestAddress,
    QObject* parent)
    : QObject(parent)
    , m_runner(std::move(runner))
    , m_dialogService(dialogService)
    , m_preferences(preferences)
    , m_keyringProbe(std::move(keyringProbe))
    , m_proxyTestAddress(std::move(proxyTestAddress))
    , m_certificates(
          new CustomCertificatesModel([this](const QString& thumbprint) { removeCertificate(thumbprint); }, this))
{
    // Only opens the store; the table stays without rows until setValues reads the certificates
    // from it.
    openTrustStore();
}

NetworkTabViewModel::~NetworkTabViewModel() = default;

void NetworkTabViewModel::openTrustStore()
{
    QString error;
    // A failure is not reported here. The store pointer is then null and the reason is kept, to be
    // shown when the user tries to add a certificate.
    std::shared_ptr<common::security::TrustStoreManager> store = common::security::TrustStoreManager::openForEditing(
        m_preferences.getSSLPreferences().getTruststorePath(), &error);
    useTrustStore(std::move(store), std::move(error));
}

void NetworkTabViewModel::useTrustStore(std::shared_ptr<common::security::TrustStoreManager> store, QString error)
{
    // Edits in the old store that were not flushed are dropped with it, which is why the flag is
    // cleared too. A background job that still shares the old store keeps it alive until it is
    // done.
    m_trustStore = std::move(store);
    m_trustStoreError = std::move(error);
    m_certificatesChanged = false;
}

// Works in two stages: the returned function opens the store and touches no member, and the
// function it returns in turn puts the result into the model. The path is copied beforehand for
// that reason. The QPointer turns null if the model is deleted in between, and the result is then
// dropped.
PreferenceTabViewModel::Background NetworkTabViewModel::storeReset()
{
    // The reset changed the trust store file: show what it left there.
    return [self = QPointer<NetworkTabViewModel>(this), path = m_preferences.getSSLPreferences().getTruststorePath()] {
        QString error;
        std::shared_ptr<common::security::TrustStoreManager> store
            = common::security::TrustStoreManager::openForEditing(path, &error);
        return [self, store, error]() -> QStringList {
            if (self)
                self->useTrustStore(store, error);
            return {};
        };
    };
}

// Goes from choosing a file to a changed trust store in memory. Each check returns before anything
// is altered; the table and the changed flag are updated last, once the store has taken the
// certificate.
void NetworkTabViewModel::addCertificateFile()
{
    using common::file::ExtensionFilter;
    const QString description = Localization::lang("SSL certificate file");
    const QString folder = m_preferences.getFilePreferences().workingDirectory();
    // PEM files are certificates as often as .crt and .cer ones; any other
    // name is still open to the user, and the content decides.
    const ExtensionFilter certificates { description,
        { QStringLiteral("*.crt"), QStringLiteral("*.cer"), QStringLiteral("*.pem") } };
    // A working directory that is unset or no longer exists is left out, so the chooser starts
    // without a given folder.
    common::file::FileDialogConfiguration chooser
        = common::file::FileDialogConfiguration::Builder()
              .addExtensionFilter(certificates)
              .addExtensionFilter(common::file::FileFilterConverter::ANY_FILE())
              .withInitialDirectory(
                  folder.isEmpty() || !QFileInfo(folder).isDir() ? std::nullopt : std::optional(folder))
              .build();
    chooser.setSelectedExtensionFilter(certificates);
    const std::optional<QString> picked = m_dialogService.showFileOpenDialog(chooser);
    if (!picked)
        return;
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly)) {
        log()->warn("Bad Certificate path: {}", picked->toStdString());
        return;
    }
    const QByteArray bytes = file.readAll();
    // Stays empty if parsing throws. The test after the catch is what ends the method then, with a
    // log entry and no dialog.
    std::optional<common::security::SSLCertificate> summary;
    try {
        summary = common::security::SSLCertificate::fromX509(common::security::SSLCertificate::parseCertificate(bytes));
    } catch (const std::exception&) {
        log()->warn("Certificate doesn't follow X.509 format");
    }
    if (!summary)
        return;
    // The store is needed only from here on, so the reason it could not be opened appears once a
    // readable certificate has been picked.
    if (!m_trustStore) {
        m_dialogService.showErrorDialogAndWait(Localization::lang("Add certificate"),
            Localization::lang("The trust store could not be read: %0", m_trustStoreError));
        return;
    }
    // removeCertificate builds the alias in the same way, and the two must stay in step or a
    // listed certificate could not be deleted. The alias depends on the content, so the same
    // certificate under another file name is caught as a duplicate below.
    const QString alias
        = summary->getSHA256Thumbprint() + QLatin1String(common::security::TrustStoreManager::CustomSuffix);
    if (m_trustStore->certificateExists(alias)) {
        m_dialogService.showWarningDialogAndWait(
            Localization::lang("Duplicate Certificates"), Localization::lang("You already added this certificate"));
        return;
    }
    // Changes the store object only; the file is written by the flush in the job from
    // storeSettings.
    if (const auto added = m_trustStore->addCertificateBytes(alias, bytes); !added) {
        m_dialogService.showErrorDialogAndWait(Localization::lang("Add certificate"), added.error);
        return;
    }
    // The path is known only for certificates picked here. Rows that setValues builds from the
    // store have an empty one.
    m_certificates->append({ *summary, QFileInfo(*picked).absoluteFilePath() });
    m_certificatesChanged = true;
    Q_EMIT changed();
}

// Reached through the callback given to the certificate model in the constructor. The thumbprint
// must come from a certificate in the store, because the alias is rebuilt from it.
void NetworkTabViewModel::removeCertificate(const QString& thumbprint)
{
    if (!m_trustStore)
        return;
    const QString alias = thumbprint + QLatin1String(common::security::TrustStoreManager::CustomSuffix);
    // The store goes first: if it refuses, the row stays, so the table does not hide a certificate
    // that is still there.
    if (const auto deleted = m_trustStore->deleteCertificate(alias); !deleted) {
        m_dialogService.showErrorDialogAndWait(Localization::lang("Remove certificate"), deleted.error);
        return;
    }
    m_certificates->removeThumbprint(thumbprint);
    // Adding a certificate and removing it again also leaves the flag set, so the file is written
    // in that case too.
    m_certificatesChanged = true;
    Q_EMIT changed();
}

// Accepts whole numbers from 1 to 65535: "8080" gives 8080 and "+80" gives 80, while "0", "65536",
// " 80" and "80a" give nothing.
std::optional<int> NetworkTabViewModel::getPortAsInt(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    // toInt skips surrounding blanks; the port rule does not.
    if (!ok || text != text.trimmed() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Blanks alone count as empty, since the name is trimmed before it is stored. Like the three
// checks below, it ignores whether the proxy is on; validateSettings decides whether the message
// matters.
QString NetworkTabViewModel::hostnameError() const
{
    return m_proxyHostname.trimmed().isEmpty() ? message("Please specify a hostname") : QString();
}

QString NetworkTabViewModel::portError() const
{
    return getPortAsInt(m_proxyPort) ? QString() : message("Please specify a port");
}

QString NetworkTabViewModel::usernameError() const
{
    return m_proxyUsername.isEmpty() ? message("Please specify a username") : QString();
}

// Trimming serves this test only. The password is stored as typed, because blanks at its ends may
// belong to it.
QString NetworkTabViewModel::passwordError() const
{
    return m_proxyPassword.trimmed().isEmpty() ? message("Please specify a password") : QString();
}

// Returns whether the value was taken. Only the step from off to on asks the user; switching off,
// or setting on again, goes straight through.
bool NetworkTabViewModel::chooseAcceptNonTrustedCerts(bool value)
{
    if (value && !m_acceptNonTrustedCerts) {
        const bool confirmed = m_dialogService.showConfirmationDialogAndWait(
            Localization::lang("Accept non-trusted certificates automatically"),
            QStringLiteral("Accept non-trusted certificates (i.e., self-signed certificates that are not added to the "
                           "list). Warning: not recommended for production environments."),
            Localization::lang("Accept"), Localization::lang("Cancel"));
        if (!confirmed) {
            // The value has not changed, but the check box that was clicked may already show the
            // new state. The signal makes bound widgets read the old value again.
            Q_EMIT changed();
            return false;
        }
    }
    gui::util::setChanged(this, m_acceptNonTrustedCerts, value);
    return true;
}

void NetworkTabViewModel::setValues()
{
    setVersionCheck(m_preferences.getInternalPreferences().versionCheck());
    auto& proxy = m_preferences.getProxyPreferences();
    setProxyUse(proxy.useProxy());
    setProxyHostname(proxy.hostname());
    setProxyPort(proxy.port());
    setProxyUseAuthentication(proxy.useAuthentication());
    setProxyUsername(proxy.username());
    setProxyPassword(proxy.password());
    setProxyPersistPassword(proxy.persistPassword());
    // Remembered so that storeSettings can tell whether the user changed the choice.
    m_storedAcceptNonTrustedCerts = m_preferences.getSSLPreferences().acceptNonTrustedCerts();
    // Set directly and not through chooseAcceptNonTrustedCerts, so loading a stored "on" does not
    // ask for confirmation.
    gui::util::setChanged(this, m_acceptNonTrustedCerts, m_storedAcceptNonTrustedCerts);
    QList<CustomCertificateRow> rows;
    if (m_trustStore) {
        for (const auto& certificate : m_trustStore->getCustomCertificates())
            rows.append({ certificate, QString() });
    }
    // Replaces the whole table; without an open store it becomes empty.
    m_certificates->setRows(rows);
    checkKeyring();
}

void NetworkTabViewModel::checkKeyring()
{
    // One check runs at a time, and without a probe function the availability keeps its value.
    if (m_keyringCheckRunning || !m_keyringProbe)
        return;
    m_keyringCheckRunning = true;
    // setValues starts this without the user asking for it, so the task runs with no mask and no
    // progress text.
    m_runner.withMask(async::Mask::None)
        .run(
            this, QString(), m_keyringProbe,
            [this](const bool& available) {
                m_keyringCheckRunning = false;
                gui::util::setChanged(this, m_passwordPersistAvailable, available);
                Q_EMIT keyringChecked();
            },
            QString(),
            [this](std::exception_ptr) {
                // The flag must be cleared here as well as on success, or no later call could
                // start another check. A probe that throws counts as a missing credential store.
                m_keyringCheckRunning = false;
                gui::util::setChanged(this, m_passwordPersistAvailable, false);
                Q_EMIT keyringChecked();
            });
}

bool NetworkTabViewModel::validateSettings()
{
    QStringList errors;
    // Fields of a group that is switched off are not checked, so half-filled proxy data does not
    // block saving the rest.
    if (m_proxyUse) {
        errors << hostnameError() << portError();
        if (m_proxyUseAuthentication)
            errors << usernameError() << passwordError();
    }
    // The list may hold empty strings for fields that are fine. The first real message is shown
    // and ends the check.
    for (const QString& error : errors) {
        if (!error.isEmpty()) {
            m_dialogService.showErrorDialog(Localization::lang("Error Occurred"), error);
            return false;
        }
    }
    return true;
}

// Writes the plain settings at once and returns the keyring writes and the trust store flush as a
// job, if there are any. Each setting goes through storeInto separately, with one shared list of
// problems.
PreferenceTabViewModel::Stored NetworkTabViewModel::storeSettings()
{
    QStringList problems;
    const auto store = [&problems](const std::function<void()>& write) { storeInto(problems, write); };
    // Both flags are reset first, so that getRestartWarnings speaks only of the latest store.
    m_acceptChangeStored = false;
    m_certificatesStored = false;
    store([&] { m_preferences.getInternalPreferences().setVersionCheck(m_versionCheck); });
    auto& proxy = m_preferences.getProxyPreferences();
    // The group's keyring writes are kept for the worker.
    const QList<::orvanta::preferences::OrvantaPreferences::SideWrite> keyringWrites
        = m_preferences.keepSideWrites([&] {
              store([&] { proxy.setUseProxy(m_proxyUse); });
              store([&] { proxy.setHostname(m_proxyHostname.trimmed()); });
              // The port is kept as the number it reads as ("+80" as "80").
              const std::optional<int> port = getPortAsInt(m_proxyPort);
              // While the proxy is off the port is not validated, so the text may not be a port at
              // all. It is then kept trimmed and can be corrected later.
              store([&] { proxy.setPort(port ? QString::number(*port) : m_proxyPort.trimmed()); });
              store([&] { proxy.setUseAuthentication(m_proxyUseAuthentication); });
              store([&] { proxy.setUsername(m_proxyUsername.trimmed()); });
              // The flag first: the password goes to the keyring only while it is on.
              store([&] { proxy.setPersistPassword(m_proxyPersistPassword); });
              store([&] { proxy.setPassword(m_proxyPassword); });
          });
    // Writing only a real change keeps the restart warning away otherwise. Updating the remembered
    // value makes a second store without new edits count as unchanged.
    if (m_acceptNonTrustedCerts != m_storedAcceptNonTrustedCerts) {
        store([&] { m_preferences.getSSLPreferences().setAcceptNonTrustedCerts(m_acceptNonTrustedCerts); });
        m_storedAcceptNonTrustedCerts = m_acceptNonTrustedCerts;
        m_acceptChangeStored = true;
    }
    // Sharing ownership keeps the store alive for the job even if the model is deleted or opens
    // another store meanwhile.
    std::shared_ptr<common::security::TrustStoreManager> trustStore = m_certificatesChanged ? m_trustStore : nullptr;
    if (keyringWrites.isEmpty() && !trustStore)
        return { problems, {} };
    // The outer function uses only its captured copies; the model's members are left to the
    // function it returns.
    Background background = [self = QPointer<NetworkTabViewModel>(this), keyringWrites, trustStore] {
        const std::optional<QString> keyringProblem
            = ::orvanta::preferences::OrvantaPreferences::doSideWrites(keyringWrites);
        // The flush is tried even if the keyring writes failed. The two problems are kept apart so
        // that both can be reported.
        std::optional<QString> trustStoreProblem;
        if (trustStore) {
            if (const auto written = trustStore->flush(); !written)
                trustStoreProblem = written.error;
        }
        return [self, keyringProblem, trustStore, trustStoreProblem]() -> QStringList {
            // A list of its own, separate from the one returned by storeSettings, which may have
            // been handed out long before this runs.
            QStringList problems;
            if (keyringProblem)
                problems << Localization::lang(
                    "The proxy password could not be kept in the credential store: %0", *keyringProblem);
            if (trustStoreProblem) {
                problems << Localization::lang("The trust store could not be written: %0", *trustStoreProblem);
            } else if (trustStore && self && self->m_trustStore == trustStore) {
                // Reached only if the model still uses the store that was flushed; after a
                // reopening the flag speaks for another store. A failed flush leaves the flag set,
                // so the next storeSettings tries again.
                self->m_certificatesChanged = false;
                self->m_certificatesStored = true;
            }
            return problems;
        };
    };
    return { problems, std::move(background) };
}

QStringList NetworkTabViewModel::getRestartWarnings() const
{
    // The certificate part becomes true only when the job's closing function has run, so asking
    // before that reports just the changed acceptance choice.
    if (m_acceptChangeStored || m_certificatesStored)
        return { Localization::lang("SSL configuration changed") };
    return {};
}

// Tests the values now in the form, whether or not they have been validated or stored.
void NetworkTabViewModel::checkConnection()
{
    if (m_proxyTestRunning)
        return;
    ProxySnapshot snapshot { m_proxyUse, m_proxyHostname.trimmed(), m_proxyPort.trimmed(), m_proxyUseAuthentication,
        m_proxyUsername.trimmed(), m_proxyPassword };
    const QUrl address = m_proxyTestAddress;
    // Set before the task starts, so a second click meanwhile returns at the top. finish clears it
    // for both outcomes.
    gui::util::setChanged(this, m_proxyTestRunning, true);
    const auto finish = [this](bool reached) {
        // Cleared before the dialog appears, so the test no longer counts as running while the
        // result is on screen.
        gui::util::setChanged(this, m_proxyTestRunning, false);
        const QString title = Localization::lang("Check Proxy Setting");
        if (reached)
            m_dialogService.showInformationDialog(title, Localization::lang("Connection successful!"));
        else
            m_dialogService.showErrorDialog(title, Localization::lang("Connection failed!"));
        Q_EMIT proxyTestFinished(reached);
    };
    m_runner.run(
        this, Localization::lang("Testing proxy..."),
        [snapshot, address] {
            std::optional<common::http::HttpProxy> proxy;
            std::optional<common::http::ProxyAuthenticator> authenticator;
            // With the proxy off no proxy object is made, and the address is tried without one.
            if (snapshot.useProxy) {
                bool ok = false;
                const int port = snapshot.port.toInt(&ok, 10);
                // The text has not been through validateSettings. An entry such as "abc" throws
                // here and ends in the failure callback like a failed connection.
                if (!ok)
                    throw std::invalid_argument("The proxy port is not a number");
                proxy = common::http::OkHttpUtils::getHttpProxy(snapshot.host, port);
            }
            if (snapshot.useAuthentication)
                authenticator = common::http::OkHttpUtils::getProxyAuthenticator(snapshot.username, snapshot.password);
            common::http::URLDownload download(address, proxy, authenticator);
            // Turned into an exception so that the success callback stands for a reached address
            // and needs no further test.
            if (!download.canBeReached())
                throw std::runtime_error("Could not connect through proxy server.");
            return true;
        },
        [finish](const bool&) { finish(true); },
        // The outcome dialogs are this model's own.
        QString(),
        [finish](std::exception_ptr error) {
            // An exception_ptr can be read only by throwing it again. The detail goes to the log,
            // while the user gets the general failure message from finish.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log()->error("Proxy check failed: {}", e.what());
            } catch (...) {
                log()->error("Proxy check failed");
            }
            finish(false);
        });
}

} // namespace orvanta::gui::preferencesdialog
