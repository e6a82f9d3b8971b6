/*
 * Keeps the TLS fields of a definition in one TlsValues and turns edits and loads into signals.
 * Single edits go through assign(), a whole definition through setTlsValues(); both write m_tls
 * before they emit, with tlsChanged first and validationChanged last, so listeners read the new
 * state. The subclass decides whether the TLS section shows, and that answer also decides which
 * store paths are checked.
 */
#include "gui/connection/properties/SecurityViewModelBase.h"

#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/localization/Localization.h"
#include "common/preferences/FilePreferences.h"
#include "common/service/VeDialogService.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>

namespace orvanta::gui::connection::properties {

namespace {

// An empty path passes; any other must name an existing file.
bool fileExistsOrEmpty(const QString& path)
{
    if (path.isEmpty()) {
        return true;
    }
    // No file name can contain a NUL, so the file system need not be asked.
    if (path.contains(QChar(u'\0'))) {
        return false;
    }
    // A folder fails here too, though it exists.
    return QFileInfo(path).isFile();
}

} // namespace

SecurityViewModelBase::SecurityViewModelBase(ConnectionServices services, QObject* parent)
    : PropertiesTabViewModel(parent)
    , m_services(std::move(services))
{ }

// Shared by the single-field setters. The early return for an equal value also ends the echo of a
// two-way binding, where a control updated by tlsChanged calls the setter again.
template <typename T> void SecurityViewModelBase::assign(T& field, const T& value)
{
    if (field == value) {
        return;
    }
    // Must be read before the write. Turning two-way on while the TLS section shows takes this
    // from false to true and emits sectionsChanged; a password edit leaves it equal and does not.
    const bool keyStoreShown = keyStoreSectionShown();
    field = value;
    Q_EMIT tlsChanged();
    if (keyStoreShown != keyStoreSectionShown()) {
        Q_EMIT sectionsChanged();
    }
    Q_EMIT validationChanged();
}

void SecurityViewModelBase::setTruststoreLocation(const QString& location)
{
    assign(m_tls.truststoreLocation, location);
}

void SecurityViewModelBase::setTruststoreKeyType(SupportedKeyType type)
{
    assign(m_tls.truststoreKeyType, type);
}

void SecurityViewModelBase::setTruststorePassword(const QString& password)
{
    assign(m_tls.truststorePassword, password);
}

void SecurityViewModelBase::setKeystoreLocation(const QString& location)
{
    assign(m_tls.keystoreLocation, location);
}

void SecurityViewModelBase::setKeystoreKeyType(SupportedKeyType type)
{
    assign(m_tls.keystoreKeyType, type);
}

void SecurityViewModelBase::setKeystorePassword(const QString& password)
{
    assign(m_tls.keystorePassword, password);
}

void SecurityViewModelBase::setKeystorePrivateKeyPassword(const QString& password)
{
    assign(m_tls.keystorePrivateKeyPassword, password);
}

void SecurityViewModelBase::setValidateSslEndpointHostname(bool validate)
{
    assign(m_tls.validateSslEndpointHostname, validate);
}

void SecurityViewModelBase::setTwoWaySslEnabled(bool enabled)
{
    assign(m_tls.twoWaySslEnabled, enabled);
}

// Replaces all fields before the first signal, so no listener sees a half-loaded definition.
// Unlike assign() it emits even when nothing differs.
void SecurityViewModelBase::setTlsValues(const TlsValues& values)
{
    m_tls = values;
    Q_EMIT tlsChanged();
    sectionsMayHaveChanged();
}

void SecurityViewModelBase::sectionsMayHaveChanged()
{
    Q_EMIT sectionsChanged();
    Q_EMIT validationChanged();
}

// A hidden section adds no message, even if its path is wrong. When both sections show and both
// files are missing, the same text appears twice.
QStringList SecurityViewModelBase::storeMessages() const
{
    QStringList messages;
    const auto check = [&messages](bool counts, const QString& path) {
        if (counts && !fileExistsOrEmpty(path)) {
            messages << QStringLiteral("The specified file does not exist");
        }
    };
    check(sslSectionShown(), m_tls.truststoreLocation);
    check(keyStoreSectionShown(), m_tls.keystoreLocation);
    return messages;
}

void SecurityViewModelBase::addTruststoreJksFile()
{
    // The setter does the signalling, so picking the file already set emits nothing.
    if (const auto chosen = chooseStoreFile(m_tls.truststoreLocation)) {
        setTruststoreLocation(*chosen);
    }
}

void SecurityViewModelBase::addKeystoreJksFile()
{
    if (const auto chosen = chooseStoreFile(m_tls.keystoreLocation)) {
        setKeystoreLocation(*chosen);
    }
}

std::optional<QString> SecurityViewModelBase::chooseStoreFile(const QString& current) const
{
    auto* dialogs = m_services.getDialogService();
    auto* preferences = m_services.getPreferencesService();
    // Without either service the callers see the same empty result as after a cancelled chooser.
    if (!dialogs || !preferences) {
        return std::nullopt;
    }
    auto& files = preferences->getFilePreferences();
    // An existing folder typed in, else the folder of an existing file, else the last folder used.
    const QFileInfo currentFile(current);
    QString start = files.lastFileWorkingDirectory();
    // With /tmp as the last folder, an existing folder /etc/ssl starts there, an existing
    // /etc/ssl/ca.pem also starts in /etc/ssl, and a path that does not exist starts in /tmp.
    if (!current.isEmpty() && currentFile.isDir()) {
        start = currentFile.absoluteFilePath();
    } else if (!current.isEmpty() && currentFile.exists()) {
        start = currentFile.absolutePath();
    }
    auto configuration = common::file::FileDialogConfiguration::Builder()
                             .addExtensionFilter(common::file::StandardFileType::CRYPTO_KEY)
                             .addExtensionFilter(common::file::StandardFileType::ANY_FILE)
                             .withInitialDirectory(start)
                             .build();
    const auto chosen = dialogs->showFileOpenDialog(configuration);
    if (chosen) {
        // The folder is remembered, so the next chooser opens there.
        files.setLastFileWorkingDirectory(QFileInfo(*chosen).absolutePath());
    }
    return chosen;
}

} // namespace orvanta::gui::connection::properties
