/*
 * Finds a style sheet by name, first among the built-in resources and then on disk, and hands it
 * out either as an address or as a data URL. create() picks the kind of sheet and refuses what can
 * never become a readable file. A resource sheet is fixed, while a file sheet checks the disk
 * again at each request for its address and keeps its content as a data URL, which reload() renews
 * under a mutex. readText() is the separate way to the plain text and reports failure by
 * exception, where the other functions log and return nothing.
 */
#include "gui/theme/StyleSheet.h"

#include "common/logging/Logger.h"
#include "gui/icon/GuiResources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <stdexcept>

namespace orvanta::gui::theme {

namespace {

constexpr const char* kResourceFolder = ":/orvanta/gui/";

auto sheetLog()
{
    return common::logging::logger("StyleSheet");
}

auto fileLog()
{
    return common::logging::logger("StyleSheetFile");
}

// True for something that exists but is neither a file nor a folder, such as a pipe or a device. A
// missing path gives false, so callers can treat it separately.
bool isOther(const QFileInfo& info)
{
    return info.exists() && !info.isDir() && !info.isFile();
}

} // namespace

std::shared_ptr<StyleSheet> StyleSheet::create(const QString& name, const QString& baseFolder)
{
    // The resources must be registered before the QFileInfo test below, or a built-in name would
    // look missing and be taken for a file path.
    icon::GuiResources::init();
    // "Dark.css" becomes ":/orvanta/gui/Dark.css", while "/x/Dark.css" becomes ":/x/Dark.css".
    // Putting "qrc" in front turns either into the URL form, "qrc:/orvanta/gui/Dark.css".
    const QString resource = name.startsWith(QLatin1Char('/')) ? QString(QLatin1Char(':') + name)
                                                               : QString(QLatin1String(kResourceFolder) + name);
    if (!name.isEmpty() && !name.contains(QChar(0)) && QFileInfo(resource).isFile())
        return std::make_shared<StyleSheetResource>(QUrl(QStringLiteral("qrc") + resource));

    // The name is logged with a visible \0 in place of each nul character, so that the message
    // shows where it stood.
    if (name.contains(QChar(0))) {
        sheetLog()->warn("Cannot load additional css {} because it is an invalid path: {}",
            QString(name).replace(QChar(0), QLatin1String("\\0")), QStringLiteral("Nul character not allowed"));
        return nullptr;
    }
    const QString base = baseFolder.isEmpty() ? QDir::currentPath() : baseFolder;
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(name));
    const QUrl url = QUrl::fromLocalFile(path);
    if (!url.isValid()) {
        sheetLog()->warn(
            "Cannot load additional css url {} because it is a malformed url: {}", name, url.errorString());
        return nullptr;
    }
    // The constructor already reads the file through reload(). For a missing file that leaves an
    // empty data URL, which getWebEngineStylesheet() takes as a reason to try again later.
    auto sheet = std::make_shared<StyleSheetFile>(url);
    const QFileInfo info(path);
    if (info.isDir()) {
        sheetLog()->warn("Failed to loadCannot load additional css {} because it is a directory.", path);
        return nullptr;
    }
    if (isOther(info)) {
        sheetLog()->warn("Cannot load additional css {} because it is not a regular file.", path);
        return nullptr;
    }
    if (!info.exists())
        sheetLog()->warn("Cannot load additional css {} because the file does not exist.", path);
    return sheet;
}

QString StyleSheet::readText(const QUrl& address)
{
    // Undoes the URL form made in create(): "qrc:/orvanta/gui/Base.css" has the path
    // "/orvanta/gui/Base.css", and the leading colon makes it a name that QFile opens as a
    // resource.
    const QString path
        = address.scheme() == QLatin1String("qrc") ? QString(QLatin1Char(':') + address.path()) : address.toLocalFile();
    const QFileInfo info(path);
    if (!info.isFile())
        throw std::runtime_error(QStringLiteral("%1 is no regular file").arg(path).toStdString());
    if (info.size() > kMaxFileSize)
        throw std::runtime_error(QStringLiteral("%1 has %2 bytes, more than the %3 a style sheet may have")
                                     .arg(path)
                                     .arg(info.size())
                                     .arg(kMaxFileSize)
                                     .toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    // The file may grow after its size was checked, so the read itself is bounded too. The one
    // byte beyond the limit tells a file of exactly kMaxFileSize bytes, which passes, from a
    // larger one.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        throw std::runtime_error(
            QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxFileSize).toStdString());
    return QString::fromUtf8(bytes);
}

