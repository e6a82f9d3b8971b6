#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QPixmap>

namespace orvanta::gui::icon {

// The image table "/images/Icons.properties" (key = file name, the files
// under "/images/external/"), read once, and the window images it names.
class IconThemeUtils
{
public:
    static constexpr const char* kFallbackImage = "/images/external/red.png";

    // The resource address ("qrc:/images/external/...") of the key's image; the
    // fallback image, with a warning, for a key the table lacks. Throws
    // std::runtime_error "Path must not be null for key <name>" when no
    // resource has the path.
    static QUrl getIconUrl(const QString& name);
    // A new image loaded from getIconUrl(name).
    static QPixmap getImageFX(const QString& name);
    // Reads a table in ISO-8859-1: each line with "=" is key=value, split at
    // the first "=", both trimmed; the value gets the prefix; later keys win;
    // lines without "=" are skipped. A read failure keeps what was read.
    static QHash<QString, QString> readIconThemeFile(const QString& address, const QString& prefix);
};

} // namespace orvanta::gui::icon
