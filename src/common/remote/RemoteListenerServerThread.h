#pragma once

#include "common/remote/RemoteListenerServer.h"

#include <QtCore/QThread>

namespace orvanta::common::remote {

// The thread "Orvanta - Remote Listener Server on port <port>" that runs one
// RemoteListenerServer.
class RemoteListenerServerThread : public QThread
{
    Q_OBJECT

public:
    // Binds the port through its server; throws IOException.
    explicit RemoteListenerServerThread(int port);
    ~RemoteListenerServerThread() override;

    // Asks the loop to end and release the port; returns at once.
    void interrupt();

protected:
    void run() override;

private:
    RemoteListenerServer m_server;
};

} // namespace orvanta::common::remote
