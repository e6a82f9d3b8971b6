#include "logic/cluster/PortableModeSwitch.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "logic/cluster/ClusterConfigService.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <limits>

namespace orvanta::logic::cluster {

using common::localization::Localization;

namespace {

qint64 sizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QByteArray readAll(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Writes bytes atomically, owner-only when asked.
void writeFile(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    if (ownerOnly)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

FileCopyOrReplace::FileCopyOrReplace(QString origin_, QString destination_, QString description)
    : origin(std::move(origin_))
    , destination(std::move(destination_))
    , fileName(QFileInfo(origin).fileName())
    , fileDescription(std::move(description))
    , originExists(QFileInfo::exists(origin))
    , destinationExists(QFileInfo::exists(destination))
    , originSize(sizeOf(origin))
    , destinationSize(sizeOf(destination))
{
    if (originExists && destinationExists) {
        overwriteDecisionRequired = !sameContent(origin, destination);
        overwriteAllowed = !overwriteDecisionRequired;
    } else {
        overwriteAllowed = true;
    }
}

bool FileCopyOrReplace::sameContent(const QString& a, const QString& b)
{
    if (QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath())
        return true;
    bool okA = false;
    bool okB = false;
    const QByteArray first = readAll(a, &okA);
    const QByteArray second = readAll(b, &okB);
    // A file that cannot be read counts as different.
    return okA && okB && first == second;
}

QString FileCopyOrReplace::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("FileCopyOrReplace(origin=%1, destination=%2, fileName=%3, fileDescription=%4, "
                          "overwriteDecisionRequired=%5, originExists=%6, destinationExists=%7, originSize=%8, "
                          "destinationSize=%9, overwriteAllowed=%10)")
        .arg(origin, destination, fileName, fileDescription, flag(overwriteDecisionRequired), flag(originExists),
            flag(destinationExists), QString::number(originSize), QString::number(destinationSize))
        .arg(flag(overwriteAllowed));
}

PortableModeSwitch::PortableModeSwitch(
    bool toPortable, QString binaryDirectory, QString sslDirectory, ClusterConfigService& clusters)
    : m_toPortable(toPortable)
    , m_binaryDirectory(std::move(binaryDirectory))
    , m_sslDirectory(std::move(sslDirectory))
    , m_clusters(clusters)
{
    log()->info("Memory stick mode switched to {} ", toPortable ? "on" : "off");
    const QString standardStore = QDir(m_sslDirectory).filePath(kTruststoreName);
    const QString portableStore = QDir(m_binaryDirectory).filePath(kTruststoreName);
    const QString standardClusters = m_clusters.getConfigFilePath(false);
    const QString portableClusters = m_clusters.getConfigFilePath(true);
    const QString storeText
        = Localization::lang("An SSL truststore containing standard and custom SSL certs you may have added.");
    const QString clustersText
        = Localization::lang("A YAML configuration file containing your Kafka clusters configuration.");
    if (toPortable) {
        m_decisions.append(FileCopyOrReplace(standardStore, portableStore, storeText));
        m_decisions.append(FileCopyOrReplace(standardClusters, portableClusters, clustersText));
    } else {
        m_decisions.append(FileCopyOrReplace(portableStore, standardStore, storeText));
        m_decisions.append(FileCopyOrReplace(portableClusters, standardClusters, clustersText));
    }
}

QStringList PortableModeSwitch::newLocations() const
{
    QStringList folders;
    for (const FileCopyOrReplace& decision : m_decisions) {
        const QString folder = QFileInfo(decision.destination).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

bool PortableModeSwitch::execute(QString* error)
{
    // What the destinations held before, to put back on failure.
    struct Previous
    {
        QString path;
        bool existed;
        QByteArray bytes;
    };
    QList<Previous> previous;
    const auto remember = [&previous](const QString& path) {
        bool ok = false;
        const bool existed = QFileInfo::exists(path);
        const QByteArray bytes = existed ? readAll(path, &ok) : QByteArray();
        if (existed && !ok)
            throw std::runtime_error(QStringLiteral("%1 cannot be read").arg(path).toStdString());
        previous.append({ path, existed, bytes });
    };
    const auto restore = [&previous] {
        for (const Previous& entry : previous) {
            try {
                if (entry.existed)
                    writeFile(entry.path, entry.bytes, true);
                else
                    QFile::remove(entry.path);
            } catch (const std::exception& e) {
                log()->error("Could not restore {} ({})", entry.path.toStdString(), e.what());
            }
        }
    };
    try {
        const FileCopyOrReplace& store = m_decisions.at(0);
        if (store.originExists && store.overwriteAllowed
            && !FileCopyOrReplace::sameContent(store.origin, store.destination)) {
            remember(store.destination);
            bool ok = false;
            const QByteArray bytes = readAll(store.origin, &ok);
            if (!ok)
                throw std::runtime_error(QStringLiteral("%1 cannot be read").arg(store.origin).toStdString());
            writeFile(store.destination, bytes, true);
        }
        const FileCopyOrReplace& definitions = m_decisions.at(1);
        if (definitions.originExists && definitions.overwriteAllowed) {
            QRecursiveMutex& mutex = m_clusters.mutex();
            QMutexLocker lock(&mutex);
            // Read with their passwords from where they are now...
            const QList<model::cluster::ClusterContext> clusters = m_clusters.getSavedClusterConfigs(!m_toPortable);
            remember(definitions.destination);
            remember(definitions.destination + QStringLiteral(".bak"));
            QFile::remove(definitions.destination);
            // ...and written where the new mode keeps them.
            for (const model::cluster::ClusterContext& cluster : clusters)
                m_clusters.updateConfigFileWithClusterContext(
                    m_toPortable, cluster, ClusterConfigService::Operation::SAVE);
        }
        return true;
    } catch (const std::exception& e) {
        log()->error("Could not copy file(s): {}", e.what());
        restore();
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace orvanta::logic::cluster
