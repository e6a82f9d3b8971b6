#pragma once

#include "gui/async/ViewTask.h"
#include "gui/preferencesdialog/PreferenceTabViewModel.h"
#include "gui/util/SetChanged.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}
namespace orvanta::common::security {
class TrustStoreManager;
}

namespace orvanta::gui::preferencesdialog {

// The Network tab: the update check, the HTTP proxy with its authentication
// and kept password, and whether certificates that are not trusted are
// accepted (taking effect at the next start). The keyring probe, the proxy
// test, the keyring writes of a store and the trust store's writes and
// reads after a store or a reset run on a worker; their answers arrive on
// the GUI thread.
class CustomCertificatesModel;

class NetworkTabViewModel : public QObject, public PreferenceTabViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool versionCheck READ versionCheck WRITE setVersionCheck NOTIFY changed)
    Q_PROPERTY(bool proxyUse READ proxyUse WRITE setProxyUse NOTIFY changed)
    Q_PROPERTY(QString proxyHostname READ proxyHostname WRITE setProxyHostname NOTIFY changed)
    Q_PROPERTY(QString proxyPort READ proxyPort WRITE setProxyPort NOTIFY changed)
    Q_PROPERTY(bool proxyUseAuthentication READ proxyUseAuthentication WRITE setProxyUseAuthentication NOTIFY changed)
    Q_PROPERTY(QString proxyUsername READ proxyUsername WRITE setProxyUsername NOTIFY changed)
    Q_PROPERTY(QString proxyPassword READ proxyPassword WRITE setProxyPassword NOTIFY changed)
    Q_PROPERTY(bool proxyPersistPassword READ proxyPersistPassword WRITE setProxyPersistPassword NOTIFY changed)
    Q_PROPERTY(bool passwordPersistAvailable READ passwordPersistAvailable NOTIFY changed)
    Q_PROPERTY(bool acceptNonTrustedCerts READ acceptNonTrustedCerts WRITE setAcceptNonTrustedCerts NOTIFY changed)
    Q_PROPERTY(bool proxyTestRunning READ proxyTestRunning NOTIFY changed)
    Q_PROPERTY(QString hostnameError READ hostnameError NOTIFY changed)
    Q_PROPERTY(QString portError READ portError NOTIFY changed)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)

public:
    // Whether the OS credential store works; runs on a worker thread.
    using KeyringProbe = std::function<bool()>;

    // The runner carries the background calls (keyring probe, proxy test).
    NetworkTabViewModel(async::TaskRunner runner, common::service::VeDialogService& dialogService,
        ::orvanta::preferences::OrvantaPreferences& preferences, KeyringProbe keyringProbe, QUrl proxyTestAddress,
        QObject* parent = nullptr);
    ~NetworkTabViewModel() override;

    // The custom certificates of the application trust store. The tab edits
    // its own copy of the store, read once when the model is made; Save
    // writes it to the file.
    CustomCertificatesModel& certificates() const { return *m_certificates; }
    // Picks a certificate file and adds its certificate (the file is read once).
    void addCertificateFile();
    // Removes the certificate from the copy; the file loses it on Save.
    void removeCertificate(const QString& thumbprint);
    bool certificatesChanged() const { return m_certificatesChanged; }

    bool versionCheck() const { return m_versionCheck; }
    void setVersionCheck(bool value) { gui::util::setChanged(this, m_versionCheck, value); }
    bool proxyUse() const { return m_proxyUse; }
    void setProxyUse(bool value) { gui::util::setChanged(this, m_proxyUse, value); }
    QString proxyHostname() const { return m_proxyHostname; }
    void setProxyHostname(const QString& value) { gui::util::setChanged(this, m_proxyHostname, value); }
    QString proxyPort() const { return m_proxyPort; }
    void setProxyPort(const QString& value) { gui::util::setChanged(this, m_proxyPort, value); }
    bool proxyUseAuthentication() const { return m_proxyUseAuthentication; }
    void setProxyUseAuthentication(bool value) { gui::util::setChanged(this, m_proxyUseAuthentication, value); }
    QString proxyUsername() const { return m_proxyUsername; }
    void setProxyUsername(const QString& value) { gui::util::setChanged(this, m_proxyUsername, value); }
    QString proxyPassword() const { return m_proxyPassword; }
    void setProxyPassword(const QString& value) { gui::util::setChanged(this, m_proxyPassword, value); }
    bool proxyPersistPassword() const { return m_proxyPersistPassword; }
    void setProxyPersistPassword(bool value) { gui::util::setChanged(this, m_proxyPersistPassword, value); }
    bool passwordPersistAvailable() const { return m_passwordPersistAvailable; }
    bool acceptNonTrustedCerts() const { return m_acceptNonTrustedCerts; }
    // The user's choice: turning it on asks first (see chooseAcceptNonTrustedCerts).
    void setAcceptNonTrustedCerts(bool value) { chooseAcceptNonTrustedCerts(value); }
    bool proxyTestRunning() const { return m_proxyTestRunning; }
    // The user's switch of the accept flag: turning it on asks first, with
    // the warning; true when the flag now has the wanted value.
    bool chooseAcceptNonTrustedCerts(bool value);

    // The address the proxy test reaches.
    QUrl proxyTestAddress() const { return m_proxyTestAddress; }
    void setProxyTestAddress(const QUrl& address) { m_proxyTestAddress = address; }

    // Each rule's message while the field breaks it (whatever the switches
    // say), else empty.
    QString hostnameError() const;
    QString portError() const;
    QString usernameError() const;
    QString passwordError() const;

    // A port from 1 to 65535, if the untrimmed text is one.
    static std::optional<int> getPortAsInt(const QString& text);

    void setValues() override;
    bool validateSettings() override;
    Stored storeSettings() override;
    QStringList getRestartWarnings() const override;
    Background storeReset() override;

    // Reaches the test address through the edited proxy settings and shows
    // the outcome.
    void checkConnection();

Q_SIGNALS:
    void changed();
    // The keyring probe and the proxy test have answered (for tests).
    void keyringChecked();
    void proxyTestFinished(bool reached);

private:
    void checkKeyring();
    void openTrustStore();
    void useTrustStore(std::shared_ptr<common::security::TrustStoreManager> store, QString error);

    async::TaskRunner m_runner;
    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::OrvantaPreferences& m_preferences;
    KeyringProbe m_keyringProbe;
    QUrl m_proxyTestAddress;
    bool m_versionCheck = false;
    bool m_proxyUse = false;
    QString m_proxyHostname;
    QString m_proxyPort;
    bool m_proxyUseAuthentication = false;
    QString m_proxyUsername;
    QString m_proxyPassword;
    bool m_proxyPersistPassword = false;
    bool m_passwordPersistAvailable = false;
    bool m_acceptNonTrustedCerts = false;
    bool m_storedAcceptNonTrustedCerts = false;
    bool m_acceptChangeStored = false;
    bool m_proxyTestRunning = false;
    bool m_keyringCheckRunning = false;
    CustomCertificatesModel* m_certificates;
    // Shared with a worker that writes or reads it while the dialog is masked.
    std::shared_ptr<common::security::TrustStoreManager> m_trustStore;
    QString m_trustStoreError;
    bool m_certificatesChanged = false;
    bool m_certificatesStored = false;
};

} // namespace orvanta::gui::preferencesdialog
