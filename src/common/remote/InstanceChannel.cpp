/*
 * Works out the channel's socket path and checks on Linux which user is at the other end.
 */
#include "common/remote/InstanceChannel.h"

#include "common/exception/IOException.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalSocket>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace orvanta::common::remote {

QString InstanceChannel::pathFor(int port)
{
    const QString name = qEnvironmentVariable(OverrideVariable);
    if (!name.isEmpty() && QDir::isAbsolutePath(name))
        return name;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw exception::IOException(QStringLiteral("No runtime folder for the single-instance channel"));
    // Without an override, port 4000 gives "orvanta-4000" in this folder; with one, the port is
    // ignored.
    return QDir(folder).filePath(name.isEmpty() ? QStringLiteral("orvanta-%1").arg(port) : name);
}

bool InstanceChannel::peerIsThisUser(const QLocalSocket& socket)
{
#ifdef Q_OS_LINUX
    ucred credentials {};
    socklen_t length = sizeof credentials;
    // The kernel supplies these credentials, so they do not depend on anything the peer sends. A
    // failed query counts as another user.
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

} // namespace orvanta::common::remote
