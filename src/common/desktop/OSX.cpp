#include "common/desktop/OSX.h"

#include <QtCore/QFileInfo>

namespace orvanta::common::desktop {

void OSX::openConsole(const QString& absolutePath, service::VeDialogService&)
{
    launcher().startDetached(
        QStringLiteral("open"), { QStringLiteral("-a"), QStringLiteral("Terminal"), absolutePath });
}

void OSX::openFile(const QString& target, const QString&)
{
    launcher().startDetached(QStringLiteral("/usr/bin/open"), { target });
}

void OSX::openFolderAndSelectFile(const QString& file)
{
    launcher().startDetached(QStringLiteral("/usr/bin/open"), { QStringLiteral("-R"), file });
}

} // namespace orvanta::common::desktop
