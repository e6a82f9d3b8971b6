#pragma once

#include <QtCore/QString>

class QLocalSocket;

namespace orvanta::common::remote {

// Where the single-instance channel meets: a local socket that only the user
// who runs the program can reach. It lies in the user's runtime folder (on
// Linux $XDG_RUNTIME_DIR, readable by the user alone) as "orvanta-<port>"; the
// port the callers give only tells channels apart. The server also refuses a
// peer that runs as another user.
//
// The environment variable ORVANTA_INSTANCE_CHANNEL, when set, names the
// channel instead, for every port: a bare name is placed in the runtime folder,
// an absolute path is used as it is. Tests set it so that their processes
// never meet a copy the user is running.
class InstanceChannel
{
public:
    static constexpr const char* OverrideVariable = "ORVANTA_INSTANCE_CHANNEL";

    // The socket path of the channel for the port; throws IOException when
    // the user has no runtime folder.
    static QString pathFor(int port);

    // True when the connected peer runs as the same user as this process
    // (always true where the platform cannot tell).
    static bool peerIsThisUser(const QLocalSocket& socket);
};

} // namespace orvanta::common::remote
