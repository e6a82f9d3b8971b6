/*
 * Stores the TLS settings and chooses the trust store at each request: truststorePath() gives the
 * configured path, getTruststorePath() the one in effect.
 */
#include "common/preferences/SSLPreferences.h"

#include "common/preferences/PreferenceLimits.h"

#include <QtCore/QDir>

namespace orvanta::common::preferences {

SSLPreferences::SSLPreferences(const QString& truststorePath, bool acceptNonTrustedCerts, QObject* parent)
    : QObject(parent)
    , m_truststorePath(truststorePath)
    , m_acceptNonTrustedCerts(acceptNonTrustedCerts)
{ }

void SSLPreferences::setTruststorePath(const QString& value)
{
    if (m_truststorePath == value)
        return;
    PreferenceLimits::checkValue(value);
    m_truststorePath = value;
    Q_EMIT truststorePathChanged(value);
}

void SSLPreferences::setAcceptNonTrustedCerts(bool value)
{
    if (m_acceptNonTrustedCerts == value)
        return;
    m_acceptNonTrustedCerts = value;
    Q_EMIT acceptNonTrustedCertsChanged(value);
}

// Sends no signal. The function is kept and called again on each getTruststorePath(), so whatever
// it refers to must stay valid that long.
void SSLPreferences::setPortableMode(std::function<bool()> isPortable, const QString& binaryDirectory)
{
    m_isPortable = std::move(isPortable);
    m_binaryDirectory = binaryDirectory;
}

QString SSLPreferences::getTruststorePath() const
{
    // An empty std::function throws when called, so it is tested first; before setPortableMode()
    // the configured path is used.
    if (m_isPortable && m_isPortable())
        return QDir(m_binaryDirectory).absoluteFilePath(QStringLiteral("ve_truststore.jks"));
    return m_truststorePath;
}

} // namespace orvanta::common::preferences
