#pragma once

#include "common/desktop/Linux.h"
#include "common/desktop/ProcessLauncher.h"
#include "common/desktop/VeDesktop.h"
#include "gui/help/NewVersionDialog.h"
#include "preferences/InternalPreferences.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>
#include <memory>

namespace orvanta::gui::test {

// Records the custom dialogs it is asked to show; a new-version dialog is
// shown for real and answered with the scripted button once it shows.
class UpdateDialogService : public ScriptedDialogService
{
public:
    enum class Choice { Ignore, Download, Remind, CloseWindow };

    void showCustomDialog(common::service::VeDialog& dialog) override
    {
        shown << &dialog;
        auto* offer = dynamic_cast<help::NewVersionDialog*>(&dialog);
        if (!offer)
            return;
        offers << offer->installedText() + u'|' + offer->latestText();
        QTimer::singleShot(0, offer, [answered = answered, offer, choice = choice] {
            switch (choice) {
            case Choice::Ignore:
                offer->ignoreButton()->click();
                break;
            case Choice::Download:
                offer->downloadButton()->click();
                break;
            case Choice::Remind:
                offer->remindButton()->click();
                break;
            case Choice::CloseWindow:
                offer->reject();
                break;
            }
            ++*answered;
        });
        offer->show();
    }

    Choice choice = Choice::Remind;
    QStringList offers;
    // New-version dialogs answered so far: the answer comes after the dialog
    // shows, so a test that checks what it did waits for this first. Shared,
    // as a dialog may be answered after its test's service is gone.
    std::shared_ptr<int> answered = std::make_shared<int>(0);
    QList<common::service::VeDialog*> shown;
};

class NoLauncher : public common::desktop::ProcessLauncher
{
public:
    void startDetached(
        const QString& program, const QStringList&, const QString& = QString(), OutputConsumer = {}) override
    {
        started << program;
    }
    QStringList runAndReadLines(const QString&, const QStringList&, int) override { return {}; }
    QStringList started;
};

// The services of the help entries over temporary settings, with a browser
// opener that records the addresses and answers as told.
struct HelpFixture : ShellFixture
{
    explicit HelpFixture(QHash<QString, QString> build = {})
        : info(withDefaults(std::move(build)))
        , native(info, std::make_shared<NoLauncher>())
        , desktop(native, clipboard, info)
    {
        desktop.setBrowserOpener([this](const QString& address) {
            opened << address;
            return browserWorks;
        });
        helpCore = logic::injector::CoreServices::builder()
                       .stateManager(&store)
                       .preferencesService(preferences.get())
                       .taskExecutor(&executor)
                       .buildInfo(&info)
                       .clipBoardManager(&clipboard)
                       .clusterConfigService(clusterConfigs.get())
                       .maskerService(&masker)
                       .dialogService(&recording)
                       .veDesktop(&desktop)
                       .nativeDesktop(&native)
                       .objectFactory(&objectFactory)
                       .build();
    }

    static QHash<QString, QString> withDefaults(QHash<QString, QString> build)
    {
        const QHash<QString, QString> defaults { { "version", "0.0.8" }, { "buildDate", "2026-12-01" },
            { "downloadUrl", "https://example.test/download" }, { "supportUrl", "https://example.test/help" },
            { "donateUrl", "https://example.test/donate" }, { "baseUrl", "https://example.test/" },
            { "twitterUrl", "https://example.test/social" },
            { "latestReleaseVersionUrl", "http://127.0.0.1:9/latest" } };
        for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
            if (!build.contains(it.key()))
                build.insert(it.key(), it.value());
        }
        return build;
    }

    preferences::InternalPreferences& internal() { return preferences->getInternalPreferences(); }

    common::buildinfo::BuildInfo info;
    common::desktop::Linux native;
    common::desktop::VeDesktop desktop;
    UpdateDialogService recording;
    QStringList opened;
    bool browserWorks = true;
    logic::injector::CoreServices helpCore;
};

} // namespace orvanta::gui::test
