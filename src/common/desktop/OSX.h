#pragma once

#include "common/desktop/NativeDesktop.h"

namespace orvanta::common::desktop {

// The macOS desktop: "open" for terminals, files and the Finder.
class OSX : public NativeDesktop
{
public:
    using NativeDesktop::NativeDesktop;

    void openConsole(const QString& absolutePath, service::VeDialogService& dialogService) override;
    void openFile(const QString& target, const QString& fileType) override;
    void openFolderAndSelectFile(const QString& file) override;
};

} // namespace orvanta::common::desktop
