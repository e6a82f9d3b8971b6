/*
 * Turns an icon name into an image address and, on request, a loaded pixmap. A static table,
 * filled from a properties resource on first use and then kept, maps names to paths below the
 * image folder; lookups go through it and fall back on one fixed image. Paths take two forms on
 * the way: "qrc:" addresses for URLs and ":" file names for Qt's file classes, with a helper
 * turning the first into the second.
 */
#include "gui/icon/IconThemeUtils.h"

#include "common/logging/Logger.h"
#include "gui/icon/GuiResources.h"

#include <QtCore/QFile>
#include <stdexcept>

namespace orvanta::gui::icon {

namespace {

// Strips every character up to and including the space from both ends.
QString strip(const QString& text)
{
    // Blank text is handled too: the first loop runs begin up to end, the second stops at once,
    // and an empty string results.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString resourceFileName(const QString& address)
{
    // "qrc:/images/external/red.png" becomes ":/images/external/red.png", the form QFile and
    // QPixmap can open; other addresses pass through unchanged.
    if (address.startsWith(QLatin1String("qrc:")))
        return QLatin1Char(':') + QUrl(address).path();
    return address;
}

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> entries = [] {
        // Must come before the read, because a ":/" path opens only once its resources are
        // registered.
        GuiResources::init();
        return IconThemeUtils::readIconThemeFile(
            QStringLiteral(":/images/Icons.properties"), QStringLiteral("/images/external/"));
    }();
    return entries;
}

} // namespace

QHash<QString, QString> IconThemeUtils::readIconThemeFile(const QString& address, const QString& prefix)
{
    QHash<QString, QString> entries;
    QFile file(resourceFileName(address));
    if (!file.open(QIODevice::ReadOnly)) {
        log()->warn("Unable to read default icon theme. {}", file.errorString());
        return entries;
    }
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        // A blank line still carries its line end here, so an empty array together with an error
        // means the read failed. Leaving the loop keeps the entries gathered so far.
        if (raw.isEmpty() && file.error() != QFileDevice::NoError) {
            log()->warn("Unable to read default icon theme. {}", file.errorString());
            break;
        }
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLatin1(raw);
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at < 0)
            continue;
        // With the prefix "/images/external/", the line "a = b.png" gives the key "a" and the
        // value "/images/external/b.png".
        entries.insert(strip(line.left(at)), prefix + strip(line.mid(at + 1)));
    }
    return entries;
}

QUrl IconThemeUtils::getIconUrl(const QString& name)
{
    const auto it = table().constFind(name);
    if (it == table().constEnd())
        log()->warn("Could not find icon url by name {}, so falling back on default icon {}", name,
            QString::fromLatin1(kFallbackImage));
    const QString path = it == table().constEnd() ? QString::fromLatin1(kFallbackImage) : *it;
    // The fallback path is checked as well, so an unknown name also throws if the fallback image
    // is not in the resources.
    if (!QFile::exists(QLatin1Char(':') + path))
        throw std::runtime_error("Path must not be null for key " + name.toStdString());
    return QUrl(QStringLiteral("qrc:") + path);
}

QPixmap IconThemeUtils::getImageFX(const QString& name)
{
    return QPixmap(resourceFileName(getIconUrl(name).toString()));
}

} // namespace orvanta::gui::icon
