#include "common/desktop/Windows.h"

#include "common/logging/Logger.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace orvanta::common::desktop {

QString Windows::getDefaultFileChooserDirectory()
{
    // The shell's "Documents" known folder, as Qt reads it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        logging::logger("Windows")->error("Error accessing folder");
        return getUserDirectory();
    }
    return documents;
}

void Windows::openConsole(const QString& absolutePath, service::VeDialogService&)
{
    launcher().startDetached(
        QStringLiteral("cmd.exe"), { QStringLiteral("/c"), QStringLiteral("start") }, absolutePath);
}

void Windows::openFile(const QString& target, const QString&)
{
    // one argument; the argument vector keeps blanks and quotes of the target inside it
    launcher().startDetached(QStringLiteral("explorer.exe"), { QDir::toNativeSeparators(target) });
}

void Windows::openFolderAndSelectFile(const QString& file)
{
    launcher().startDetached(
        QStringLiteral("explorer.exe"), { QStringLiteral("/select,"), QDir::toNativeSeparators(file) });
}

} // namespace orvanta::common::desktop
