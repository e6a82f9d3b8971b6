#include "common/util/VeFileUtil.h"

#include "common/logging/Logger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <unistd.h>

namespace orvanta::common::util {

#ifdef Q_OS_UNIX
const bool VeFileUtil::IS_POSIX_COMPLIANT = true;
#else
const bool VeFileUtil::IS_POSIX_COMPLIANT = false;
#endif

QString VeFileUtil::addExtension(const QString& path, const QString& extension)
{
    return path + extension;
}

bool VeFileUtil::copyFile(const QString& source, const QString& destination, bool replaceExisting)
{
    log()->info("Attempting to copy {} to {}", source, destination);
    if (!QFileInfo::exists(source)) {
        log()->error("Path to the source file ({}) doesn't exist.", source);
        return false;
    }
    if (QFileInfo::exists(destination) && !replaceExisting) {
        log()->error("Path to the destination file exists but the file shouldn't be replaced");
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        log()->error("Copying files failed: {}", in.errorString());
        return false;
    }
    const QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        log()->error("Copying files failed: {}", in.errorString());
        return false;
    }
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size() || !out.flush()) {
        log()->error("Copying files failed: {}", out.errorString());
        return false;
    }
    out.close();
    log()->info("Copied {} to {}", source, destination);
    return true;
}

bool VeFileUtil::exists(const QString& path, bool directory, bool answerIfEmpty)
{
    if (path.isEmpty()) {
        return answerIfEmpty;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        return false;
    }
    return directory ? info.isDir() : info.isFile();
}

QString VeFileUtil::getFileAsString(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QString(path + QStringLiteral(": ") + file.errorString()).toStdString());
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(QString(path + QStringLiteral(": ") + file.errorString()).toStdString());
    }
    return QString::fromUtf8(content);
}

bool VeFileUtil::isPathWriteable(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (QFileInfo::exists(path) && ::access(native.constData(), W_OK) == 0) {
        log()->info("File {} is writable", path);
        return true;
    }
    const QFileInfo info(path);
    QString folder;
    if (info.isDir()) {
        folder = path;
    } else {
        const QString absolute = info.absoluteFilePath();
        const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
        folder
            = slash > 0 ? absolute.left(slash) : (slash == 0 && absolute.size() > 1 ? QStringLiteral("/") : QString());
    }
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
        log()->info("Directory {} is writable", folder);
        return true;
    }
    log()->info("Directory {} is not writable", folder);
    return false;
}

} // namespace orvanta::common::util