StyleSheetResource::StyleSheetResource(QUrl url)
    : m_url(std::move(url))
{ }

QString StyleSheetResource::toString() const
{
    return QStringLiteral("StyleSheet{") + m_url.toString() + QLatin1Char('}');
}

StyleSheetFile::StyleSheetFile(QUrl url)
    : m_url(std::move(url))
    , m_path(m_url.toLocalFile())
{
    reload();
}

std::optional<QUrl> StyleSheetFile::getSceneStylesheet() const
{
    const QFileInfo info(m_path);
    if (!info.exists()) {
        fileLog()->warn("Cannot load additional css {} because the file does not exist.", m_path);
        return std::nullopt;
    }
    if (info.isDir()) {
        fileLog()->warn("Failed to loadCannot load additional css {} because it is a directory.", m_path);
        return std::nullopt;
    }
    if (isOther(info)) {
        fileLog()->warn("Cannot load additional css {} because it is not a regular file.", m_path);
        return std::nullopt;
    }
    return m_url;
}

std::optional<QString> StyleSheetFile::getDataUrl(const QUrl& url)
{
    QFile file(url.toLocalFile());
    const QFileInfo info(file);
    // A missing file passes this test and fails in open() below, which supplies the system's
    // reason for the log.
    if (info.exists() && !info.isFile()) {
        fileLog()->warn("Could not load css url {} {}", url.toString(), QStringLiteral("not a regular file"));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fileLog()->warn("Could not load css url {} {}", url.toString(), file.errorString());
        return std::nullopt;
    }
    // At most 48000 bytes are read, and a full read means the file has at least that many. A file
    // of 47999 bytes is still embedded and gives 64000 base64 characters after the prefix.
    const QByteArray bytes = file.read(kEmbeddingLimit);
    if (file.error() != QFileDevice::NoError) {
        fileLog()->warn("Could not load css url {} {}", url.toString(), file.errorString());
        return std::nullopt;
    }
    if (bytes.size() >= kEmbeddingLimit) {
        fileLog()->debug("Not embedding css in data URL as the length is >= {}", kEmbeddingLimit);
        return std::nullopt;
    }
    const QString dataUrl = QLatin1String(kDataUrlPrefix) + QString::fromLatin1(bytes.toBase64());
    fileLog()->debug("Embedded css in data URL of length {}", dataUrl.size());
    return dataUrl;
}

void StyleSheetFile::reload()
{
    // The file is read before the lock is taken, so a slow disk does not hold up a reader of
    // m_dataUrl. A failed read stores an empty string, which replaces the earlier content.
    const QString dataUrl = getDataUrl(m_url).value_or(QString());
    std::lock_guard lock(m_mutex);
    m_dataUrl = dataUrl;
}

QString StyleSheetFile::getWebEngineStylesheet()
{
    // Takes the lock just for the copy. It must be free again when reload() is called below,
    // because reload() locks the same non-recursive mutex.
    const auto current = [this] {
        std::lock_guard lock(m_mutex);
        return m_dataUrl.value_or(QString());
    };
    if (current().isEmpty())
        reload();
    const QString dataUrl = current();
    if (!dataUrl.isEmpty())
        return dataUrl;
    // Without a data URL, for instance for a file of 48000 bytes or more, the file's address is
    // given instead, or an empty string when there is no usable file.
    const std::optional<QUrl> scene = getSceneStylesheet();
    return scene ? scene->toString() : QString();
}

QString StyleSheetFile::toString() const
{
    const std::optional<QUrl> scene = getSceneStylesheet();
    return QStringLiteral("StyleSheet{") + (scene ? scene->toString() : QStringLiteral("null")) + QLatin1Char('}');
}

} // namespace orvanta::gui::theme
