#include "common/file/FileDialogConfiguration.h"

#include "common/localization/Localization.h"

#include <QtCore/QFileInfo>

namespace orvanta::common::file {

using localization::Localization;

const StandardFileType StandardFileType::CRYPTO_KEY(
    QStringLiteral("Crypto key"), { "jks", "pem", "p12", "pks", "cer", "crt" });
const StandardFileType StandardFileType::ANY_FILE(QStringLiteral("Any"), { "*" });
const StandardFileType StandardFileType::JKS_KEYSTORE(QStringLiteral("Java KeyStore (JKS)"), { "jks" });
const StandardFileType StandardFileType::XML(QStringLiteral("XML"), { "xml" });
const StandardFileType StandardFileType::CER(QStringLiteral("SSL Certificate"), { "cer" });

QString ExtensionFilter::toNameFilter() const
{
    return description + QStringLiteral(" (") + extensions.join(QLatin1Char(' ')) + QLatin1Char(')');
}

ExtensionFilter FileFilterConverter::ANY_FILE()
{
    return { Localization::lang("Any file"), { QStringLiteral("*.*") } };
}

ExtensionFilter FileFilterConverter::toExtensionFilter(const FileType& type)
{
    const QStringList patterns = type.getExtensionsWithAsteriskAndDot();
    return { Localization::lang("%0 file (%1)", type.getName(), patterns.join(QStringLiteral(", "))), patterns };
}

ExtensionFilter FileFilterConverter::toExtensionFilter(const QString& description, const FileType& type)
{
    return { description, type.getExtensionsWithAsteriskAndDot() };
}

using Builder = FileDialogConfiguration::Builder;

Builder& Builder::addExtensionFilter(const FileType& type)
{
    m_extensionFilters.append(FileFilterConverter::toExtensionFilter(type));
    return *this;
}

Builder& Builder::addExtensionFilter(std::initializer_list<const FileType*> types)
{
    for (const FileType* type : types) {
        addExtensionFilter(*type);
    }
    return *this;
}

Builder& Builder::addExtensionFilter(const ExtensionFilter& filter)
{
    m_extensionFilters.append(filter);
    return *this;
}

Builder& Builder::withDefaultExtension(const FileType& type)
{
    m_defaultExtension = FileFilterConverter::toExtensionFilter(type);
    return *this;
}

Builder& Builder::withDefaultExtension(const QString& description, const FileType& type)
{
    m_defaultExtension = FileFilterConverter::toExtensionFilter(description, type);
    return *this;
}

Builder& Builder::withInitialFileName(const QString& name)
{
    m_initialFileName = name;
    return *this;
}

Builder& Builder::withInitialDirectory(const std::optional<QString>& path)
{
    m_initialDirectory.reset();
    if (!path || path->isEmpty()) {
        return *this;
    }
    const QFileInfo info(*path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        m_initialDirectory = folder;
    }
    return *this;
}

FileDialogConfiguration Builder::build() const
{
    FileDialogConfiguration configuration;
    configuration.m_extensionFilters = m_extensionFilters;
    configuration.m_initialDirectory = m_initialDirectory;
    configuration.m_defaultExtension = m_defaultExtension;
    configuration.m_initialFileName = m_initialFileName;
    return configuration;
}

} // namespace orvanta::common::file
