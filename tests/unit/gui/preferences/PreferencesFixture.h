/*
 * Puts a working preferences store, dialogs that need no user and the services around them into
 * one object, so that a view model can be driven as in the application. A test first sets the
 * answers the dialogs will give, then acts, then reads the lists of what was shown. The core is
 * given pointers to the fixture's members, so it is of use only as long as the fixture lives. The
 * save helper bridges the asynchronous store: it starts one and turns its finishing signal into a
 * return value.
 */
#pragma once

// The preferences store in temporary folders with a keyring in memory, and a
// dialog service that records what it shows and answers file choosers from
// a queue. Header only.

#include "../../common/support/NullDialogService.h"
#include "../../core/preferences/PreferencesTestSupport.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/localization/LocalizationTranslator.h"
#include "common/masker/MaskerService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/async/ViewTask.h"
#include "gui/preferences/PreferencesDialogViewModel.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QQueue>
#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>
#include <memory>

namespace prefstest {

struct Shown
{
    QString kind;
    // Empty for the error that comes with a message alone. For an error with an exception this
    // holds the message, and `message` holds the exception's text.
    QString title;
    QString message;
    bool waited = true; // false for the alerts that return at once
};

class RecordingDialogs : public orvanta::tests::NullDialogService
{
public:
    void notify(const QString& message) override { notifications << message; }
    void showErrorDialogAndWait(const QString& message) override
    {
        shown << Shown { QStringLiteral("error"), {}, message };
    }
    void showErrorDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("error"), title, message };
    }
    void showErrorDialogAndWait(const QString& message, std::exception_ptr error) override
    {
        // Only exceptions derived from std::exception are caught; another type passes on to the
        // caller and nothing is recorded.
        QString detail;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            detail = QString::fromUtf8(e.what());
        }
        shown << Shown { QStringLiteral("error"), message, detail };
    }
    void showWarningDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("warning"), title, message };
    }
    // The alerts that do not wait: recorded as their waiting forms are, and marked.
    void showErrorDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showErrorDialogAndWait(title, message); });
    }
    void showErrorDialog(const QString& message, std::exception_ptr error) override
    {
        withoutWait([&] { showErrorDialogAndWait(message, error); });
    }
    void showWarningDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showWarningDialogAndWait(title, message); });
    }
    void showInformationDialog(const QString& title, const QString& message) override
    {
        withoutWait([&] { showInformationDialogAndWait(title, message); });
    }
    void showInformationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("information"), title, message };
    }
    bool showConfirmationDialogAndWait(const QString& title, const QString& message) override
    {
        shown << Shown { QStringLiteral("confirmation"), title, message };
        return confirm;
    }
    bool showConfirmationDialogAndWait(
        const QString& title, const QString& message, const QString&, const QString&) override
    {
        shown << Shown { QStringLiteral("confirmation"), title, message };
        return confirm;
    }
    std::optional<QString> showFileOpenDialog(orvanta::common::file::FileDialogConfiguration& configuration) override
    {
        // Open and save choosers share one queue, so files must be queued in the order the
        // choosers appear. An empty queue answers with no file.
        choosers << configuration;
        return files.isEmpty() ? std::nullopt : std::optional<QString>(files.dequeue());
    }
    std::optional<QString> showFileSaveDialog(orvanta::common::file::FileDialogConfiguration& configuration) override
    {
        choosers << configuration;
        return files.isEmpty() ? std::nullopt : std::optional<QString>(files.dequeue());
    }

    QStringList kinds() const
    {
        QStringList out;
        for (const Shown& s : shown)
            out << s.kind;
        return out;
    }

    QStringList notifications;
    QList<Shown> shown;
    QList<orvanta::common::file::FileDialogConfiguration> choosers;
    QQueue<QString> files;
    bool confirm = true;

private:
    // Runs the waiting form and marks the entry it added. The size is compared first so that a
    // form that records nothing leaves earlier entries alone: with 2 entries before and 3 after,
    // the third is marked.
    template <typename Show> void withoutWait(Show show)
    {
        const qsizetype before = shown.size();
        show();
        if (shown.size() > before)
            shown.last().waited = false;
    }
};

struct Fixture
{
    Fixture()
        : executor(state)
        , masker(executor)
        , preferences(std::make_unique<orvanta::preferences::OrvantaPreferences>(environment.environment))
    {
        // As in the application: the texts of .ui forms come from the catalogues.
        QCoreApplication::installTranslator(&translator);
        rebuildCore();
    }
    // Runs before the members are destroyed, so the translator is taken out while it still exists.
    ~Fixture() { QCoreApplication::removeTranslator(&translator); }

    // Replaces the whole core rather than one service in it. A fixture that owns a cluster service
    // calls this again once that service exists; without an argument the core has a null one.
    void rebuildCore(orvanta::logic::cluster::ClusterConfigService* clusters = nullptr)
    {
        core = orvanta::logic::injector::CoreServices::builder()
                   .dialogService(&dialogs)
                   .preferencesService(preferences.get())
                   .stateManager(&state)
                   .taskExecutor(&executor)
                   .maskerService(&masker)
                   .clusterConfigService(clusters)
                   .build();
    }
    // Background calls without a mask.
    orvanta::gui::async::TaskRunner runner() const
    {
        return orvanta::gui::async::TaskRunner(core, orvanta::gui::async::Mask::None);
    }

    // The order matters: `executor` takes `state`, `masker` takes `executor` and `preferences`
    // takes the environment, so each must stand below what it is built from.
    orvanta::common::localization::LocalizationTranslator translator;
    orvanta::preferences::test::TestEnvironment environment;
    RecordingDialogs dialogs;
    orvanta::logic::state::OrvantaStateManager state;
    orvanta::common::task::DefaultTaskExecutor executor;
    orvanta::common::masker::MaskerService masker;
    std::unique_ptr<orvanta::preferences::OrvantaPreferences> preferences;
    orvanta::logic::injector::CoreServices core;
};

// The outcome of a save, waited for.
enum class Saved { Stored, NotStored, NoOutcome };

// Starts a save as the Save button does and waits until it has ended.
inline Saved save(orvanta::gui::preferencesdialog::PreferencesDialogViewModel& model)
{
    using orvanta::gui::preferencesdialog::PreferencesDialogViewModel;
    // Set up before the save starts, so that a signal sent during the call itself is counted too.
    QSignalSpy finished(&model, &PreferencesDialogViewModel::storeFinished);
    model.storeAllSettings();
    // wait() looks only for a further signal, so it is skipped when one has come already;
    // otherwise it would run out its 20 seconds.
    if (finished.isEmpty() && !finished.wait(20000))
        return Saved::NoOutcome;
    return finished.first().first().toBool() ? Saved::Stored : Saved::NotStored;
}

} // namespace prefstest
