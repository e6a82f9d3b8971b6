#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::logic::cluster {

class ClusterConfigService;

// The decision for one configuration file when portable mode is switched:
// the file in the old place (origin) and in the new one (destination).
struct FileCopyOrReplace
{
    QString origin;
    QString destination;
    QString fileName;
    QString fileDescription;
    // Both exist and differ: the user decides whether the origin replaces it.
    bool overwriteDecisionRequired = false;
    bool originExists = false;
    bool destinationExists = false;
    qint64 originSize = 0;
    qint64 destinationSize = 0;
    bool overwriteAllowed = false;

    FileCopyOrReplace(QString origin, QString destination, QString description);
    // "FileCopyOrReplace(origin=..., ..., overwriteAllowed=...)".
    QString toString() const;
    // The two files hold the same bytes (or are one file).
    static bool sameContent(const QString& a, const QString& b);
};

// Moves the configuration between the standard places and the folder of the
// executable when portable mode is switched: the trust store is copied, the
// cluster definitions are read from the old place with their passwords and
// written in the new one, so the passwords land where that mode keeps them
// (the keyring, or the owner-only file beside the executable). All or
// nothing: a failure restores every file it had replaced or made.
class PortableModeSwitch
{
public:
    static inline const QString kTruststoreName = QStringLiteral("ve_truststore.jks");

    // toPortable: the direction of the switch.
    PortableModeSwitch(bool toPortable, QString binaryDirectory, QString sslDirectory, ClusterConfigService& clusters);

    bool toPortable() const { return m_toPortable; }
    // The folders the files will live in after the switch.
    QStringList newLocations() const;
    // The trust store, then the cluster definitions.
    QList<FileCopyOrReplace>& decisions() { return m_decisions; }

    // Carries out the decisions; on failure everything is as before and the
    // reason is given.
    bool execute(QString* error);

private:
    bool m_toPortable;
    QString m_binaryDirectory;
    QString m_sslDirectory;
    ClusterConfigService& m_clusters;
    QList<FileCopyOrReplace> m_decisions;
};

} // namespace orvanta::logic::cluster
