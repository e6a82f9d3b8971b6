#pragma once

#include "common/file/FileType.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace orvanta::common::file {

// A file-chooser filter: a description and name patterns ("*.xml").
struct ExtensionFilter
{
    QString description;
    QStringList extensions;

    // The Qt name-filter text: "description (pattern pattern)".
    QString toNameFilter() const;
    bool operator==(const ExtensionFilter&) const = default;
};

// The settings of a file chooser, made by its Builder; the dialog service
// stores the filter selected when the chooser closed.
class FileDialogConfiguration
{
public:
    class Builder
    {
    public:
        Builder& addExtensionFilter(const FileType& type);
        Builder& addExtensionFilter(std::initializer_list<const FileType*> types);
        Builder& addExtensionFilter(const ExtensionFilter& filter);
        Builder& withDefaultExtension(const FileType& type);
        Builder& withDefaultExtension(const QString& description, const FileType& type);
        Builder& withInitialFileName(const QString& name);
        // The folder itself, else the parent of a file path; none when that does not exist.
        Builder& withInitialDirectory(const std::optional<QString>& path);
        FileDialogConfiguration build() const;

    private:
        QList<ExtensionFilter> m_extensionFilters;
        std::optional<QString> m_initialDirectory;
        std::optional<ExtensionFilter> m_defaultExtension;
        std::optional<QString> m_initialFileName;
    };

    const QList<ExtensionFilter>& getExtensionFilters() const { return m_extensionFilters; }
    std::optional<QString> getInitialDirectory() const { return m_initialDirectory; }
    std::optional<ExtensionFilter> getDefaultExtension() const { return m_defaultExtension; }
    std::optional<QString> getInitialFileName() const { return m_initialFileName; }
    std::optional<ExtensionFilter> getSelectedExtensionFilter() const { return m_selectedExtensionFilter; }
    void setSelectedExtensionFilter(const std::optional<ExtensionFilter>& filter)
    {
        m_selectedExtensionFilter = filter;
    }

private:
    QList<ExtensionFilter> m_extensionFilters;
    std::optional<QString> m_initialDirectory;
    std::optional<ExtensionFilter> m_defaultExtension;
    std::optional<QString> m_initialFileName;
    std::optional<ExtensionFilter> m_selectedExtensionFilter;
};

// Turns file types into chooser filters.
class FileFilterConverter
{
public:
    // Described by the looked-up "Any file", pattern "*.*".
    static ExtensionFilter ANY_FILE();
    // Described by "%0 file (%1)" with the type's name and patterns.
    static ExtensionFilter toExtensionFilter(const FileType& type);
    static ExtensionFilter toExtensionFilter(const QString& description, const FileType& type);
};

} // namespace orvanta::common::file
