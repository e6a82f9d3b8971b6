#pragma once

#include "common/buildinfo/Version.h"
#include "common/service/VeDialog.h"
#include "gui/help/HelpServices.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class NewVersionDialog;
}

namespace orvanta::gui::help {

// Offers a newer release: the installed and the latest version, a link to
// the latest release notes, and three choices. Closing the window counts as
// "Ignore this update". The layout comes from NewVersionDialog.ui.
class NewVersionDialog : public QDialog, public common::service::VeDialog
{
    Q_OBJECT

public:
    enum class Answer { Ignore, Download, RemindLater };
    // The result codes of done(); Rejected (closing) is Ignore.
    static constexpr int kDownloadCode = 2;
    static constexpr int kRemindCode = 3;

    NewVersionDialog(const common::buildinfo::Version& installedVersion,
        const common::buildinfo::Version& latestVersion, const HelpServices& services, QWidget* parent = nullptr);
    ~NewVersionDialog() override;

    static Answer answerOf(int resultCode);
    // True unless the offered version is to be ignored from now on.
    static bool keepsOffering(int resultCode) { return answerOf(resultCode) != Answer::Ignore; }

    QPushButton* ignoreButton() const { return m_ignore; }
    QPushButton* downloadButton() const { return m_download; }
    QPushButton* remindButton() const { return m_remind; }
    QLabel* whatsNewLink() const;
    QString installedText() const;
    QString latestText() const;

private:
    QPushButton* infoButton(const QString& text, const QString& popOver, const QString& objectName);
    void openAddress(const QString& address);

    HelpServices m_services;
    QString m_releaseNotesUrl;
    std::unique_ptr<Ui::NewVersionDialog> m_ui;
    QPushButton* m_ignore = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_remind = nullptr;
};

} // namespace orvanta::gui::help
