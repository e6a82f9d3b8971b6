#pragma once

// A dialog service that shows nothing: every dialog returns at once with "no choice".
// Tests derive from it and override only the calls they record. Header-only.

#include "common/service/VeDialogService.h"

namespace orvanta::tests {

class NullDialogService : public orvanta::common::service::VeDialogService
{
public:
    void notify(const QString&) override { }
    void showErrorDialogAndWait(const QString&) override { }
    void showErrorDialogAndWait(const QString&, const QString&) override { }
    void showErrorDialogAndWait(const QString&, std::exception_ptr) override { }
    void showErrorDialogAndWait(const QString&, const QString&, std::exception_ptr) override { }
    void showWarningDialogAndWait(const QString&, const QString&) override { }
    void showInformationDialogAndWait(const QString&, const QString&) override { }
    bool showConfirmationDialogAndWait(const QString&, const QString&) override { return false; }
    bool showConfirmationDialogAndWait(const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
    std::optional<QString> showCustomButtonDialogAndWait(
        DialogKind, const QString&, const QString&, const QStringList&) override
    {
        return std::nullopt;
    }
    std::optional<QString> showPasswordDialogAndWait(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool showBackgroundProgressDialogAndWait(const QString&, const QString&,
        orvanta::common::binding::ObservableList<std::shared_ptr<orvanta::common::task::ToolkitTask>>&,
        orvanta::common::binding::ObservableValue<bool>&) override
    {
        return false;
    }
    void showCustomDialog(orvanta::common::service::VeDialog&) override { }
    int showCustomDialogAndWait(orvanta::common::service::VeDialog&) override { return 0; }
    std::optional<QString> showFileOpenDialog(orvanta::common::file::FileDialogConfiguration&) override
    {
        return std::nullopt;
    }
    std::optional<QString> showFileSaveDialog(orvanta::common::file::FileDialogConfiguration&) override
    {
        return std::nullopt;
    }
};

} // namespace orvanta::tests
