#include "gui/help/PropertiesSource.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/util/VePropertyUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>

namespace orvanta::gui::help {

const QString PropertiesSource::kMask = QStringLiteral("******");

bool PropertiesSource::isSecretName(const QString& name)
{
    static const QStringList marks { QStringLiteral("PASSWORD"), QStringLiteral("SECRET"), QStringLiteral("TOKEN"),
        QStringLiteral("KEY"), QStringLiteral("CREDENTIAL") };
    const QString upper = name.toUpper();
    for (const QString& mark : marks) {
        if (upper.contains(mark))
            return true;
    }
    return false;
}

QString PropertiesSource::maskedValue(const QString& name, const QString& value)
{
    if (value.isEmpty())
        return value;
    if (isSecretName(name))
        return kMask;
    // scheme://user:password@ anywhere in the value (proxy and repository addresses).
    static const QRegularExpression credentials(QStringLiteral("([A-Za-z][A-Za-z0-9+.\\-]*://[^\\s/:@]*):[^\\s/@]*@"));
    QString shown = value;
    shown.replace(credentials, QStringLiteral("\\1:") + kMask + QLatin1Char('@'));
    return shown;
}

PropertiesSource::Entries PropertiesSource::masked(const Entries& entries)
{
    Entries shown;
    shown.reserve(entries.size());
    for (const auto& [name, value] : entries) {
        shown.append({ name, maskedValue(name, value) });
    }
    return shown;
}

PropertiesSource::Entries PropertiesSource::systemProperties()
{
    Entries entries {
        { QStringLiteral("os.name"), common::buildinfo::BuildInfo::OS_NAME },
        { QStringLiteral("os.version"), common::buildinfo::BuildInfo::OS_VERSION },
        { QStringLiteral("os.arch"), common::buildinfo::BuildInfo::OS_ARCH },
        { QStringLiteral("os.kernel"), QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion() },
        { QStringLiteral("qt.version"), QString::fromLatin1(qVersion()) },
        { QStringLiteral("user.name"), qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")) },
        { QStringLiteral("user.home"), QDir::homePath() },
        { QStringLiteral("user.dir"), QDir::currentPath() },
        { QStringLiteral("app.path"), QCoreApplication::applicationFilePath() },
        { QStringLiteral("app.pid"), QString::number(QCoreApplication::applicationPid()) },
        { QStringLiteral("temp.dir"), QDir::tempPath() },
    };
    entries.append(common::util::VePropertyUtil::launchProperties());
    return masked(entries);
}

PropertiesSource::Entries PropertiesSource::environmentVariables()
{
    Entries entries;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        entries.append({ name, environment.value(name) });
    }
    return masked(entries);
}

} // namespace orvanta::gui::help
