/*
 * Collects the directories, names and keyring of the running user and machine into one
 * PreferencesEnvironment value. The helpers ask Qt or the process environment, and
 * forCurrentUser() combines their answers with fallbacks. A missing executable directory ends the
 * call with an exception, while a missing host name is replaced.
 */
#include "preferences/PreferencesEnvironment.h"

#include "common/logging/Logger.h"
#include "preferences/QtKeychainKeyring.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>

namespace orvanta::preferences {

namespace {

// The argument is simply the last folder of the path: "config" gives .../orvanta/config. The
// generic data location is used because Qt adds no application name to it, so the result does not
// depend on the names set on QCoreApplication. The folder is not created.
QString userDataDirectory(const QString& version)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#ifdef Q_OS_WIN
    base = QDir(base).filePath(QStringLiteral("com.velmorin"));
#endif
    return QDir(QDir(base).filePath(QStringLiteral("orvanta"))).filePath(version);
}

QString executableDirectory()
{
    // applicationDirPath() needs an application object. Before one exists, the /proc link of the
    // process is resolved instead; where that is absent too, the function throws.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    throw std::runtime_error("Could not establish binary directory");
}

QString firstNonBlank(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // Trimming serves only the test for blankness; the value is returned with its spaces.
        const QString value = qEnvironmentVariable(name);
        if (!value.trimmed().isEmpty())
            return value;
    }
    return {};
}

} // namespace

PreferencesEnvironment PreferencesEnvironment::forCurrentUser()
{
    PreferencesEnvironment environment;
    environment.binaryDirectory = executableDirectory();
    environment.clusterConfigDirectory = userDataDirectory(QStringLiteral("config"));
    environment.sslDirectory = userDataDirectory(QStringLiteral("ssl"));
    environment.homeDirectory = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The Documents path may be known without the folder existing, so it is used only when it is a
    // directory.
    environment.defaultFileChooserDirectory
        = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    environment.userName = firstNonBlank({ "USER", "USERNAME", "LOGNAME" });
    environment.hostName = firstNonBlank({ "HOSTNAME", "COMPUTERNAME" });
    // The host name is sought in three steps: the environment variables, the system's own answer,
    // then "localhost", so it never stays empty. The user name has no such fallback and may be
    // empty.
    if (environment.hostName.isEmpty())
        environment.hostName = QSysInfo::machineHostName();
    if (environment.hostName.isEmpty()) {
        common::logging::logger("NativeDesktop")->warn("Could not determine the host name; using localhost");
        environment.hostName = QStringLiteral("localhost");
    }
#ifdef Q_OS_WIN
    environment.windows = true;
#endif
    environment.keyring = std::make_shared<QtKeychainKeyring>();
    return environment;
}

} // namespace orvanta::preferences
