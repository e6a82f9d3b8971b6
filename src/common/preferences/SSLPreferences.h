#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace orvanta::common::preferences {
// The TLS settings: the configured trust-store path and whether certificates
// that are not trusted are accepted. In portable mode the trust store is
// "ve_truststore.jks" beside the executable instead.
class SSLPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString truststorePath READ truststorePath WRITE setTruststorePath NOTIFY truststorePathChanged)
    Q_PROPERTY(bool acceptNonTrustedCerts READ acceptNonTrustedCerts WRITE setAcceptNonTrustedCerts NOTIFY
            acceptNonTrustedCertsChanged)

public:
    SSLPreferences(const QString& truststorePath, bool acceptNonTrustedCerts, QObject* parent = nullptr);

    QString truststorePath() const { return m_truststorePath; }
    bool acceptNonTrustedCerts() const { return m_acceptNonTrustedCerts; }

    void setTruststorePath(const QString& value);
    void setAcceptNonTrustedCerts(bool value);

    // Where the portable-mode flag comes from and the executable's folder.
    void setPortableMode(std::function<bool()> isPortable, const QString& binaryDirectory);
    // In portable mode "ve_truststore.jks" in the executable's folder,
    // otherwise the configured path.
    QString getTruststorePath() const;

private:
    std::function<bool()> m_isPortable;
    QString m_binaryDirectory;

Q_SIGNALS:
    void truststorePathChanged(const QString& value);
    void acceptNonTrustedCertsChanged(bool value);

private:
    QString m_truststorePath;
    bool m_acceptNonTrustedCerts;
};

} // namespace orvanta::common::preferences
