#pragma once

#include <QtCore/QString>

namespace orvanta::common::util {

// Small file utilities.
class VeFileUtil
{
public:
    // True when the default file system supports POSIX file attributes.
    static const bool IS_POSIX_COMPLIANT;

    // The path in the same folder whose file name is followed by the text
    // (no dot is added): "clusters.yml" and ".tmp" give "clusters.yml.tmp".
    static QString addExtension(const QString& path, const QString& extension);
    // Copies the whole source over the destination; logs and answers false on failure.
    static bool copyFile(const QString& source, const QString& destination, bool replaceExisting);
    // True when the path names an existing directory (directory set) or regular file.
    static bool exists(const QString& path, bool directory, bool answerIfEmpty);
    // The whole file decoded as UTF-8; throws std::runtime_error on an I/O error.
    static QString getFileAsString(const QString& path);
    // True when the file, or else its folder, may be written.
    static bool isPathWriteable(const QString& path);
};

} // namespace orvanta::common::util
