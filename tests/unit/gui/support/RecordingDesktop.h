#pragma once

// A platform desktop that records the consoles and folders it is asked to
// open instead of starting programs, and fails each with an IOException
// while `failing` is set. Header only.

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/NativeDesktop.h"
#include "common/desktop/ProcessLauncher.h"
#include "common/exception/IOException.h"

#include <QtCore/QStringList>
#include <memory>

namespace orvanta::gui::test {

class RecordingDesktop : public common::desktop::NativeDesktop
{
public:
    explicit RecordingDesktop(const common::buildinfo::BuildInfo& buildInfo)
        : NativeDesktop(buildInfo, std::make_shared<common::desktop::QProcessLauncher>())
    { }
    void openConsole(const QString& absolutePath, common::service::VeDialogService&) override
    {
        fail();
        consoles << absolutePath;
    }
    void openFile(const QString&, const QString&) override { fail(); }
    void openFolderAndSelectFile(const QString& file) override
    {
        fail();
        folders << file;
    }
    void fail() const
    {
        if (failing) {
            throw common::exception::IOException(QStringLiteral("No terminal here"));
        }
    }
    QStringList consoles;
    QStringList folders;
    bool failing = false;
};

} // namespace orvanta::gui::test
