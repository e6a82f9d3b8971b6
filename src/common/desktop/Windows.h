/*
 * Declares how desktop operations are done on Windows: three of the overrides start detached
 * programs through launcher(), and the fourth asks Qt for the folder where file choosers start.
 */
#pragma once

#include "common/desktop/NativeDesktop.h"

namespace orvanta::common::desktop {

// The Windows desktop: cmd.exe and explorer.exe.
class Windows : public NativeDesktop
{
public:
    using NativeDesktop::NativeDesktop;

    QString getDefaultFileChooserDirectory() override;
    void openConsole(const QString& absolutePath, service::VeDialogService& dialogService) override;
    void openFile(const QString& target, const QString& fileType) override;
    void openFolderAndSelectFile(const QString& file) override;
};

} // namespace orvanta::common::desktop
