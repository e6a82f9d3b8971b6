/*
 * Holds the converter's inputs and carries out a conversion in two stages. The input is first read
 * and converted, then the user picks a file name, and only then is the new store written. One
 * converter object carries the result from the first stage to the second. Failures of either stage
 * are shown in a dialog and end the run with an empty result, as does cancelling.
 */
#include "gui/jksconverter/JksConverterViewModel.h"

#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/localization/Localization.h"
#include "common/preferences/FilePreferences.h"
#include "common/security/P12ToTruststoreConverter.h"
#include "common/security/X509ToTruststoreConverter.h"
#include "common/service/VeDialogService.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>
#include <memory>

namespace orvanta::gui::jksconverter {

using common::file::ExtensionFilter;
using common::file::FileDialogConfiguration;
using common::file::FileFilterConverter;
using common::file::StandardFileType;
using common::localization::Localization;
using common::security::KeyStoreFormat;

JksConverterViewModel::JksConverterViewModel(JksConverterServices services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{ }

QStringList JksConverterViewModel::securityTypeNames()
{
    // The order must follow SecurityFileType, because the chosen index is stored as securityType
    // and cast to that enum: 0 is P12, 1 is CRT, 2 is JKS.
    return { Localization::lang("P12 / PFX / PKCS12"), Localization::lang("CRT / PEM / X.509"),
        Localization::lang("JKS / Java KeyStore") };
}

QStringList JksConverterViewModel::outputFormatNames()
{
    // Same order as OutputFormat: index 0 is JKS_OUTPUT, index 1 is PKCS12_OUTPUT.
    return { Localization::lang("JKS (.jks)"), Localization::lang("PKCS#12 (.p12)") };
}

QString JksConverterViewModel::extensionOf(int outputFormat)
{
    // A value other than PKCS12_OUTPUT counts as JKS, in line with the choice made in convert().
    return outputFormat == PKCS12_OUTPUT ? QStringLiteral(".p12") : QStringLiteral(".jks");
}

QString JksConverterViewModel::targetFor(const QString& chosen, int outputFormat)
{
    const QString extension = extensionOf(outputFormat);
    // For PKCS#12, "store.P12" is kept as it is, "store" becomes "store.p12" and "store.jks"
    // becomes "store.jks.p12": a different extension is extended and not replaced.
    if (QFileInfo(chosen).fileName().toLower().endsWith(extension))
        return chosen;
    return chosen + extension;
}

bool JksConverterViewModel::canConvert() const
{
    // The disk is asked on each call, so the answer can change without the changed signal when the
    // file is created or deleted meanwhile.
    return !m_truststoreLocation.isEmpty() && QFileInfo(m_truststoreLocation).isFile();
}

QString JksConverterViewModel::locationError() const
{
    // An empty path gives the message too, since canConvert() is false for it.
    return canConvert() ? QString() : Localization::lang("The specified file does not exist");
}

void JksConverterViewModel::addFileToConvert()
{
    auto& files = m_services.getPreferencesService()->getFilePreferences();
    std::optional<QString> start;
    // The chooser starts at the current input if that exists, else at the remembered folder. If
    // neither is set, start stays empty and the configuration gets no initial directory.
    if (canConvert())
        start = m_truststoreLocation;
    else if (!files.lastFileWorkingDirectory().isEmpty())
        start = files.lastFileWorkingDirectory();
    FileDialogConfiguration chooser
        = FileDialogConfiguration::Builder()
              .addExtensionFilter(FileFilterConverter::toExtensionFilter(StandardFileType::ANY_FILE))
              .withInitialDirectory(start)
              .build();
    const std::optional<QString> picked = m_services.getDialogService()->showFileOpenDialog(chooser);
    // Cancelling leaves both the current input and the remembered folder as they were.
    if (!picked)
        return;
    setTruststoreLocation(*picked);
    files.setLastFileWorkingDirectory(*picked);
}

QString JksConverterViewModel::convert()
{
    // canConvert() is not tested here; the view disables its button instead. Another caller with a
    // bad path relies on the converter to report it.
    auto& dialogs = *m_services.getDialogService();
    const bool pkcs12 = m_outputFormat == PKCS12_OUTPUT;
    const QString formatName = pkcs12 ? QStringLiteral("PKCS#12") : QStringLiteral("JKS");
    const KeyStoreFormat output = pkcs12 ? KeyStoreFormat::Pkcs12 : KeyStoreFormat::Jks;
    // Declared outside both try blocks because convert() fills it and save() later writes from the
    // same object.
    std::unique_ptr<common::security::ToTruststoreConverter> converter;
    switch (SecurityFileType(m_securityType)) {
    case SecurityFileType::P12:
        converter = std::make_unique<common::security::P12ToTruststoreConverter>(output);
        break;
    case SecurityFileType::JKS:
        // A JKS input uses the same class as a PKCS#12 input, with the input format passed as a
        // second argument.
        converter = std::make_unique<common::security::P12ToTruststoreConverter>(output, KeyStoreFormat::Jks);
        break;
    case SecurityFileType::CRT:
        converter = std::make_unique<common::security::X509ToTruststoreConverter>(output);
        break;
    }
    // securityType is a plain int property, so a value outside the enum matches no case and ends
    // here without a dialog.
    if (!converter)
        return {};
    std::optional<QString> chosen;
    try {
        // The password field is hidden for certificates, but the model keeps what was typed for
        // another type. An empty string is passed so that this leftover does not reach the
        // converter.
        const QString inputPassword
            = SecurityFileType(m_securityType) == SecurityFileType::CRT ? QString() : m_existingKeyPassword;
        // Runs before the save chooser, so a wrong password or unreadable input is reported before
        // the user is asked for a name.
        converter->convert(m_truststoreLocation, m_newTruststorePassword, inputPassword);
        const ExtensionFilter filter = pkcs12
            ? ExtensionFilter { Localization::lang("%0 file (%1)", QStringLiteral("PKCS#12"), QStringLiteral("*.p12")),
                  { QStringLiteral("*.p12") } }
            : FileFilterConverter::toExtensionFilter(StandardFileType::JKS_KEYSTORE);
        // An empty remembered folder is turned into nullopt below, so that no initial directory is
        // set instead of an empty one.
        const QString last = m_services.getPreferencesService()->getFilePreferences().lastFileWorkingDirectory();
        FileDialogConfiguration chooser
            = FileDialogConfiguration::Builder()
                  .addExtensionFilter(filter)
                  .withInitialFileName(pkcs12 ? QStringLiteral("p12store") : QStringLiteral("jksstore"))
                  .withInitialDirectory(last.isEmpty() ? std::nullopt : std::optional<QString>(last))
                  .build();
        chooser.setSelectedExtensionFilter(filter);
        chosen = dialogs.showFileSaveDialog(chooser);
    } catch (...) {
        // current_exception() has to be called inside the handler; it passes on the exception
        // whatever its type.
        dialogs.showErrorDialogAndWait(
            QStringLiteral("Could not convert to %1 file").arg(formatName), std::current_exception());
        return {};
    }
    if (!chosen)
        return {};
    const QString target = targetFor(*chosen, m_outputFormat);
    try {
        // The chooser returned the name as chosen, so a name changed afterwards needs its own
        // question. If "store" was chosen and "store.p12" exists, the user confirms here; an
        // unchanged name skips this check. Declining returns empty before anything is written.
        if (target != *chosen && QFileInfo::exists(target)
            && !dialogs.showConfirmationDialogAndWait(Localization::lang("Overwrite file"),
                Localization::lang("'%0' exists. Overwrite file?", QFileInfo(target).fileName()))) {
            return {};
        }
        converter->save(target);
    } catch (...) {
        dialogs.showErrorDialogAndWait(
            QStringLiteral("Could not save %1 file: ").arg(formatName) + QFileInfo(target).fileName(),
            std::current_exception());
        return {};
    }
    // Reached only when save() did not throw, so the notice and the returned path stand for a
    // finished write.
    dialogs.notify(QStringLiteral("%1 saved.").arg(formatName));
    return target;
}

} // namespace orvanta::gui::jksconverter
